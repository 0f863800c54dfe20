// The session's course, on seeded deals played through the game's own steps: the score it
// counts is what the game's score moved by, that score splits exactly into luck, best play's
// expectation and what the holds gave away, and what they gave away is the tally's figure;
// and the plot's scale, which turns those sums into pixels and ticks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Game.h"
#include "Paytable.h"
#include "ForecastPlot.h"
#include "PlotScale.h"
#include "Random.h"
#include "Trainer.h"

namespace {

// How a hand is held: 'b' the best hold, 'w' the worst, 'n' nothing, 'a' all five, 'f' the
// first card alone.
unsigned Pick(char rule, const trainer::Deal &deal)
{
    switch (rule) {
    case 'b':
        return deal.Best().held;
    case 'w':
        return deal.holds.back().held;
    case 'a':
        return 0b11111;
    case 'f':
        return 0b00001;
    default:
        return 0;
    }
}

TEST(SessionCourse, ScoreIsLuckPlusBestPlayLessWhatTheHoldsGaveAway)
{
    struct Case {
        std::uint32_t seed;
        std::string rules; // one hand each
        std::vector<int> bets;
    };
    const Case cases[] = {
        {0, "fbnwa", {3, 2, 2, 1, 10}},
        {7, "bbbbbbbb", {1, 10, 5, 5, 1, 2, 3, 4}},
        {42, "wnwnfa", {10, 10, 1, 1, 7, 7}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.seed);
        SeedRandom(c.seed);
        const std::int32_t start = Score;
        trainer::Session session;
        odds::Fraction costs{0, 1}; // each hand's cost as its record gives it
        for (std::size_t h = 0; h < c.rules.size(); ++h) {
            CancelBet();
            for (int i = 0; i < c.bets[h]; ++i)
                RaiseBet();
            StartHand();
            DrawCards();
            const trainer::Deal deal = trainer::Analyse(trainer::OddsHand(Hand));
            const unsigned held = Pick(c.rules[h], deal);
            for (int i = 0; i < HandSize; ++i)
                if (held & (1u << i))
                    ToggleHold(i);
            DrawCards();
            SettleHand();
            const trainer::JudgedHand judged = trainer::Played(deal, held, Bet, trainer::OddsHand(Hand));
            session.Add(judged);
            costs = costs + judged.cost;
            EndHand();

            const trainer::Totals now = session.Now();
            EXPECT_EQ(now.score, (odds::Fraction{Score - start, 1})) << "hand " << h;
            EXPECT_EQ(now.score, now.Luck() + now.best - now.GivenAway()) << "hand " << h;
            EXPECT_EQ(now.GivenAway(), costs) << "hand " << h;
            EXPECT_EQ(judged.PlayedBest(), judged.cost.num == 0);
            // The course keeps every hand's sums, so the plot has a point per hand.
            EXPECT_EQ(session.after.size(), h + 1);
        }
        const trainer::Totals now = session.Now();
        const QString words = trainer::CourseText(session);
        EXPECT_TRUE(words.startsWith(QStringLiteral("After %1 hands: score ").arg(c.rules.size()))) << words.toStdString();
        EXPECT_TRUE(words.contains(QStringLiteral("gave away %1 points").arg(QString::fromStdString(costs.Decimal(2)))))
            << words.toStdString();
        EXPECT_TRUE(words.contains(QStringLiteral("score %1%2;").arg(Score - start >= 0 ? "+" : "").arg(Score - start)))
            << words.toStdString();
        // The luck placed in the odds of these holds: the real score's place, and a mean that
        // is the holds' own average.
        EXPECT_TRUE(words.endsWith(QStringLiteral(". ") + trainer::LowerShareText(session.luck, Score - start)))
            << words.toStdString();
        EXPECT_NEAR(session.luck.Mean(), double(now.yours.num) / double(now.yours.den), 1e-9);
        EXPECT_EQ(session.luck.Bands().size(), c.rules.size() + 1);
        if (c.rules.find_first_not_of('b') == std::string::npos)
            EXPECT_EQ(now.GivenAway(), (odds::Fraction{0, 1}));
        else
            EXPECT_GT(now.GivenAway().num, 0);
    }
}

TEST(SessionCourse, HandHeldWholeBringsNoLuck)
{
    trainer::Session session;
    // 10♠ J♠ Q♠ K♠ A♠ held whole: a royal flush, paid and expected alike, no luck either way.
    const odds::Hand royal{{{0, 10}, {0, 11}, {0, 12}, {0, 13}, {0, 1}}};
    session.Add(trainer::Played(trainer::Analyse(royal), 0b11111, 2, royal));
    const trainer::Totals now = session.Now();
    EXPECT_EQ(now.Luck(), (odds::Fraction{0, 1}));
    EXPECT_EQ(now.score, now.best);
    EXPECT_EQ(trainer::CourseText(session), QStringLiteral("After 1 hand: score +%1; luck +0.00; your holds gave away 0.00 "
                                                          "points; best play would have expected +%1.00. 0 % of "
                                                          "sessions played with these holds end lower.")
                                               .arg(2 * Payout[RoyalStraightFlash]));
}

TEST(PlotScale, AxesTakeWholeStepsAroundTheDataAndZero)
{
    struct Case {
        double low, high;
        double axisLow, axisHigh, step;
    };
    const Case cases[] = {
        {-6.23, 3, -8, 4, 2},      // a session behind: zero inside, whole steps on both sides
        {0, 85, 0, 100, 20},       // ahead only: the axis starts at zero
        {2, 3, 0, 3, 0.5},         // data away from zero still shows zero
        {-0.3, 0, -0.3, 0, 0.05},  // small losses: steps below one
        {0, 0, 0, 2e-10, 2e-10},   // nothing yet: a range that is not empty
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.low);
        const plot::Axis axis = plot::ValueAxis(c.low, c.high);
        EXPECT_DOUBLE_EQ(axis.step, c.step);
        EXPECT_NEAR(axis.low, c.axisLow, 1e-12);
        EXPECT_NEAR(axis.high, c.axisHigh, 1e-12);
        const std::vector<double> ticks = axis.Ticks();
        ASSERT_FALSE(ticks.empty());
        EXPECT_EQ(ticks.front(), axis.low);
        // The top tick is never lost to rounding in the sums.
        EXPECT_NEAR(ticks.back(), axis.high, axis.step / 1000);
        EXPECT_EQ(int(ticks.size()), int(std::lround((axis.high - axis.low) / axis.step)) + 1);
    }

