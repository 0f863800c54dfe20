// The player's own return projected from the history: a small history worked out by hand, the
// band's coverage over simulated players whose true return is known, and what to expect of a
// session in words.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "Expectation.h"
#include "Projection.h"
#include "TronvaleChart.h"

namespace {

// A chart of the shipped one's first lines, with shares of our own.
odds::Chart FirstLines(std::size_t count)
{
    odds::Chart chart = TronvaleChart().chart;
    chart.lines.resize(count);
    return chart;
}

history::LineEntry Line(const odds::Chart &chart, std::size_t l, std::int64_t met, std::int64_t missed,
                        odds::Fraction given, std::optional<std::int64_t> units)
{
    return {chart.lines[l].words, met, missed, given, units};
}

TEST(Projection, ASmallHistoryByHand)
{
    const odds::Chart chart = FirstLines(3);
    const std::vector<odds::Fraction> shares{{1, 4}, {1, 2}, {1, 4}};
    history::History kept;
    // Line 1: 10 met at bet 2, 2 missed, 3/5 point given away: 3/100 a unit. Line 2: 4 met, none
    // missed. Line 3 never met; a line of another chart, and one of unknown units, are not met.
    kept.lines = {Line(chart, 0, 10, 2, {3, 5}, 20), Line(chart, 1, 4, 0, {0, 1}, 4),
                  history::LineEntry{"Hold the jokers", 9, 9, odds::Fraction{9, 1}, 9}, Line(chart, 2, 5, 5, {5, 1}, std::nullopt)};
    const history::Projection p = history::Project(kept, chart, shares, {3, 2});
    EXPECT_EQ(p.linesMet, 2);
    EXPECT_EQ(p.lines, 3);
    EXPECT_DOUBLE_EQ(p.returned, 1.5 - 0.25 * 0.03);
    ASSERT_EQ(p.mend, 0);
    EXPECT_DOUBLE_EQ(p.mendAdds, 0.25 * 0.03);
    // A miss costs 0.03 x 10 / 2 = 0.15 a unit on line 1, and so, on average, on line 2.
    // Jeffreys: Beta(2.5, 8.5) and Beta(0.5, 4.5).
    const double v1 = 2.5 * 8.5 / (11.0 * 11 * 12), v2 = 0.5 * 4.5 / (5.0 * 5 * 6);
    const double sd = std::sqrt(0.25 * 0.25 * 0.15 * 0.15 * v1 + 0.5 * 0.5 * 0.15 * 0.15 * v2);
    EXPECT_NEAR(p.low, p.returned - 1.2815516 * sd, 1e-9);
    EXPECT_DOUBLE_EQ(p.high, 1.5); // never above best play
    EXPECT_EQ(history::ProjectionText(p, chart).toStdString(),
              "Played as you play, this machine returns about 149.25 % (8 in 10 between " +
                  QString::number(p.low * 100, 'f', 2).toStdString() +
                  " % and 150.00 %); best play returns 150.00 %. From the 2 of 3 chart lines you have met at the "
                  "table; a line not met counts as played the best way. Mending line 1, " + chart.lines[0].words +
                  ", would add +0.75 %.");
    EXPECT_EQ(history::ProjectionText(history::Project({}, chart, shares, {3, 2}), chart).toStdString(),
              "Once the Advisor has followed hands at the table, this says what the machine returns played as you "
              "play; best play returns 150.00 %.");
}

TEST(Projection, TheBandHoldsTheTrueReturnEightTimesInTen)
{
    // Players whose miss rate and cost of a miss on each line are known: their true return is
    // best - sum share x rate x cost. Each plays 1,500 hands; the band should hold the truth
    // in about 80 % of 400 such histories.
    const odds::Chart chart = FirstLines(6);
    const std::vector<odds::Fraction> shares{{30, 100}, {25, 100}, {20, 100}, {12, 100}, {8, 100}, {5, 100}};
    const double rate[] = {0.02, 0.10, 0.05, 0.30, 0.0, 0.5};
    const double cost[] = {0.8, 0.1, 0.3, 0.05, 0.4, 0.2};
    double truth = 1.5;
    for (std::size_t l = 0; l < 6; ++l)
        truth -= double(shares[l].num) / 100 * rate[l] * cost[l];
    std::mt19937_64 random(2024);
    std::uniform_real_distribution<double> uniform(0, 1);
    int held = 0;
    constexpr int histories = 400;
    for (int h = 0; h < histories; ++h) {
        std::int64_t met[6] = {}, missed[6] = {};
        for (int hand = 0; hand < 1500; ++hand) {
            double pick = uniform(random);
            std::size_t l = 0;
            while (l < 5 && pick >= double(shares[l].num) / 100)
                pick -= double(shares[l++].num) / 100;
            ++met[l];
            missed[l] += uniform(random) < rate[l] ? 1 : 0;
        }
        history::History kept;
        for (std::size_t l = 0; l < 6; ++l)
            if (met[l] > 0) // costs in thousandths of a point, at bet 1
                kept.lines.push_back(Line(chart, l, met[l], missed[l],
                                          {std::int64_t(std::lround(cost[l] * 1000)) * missed[l], 1000}, met[l]));
        const history::Projection p = history::Project(kept, chart, shares, {3, 2});
        held += p.low <= truth && truth <= p.high ? 1 : 0;
    }
    EXPECT_GE(held, histories * 70 / 100);
    EXPECT_LE(held, histories * 90 / 100);
}

TEST(Expectation, WordsAndStopsAddUp)
{
    const trainer::Expectation e = trainer::Expect(100, 10, 500, 1000);
    const odds::Forecast forecast(trainer::BestPlayHand(), 100, 10);
    EXPECT_EQ(e.low, forecast.Quantile(0.1));
    EXPECT_EQ(e.high, forecast.Quantile(0.9));
    ASSERT_TRUE(e.stop);
    const std::string text = trainer::ExpectationText(e).toStdString();
    EXPECT_EQ(text.substr(0, text.find(';')), "Played the best way, 100 hands at bet 10 end +490 points on average");
    // The three chances shown add up to 100.00 %.
    double sum = 0;
    for (std::size_t at = text.find(": "); (at = text.find_first_of("0123456789", at)) != std::string::npos;) {
        std::size_t end = 0;
        sum += std::stod(text.substr(at), &end);
        at += end;
    }
    EXPECT_NEAR(sum, 100, 1e-9);
    EXPECT_EQ(trainer::ChartShares().size(), TronvaleChart().chart.lines.size());
}

} // namespace
