#include <gtest/gtest.h>

#include <QLocale>

#include <cstdint>
#include <limits>

#include "NumberText.h"
#include "RatioText.h"

namespace {

constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
constexpr float Untouched = -7.0f;

struct RatioCase {
    std::int32_t wins, losses;
    char separator;
    const char *text;
    float ratio; // Untouched: no hand played, the stored ratio stays
};

const RatioCase Cases[] = {
    // No hand yet, or a sum that wraps round to zero.
    {0, 0, '.', "-", Untouched},
    {Min, Min, '.', "-", Untouched},
    {1, -1, '.', "-", Untouched},
    // Three significant digits, trailing zeros and a bare point dropped.
    {2, 1, '.', "66.7", 66.666664f},
    {1, 0, '.', "100", 100.0f},
    {0, 3, '.', "0", 0.0f},
    {1, 1, '.', "50", 50.0f},
    {1, 7, '.', "12.5", 12.5f},
    {1, 2, '.', "33.3", 33.333332f},
    {1, 199, '.', "0.5", 0.5f},
    {49, 351, '.', "12.3", 12.25f}, // an exact half rounds up
    {3, 4, '.', "42.9", 42.857143f},
    {2, 1, ',', "66,7", 66.666664f},
    {1, 199, ',', "0,5", 0.5f},
    // Far below one win in a thousand: plain down to 0.0001, exponent form below it.
    {1, 999999, '.', "0.0001", 1e-4f},
    {1, 1000049, '.', "0.0001", 9.99949989e-5f}, // rounds up into plain form
    {1, 1009999, '.', "9.9E-5", 9.90098997e-5f},
    {1, 9999999, '.', "1E-5", 1e-5f},
    {1, 3999999, ',', "2,5E-5", 2.5e-5f},
    // Negative counts from an edited file: ratios past 100 and below 0.
    {5, -4, '.', "500", 500.0f},
    {100, -99, '.', "1E4", 10000.0f},
    {1234, -1233, ',', "1,23E5", 123400.0f},
    {1999, -1997, '.', "1E5", 99950.0f}, // 9.995 rounds up a digit
    {3, -4, '.', "-300", -300.0f},
    {-1, 3, '.', "-50", -50.0f},
    // The sum wraps to INT32_MIN instead of overflowing.
    {Max, 1, '.', "-100", -100.0f},
};

TEST(RatioText, EveryCase)
{
    for (const RatioCase &c : Cases) {
        SCOPED_TRACE(testing::Message() << c.wins << " wins, " << c.losses << " losses, '" << c.separator << "'");
        float ratio = Untouched;
        EXPECT_EQ(RatioText(c.wins, c.losses, QChar(c.separator), ratio), QString::fromLatin1(c.text));
        EXPECT_EQ(ratio, c.ratio);
    }
}

TEST(RatioText, UsesTheLocalesSeparator)
{
    const QLocale previous;
    float ratio = 0;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(RatioText(2, 1, LocaleDecimalSeparator(), ratio), QStringLiteral("66,7"));
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(RatioText(2, 1, LocaleDecimalSeparator(), ratio), QStringLiteral("66.7"));
    QLocale::setDefault(previous);
}

} // namespace
