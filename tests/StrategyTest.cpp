#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>

#include "ChartEngine.h"
#include "ChartIndex.h"
#include "ChartMaking.h"
#include "ChartMemo.h"
#include "ChartTrials.h"
#include "Machine.h"
#include "Odds.h"
#include "ShippedChartSource.h"
#include "Strategy.h"
#include "TronvaleChart.h"

// Strategy charts: the targets for both machines measured exactly, that measure checked
// against the per-hand engine over a sample of deals, the chart as shipped with the game,
// and deciding single deals.

namespace {

odds::Rules NineSix()
{
    return odds::JacksOrBetter({800, 50, 25, 9, 6, 4, 3, 2, 1});
}

odds::Hand Cards(const std::string &text)
{
    std::istringstream in(text);
    odds::Hand hand;
    for (odds::Card &card : hand) {
        std::string word;
        in >> word;
        const std::string ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
        card.suit = int(std::string("SHCD").find(word.back()));
        for (int n = 0; n < 13; ++n)
            if (word.substr(0, word.size() - 1) == ranks[n])
                card.number = n + 1;
    }
    return hand;
}

// A chart's exact return against the mean worth, by the per-hand engine, of the holds it
// makes in random deals: they agree within four standard errors.
void ExpectSampleAgrees(const odds::Chart &chart, const odds::ChartMeasure &measure, int deals)
{
    std::mt19937 random(20261215);
    long double sum = 0;
    long double squares = 0;
    long double lost = 0;
    for (int n = 0; n < deals; ++n) {
        int deck[52];
        for (int i = 0; i < 52; ++i)
            deck[i] = i;
        odds::Hand hand;
        for (int i = 0; i < 5; ++i) {
            std::swap(deck[i], deck[i + int(random() % unsigned(52 - i))]);
            hand[std::size_t(i)] = {deck[i] / 13, deck[i] % 13 + 1};
        }
        const odds::Decision decision = odds::Decide(chart, hand);
        const std::vector<odds::HoldOdds> holds = odds::AnalyseHand(hand, chart.rules);
        for (const odds::HoldOdds &hold : holds)
            if (hold.held == decision.held) {
                const long double e = (long double)hold.total / hold.draws;
                sum += e;
                squares += e * e;
                lost += (long double)holds[0].total / holds[0].draws - e;
            }
    }
    const long double mean = sum / deals;
    const long double error = std::sqrt((squares / deals - mean * mean) / deals);
    const odds::Fraction one = chart.rules.counting == odds::Counting::Game ? odds::Fraction{1, 1} : odds::Fraction{0, 1};
    const odds::Fraction expectation = measure.returned - one;
    const long double exact = (long double)expectation.num / expectation.den;
    EXPECT_NEAR(double(mean), double(exact), double(4 * error)) << "the chart's return by sampling";
    // What the chart gives away is never negative, and the sample finds it small too.
    EXPECT_GE(double(lost), 0.0);
}

struct Target {
    const char *name;
    odds::Rules rules;
    int lines;
    odds::Fraction least; // return per unit staked
    bool shipped;         // the chart shipped with the game, which the next test proves today's
};

} // namespace

