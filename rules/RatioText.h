#pragma once

#include <QChar>
#include <QString>

#include <cstdint>

// The win ratio as the results window shows it. With no hands played the text is "-" and
// `ratio` keeps its value; otherwise `ratio` becomes the percentage of won hands, worked out
// in extended precision and stored in single precision, and the text is that stored value
// to three significant digits with the given decimal separator. The count of hands is the
// 32-bit wrapping sum of wins and losses, as edited files can push it past the range.
QString RatioText(std::int32_t wins, std::int32_t losses, QChar decimalSeparator, float &ratio);
