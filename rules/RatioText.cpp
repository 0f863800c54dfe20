/*
 * Formats wins as a percentage of all hands.
 */
#include "RatioText.h"

#include "NumberText.h"

QString RatioText(std::int32_t wins, std::int32_t losses, QChar decimalSeparator, float &ratio)
{
    const auto total = std::int32_t(std::uint32_t(wins) + std::uint32_t(losses));
    if (total == 0)
        return QStringLiteral("-");
    // One win and two losses give about 33.3333, shown as "33.3".
    ratio = float(static_cast<long double>(wins) * 100.0L / total);
    return FloatToStrGeneral(ratio, 3, decimalSeparator);
}