    struct Count {
        int hands;
        double high, step;
    };
    for (const Count &c : {Count{0, 1, 1}, Count{1, 1, 1}, Count{12, 12, 2}, Count{13, 14, 2}, Count{100, 100, 20}}) {
        SCOPED_TRACE(c.hands);
        const plot::Axis axis = plot::CountAxis(c.hands);
        EXPECT_EQ(axis.low, 0);
        EXPECT_EQ(axis.high, c.high);
        EXPECT_EQ(axis.step, c.step);
    }
}

TEST(PlotScale, TicksReadAsTheirStepNeedsAndDataLandsInTheArea)
{
    const plot::Axis half{-1, 1, 0.5};
    const plot::Axis whole{0, 12, 2};
    EXPECT_EQ(half.TickText(-0.5), QStringLiteral("-0.5"));
    EXPECT_EQ(half.TickText(1e-17), QStringLiteral("0.0")); // a sum's rounding is no "-0.0" or "0.0000001"
    EXPECT_EQ(half.TickText(-1e-17), QStringLiteral("0.0"));
    EXPECT_EQ(whole.TickText(4), QStringLiteral("4"));
    EXPECT_EQ(plot::Axis({0, 0.3, 0.05}).TickText(0.15), QStringLiteral("0.15"));

    // Hands across from the left edge, points up from the bottom edge.
    const QRect area(40, 30, 300, 200);
    const plot::Scale scale(whole, half, area);
    EXPECT_DOUBLE_EQ(scale.X(0), 40);
    EXPECT_DOUBLE_EQ(scale.X(12), 340);
    EXPECT_DOUBLE_EQ(scale.X(3), 115);
    EXPECT_DOUBLE_EQ(scale.Y(-1), area.bottom());
    EXPECT_DOUBLE_EQ(scale.Y(1), area.bottom() - 200);
    EXPECT_DOUBLE_EQ(scale.Y(0), area.bottom() - 100);
}

} // namespace

TEST(PlotScale, ForecastPictureHoldsTheChancesItShows)
{
    // A made-up forecast at bet 5: chances at -10, -5, ..., each column whole bets wide, the
    // columns' areas the chances they hold, the band's edges the percentiles.
    trainer::Expectation e;
    e.bet = 5;
    e.lowest = -500;
    for (int i = 0; i < 400; ++i)
        e.chances.push_back(std::exp(-0.5 * std::pow((i - 150) / 30.0, 2)));
    double total = 0;
    for (double c : e.chances)
        total += c;
    for (double &c : e.chances)
        c /= total;
    e.low = -500 + 5 * 111;
    e.high = -500 + 5 * 189;
    const plot::Distribution d = plot::DistributionOf(e, 40);
    ASSERT_FALSE(d.starts.empty());
    EXPECT_LE(d.starts.size(), 41u);
    EXPECT_EQ(std::fmod(d.width, 5.0), 0.0);
    // From the 0.1th to the 99.9th percentile: nearly all the mass, each column its share.
    double shown = 0, first = 0;
    for (std::size_t i = 0; i < d.starts.size(); ++i) {
        EXPECT_EQ(std::fmod(d.starts[i] - e.lowest, 5.0), 0.0);
        if (i > 0)
            EXPECT_EQ(d.starts[i] - d.starts[i - 1], d.width);
        shown += d.heights[i] / 100 * d.width;
    }
    for (std::size_t i = 0; i < std::size_t((d.starts[0] - e.lowest) / 5); ++i)
        first += e.chances[i];
    EXPECT_GT(shown, 0.998);
    EXPECT_LE(first, 0.001);
    EXPECT_EQ(d.bandLow, double(e.low));
    EXPECT_EQ(d.bandHigh, double(e.high));
    // The axes take in every column and zero; the tallest column stands within the up axis.
    EXPECT_LE(d.across.low, std::min(0.0, d.starts.front()));
    EXPECT_GE(d.across.high, d.starts.back() + d.width);
    EXPECT_GE(d.up.high, *std::max_element(d.heights.begin(), d.heights.end()));
    EXPECT_EQ(d.up.low, 0);
}