// The four charts: within their lines, ending in "Draw five", returning at least what the
// charts made before the search was sped up return (the README's figures: 148.987039 %,
// 148.909397 %, 99.543164 %, 99.473300 %), exactly; the lines' shares and what they give
// away add up exactly to the whole.
TEST(StrategyChart, TargetsHoldExactly)
{
    const Target targets[] = {
        {"this machine, 40 lines", TronvaleRules(), 40, {11510825569, 7726058340}, true},
        {"this machine, 15 lines", TronvaleRules(), 15, {57524134303, 38630291700}, false},
        {"9/6 Jacks or Better, 40 lines", NineSix(), 40, {17590574711, 17671303650}, false},
        {"9/6 Jacks or Better, 15 lines", NineSix(), 15, {55078450423, 55370084770}, false},
    };
    for (const Target &t : targets) {
        SCOPED_TRACE(t.name);
        const odds::Chart chart = t.shipped ? TronvaleChart().chart : odds::MakeChart(t.rules, t.lines, 2);
        ASSERT_LE(chart.lines.size(), std::size_t(t.lines));
        // The same chart on one thread as on two, byte for byte: the work is split by deals and
        // by trial changes, and everything summed is an integer.
        if (&t == &targets[3]) {
            EXPECT_EQ(odds::WriteChart(odds::MakeChart(t.rules, t.lines, 1)), odds::WriteChart(chart));
        }
        EXPECT_EQ(chart.lines.back().words, "Draw five");
        const odds::ChartMeasure measure = odds::MeasureChart(chart);
        EXPECT_EQ(measure.best, odds::AnalyseMachine(t.rules).returned);
        EXPECT_GE(__int128(measure.returned.num) * t.least.den, __int128(t.least.num) * measure.returned.den)
            << (measure.returned * 100).Decimal(6) << " %";
        odds::Fraction shares{0, 1};
        odds::Fraction lost{0, 1};
        for (const odds::LineMeasure &line : measure.lines) {
            shares = shares + line.share;
            lost = lost + line.givenAway;
            EXPECT_GE(line.givenAway.num, 0);
        }
        EXPECT_EQ(shares, (odds::Fraction{1, 1}));
        EXPECT_EQ(lost, measure.best - measure.returned);
        // Every line a player reads is words, the rule said where a line can fit several holds.
        for (const odds::ChartLine &line : chart.lines) {
            EXPECT_FALSE(line.words.empty());
            EXPECT_EQ(line.several, line.words.find("(if several:") != std::string::npos) << line.words;
        }
        ExpectSampleAgrees(chart, measure, t.lines == 40 ? 4000 : 2000);
    }
}

// The chart the game shows is the one the engine makes today.
TEST(StrategyChart, ShippedChartIsTheEnginesToday)
{
    std::ifstream file(SHIPPED_CHART_FILE);
    std::stringstream shipped;
    shipped << file.rdbuf();
    EXPECT_EQ(shipped.str(), ShippedChartSource())
        << "the shipped chart is out of date: build/strategy/tronvale-chart > strategy/TronvaleChart.cpp";
    const ShippedChart &chart = TronvaleChart();
    const odds::ChartMeasure measure = odds::MeasureChart(chart.chart);
    EXPECT_EQ(chart.returned, measure.returned);
    EXPECT_EQ(chart.best, measure.best);
}

// Known deals under the shipped chart: the line that decides and the cards it holds.
// A hold's worth in its 41 bits, whole at both ends and across the 32-bit word; beyond, refused.
// A trial's deals kept as a list and as bits give the same places, the same deals a change
// reaches, and the same answer to where a deal is, for deals at both ends of the universe.
TEST(StrategyChart, DealSetAsListAndAsBitsAgree)
{
    using odds::strategy::DealSet;
    using odds::strategy::TrialList;
    const std::size_t universe = 134459;
    std::mt19937 pick(11);
    std::vector<std::uint32_t> deals{0, 63, 64, std::uint32_t(universe - 1)};
    for (int n = 0; n < 9000; ++n)
        deals.push_back(std::uint32_t(pick() % universe));
    std::sort(deals.begin(), deals.end());
    deals.erase(std::unique(deals.begin(), deals.end()), deals.end());
    TrialList<std::uint64_t> bits((universe + 63) / 64, 0);
    std::vector<std::uint64_t> reach((universe + 63) / 64, 0);
    for (const std::uint32_t d : deals)
        bits[d >> 6] |= std::uint64_t(1) << (d & 63);
    for (std::uint32_t d = 0; d < universe; d += 1 + d % 5)
        reach[d >> 6] |= std::uint64_t(1) << (d & 63);
    DealSet asList, asBits;
    asList.TakeList(TrialList<std::uint32_t>(deals.begin(), deals.end()));
    asBits.TakeBits(std::move(bits));
    ASSERT_EQ(asList.size(), deals.size());
    ASSERT_EQ(asBits.size(), deals.size());
    const auto visited = [](const DealSet &set, auto how) {
        std::vector<std::pair<std::size_t, std::uint32_t>> seen;
        how(set, [&](std::size_t k, std::uint32_t d) {
            seen.push_back({k, d});
            return true;
        });
        return seen;
    };
    const auto all = [](const DealSet &set, auto visit) { set.ForEach(visit); };
    const auto reached = [&](const DealSet &set, auto visit) { set.ForEachMarked(reach, visit); };
    const auto listed = visited(asList, all);
    ASSERT_EQ(listed.size(), deals.size());
    for (std::size_t k = 0; k < deals.size(); ++k)
        ASSERT_EQ(listed[k], std::make_pair(k, deals[k]));
    EXPECT_EQ(visited(asBits, all), listed);
    const auto met = visited(asList, reached);
    EXPECT_FALSE(met.empty());
    EXPECT_EQ(visited(asBits, reached), met);
    std::size_t fromList = 0, fromBits = 0;
    for (std::uint32_t d = 0; d < universe; d += 7) {
        const auto at = std::lower_bound(deals.begin(), deals.end(), d);
        const std::int64_t place = at != deals.end() && *at == d ? at - deals.begin() : -1;
        ASSERT_EQ(asList.Find(d, fromList), place) << d;
        ASSERT_EQ(asBits.Find(d, fromBits), place) << d;
    }
}

