#include <gtest/gtest.h>

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "EveryDraw.h"
#include "HandJudge.h"
#include "Machine.h"
#include "Odds.h"
#include "TronvaleRules.h"

namespace {

// "JH JS 2C 5D 9H": rank then suit letter.
odds::Hand Cards(const std::string &text)
{
    odds::Hand hand{};
    std::size_t at = 0;
    for (odds::Card &card : hand) {
        const std::size_t end = text.find(' ', at);
        const std::string word = text.substr(at, end - at);
        at = end + 1;
        const std::string rank = word.substr(0, word.size() - 1);
        card.suit = int(std::string("SHCD").find(word.back()));
        card.number = rank == "A" ? 1 : rank == "J" ? 11 : rank == "Q" ? 12 : rank == "K" ? 13 : std::stoi(rank);
    }
    return hand;
}

std::array<CardFace, 5> Faces(const odds::Hand &hand)
{
    std::array<CardFace, 5> faces{};
    for (int i = 0; i < 5; ++i)
        faces[i] = {hand[i].suit, hand[i].number};
    return faces;
}

odds::Category FromGame(HandCategory category)
{
    return category == Loss ? odds::Nothing : odds::Category(category);
}

odds::Rules NineSix()
{
    return odds::JacksOrBetter({800, 50, 25, 9, 6, 4, 3, 2, 1});
}

} // namespace

// The engine's judgement of this game's machine is the game's own, on every hand there is.
TEST(OddsJudge, AgreesWithTheGameOnEveryHand)
{
    const odds::Rules rules = TronvaleRules();
    std::int64_t hands = 0;
    std::int64_t disagreements = 0;
    odds::Hand hand;
    for (int a = 0; a < 48; ++a)
        for (int b = a + 1; b < 49; ++b)
            for (int c = b + 1; c < 50; ++c)
                for (int d = c + 1; d < 51; ++d)
                    for (int e = d + 1; e < 52; ++e) {
                        const int cards[5] = {a, b, c, d, e};
                        for (int i = 0; i < 5; ++i)
                            hand[i] = {cards[i] / 13, cards[i] % 13 + 1};
                        ++hands;
                        if (odds::Judge(rules, hand) != FromGame(JudgeCards(Faces(hand))) && ++disagreements <= 5)
                            ADD_FAILURE() << odds::HoldName(hand, 31);
                    }
    EXPECT_EQ(hands, 2'598'960);
    EXPECT_EQ(disagreements, 0);
}

// Every hold's counts, for a few hands, against every draw dealt out and judged by the game.
TEST(OddsHand, EveryHoldMatchesEveryDrawJudgedByTheGame)
{
    const odds::Rules rules = TronvaleRules();
    // A pair; four hearts to a straight round the corner; three of a suit; a made straight
    // flush; nothing at all.
    for (const char *text : {"JH JS 2C 5D 9H", "JH QH KH AH 2C", "3D 7D 9D KS 4C", "QC KC AC 2C 3C",
                             "2S 7H 9C JD KS"}) {
        SCOPED_TRACE(text);
        const odds::Hand hand = Cards(text);
        const auto holds = odds::AnalyseHand(hand, rules);
        ASSERT_EQ(holds.size(), 32u);
        for (const odds::HoldOdds &hold : holds) {
            std::array<std::int64_t, odds::CategoryCount> counts{};
            std::int64_t draws = 0;
            ForEveryDraw(hand, hold.held, [&](HandCategory category) {
                ++counts[FromGame(category)];
                ++draws;
            });
            std::int64_t total = 0;
            for (int c = 0; c < odds::CategoryCount; ++c)
                total += counts[c] * (c < Categories ? Payout[c] : -1);
            EXPECT_EQ(hold.counts, counts) << odds::HoldName(hand, hold.held);
            EXPECT_EQ(hold.draws, draws);
            EXPECT_EQ(hold.total, total);
        }
        for (std::size_t i = 1; i < holds.size(); ++i)
            EXPECT_TRUE(odds::Better(holds[i - 1], holds[i]));
    }
}

