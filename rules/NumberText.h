#pragma once

#include <QChar>
#include <QString>

// Whole numbers as the game shows them: plain decimal, "-" for negatives, no grouping.
QString IntToStr(int value);

// The general number format with the given number of significant digits: rounded half up
// on the decimal digits of the value, trailing zeros and a bare separator dropped, exponent
// form ("5E-5", "1.5E3") when the value is below 0.0001 or has more integer digits than
// the precision.
QString FloatToStrGeneral(double value, int precision, QChar decimalSeparator);

// The user's decimal separator, "." where the locale gives none.
QChar LocaleDecimalSeparator();