// A deal's 32 holds classed together, as the search and the measure class them, agree with
// each hold classed alone: every deal of a spread over all hands, under both games' rules.
TEST(StrategyChart, HoldsClassedTogetherAsAlone)
{
    for (const odds::Rules &rules : {NineSix(), TronvaleChart().chart.rules}) {
        int cards[5] = {0, 1, 2, 3, 4};
        std::mt19937 pick(7);
        for (int n = 0; n < 20000; ++n) {
            // Five different cards.
            for (int i = 0; i < 5; ++i)
                for (bool again = true; again;) {
                    cards[i] = int(pick() % 52);
                    again = false;
                    for (int j = 0; j < i; ++j)
                        again = again || cards[j] == cards[i];
                }
            const odds::strategy::DealParts parts(cards);
            std::int64_t codes[32];
            odds::strategy::ClassifyAll(rules, parts, codes);
            for (unsigned h = 0; h < 32; ++h)
                ASSERT_EQ(codes[h], odds::strategy::Classify(rules, parts, h)) << n << " hold " << h;
        }
    }
}

TEST(StrategyChart, EntryKeepsEveryWorthWhole)
{
    using odds::strategy::EntryValueLimit;
    const int cards[5] = {0, 14, 28, 42, 7};
    const std::int64_t code = odds::strategy::Classify(NineSix(), cards, 1);
    ASSERT_GE(code, 0);
    const std::int64_t most = odds::MostPay * odds::engine::CommonScale().common;
    for (const std::int64_t value : {std::int64_t(0), std::int64_t(1), std::int64_t(-1), std::int64_t(0xFFFFFFFF),
                                     std::int64_t(1) << 32, -(std::int64_t(1) << 32) - 1, most, -most,
                                     EntryValueLimit - 1, -EntryValueLimit}) {
        const odds::strategy::Entry e = odds::strategy::MakeEntry(123, code, 1, value);
        EXPECT_EQ(e.Value(), value);
        EXPECT_EQ(int(e.cls), 123);
        EXPECT_EQ(int(e.held), 1);
    }
    EXPECT_LT(most, EntryValueLimit);
    EXPECT_THROW(odds::strategy::MakeEntry(0, code, 1, EntryValueLimit), std::overflow_error);
    EXPECT_THROW(odds::strategy::MakeEntry(0, code, 1, -EntryValueLimit - 1), std::overflow_error);
}

TEST(StrategyChart, DecidesKnownDeals)
{
    const odds::Chart &chart = TronvaleChart().chart;
    const struct {
        const char *deal;
        const char *line; // the start of its words
        unsigned held;
    } cases[] = {
        {"10S JS QS KS AS", "Royal Straight Flash", 31},
        {"KH KS 5D 5C 9H", "Royal Straight Flash", 15}, // two pair, on the made hands' line
        {"2H 7H 9H KH 4S", "Four to a Flash", 15},
        {"JS QD KC AH 3D", "Four to a Straight, open", 15}, // round the corner: 10 or 2 fills it
        {"5C 5D 9S JH 2C", "Pair", 3},
    };
    for (const auto &c : cases) {
        const odds::Decision d = odds::Decide(chart, Cards(c.deal));
        EXPECT_EQ(chart.lines[std::size_t(d.line)].words.rfind(c.line, 0), 0u)
            << c.deal << ": " << chart.lines[std::size_t(d.line)].words;
        EXPECT_EQ(d.held, c.held) << c.deal;
    }
    EXPECT_THROW(odds::Decide(chart, Cards("AS AS 2C 3D 4H")), std::invalid_argument);
}