// Best holds a player can work out by hand.
TEST(OddsHand, BestHoldsKnownByHand)
{
    const struct {
        const char *name;
        odds::Rules rules;
        const char *cards;
        unsigned best;
    } cases[] = {
        {"a dealt royal keeps all five", TronvaleRules(), "10S JS QS KS AS", 0b11111},
        {"a dealt royal keeps all five", NineSix(), "AH KH QH JH 10H", 0b11111},
        {"four to a royal beats a made flush", NineSix(), "AH KH QH JH 3H", 0b01111},
        {"a made flush stands here, where it pays 10", TronvaleRules(), "AH KH QH JH 3H", 0b11111},
        {"a pair of jacks is kept", NineSix(), "JH JS 2C 5D 9H", 0b00011},
        {"four of a kind keeps the kicker too, as ties keep more", TronvaleRules(), "7S 7H 7C 7D 2S", 0b11111},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.cards);
        const auto holds = odds::AnalyseHand(Cards(c.cards), c.rules);
        EXPECT_EQ(holds.front().held, c.best) << odds::HoldName(Cards(c.cards), holds.front().held);
    }
    // Equal holds go to the one held first in the hand.
    const auto holds = odds::AnalyseHand(Cards("2C 2D 2H 2S KD"), odds::JacksOrBetter({0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(holds.front().held, 0b11111u);
    EXPECT_EQ(holds[1].held, 0b01111u);
    EXPECT_EQ(holds.back().held, 0u);
}

TEST(OddsHand, BadInput)
{
    EXPECT_THROW(odds::AnalyseHand(Cards("JH JH 2C 5D 9H"), TronvaleRules()), std::invalid_argument);
    odds::Hand outside = Cards("JH QH 2C 5D 9H");
    outside[4].number = 14;
    EXPECT_THROW(odds::AnalyseHand(outside, TronvaleRules()), std::invalid_argument);
    odds::Rules negative = NineSix();
    negative.pays[odds::Flush] = -1;
    EXPECT_THROW(odds::AnalyseHand(Cards("JH QH 2C 5D 9H"), negative), std::invalid_argument);
    odds::Rules huge = NineSix();
    huge.pays[odds::RoyalFlush] = odds::MostPay + 1;
    EXPECT_THROW(odds::AnalyseMachine(huge), std::invalid_argument);
}

// Jacks or Better 9/6 with best play, as the published tables give it (their figures rounded).
TEST(OddsMachine, JacksOrBetterNineSixAsPublished)
{
    const odds::MachineOdds machine = odds::AnalyseMachine(NineSix());
    EXPECT_EQ((machine.returned * 100).Decimal(4), "99.5439");
    const double published[odds::CategoryCount] = {0.00248, 0.01093, 0.23626, 1.15122, 1.10145,
                                                   1.12294, 7.44487, 12.92789, 21.45850, 54.54347};
    odds::Fraction sum{0, 1};
    for (int c = 0; c < odds::CategoryCount; ++c) {
        const odds::Fraction p = machine.categories[c];
        EXPECT_NEAR(100.0 * double(p.num) / double(p.den), published[c], 0.00001) << NineSix().names[c];
        sum = sum + p;
    }
    EXPECT_EQ(sum, (odds::Fraction{1, 1}));
    // Four of a kind before the published rounding.
    EXPECT_EQ((machine.categories[odds::FourOfAKind] * 100).Decimal(6), "0.236255");
    // One hand's variance as published, and the same worked out again from the categories.
    EXPECT_EQ(machine.variance.Decimal(4), "19.5147");
    EXPECT_EQ(machine.variance.RootDecimal(2), "4.42");
    long double mean = 0;
    long double square = 0;
    for (int c = 0; c < odds::CategoryCount; ++c) {
        const long double p = (long double)machine.categories[c].num / machine.categories[c].den;
        const long double v = NineSix().Value(odds::Category(c));
        mean += p * v;
        square += p * v * v;
    }
    const long double variance = (long double)machine.variance.num / (long double)machine.variance.den;
    EXPECT_NEAR(double(variance), double(square - mean * mean), 1e-12);
}

// The same count on one thread and on several.
TEST(OddsMachine, ThreadsDoNotChangeTheCount)
{
    const odds::MachineOdds one = odds::AnalyseMachine(TronvaleRules(), 1);
    const odds::MachineOdds three = odds::AnalyseMachine(TronvaleRules(), 3);
    EXPECT_EQ(one.returned, three.returned);
    EXPECT_EQ(one.categories, three.categories);
    // This game has no category of high pairs: they lose.
    EXPECT_EQ(one.categories[odds::HighPair], (odds::Fraction{0, 1}));
    EXPECT_EQ(one.returned, (one.expectation + odds::Fraction{1, 1}));
}

TEST(OddsFraction, Decimals)
{
    const struct {
        odds::Fraction value;
        int places;
        bool sign;
        const char *text;
    } cases[] = {
        {{1, 3}, 6, false, "0.333333"},  {{2, 3}, 6, true, "+0.666667"}, {{-2, 3}, 4, true, "-0.6667"},
        {{5, 1000}, 2, false, "0.01"},   {{-5, 1000}, 2, true, "-0.01"}, {{0, 7}, 6, true, "+0.000000"},
        {{99, 1}, 6, true, "+99.000000"}, {{1, -2}, 0, false, "-1"},     {{3, 200}, 1, false, "0.0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.value.Decimal(c.places, c.sign), c.text) << c.value.num << "/" << c.value.den;
    // Wide fractions: terms beyond 64 bits, rounding that carries into the whole part.
    const __int128 big = __int128(1) << 100;
    EXPECT_EQ((odds::WideFraction{big + big / 2, big}).Decimal(3), "1.500");
    EXPECT_EQ((odds::WideFraction{19999995, 10000000}).Decimal(6), "2.000000");
    EXPECT_EQ((odds::WideFraction{-1, 3}).Decimal(2), "-0.33");
    EXPECT_EQ((odds::WideFraction{2, 1}).RootDecimal(6), "1.414214");
    EXPECT_EQ((odds::WideFraction{1, 10000}).RootDecimal(3), "0.010");
    EXPECT_EQ((odds::Fraction{1, 6} - odds::Fraction{1, 3}) * 4, (odds::Fraction{-2, 3}));
    EXPECT_THROW((odds::Fraction{INT64_MAX, 1} + odds::Fraction{1, 1}), std::overflow_error);
    EXPECT_EQ((odds::Fraction{-6, 4}).Text(), "-3/2");
    EXPECT_EQ((odds::Fraction{6, -4}).Text(), "-3/2");
}

// ---- The thread count and the pool --------------------------------------------------------

namespace {

// TRONVALE_THREADS and the calling thread's affinity mask as they were, put back at the end.
class ThreadsAsFound {
public:
    ThreadsAsFound()
    {
        sched_getaffinity(0, sizeof mask, &mask);
        if (const char *v = std::getenv("TRONVALE_THREADS"))
            variable = v;
    }
    ~ThreadsAsFound()
    {
        sched_setaffinity(0, sizeof mask, &mask);
        if (variable)
            setenv("TRONVALE_THREADS", variable->c_str(), 1);
        else
            unsetenv("TRONVALE_THREADS");
    }
    // The first `n` CPUs of the mask as found, or false where it has fewer.
    bool RunOn(int n) const
    {
        cpu_set_t some;
        CPU_ZERO(&some);
        for (int c = 0, taken = 0; c < CPU_SETSIZE && taken < n; ++c)
            if (CPU_ISSET(c, &mask)) {
                CPU_SET(c, &some);
                ++taken;
            }
        return CPU_COUNT(&some) == n && sched_setaffinity(0, sizeof some, &some) == 0;
    }
    int Cpus() const { return CPU_COUNT(&mask); }

private:
    cpu_set_t mask;
    std::optional<std::string> variable;
};

} // namespace

// On one CPU, the variable wins where it is a whole number from 1 to 1024; anything else
// leaves the mask's one CPU.
TEST(OddsThreads, CountFollowsTheVariableThenTheAffinityMask)
{
    const ThreadsAsFound found;
    ASSERT_TRUE(found.RunOn(1));
    const struct {
        const char *variable; // nullptr: unset
        int threads;
    } cases[] = {
        {nullptr, 1}, {"3", 3}, {"1", 1}, {"1024", 1024}, {"0", 1}, {"-2", 1}, {"1025", 1},
        {"99999999999999999999", 1}, {"abc", 1}, {"3x", 1}, {"", 1},
    };
    for (const auto &c : cases) {
        if (c.variable)
            setenv("TRONVALE_THREADS", c.variable, 1);
        else
            unsetenv("TRONVALE_THREADS");
        EXPECT_EQ(odds::engine::ThreadCount(), c.threads) << (c.variable ? c.variable : "(unset)");
    }
    unsetenv("TRONVALE_THREADS");
    if (found.Cpus() >= 3 && odds::engine::QuotaCpus() == 0) {
        ASSERT_TRUE(found.RunOn(3));
        EXPECT_EQ(odds::engine::ThreadCount(), 3);
    }
}

// cpu.max along a cgroup and its parents: the fewest CPUs any quota allows, rounded up.
TEST(OddsThreads, QuotaIsTheFewestAlongTheCgroup)
{
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("tronvale-cgroup-" + std::to_string(getpid()));
    fs::create_directories(root / "a" / "b");
    const fs::path self = root / "self";
    // Only the unified hierarchy's line (0::) names the cgroup.
    std::ofstream(self) << "3:cpu:/elsewhere\n0::/a/b\n";
    const struct {
        const char *top, *a, *b; // cpu.max of the root, /a and /a/b; nullptr: no file
        int cpus;
    } cases[] = {
        {nullptr, nullptr, nullptr, 0},
        {nullptr, nullptr, "max 100000", 0},
        {nullptr, nullptr, "150000 100000", 2},
        {nullptr, nullptr, "50000 100000", 1},
        {nullptr, "200000 100000", "max 100000", 2},
        {nullptr, "100000 100000", "300000 100000", 1},
        {"400000 100000", nullptr, "600000 100000", 4},
        {nullptr, nullptr, "junk", 0},
    };
    for (const auto &c : cases) {
        const std::pair<fs::path, const char *> files[] = {
            {root / "cpu.max", c.top}, {root / "a" / "cpu.max", c.a}, {root / "a" / "b" / "cpu.max", c.b}};
        for (const auto &[path, text] : files) {
            fs::remove(path);
            if (text)
                std::ofstream(path) << text << "\n";
        }
        EXPECT_EQ(odds::engine::QuotaCpus(self.string(), root.string()), c.cpus)
            << (c.top ? c.top : "-") << " / " << (c.a ? c.a : "-") << " / " << (c.b ? c.b : "-");
    }
    EXPECT_EQ(odds::engine::QuotaCpus((root / "none").string(), root.string()), 0);
    fs::remove_all(root);
}

// A step called from inside another's work runs on the thread that called it, and the sums
// come out as on one thread.
TEST(OddsThreads, StepInsideAStepRunsOnItsCaller)
{
    const auto nested = [](int threads, std::atomic<bool> &onCaller) {
        std::vector<std::int64_t> sums(8, 0);
        odds::engine::Parallel(threads, 8, [&](std::int64_t outer) {
            const std::thread::id caller = std::this_thread::get_id();
            std::int64_t sum = 0;
            bool same = true;
            odds::engine::Parallel(threads, 100, [&](std::int64_t inner) {
                same = same && std::this_thread::get_id() == caller;
                sum += (outer + 1) * inner * inner;
            });
            sums[std::size_t(outer)] = sum;
            if (!same)
                onCaller = false;
        });
        return sums;
    };
    std::atomic<bool> onCallerOne = true, onCallerMany = true;
    const std::vector<std::int64_t> one = nested(1, onCallerOne);
    const std::vector<std::int64_t> many = nested(4, onCallerMany);
    EXPECT_TRUE(onCallerMany);
    EXPECT_EQ(one, many);
    EXPECT_EQ(one[7], 8 * 328350); // 8 times the squares 0..99
}

// A step asked for by another thread while the pool works for one caller runs on that
// thread alone, and finishes.
TEST(OddsThreads, StepOfAnotherCallerRunsOnItsOwnThread)
{
    std::thread::id other;
    std::vector<std::thread::id> ran(50);
    std::int64_t sum = 0;
    odds::engine::Parallel(3, 3, [&](std::int64_t chunk) {
        if (chunk != 0)
            return;
        std::thread second([&] {
            other = std::this_thread::get_id();
            odds::engine::Parallel(4, 50, [&](std::int64_t c) {
                ran[std::size_t(c)] = std::this_thread::get_id();
                sum += c;
            });
        });
        second.join();
    });
    for (const std::thread::id &id : ran)
        EXPECT_EQ(id, other);
    EXPECT_EQ(sum, 1225);
}

// Steps of every size back to back, some after the workers have gone to sleep: each wants
// its own number of helpers, and every chunk runs exactly once. A chunk that throws ends its
// step with the exception on the caller, and the next step runs as before.
TEST(OddsThreads, StepsOfEverySizeRunEachChunkOnceAndAFailureReachesTheCaller)
{
    std::vector<std::atomic<int>> ran(40);
    for (int step = 0; step < 600; ++step) {
        const int threads = 2 + step % 7;
        const std::int64_t chunks = 1 + step % int(ran.size());
        for (std::atomic<int> &r : ran)
            r = 0;
        odds::engine::Parallel(threads, chunks, [&](std::int64_t c) { ++ran[std::size_t(c)]; });
        for (std::int64_t c = 0; c < std::int64_t(ran.size()); ++c)
            ASSERT_EQ(ran[std::size_t(c)], c < chunks ? 1 : 0) << "step " << step << ", chunk " << c;
        if (step % 150 == 149)
            std::this_thread::sleep_for(std::chrono::milliseconds(5)); // the workers sleep
    }
    std::atomic<int> done = 0;
    EXPECT_THROW(odds::engine::Parallel(4, 100,
                                        [&](std::int64_t c) {
                                            if (c == 37)
                                                throw std::runtime_error("chunk 37");
                                            ++done;
                                        }),
                 std::runtime_error);
    EXPECT_LT(done, 100);
    std::atomic<std::int64_t> sum = 0;
    odds::engine::Parallel(4, 100, [&](std::int64_t c) { sum += c; });
    EXPECT_EQ(sum, 4950);
}

namespace {

// What tronvale-odds prints to standard output for the arguments, and its exit status.
std::pair<std::string, int> RunOdds(const std::string &args)
{
    FILE *pipe = popen((std::string(TRONVALE_ODDS) + ' ' + args + " 2>/dev/null").c_str(), "r");
    std::string out;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, got);
    const int status = pclose(pipe);
    return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

std::string Code(const odds::Card &card)
{
    static const char *const ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    return ranks[card.number - 1] + std::string(1, "SHCD"[card.suit]);
}

bool Less(const odds::Fraction &a, const odds::Fraction &b)
{
    return __int128(a.num) * b.den < __int128(b.num) * a.den;
}

// Every change of a thrown card tried: the changed deal's holds all counted, the held one set
// against the best of the others, the qualifying lines sorted by margin, place and new card.
std::string ChangesByEveryDeal(const odds::Hand &hand, unsigned held, const odds::Rules &rules)
{
    std::vector<std::tuple<odds::Fraction, int, int, int>> found; // margin, place, suit, number
    for (int position = 0; position < 5; ++position) {
        if (held & (1u << position))
            continue;
        for (int suit = 0; suit < 4; ++suit)
            for (int number = 1; number <= 13; ++number) {
                if (std::find(hand.begin(), hand.end(), odds::Card{suit, number}) != hand.end())
                    continue;
                odds::Hand changed = hand;
                changed[position] = {suit, number};
                std::optional<odds::Fraction> mine, other;
                for (const odds::HoldOdds &hold : odds::AnalyseHand(changed, rules)) {
                    if (hold.held == held)
                        mine = hold.Expectation();
                    else if (!other || Less(*other, hold.Expectation()))
                        other = hold.Expectation();
                }
                const odds::Fraction margin = *mine - *other;
                if (margin.num >= 0)
                    found.emplace_back(margin, position, suit, number);
            }
    }
    std::sort(found.begin(), found.end(), [](const auto &a, const auto &b) {
        if (Less(std::get<0>(b), std::get<0>(a)) || Less(std::get<0>(a), std::get<0>(b)))
            return Less(std::get<0>(b), std::get<0>(a));
        return std::tie(std::get<1>(a), std::get<2>(a), std::get<3>(a)) < std::tie(std::get<1>(b), std::get<2>(b), std::get<3>(b));
    });
    std::string out;
    for (const auto &[margin, position, suit, number] : found)
        out += Code(hand[position]) + " -> " + Code({suit, number}) + ' ' + (margin.num == 0 ? "=" : "") +
               margin.Decimal(6, true) + '\n';
    return out;
}

} // namespace

// tronvale-odds --changes against every changed deal counted apart, for both games.
TEST(OddsChanges, EveryLineIsAChangedDealWhereTheHoldIsBest)
{
    const odds::Rules jacks = odds::JacksOrBetter({800, 50, 25, 9, 6, 4, 3, 2, 1});
    struct Case {
        const char *options;
        const odds::Rules &rules;
        const char *deal;
        const char *held;
    };
    const Case cases[] = {
        {"", TronvaleRules(), "9C QD 2D 8H 10H", "QD"},
        {"", TronvaleRules(), "9C QD 2D 8H 10H", "8H,10H"},
        {"", TronvaleRules(), "JH JS 2C 5D 9H", "JS,JH"},
        {"", TronvaleRules(), "2S 2H 2C 2D KS", "2S,2H,2C,2D"},
        {"", TronvaleRules(), "2S 7H 9C JD KS", "none"},
        {"", TronvaleRules(), "QH KH AH 2C 7D", "QH,KH,AH,2C,7D"},
        {"--game jacks", jacks, "AH KH QH JH 3H", "AH,KH,QH,JH"},
        {"--game jacks", jacks, "10D 10S 4C 4H 9S", "10D,10S"},
        {"--game jacks", jacks, "2S 7H 9C JD KS", "JD,KS"},
    };
    bool someEmpty = false, someTie = false;
    for (const Case &c : cases) {
        const odds::Hand hand = Cards(c.deal);
        unsigned held = 0;
        for (int i = 0; i < 5; ++i)
            if (std::string(",") + c.held + ',' != ",none," &&
                (std::string(",") + c.held + ',').find(',' + Code(hand[i]) + ',') != std::string::npos)
                held |= 1u << i;
        const auto [out, status] = RunOdds(std::string(c.options) + " --changes " + c.held + ' ' + c.deal);
        EXPECT_EQ(status, 0) << c.deal;
        EXPECT_EQ(out, ChangesByEveryDeal(hand, held, c.rules)) << c.options << ' ' << c.deal << " holding " << c.held;
        someEmpty = someEmpty || out.empty();
        someTie = someTie || out.find('=') != std::string::npos;
    }
    EXPECT_TRUE(someEmpty) << "no case where no change makes the hold best";
    EXPECT_TRUE(someTie) << "no case with a tie";
}
