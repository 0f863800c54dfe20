// Made by tronvale-chart from the odds engine; the strategy test makes it again and compares.
// Regenerate: build/strategy/tronvale-chart > strategy/TronvaleChart.cpp
#include "TronvaleChart.h"

namespace {

// Adjacent literals join into one string of 39 chart lines: patterns joined by +, the choice, then
// several or one. Order matters, because the first line that fits a deal decides it. Some
// patterns, such as 15099494472, need more than 32 bits.
constexpr char Lines[] =
    "2+268435458+3+805306370+1073741826+1342177282+4+5 highest several\n"
    "15099494472 highest one\n"
    "15032393673 highest one\n"
    "74 highest one\n"
    "331 highest one\n"
    "7 highest one\n"
    "15099494456 highest one\n"
    "15032385977 highest one\n"
    "15032385849 highest one\n"
    "203 highest several\n"
    "185 highest one\n"
    "58 highest one\n"
    "443 highest one\n"
    "553 highest one\n"
    "15082717224 highest one\n"
    "15065948200 highest one\n"
    "15057551400 highest one\n"
    "15044968488 highest one\n"
    "2147484201 highest several\n"
    "4294967849 highest one\n"
    "425 highest several\n"
    "15074328616 highest one\n"
    "15053357096 highest one\n"
    "15049170984 highest one\n"
    "2147484073 highest several\n"
    "4294967721 highest one\n"
    "297 highest several\n"
    "15070134312 highest one\n"
    "15040782376 highest one\n"
    "2147483945 highest several\n"
    "4294967593 highest one\n"
    "413 highest one\n"
    "4202536 highest one\n"
    "285 highest several\n"
    "169 highest several\n"
    "157 highest several\n"
    "2147484061 highest one\n"
    "29 highest several\n"
    "1 highest one\n"
    "";

} // namespace

// The chart is parsed on the first call and shared afterwards; if ReadChart throws, the next call
// tries again.
const ShippedChart &TronvaleChart()
{
    // Values follow ShippedChart's field order: chart, returned, best. The fractions are about
    // 1.48987 and 1.48991, so the chart gives up roughly 0.00004 per unit staked.
    static const ShippedChart shipped{odds::ReadChart(Lines, TronvaleRules()), {11510825569, 7726058340}, {19185267571, 12876763900}};
    return shipped;
}