// A chart as text: back to the same lines and words; bad text is refused with its line named.
TEST(StrategyChart, TextRoundTripAndBadText)
{
    const odds::Chart &chart = TronvaleChart().chart;
    const odds::Chart again = odds::ReadChart(odds::WriteChart(chart), chart.rules);
    ASSERT_EQ(again.lines.size(), chart.lines.size());
    for (std::size_t i = 0; i < chart.lines.size(); ++i) {
        EXPECT_EQ(again.lines[i].words, chart.lines[i].words);
        EXPECT_EQ(again.lines[i].patterns, chart.lines[i].patterns);
    }
    // The shortest chart draws five on every deal.
    const odds::Chart one = odds::ReadChart("1 highest one\n", NineSix());
    EXPECT_EQ(odds::Decide(one, Cards("AS AH AC AD KS")).held, 0u);

    for (const char *bad : {"", "1 highest one", "x highest one\n", "1 sideways one\n", "1\n",
                            "3 highest one\n", "1 highest one\n3 highest one\n", "-1 highest one\n",
                            "99999999999999999999 highest one\n",
                            // Five held cards to a flush: no pattern holds more than four.
                            "90 highest one\n1 highest one\n"})
        EXPECT_THROW(odds::ReadChart(bad, NineSix()), std::invalid_argument) << bad;
    EXPECT_EQ(one.lines[0].words, "Draw five");
    EXPECT_THROW(odds::MakeChart(NineSix(), 0), std::invalid_argument);
    EXPECT_THROW(odds::MakeChart(NineSix(), 101), std::invalid_argument);
}

// One chart made in every build, the sanitizers' included: the search keeps its trials from
// step to step and mends them deal by deal, and this is where that bookkeeping runs under
// AddressSanitizer and UBSan. The chart returns exactly what the long sweep's does, and the
// measure the search takes from its own deals is the one the chart played afresh from the
// machine's tables gets, line by line.
TEST(StrategyChart, MadeInEveryBuild)
{
    const auto [chart, made] = odds::MakeMeasuredChart(NineSix(), 15, 2);
    ASSERT_LE(chart.lines.size(), std::size_t(15));
    EXPECT_EQ(chart.lines.back().words, "Draw five");
    EXPECT_EQ(odds::WriteChart(odds::MakeChart(NineSix(), 15, 2)), odds::WriteChart(chart));
    const odds::ChartMeasure played = odds::MeasureChart(chart);
    EXPECT_EQ(played.returned, (odds::Fraction{55078450423, 55370084770}));
    EXPECT_EQ(made.returned, played.returned);
    EXPECT_EQ(made.best, played.best);
    ASSERT_EQ(made.lines.size(), played.lines.size());
    for (std::size_t l = 0; l < made.lines.size(); ++l) {
        SCOPED_TRACE(chart.lines[l].words);
        EXPECT_EQ(made.lines[l].share, played.lines[l].share);
        EXPECT_EQ(made.lines[l].givenAway, played.lines[l].givenAway);
        EXPECT_EQ(made.lines[l].example, played.lines[l].example);
    }
}

// This machine's universe, gathered once for the tests that look inside the search.
const odds::strategy::Universe &TronvaleUniverse()
{
    static const odds::strategy::Universe u = [] {
        odds::strategy::Universe made;
        made.rules = TronvaleRules();
        made.threads = 2;
        odds::strategy::Gather(made, {});
        return made;
    }();
    return u;
}

