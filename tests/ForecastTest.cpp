// The forecast of a session played the best way: against every way two or three hands can end,
// its shares and percentiles against an exact sum in integers, the stop-loss and goal against
// every path of a few hands, and the error it states against what it needs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "Forecast.h"
#include "TronvaleRules.h"

namespace {

const odds::HandSpread &Tronvale()
{
    static const odds::HandSpread hand = odds::BestPlayHand(TronvaleRules(), odds::AnalyseMachine(TronvaleRules()));
    return hand;
}

// A hand of small sixteenths, so that every chance of many hands is an integer over 16^n.
const odds::HandSpread &Sixteenths()
{
    static const odds::HandSpread hand{
        {{-1, {9, 16}}, {2, {4, 16}}, {5, {2, 16}}, {20, {1, 16}}}, {5, 16}, {0, 1}};
    return hand;
}

long double Chance(const odds::Fraction &f)
{
    return (long double)f.num / (long double)f.den;
}

// Every way `hands` hands end: the chance of each change in points.
std::map<std::int64_t, long double> EveryWay(const odds::HandSpread &hand, int hands, int bet)
{
    std::map<std::int64_t, long double> ways{{0, 1.0L}};
    for (int h = 0; h < hands; ++h) {
        std::map<std::int64_t, long double> next;
        for (const auto &[points, chance] : ways)
            for (const odds::HandResult &r : hand.results)
                next[points + r.units * bet] += chance * Chance(r.chance);
        ways = next;
    }
    return ways;
}

double ToDouble(const odds::Fraction &f)
{
    return double(f.num) / double(f.den);
}

TEST(Forecast, EveryWayAFewHandsEnd)
{
    for (const auto &[hands, bet] : {std::pair{1, 1}, {2, 1}, {3, 1}, {2, 7}, {3, 10}}) {
        SCOPED_TRACE(testing::Message() << hands << " hands at bet " << bet);
        const odds::Forecast forecast(Tronvale(), hands, bet);
        const std::map<std::int64_t, long double> ways = EveryWay(Tronvale(), hands, bet);
        long double below = 0;
        for (std::int64_t points = forecast.Lowest() - 2 * bet; points <= forecast.Highest() + 2 * bet; ++points) {
            const auto way = ways.find(points);
            const long double exact = way == ways.end() ? 0 : way->second;
            EXPECT_NEAR(forecast.At(points), double(exact), 1e-15) << points;
            EXPECT_NEAR(forecast.Below(points), double(below), 1e-14) << points;
            below += exact;
        }
        EXPECT_EQ(forecast.Lowest(), -hands * bet);
    }
}

TEST(Forecast, SharesAndPercentilesByTheirDefinitions)
{
    // Counts over 16^25 = 2^100, exactly.
    constexpr int hands = 25;
    std::map<std::int64_t, __int128> counts{{0, 1}};
    for (int h = 0; h < hands; ++h) {
        std::map<std::int64_t, __int128> next;
        for (const auto &[units, count] : counts)
            for (const odds::HandResult &r : Sixteenths().results)
                next[units + r.units] += count * r.chance.num;
        counts = next;
    }
    const __int128 whole = __int128(1) << 100;
    for (const int bet : {1, 3}) {
        SCOPED_TRACE(bet);
        const odds::Forecast forecast(Sixteenths(), hands, bet);
        ASSERT_LT(forecast.ErrorBound(), 1e-12);
        __int128 cumulative = 0;
        std::map<int, std::int64_t> percentile; // the smallest x with P(change <= x) >= q / 10
        for (const auto &[units, count] : counts) {
            EXPECT_NEAR(forecast.Below(units * bet), double(cumulative) / double(whole), forecast.ErrorBound());
            EXPECT_NEAR(forecast.Below(units * bet + 1), double(cumulative + count) / double(whole), forecast.ErrorBound());
            cumulative += count;
            for (const int q : {1, 5, 9})
                if (!percentile.count(q) && 10 * cumulative >= q * whole)
                    percentile[q] = units * bet;
        }
        for (const auto &[q, x] : percentile)
            EXPECT_EQ(forecast.Quantile(q / 10.0), x) << q;
        const double mean = ToDouble(forecast.Mean());
        EXPECT_DOUBLE_EQ(mean, hands * bet * 5.0 / 16);
    }
}

TEST(Forecast, MeanAndSpreadAreTheMachinesTimesTheHands)
{
    // The chances summed against the engine's exact mean and variance of one hand: a result
    // counted at the wrong units, or a casino's stake left in, moves both.
    const odds::Rules jacks = odds::JacksOrBetter({800, 50, 25, 9, 6, 4, 3, 2, 1});
    const odds::HandSpread casino = odds::BestPlayHand(jacks, odds::AnalyseMachine(jacks));
    for (const auto &[hand, hands, bet] :
         {std::tuple{&Tronvale(), 1000, 5}, std::tuple{&casino, 1000, 1}, std::tuple{&casino, 40, 4}}) {
        const odds::Forecast forecast(*hand, hands, bet);
        double total = 0, mean = 0, square = 0;
        for (std::size_t i = 0; i < forecast.Chances().size(); ++i) {
            const double points = double(forecast.Lowest() + std::int64_t(i) * bet);
            total += forecast.Chances()[i];
            mean += points * forecast.Chances()[i];
            square += points * points * forecast.Chances()[i];
        }
        const double expected = ToDouble(forecast.Mean());
        const double variance = double(forecast.Variance().num) / double(forecast.Variance().den);
        // What the tails cut off held is within the bound stated, and that is small.
        EXPECT_NEAR(total, 1, forecast.ErrorBound());
        EXPECT_LT(forecast.ErrorBound(), 1e-9);
        EXPECT_NEAR(mean, expected, 1e-7 * std::max(1.0, std::abs(expected)));
        EXPECT_NEAR(square - mean * mean, variance, 1e-6 * variance);
    }
    // Best play on Jacks or Better 9/6 returns 99.5439 %: a hand loses 0.00456 units.
    EXPECT_EQ(odds::BestPlayHand(jacks, odds::AnalyseMachine(jacks)).mean.Decimal(6), "-0.004561");
}

// Every path of `hands` hands, walked until a stop: exact counts over 16^hands.
odds::StopChances EveryPath(int hands, int bet, std::int64_t loss, std::optional<std::int64_t> goal)
{
    struct Counts {
        __int128 lost = 0, goal = 0, neither = 0;
    } counts;
    std::vector<std::pair<std::int64_t, __int128>> live{{0, 1}};
    for (int h = 0; h < hands; ++h) {
        std::vector<std::pair<std::int64_t, __int128>> next;
        for (const auto &[points, count] : live)
            for (const odds::HandResult &r : Sixteenths().results) {
                const std::int64_t now = points + r.units * bet;
                const __int128 ways = count * r.chance.num;
                if (now <= -loss)
                    counts.lost += ways << (4 * (hands - h - 1));
                else if (goal && now >= *goal)
                    counts.goal += ways << (4 * (hands - h - 1));
                else
                    next.push_back({now, ways});
            }
        live = next;
    }
    for (const auto &path : live)
        counts.neither += path.second;
    const double whole = std::ldexp(1.0, 4 * hands);
    return {double(counts.lost) / whole, double(counts.goal) / whole, double(counts.neither) / whole, 0};
}

TEST(Forecast, StopLossAndGoalAgainstEveryPath)
{
    struct Case {
        int hands, bet;
        std::int64_t loss;
        std::optional<std::int64_t> goal;
    };
    for (const Case &c : {Case{6, 1, 3, std::nullopt}, Case{6, 1, 1, 4}, Case{7, 2, 5, 9}, Case{7, 3, 4, 21},
                          Case{5, 10, 25, 10}, Case{1, 1, 1, 1}, Case{8, 1, 100, 40}}) {
        SCOPED_TRACE(testing::Message() << c.hands << " hands, bet " << c.bet << ", loss " << c.loss);
        const odds::StopChances got = odds::StopFirst(Sixteenths(), c.hands, c.bet, c.loss, c.goal);
        const odds::StopChances want = EveryPath(c.hands, c.bet, c.loss, c.goal);
        ASSERT_LT(got.error, 1e-12);
        EXPECT_NEAR(got.lost, want.lost, 1e-14);
        EXPECT_NEAR(got.goal, want.goal, 1e-14);
        EXPECT_NEAR(got.neither, want.neither, 1e-14);
    }
}

TEST(Forecast, StopsWithoutEitherAreTheWholeSession)
{
    // Stops beyond reach: nothing is absorbed, and what play never stops at is the forecast.
    const odds::StopChances far = odds::StopFirst(Tronvale(), 100, 2, 1000, 100000);
    EXPECT_EQ(far.lost, 0);
    EXPECT_EQ(far.goal, 0);
    EXPECT_NEAR(far.neither, 1, 1e-12);
    // A stop-loss of the whole session's worst: lost only where every hand lost.
    const odds::Forecast forecast(Tronvale(), 20, 1);
    EXPECT_NEAR(odds::StopFirst(Tronvale(), 20, 1, 20, std::nullopt).lost, forecast.At(-20), 1e-15);
}

TEST(Forecast, ErrorStaysFarBelowWhatIsShownAtTheLongestSession)
{
    const odds::Rules jacks = odds::JacksOrBetter({800, 50, 25, 9, 6, 4, 3, 2, 1});
    const odds::HandSpread casino = odds::BestPlayHand(jacks, odds::AnalyseMachine(jacks));
    for (const odds::HandSpread *hand : {&Tronvale(), &casino}) {
        const odds::Forecast forecast(*hand, odds::MostForecastHands, 10);
        EXPECT_LT(forecast.ErrorBound(), 1e-9);
        EXPECT_NEAR(forecast.Below(forecast.Highest() + 1), 1, forecast.ErrorBound());
    }
    const odds::StopChances stop = odds::StopFirst(Tronvale(), odds::MostForecastHands, 1, 2000, 5000);
    EXPECT_LT(stop.error, 1e-9);
    EXPECT_NEAR(stop.lost + stop.goal + stop.neither, 1, 3 * stop.error);
}

TEST(Forecast, RefusesWhatCannotBe)
{
    EXPECT_THROW(odds::Forecast(Tronvale(), odds::MostForecastHands + 1, 1), std::invalid_argument);
    EXPECT_THROW(odds::Forecast(Tronvale(), -1, 1), std::invalid_argument);
    EXPECT_THROW(odds::Forecast(Tronvale(), 10, 0), std::invalid_argument);
    EXPECT_THROW(odds::StopFirst(Tronvale(), 10, 1, 0, std::nullopt), std::invalid_argument);
    EXPECT_THROW(odds::StopFirst(Tronvale(), 10, 1, 5, 0), std::invalid_argument);
}

} // namespace