// A prune step's decisions brought up to date from the chart's before it, as the search brings
// them, against every deal decided afresh under the new chart: a line taken out, a coarser
// pattern put in high in place of the lower lines it covers, two lines swapped, a line's rule
// changed and a fine class put in at the top, each from the shipped chart.
TEST(StrategyChart, DecisionsFollowAChangeAsIfDecidedAfresh)
{
    using namespace odds::strategy;
    const odds::Chart shipped = TronvaleChart().chart;
    const Universe &u = TronvaleUniverse();
    ChartIndex chart(u);
    chart.lines = shipped.lines;
    chart.Index();
    const Decisions known = chart.DecideAll();
    // The first single line from the bottom whose coarsest parent covers another line too.
    std::vector<odds::ChartLine> coarser = shipped.lines;
    for (std::size_t l = coarser.size() - 1; l-- > 0 && coarser.size() == shipped.lines.size();) {
        if (coarser[l].patterns.size() != 1 || odds::strategy::Parents(coarser[l].patterns[0]).empty())
            continue;
        const Key parent = odds::DescribePattern(odds::strategy::Parents(coarser[l].patterns[0]).back());
        std::vector<odds::ChartLine> lines;
        for (const odds::ChartLine &line : shipped.lines)
            if (line.patterns.size() != 1 || !Covers(parent, odds::DescribePattern(line.patterns[0])))
                lines.push_back(line);
        if (lines.size() + 1 < shipped.lines.size()) {
            lines.insert(lines.begin(), Single(parent.Code()));
            coarser = lines;
        }
    }
    ASSERT_NE(coarser.size(), shipped.lines.size()) << "no coarser pattern covers two lines";
    std::vector<odds::ChartLine> removed = shipped.lines, swapped = shipped.lines, ruled = shipped.lines,
                                 topped = shipped.lines;
    removed.erase(removed.begin() + 3);
    std::swap(swapped[2], swapped[9]);
    ruled[5].choice = ruled[5].choice == odds::Choice::Highest ? odds::Choice::Lowest : odds::Choice::Highest;
    topped.insert(topped.begin(), Single(u.codes[u.codes.size() / 2]));
    for (const auto &[what, lines] : {std::pair{"removed", removed}, std::pair{"coarser", coarser},
                                      std::pair{"swapped", swapped}, std::pair{"ruled", ruled},
                                      std::pair{"topped", topped}}) {
        SCOPED_TRACE(what);
        const std::vector<int> to = LinesKept(chart.lines, lines);
        ChartIndex after(u);
        after.lines = lines;
        after.Index();
        const Decisions followed = after.DecideFrom(known, chart.lineOf, to);
        const Decisions afresh = after.DecideAll();
        ASSERT_EQ(followed.of.size(), afresh.of.size());
        std::size_t differ = 0;
        for (std::size_t d = 0; d < afresh.of.size(); ++d) {
            const Decisions::Of &a = followed.of[d], &b = afresh.of[d];
            differ += a.first != b.first || a.next != b.next || a.value != b.value || a.left != b.left;
        }
        EXPECT_EQ(differ, 0u);
    }
}

// Every class keeps one line at most: a coarser pattern that would leave a line fitting some
// of its classes, here its own coarser pattern above the line it is tried over, is refused.
TEST(StrategyChart, ACoarserPatternMeetingALineItLeavesIsRefused)
{
    using namespace odds::strategy;
    const Universe &u = TronvaleUniverse();
    std::int64_t fine = -1;
    for (const std::int64_t code : u.codes)
        if (Parents(code).size() >= 2) {
            fine = code;
            break;
        }
    ASSERT_GE(fine, 0) << "no class with two coarser patterns";
    const std::vector<std::int64_t> up = Parents(fine);
    ChartIndex chart(u);
    chart.lines = {Single(up[1]), Single(fine), Single(Key{odds::PatternKind::DrawFive}.Code())};
    chart.Index();
    const Decisions known = chart.DecideAll();
    EXPECT_THROW(ChartAfter(chart, known, {TrialKind::CoarserPattern, 0, 0, up[0]}, odds::Choice::Highest),
                 std::logic_error);
    // Without the coarser line above, the same pattern takes the fine line's place.
    chart.lines.erase(chart.lines.begin());
    chart.Index();
    const std::vector<odds::ChartLine> after =
        ChartAfter(chart, chart.DecideAll(), {TrialKind::CoarserPattern, 0, 0, up[0]}, odds::Choice::Highest);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after.front().patterns, std::vector<std::int64_t>{up[0]});
}

// The memo's marking of stale trials against a search that forgets every trial at each step
// and works it out afresh: both choose the same lines, in the same order, under the same
// rules. The 15-line chart of MadeInEveryBuild: the fine chart's settling mends line trials,
// and the prune steps from every fine class down to 15 lines mend coarser patterns' trials.
// The forgetting search takes 10 to 15 s on two cores, so this runs with the long sweeps
// (strategy_targets).
TEST(StrategyChart, MemoMarksStaleTrialsAsAFreshSearchWould)
{
    // Both games: this machine's rules have no paying pair, so other classes and moves.
    const odds::Chart kept = odds::strategy::SearchChart(NineSix(), 15, 2, {});
    const odds::Chart fresh = odds::strategy::SearchChart(NineSix(), 15, 2, {.forgetTrials = true});
    ASSERT_EQ(odds::WriteChart(fresh), odds::WriteChart(kept));
    EXPECT_EQ(odds::MeasureChart(kept).returned, (odds::Fraction{55078450423, 55370084770}));
    EXPECT_EQ(odds::WriteChart(odds::strategy::SearchChart(TronvaleRules(), 40, 2, {.forgetTrials = true})),
              odds::WriteChart(TronvaleChart().chart));
}
