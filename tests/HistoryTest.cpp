// The Advisor's history across runs without a window: its sums against the session's own, its
// bounds, its file (kept exactly, damaged files moved aside, bad values refused alone) and the
// page's figures.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <functional>
#include <map>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "History.h"
#include "TestFolder.h"
#include "Trainer.h"
#include "TronvaleChart.h"

namespace {

// Times here are milliseconds since the Unix epoch and are passed in by hand, so no result hangs
// on the real clock. The readers take it too, since a stored time more than a day past it is
// refused.
constexpr std::int64_t Now = 1'700'000'000'000; // a fixed clock, November 2023
constexpr std::int64_t Minute = 60'000;

// History::Add needs both: the hand for the run's sums and its mistakes, the words for the count
// of the chart line that decided it.
struct Followed {
    trainer::JudgedHand hand;
    std::string words; // the deciding chart line's
};

// Real deals from a seeded shuffle, each played at a bet of 1..10 with the best hold, the
// worst or one between, the drawn cards the next of the deck.
std::vector<Followed> FollowedHands(int count, unsigned seed)
{
    // The generator's sequence is fixed by the standard but std::shuffle's use of it is not, so
    // another standard library may deal other hands. Expectations therefore have to be worked out
    // from the hands, not written down as numbers.
    std::mt19937 random(seed);
    std::vector<Followed> hands;
    for (int i = 0; i < count; ++i) {
        // Built in order anew for each hand, while the generator runs on, so the deals differ from
        // one another.
        std::vector<odds::Card> deck;
        for (int suit = 0; suit < 4; ++suit)
            for (int number = 1; number <= 13; ++number)
                deck.push_back({suit, number});
        std::shuffle(deck.begin(), deck.end(), random);
        odds::Hand deal{};
        std::copy_n(deck.begin(), 5, deal.begin());
        const trainer::Deal analysed = trainer::Analyse(deal);
        // Index 0 is the best of the 32 holds, 31 the worst and 7 one between. Twelve hands give
        // four of each kind, so both best play and mistakes turn up.
        const unsigned held = analysed.holds[std::size_t(i % 3 == 0 ? 0 : i % 3 == 1 ? 31 : 7)].held;
        odds::Hand final = deal;
        // Cards 0 to 4 of the deck are the deal, so replacements start at 5 and can never repeat a
        // dealt card.
        std::size_t next = 5;
        // Bit n of the mask keeps card n. With held = 16 only the last card stays, and positions 0
        // to 3 take deck[5] to deck[8].
        for (int card = 0; card < 5; ++card)
            if (!(held >> card & 1))
                final[std::size_t(card)] = deck[next++];
        // The line is looked up for the deal alone; the hold played has no part in it. A mistake
        // is thus counted against the line that should have decided the hand.
        const odds::Decision decision = odds::Decide(TronvaleChart().chart, deal);
        // Bets run 1, 2, ... 10 and start over at 1, so twelve hands bet 55 + 3 = 58 units.
        // Differing bets show up a sum that counts hands where it should count units.
        hands.push_back({trainer::Played(analysed, held, 1 + i % 10, final),
                         TronvaleChart().chart.lines[std::size_t(decision.line)].words});
    }
    return hands;
}

const std::vector<Followed> &SomeHands()
{
    // Dealt and analysed once, on the first call, then shared as const. Tests may pick a hand by
    // index and know that another test sees the same one.
    static const std::vector<Followed> hands = FollowedHands(12, 7);
    return hands;
}

// Three runs of four hands each, a minute apart.
history::History ThreeRuns()
{
    // The third argument to Add is the run's start and the fourth the hand's own time. Only the
    // start tells runs apart: i / 4 gives 0, 1 and 2, so hands 0 to 3 share one start and hand 4
    // opens the next entry.
    history::History kept;
    for (std::size_t i = 0; i < SomeHands().size(); ++i)
        kept.Add(SomeHands()[i].hand, SomeHands()[i].words, Now - 3 * Minute + std::int64_t(i / 4) * Minute,
                 Now - 3 * Minute + std::int64_t(i) * 1000);
    return kept;
}

// One run with the figures the progress tests look at. Luck 3/7 and score change 2 are fillers
// that those tests do not read.
history::SessionEntry Entry(std::int64_t started, std::int64_t hands, std::int64_t best, std::int64_t units,
                            odds::Fraction given)
{
    return {1, started, hands, best, units, given, odds::Fraction{3, 7}, 2};
}

} // namespace

// The same hands go to a trainer::Session and to a History, and the two sums must agree exactly.
// Fractions are compared as fractions, so no tolerance can hide a lost hand.
TEST(History, FollowedHandsSumAsTheSessionDoes)
{
    trainer::Session session;
    history::History kept;
    std::int64_t units = 0;
    std::vector<trainer::JudgedHand> mistakes; // the hands not played the best way, in order
    for (const Followed &followed : SomeHands()) {
        session.Add(followed.hand);
        if (!followed.hand.PlayedBest())
            mistakes.push_back(followed.hand);
        kept.Add(followed.hand, followed.words, Now, Now);
        units += followed.hand.bet;
    }
    // All hands were added with the same start, so they make one entry; the index below relies on
    // it.
    ASSERT_EQ(kept.sessions.size(), 1u);
    const history::SessionEntry &run = kept.sessions[0];
    const trainer::Totals totals = session.Now();
    EXPECT_EQ(run.started, Now);
    EXPECT_EQ(run.hands, session.Hands());
    EXPECT_EQ(run.playedBest, session.playedBest);
    EXPECT_EQ(run.unitsBet, units);
    EXPECT_EQ(run.givenAway, totals.GivenAway());
    EXPECT_EQ(run.luck, totals.Luck());
    // The history keeps the score change as a whole number that may be unknown, the session as a
    // fraction; putting it over 1 lets the two be compared.
    EXPECT_EQ((odds::Fraction{*run.scoreChange, 1}), totals.score);
    ASSERT_GT(totals.GivenAway().num, 0); // the hands hold mistakes, or the sums prove little

    // The sizes must match before the loop indexes both lists by the same position. Hands played
    // the best way leave no entry.
    ASSERT_EQ(kept.mistakes.size(), mistakes.size());
    for (std::size_t i = 0; i < kept.mistakes.size(); ++i) {
        const history::MistakeEntry &mistake = kept.mistakes[i];
        const trainer::JudgedHand &hand = mistakes[i];
        EXPECT_EQ(mistake.deal, hand.deal);
        EXPECT_EQ(mistake.held, hand.held);
        EXPECT_EQ(mistake.bestHeld, hand.bestHeld);
        EXPECT_EQ(mistake.bet, hand.bet);
        EXPECT_EQ(mistake.cost, hand.cost);
        // A mistake names its run by the run's start time, not by a position in the list, which
        // would shift once old runs are rolled up.
        EXPECT_EQ(mistake.run, Now);
    }

    // Each line's counts are those of the hands its words decided.
    std::int64_t met = 0;
    for (const history::LineEntry &line : kept.lines) {
        // Recounted from the raw hands for each line, so the expected figures share no running
        // sums with the history.
        std::int64_t expectMet = 0, expectMissed = 0;
        odds::Fraction expectGiven{0, 1};
        for (const Followed &followed : SomeHands())
            if (followed.words == line.words) {
                ++expectMet;
                expectMissed += followed.hand.PlayedBest() ? 0 : 1;
                expectGiven = expectGiven + followed.hand.cost;
            }
        EXPECT_EQ(line.met, expectMet) << line.words;
        EXPECT_EQ(line.missed, expectMissed) << line.words;
        EXPECT_EQ(line.givenAway, expectGiven) << line.words;
        met += line.met;
    }
    // Checking the lines one by one would not notice a line that is absent altogether. The total
    // does: each hand must be met by exactly one line.
    EXPECT_EQ(met, session.Hands());
}

TEST(History, WrittenAndReadBackExactly)
{
    // The folder has to exist before the file is touched, as the history's file name is used
    // without a path.
    const TableFolder folder(false);
    history::History kept = ThreeRuns();
    // The values must pass the reader's own rules or they would come back unknown: 700 best of 900
    // hands, and 2000 units, which lies between 900 and 9000. The negative luck and score check
    // that signs survive.
    kept.older = history::SessionEntry{40, Now - 100 * Minute, 900, 700, 2000, odds::Fraction{1234, 1081},
                                       odds::Fraction{-77, 16215}, -311};
    kept.sessions[1].luck.reset(); // a figure refused once stays unknown
    ASSERT_EQ(kept.sessions.size(), 3u);
    // A history without mistakes would pass the comparison below without testing their lines.
    ASSERT_FALSE(kept.mistakes.empty());

    ASSERT_EQ(history::WriteHistory(history::HistoryFileName, kept), kept::Trouble::None);
    const history::LoadedHistory loaded = history::ReadHistory(history::HistoryFileName, Now);
    EXPECT_EQ(loaded.keeping, history::Keeping::Kept);
    EXPECT_TRUE(loaded.keptAside.isEmpty());
    EXPECT_EQ(loaded.history, kept);
    EXPECT_EQ(loaded.history.AllRuns(), kept.AllRuns());
    // Equal text as well as equal values: writing what was just read changes nothing in the file.
    EXPECT_EQ(history::FormatHistory(loaded.history), history::FormatHistory(kept));

    // The next run's first hand starts an entry of its own.
    kept.Add(SomeHands()[0].hand, SomeHands()[0].words, Now + Minute, Now + Minute);
    // The start, a minute past Now, differs from the last run's, so the hand opens a fourth entry
    // and does not join the third.
    EXPECT_EQ(kept.sessions.size(), 4u);
    EXPECT_EQ(kept.sessions.back().hands, 1);
}

TEST(History, BoundsKeepTheNewestAndAllRunsWhole)
{
    // 1,001 runs of one hand each and three more hands in the last.
    history::History kept;
    // A session has no bound on its runs, so it holds the sums that the history must still reach
    // after rolling old runs up.
    trainer::Session all;
    std::int64_t units = 0;
    // Runs 0 to 999 have one hand and run 1000 has four, 1004 hands in all. Runs start a minute
    // apart, from Now - 2000 minutes on.
    for (int run = 0; run < 1001; ++run)
        for (int i = 0; i < (run == 1000 ? 4 : 1); ++i) {
            const Followed &followed = SomeHands()[std::size_t(run + i) % SomeHands().size()];
            kept.Add(followed.hand, followed.words, Now - 2000 * Minute + run * Minute, Now);
            all.Add(followed.hand);
            units += followed.hand.bet;
        }
    ASSERT_EQ(kept.sessions.size(), history::MostSessions);
    ASSERT_TRUE(kept.older.has_value());
    // One run too many means exactly one rolled up: run 0 moves into older with its start time,
    // and run 1, at Now - 1999 minutes, becomes the first one listed.
    EXPECT_EQ(kept.older->runs, 1);
    EXPECT_EQ(kept.older->started, Now - 2000 * Minute);
    EXPECT_EQ(kept.sessions.front().started, Now - 1999 * Minute);
    EXPECT_EQ(kept.sessions.back().hands, 4);

    // The roll-up and the listed runs together must lose nothing. The count of 1001 is fixed in
    // here, so this check only holds before the next run is added.
    const auto allRunsAsTheSession = [&](const history::History &h) {
        const history::SessionEntry sum = h.AllRuns();
        EXPECT_EQ(sum.runs, 1001);
        EXPECT_EQ(sum.hands, all.Hands());
        EXPECT_EQ(sum.playedBest, all.playedBest);
        EXPECT_EQ(sum.unitsBet, units);
        EXPECT_EQ(sum.givenAway, all.Now().GivenAway());
        EXPECT_EQ(sum.luck, all.Now().Luck());
        EXPECT_EQ((odds::Fraction{*sum.scoreChange, 1}), all.Now().score);
    };
    allRunsAsTheSession(kept);
    // One more run rolls the next oldest in.
    kept.Add(SomeHands()[5].hand, SomeHands()[5].words, Now, Now);
    all.Add(SomeHands()[5].hand);
    units += SomeHands()[5].hand.bet;
    // The new run pushes out run 1, which joins run 0 in the roll-up. The listed count stays at
    // the limit while the total grows to 1002.
    EXPECT_EQ(kept.older->runs, 2);
    EXPECT_EQ(kept.AllRuns().runs, 1002);
    EXPECT_EQ(kept.AllRuns().givenAway, all.Now().GivenAway());
    // A history filled to its limit must pass the reader's own limit on session lines, or the file
    // would be put aside as damaged on the next start.
    const std::optional<history::History> reread = history::ParseHistory(history::FormatHistory(kept), Now);
    ASSERT_TRUE(reread);
    EXPECT_EQ(*reread, kept);

    // Mistakes: the 200 newest.
    history::History mistakes;
    // Only hands with a mistake are used, so that each Add below leaves one entry and the count is
    // exact.
    std::vector<trainer::JudgedHand> missed;
    for (const Followed &followed : SomeHands())
        if (!followed.hand.PlayedBest())
            missed.push_back(followed.hand);
    // The times run from Now - 201 to Now - 1. With 200 kept, the first falls off and the list
    // starts at Now - 200.
    for (int i = 0; i < 201; ++i)
        mistakes.Add(missed[std::size_t(i) % missed.size()], "line", Now, Now - 201 + i);
    ASSERT_EQ(mistakes.mistakes.size(), history::MostMistakes);
    EXPECT_EQ(mistakes.mistakes.front().when, Now - 200);
    EXPECT_EQ(mistakes.mistakes.back().when, Now - 1);
    EXPECT_EQ(mistakes.lines.size(), 1u);
    // The line's count is not cut with the list: it still says 201 after the oldest mistake has
    // gone.
    EXPECT_EQ(mistakes.lines[0].missed, 201);

    // Lines: the one met longest ago gives way; meeting a line again keeps it.
    history::History lines;
    for (int i = 0; i < 201; ++i) {
        lines.Add(SomeHands()[0].hand, "line " + std::to_string(i), Now, Now);
        if (i == 150)
            lines.Add(SomeHands()[0].hand, "line 0", Now, Now);
    }
    ASSERT_EQ(lines.lines.size(), history::MostLines);
    EXPECT_EQ(lines.lines.front().words, "line 2");
    // A count of 2 shows that the second meeting joined the old entry and did not start another.
    EXPECT_TRUE(std::any_of(lines.lines.begin(), lines.lines.end(),
                            [](const history::LineEntry &l) { return l.words == "line 0" && l.met == 2; }));
}

TEST(History, DamagedFileKeptAsideAndAFreshHistoryStarts)
{
    const QByteArray header = "Tronvale history 1\n";
    const QByteArray good = QByteArray::fromStdString(history::FormatHistory(ThreeRuns()));
    // Each of the 1001 lines is good by itself; only their number makes the file damaged.
    QByteArray tooManySessions = header;
    for (int i = 0; i < 1001; ++i)
        tooManySessions += "S 1 1 1 1 0/1 0/1 0\n";
    // These are faults of form, and one of them condemns the whole file even where the rest reads
    // well, as with a good history followed by an unknown line. A bad value in a well-formed line
    // is treated otherwise, in BadValuesRefusedAloneAndTheRestKept.
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"empty", ""},
        {"another header", "Tronvale history 2\n"},
        {"Practice.ini", "[Drill]\nDeals=3\n"},
        {"a NUL byte", good.left(40) + QByteArray(1, '\0') + good.mid(40)},
        {"not UTF-8", good + "L 1 0 0/1 Jack \xff\n"},
        {"UTF-8 cut off at the end", header + "L 4 2 7/47 Dr\xc3"},
        {"a lone CR inside a line", header + "L 4 2 7/47 Flash\r[\r\n"},
        {"a line of no known form", good + "X 1 2 3\n"},
        {"a field too few", header + "S 1 1 1 1 0/1 0\n"},
        {"a field too many", header + "M 1 1 ASKSQSJSTS 1 31 1 1/2 7\n"},
        {"two roll-ups", header + "R 2 1 2 2 2 0/1 0/1 0\nR 2 1 2 2 2 0/1 0/1 0\n"},
        {"more sessions than kept", tooManySessions},
        {"larger than 16 MB", header + QByteArray(history::MostFileBytes, '\n')},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each row: with a damaged file left from the row before, the name
        // expected below would be taken and the file would go to another.
        const TableFolder folder(false);
        folder.Write(history::HistoryFileName, c.bytes);
        const history::LoadedHistory loaded = history::ReadHistory(history::HistoryFileName, Now);
        EXPECT_EQ(loaded.keeping, history::Keeping::Damaged);
        EXPECT_EQ(loaded.history, history::History{});
        EXPECT_EQ(loaded.keptAside, history::HistoryFileName + ".damaged");
        // Moved, not copied: the name is free for a new history, and the bytes under the new name
        // are the old ones unchanged.
        EXPECT_FALSE(QFileInfo::exists(history::HistoryFileName));
        // Compared inside EXPECT_TRUE, a mismatch prints no bytes, which for the largest row would
        // be over 16 MB.
        EXPECT_TRUE(folder.Read(loaded.keptAside) == c.bytes);
    }

    // A second damaged file goes beside the first, which stays as it was; the history written
    // since reads back.
    const TableFolder folder(false);
    folder.Write(history::HistoryFileName, "first");
    ASSERT_EQ(history::ReadHistory(history::HistoryFileName, Now).keeping, history::Keeping::Damaged);
    folder.Write(history::HistoryFileName, "second");
    const history::LoadedHistory second = history::ReadHistory(history::HistoryFileName, Now);
    EXPECT_EQ(second.keeping, history::Keeping::Damaged);
    // A taken name is passed over by counting on from 2, so an earlier damaged file is never
    // overwritten.
    EXPECT_EQ(second.keptAside, history::HistoryFileName + ".damaged-2");
    EXPECT_EQ(folder.Read(history::HistoryFileName + ".damaged"), "first");
    EXPECT_EQ(folder.Read(history::HistoryFileName + ".damaged-2"), "second");
    ASSERT_EQ(history::WriteHistory(history::HistoryFileName, ThreeRuns()), kept::Trouble::None);
    EXPECT_EQ(history::ReadHistory(history::HistoryFileName, Now).history, ThreeRuns());
}

TEST(History, AFolderInItsPlaceCannotBeWritten)
{
    const TableFolder folder(false);
    // None yet: a fresh history that can be written.
    EXPECT_EQ(history::ReadHistory(history::HistoryFileName, Now).keeping, history::Keeping::Kept);
    // Unlike a damaged file, a folder under this name is neither moved aside nor replaced. Reading
    // gives an empty history marked Unwritable, writing reports NotPlain, and the last check finds
    // the folder still there.
    ASSERT_TRUE(QDir().mkdir(history::HistoryFileName));
    const history::LoadedHistory loaded = history::ReadHistory(history::HistoryFileName, Now);
    EXPECT_EQ(loaded.keeping, history::Keeping::Unwritable);
    EXPECT_EQ(loaded.history, history::History{});
    EXPECT_EQ(history::WriteHistory(history::HistoryFileName, ThreeRuns()), kept::Trouble::NotPlain);
    EXPECT_TRUE(QFileInfo(history::HistoryFileName).isDir());
}

TEST(History, BadValuesRefusedAloneAndTheRestKept)
{
    // After its letter, R holds runs, start, hands, best, units, given away, luck and score; S is
    // the same without the runs. M holds the run's start, the hand's time, deal, held, best hold,
    // bet and cost; L holds met, missed, given away and the words, which run to the end of the
    // line.
    const std::string good = "Tronvale history 1\n"
                             "R 3 1600000000000 30 20 60 7/5 -1/3 12\n"
                             "S 1690000000000 10 8 20 1/2 3/7 -4\n"
                             "M 1690000000000 1690000060000 ASKHTC9D2S 1 16 5 7/47\n"
                             "L 4 2 7/47 Four to a Flash\n";
    const std::optional<history::History> base = history::ParseHistory(good, Now);
    ASSERT_TRUE(base);
    // All four parts must be there, as the rows below change them through older and index 0
    // without looking.
    ASSERT_TRUE(base->older && base->sessions.size() == 1 && base->mistakes.size() == 1 && base->lines.size() == 1);
    EXPECT_EQ(base->sessions[0], (history::SessionEntry{1, 1690000000000, 10, 8, 20, odds::Fraction{1, 2},
                                                        odds::Fraction{3, 7}, -4}));
    // Suits are numbered S 0, H 1, C 2, D 3, and numbers run from ace 1 to king 13, so KH is {1,
    // 13}.
    EXPECT_EQ(base->mistakes[0].deal, (odds::Hand{{{0, 1}, {1, 13}, {2, 10}, {3, 9}, {0, 2}}}));
    EXPECT_EQ(base->lines[0].words, "Four to a Flash");

    using H = history::History;
    // One millisecond past a day ahead of Now, the nearest value these rows expect to be refused.
    const std::string future = std::to_string(Now + 24 * 3600 * 1000 + 1);
    // An entry goes as a whole when what it rests on is bad: its hands, its deal, its times met or
    // its words. Other figures become unknown alone. Values sit just past their bounds where there
    // is one: ten hands bet 10 to 100 units, so 9 and 101 fail; they lose at most 100 and win at
    // most 10 * 990 = 9900, so -101 and 9901 fail.
    const struct {
        const char *name;
        const char *from; // replaced once in the good file
        std::string to;
        // Makes the expected history out of the good one by removing just what the reader must
        // refuse. For a line given twice it does nothing: the first stays and the second is
        // ignored.
        std::function<void(H &)> refused;
    } cases[] = {
        {"negative hands", "S 1690000000000 10", "S 1690000000000 -10", [](H &h) { h.sessions.clear(); }},
        {"no hands", "S 1690000000000 10", "S 1690000000000 0", [](H &h) { h.sessions.clear(); }},
        {"hands not a number", "S 1690000000000 10", "S 1690000000000 ten", [](H &h) { h.sessions.clear(); }},
        {"played best past the hands", "10 8 20", "10 11 20", [](H &h) { h.sessions[0].playedBest.reset(); }},
        {"units below a unit a hand", "10 8 20", "10 8 9", [](H &h) { h.sessions[0].unitsBet.reset(); }},
        {"units past ten a hand", "10 8 20", "10 8 101", [](H &h) { h.sessions[0].unitsBet.reset(); }},
        {"a session in the future", "S 1690000000000", "S " + future, [](H &h) { h.sessions[0].started.reset(); }},
        {"a negative date", "S 1690000000000", "S -5", [](H &h) { h.sessions[0].started.reset(); }},
        {"a zero denominator", "1/2 3/7", "1/0 3/7", [](H &h) { h.sessions[0].givenAway.reset(); }},
        {"a negative denominator", "1/2 3/7", "1/2 3/-7", [](H &h) { h.sessions[0].luck.reset(); }},
        {"negative given away", "1/2 3/7", "-1/2 3/7", [](H &h) { h.sessions[0].givenAway.reset(); }},
        {"a numerator past 64 bits", "1/2 3/7", "1/2 9223372036854775808/7", [](H &h) { h.sessions[0].luck.reset(); }},
        {"a numerator of -2^63", "1/2 3/7", "1/2 -9223372036854775808/7", [](H &h) { h.sessions[0].luck.reset(); }},
        {"a score past what the hands pay", "3/7 -4", "3/7 9901", [](H &h) { h.sessions[0].scoreChange.reset(); }},
        {"a score lost past the bets", "3/7 -4", "3/7 -101", [](H &h) { h.sessions[0].scoreChange.reset(); }},
        {"roll-up of more runs than hands", "R 3 ", "R 31 ", [](H &h) { h.older.reset(); }},
        {"roll-up played best past the hands", "30 20 60", "30 31 60", [](H &h) { h.older->playedBest.reset(); }},
        {"a card out of range", "ASKHTC9D2S", "ASKHTC9D1S", [](H &h) { h.mistakes.clear(); }},
        {"a card of no suit", "ASKHTC9D2S", "ASKHTC9D2X", [](H &h) { h.mistakes.clear(); }},
        {"a card twice", "ASKHTC9D2S", "ASKHTC9DAS", [](H &h) { h.mistakes.clear(); }},
        {"a deal of four cards", "ASKHTC9D2S", "ASKHTC9D", [](H &h) { h.mistakes.clear(); }},
        {"a held mask past 31", "2S 1 16", "2S 32 16", [](H &h) { h.mistakes[0].held.reset(); }},
        {"a best hold past 31", "2S 1 16", "2S 1 99", [](H &h) { h.mistakes[0].bestHeld.reset(); }},
        {"the best hold as the mistake", "2S 1 16", "2S 16 16", [](H &h) { h.mistakes[0].held.reset(); }},
        {"a bet of 0", "16 5 7/47", "16 0 7/47", [](H &h) { h.mistakes[0].bet.reset(); }},
        {"a bet of 11", "16 5 7/47", "16 11 7/47", [](H &h) { h.mistakes[0].bet.reset(); }},
        {"a mistake of no cost", "5 7/47\n", "5 0/47\n", [](H &h) { h.mistakes[0].cost.reset(); }},
        {"a mistake in the future", "M 1690000000000 1690000060000", "M 1690000000000 " + future,
         [](H &h) { h.mistakes[0].when.reset(); }},
        {"missed past met", "L 4 2", "L 4 5", [](H &h) { h.lines[0].missed.reset(); }},
        {"a line never met", "L 4 2", "L 0 0", [](H &h) { h.lines.clear(); }},
        {"a line of no words", "L 4 2 7/47 Four to a Flash", "L 4 2 7/47 ", [](H &h) { h.lines.clear(); }},
        {"a line twice", "L 4 2 7/47 Four to a Flash\n", "L 4 2 7/47 Four to a Flash\nL 9 9 9/1 Four to a Flash\n",
         [](H &) {}},
        {"hands past 64 bits", "S 1690000000000 10", "S 1690000000000 99999999999999999999",
         [](H &h) { h.sessions.clear(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = good;
        const std::size_t at = text.find(c.from);
        // A row whose text is no longer in the good file would test nothing, and replace would
        // throw at npos.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string(c.from).size(), c.to);
        H expected = *base;
        c.refused(expected);
        const std::optional<H> read = history::ParseHistory(text, Now);
        // A bad value must not cost the file: the parse still yields a history, with one entry or
        // figure less.
        ASSERT_TRUE(read);
        EXPECT_EQ(*read, expected);
        // What is kept writes and reads back as itself.
        EXPECT_EQ(history::ParseHistory(history::FormatHistory(*read), Now), read);
    }
}

TEST(History, ALineKeepsItsUnitsBetAndAnOlderFileStillReads)
{
    // Each line sums the bets of the hands it decided, as the run sums all of them.
    history::History kept;
    // Summed apart from the history, by the same words that Add is given; a line's first hand
    // starts from 0.
    std::map<std::string, std::int64_t> units;
    for (const Followed &followed : SomeHands()) {
        kept.Add(followed.hand, followed.words, Now, Now);
        units[followed.words] += followed.hand.bet;
    }
    for (const history::LineEntry &line : kept.lines)
        EXPECT_EQ(line.unitsBet, units[line.words]) << line.words;
    EXPECT_EQ(history::ParseHistory(history::FormatHistory(kept), Now), kept);

    // A file of an earlier version: its line read whole but for the units, which it never kept,
    // and which stay unknown as hands are added.
    const std::string older = "Tronvale history 1\n"
                              "S 1690000000000 10 8 20 1/2 3/7 -4\n"
                              "L 4 2 7/47 Four to a Flash\n";
    const std::optional<history::History> read = history::ParseHistory(older, Now);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->lines.size(), 1u);
    // The units are unknown, not 0: a zero would be a claim about four hands that must each have
    // bet at least one unit.
    EXPECT_EQ(read->lines[0], (history::LineEntry{"Four to a Flash", 4, 2, odds::Fraction{7, 47}, std::nullopt}));
    EXPECT_EQ(history::ParseHistory(history::FormatHistory(*read), Now), read);
    history::History added = *read;
    added.Add(SomeHands()[0].hand, "Four to a Flash", Now, Now);
    EXPECT_EQ(added.lines[0].met, 5);
    // Counting on from the fifth hand alone would give too small a sum for five hands, so unknown
    // stays unknown while met goes from 4 to 5.
    EXPECT_EQ(added.lines[0].unitsBet, std::nullopt);

    // Units a line's hands cannot have been bet are refused alone.
    const struct {
        const char *units;
        std::optional<std::int64_t> read;
    } cases[] = {{"4", 4}, {"40", 40}, {"3", std::nullopt}, {"41", std::nullopt}, {"-", std::nullopt},
                 {"x", std::nullopt}, {"99999999999999999999", std::nullopt}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.units);
        // A C line is an L line with the units put in before the words.
        const std::optional<history::History> line =
            history::ParseHistory(std::string("Tronvale history 1\nC 4 2 7/47 ") + c.units + " Four to a Flash\n", Now);
        ASSERT_TRUE(line && line->lines.size() == 1);
        EXPECT_EQ(line->lines[0], (history::LineEntry{"Four to a Flash", 4, 2, odds::Fraction{7, 47}, c.read}));
    }
}

TEST(History, ProgressInWords)
{
    // Runs of 10 hands and 20 units: the five last gave away 1/5 point each (1.00 per 100
    // units, 9 of 10 best), the five before 3/5 (3.00, 70 %), the two oldest far worse.
    history::History kept;
    EXPECT_EQ(history::ProgressText(kept), "No sessions kept yet.");
    // The two oldest are made so bad that they would spoil the second group's figures if the
    // window reached one run too far back.
    for (int i = 0; i < 12; ++i)
        kept.sessions.push_back(i < 2   ? Entry(i, 10, 0, 10, {50, 1})
                                : i < 7 ? Entry(i, 10, 7, 20, {3, 5})
                                        : Entry(i, 10, 9, 20, {1, 5}));

    history::History three;
    // With fewer than five runs the text names their real number and leaves the comparison out.
    three.sessions.assign(kept.sessions.end() - 3, kept.sessions.end());
    EXPECT_EQ(history::ProgressText(three),
              "Last 3 sessions: 1.00 points given away per 100 units bet, 90 % of hands played the best way.");
    EXPECT_EQ(history::ProgressText(kept), "Last 5 sessions: 1.00 points given away per 100 units bet, 90 % of hands "
                                           "played the best way; the 5 before: 3.00, 70 %.");
    history::History six;
    six.sessions.assign(kept.sessions.end() - 6, kept.sessions.end());
    EXPECT_EQ(history::ProgressText(six), "Last 5 sessions: 1.00 points given away per 100 units bet, 90 % of hands "
                                          "played the best way; the session before: 3.00, 70 %.");
    // Summed over the sessions whose figures are known: a run without them takes no part.
    six.sessions.back().givenAway.reset();
    six.sessions.back().playedBest.reset();
    // This run has no mistakes. The last five places are now three runs at 1/5, the unknown one
    // and this: 3/5 point over 80 units is 0.75 per 100, and 37 of 40 hands is 92.5 %, shown as 93
    // %. The unknown run keeps its place among the five. The two before give 4/5 over 40 units, or
    // 2.00, and 16 of 20 hands.
    six.sessions.push_back(Entry(20, 10, 10, 20, {0, 1}));
    EXPECT_EQ(history::ProgressText(six), "Last 5 sessions: 0.75 points given away per 100 units bet, 93 % of hands "
                                          "played the best way; the 2 before: 2.00, 80 %.");

    const std::vector<history::ProgressPoint> points = history::Progress(kept);
    ASSERT_EQ(points.size(), 12u);
    // One point per run, oldest first and not averaged: 50 points over 10 units is 500 per 100.
    EXPECT_EQ(points[0].givenAwayPer100, (odds::Fraction{500, 1}));
    EXPECT_EQ(points[0].playedBestShare, (odds::Fraction{0, 1}));
    EXPECT_EQ(points[11].givenAwayPer100, (odds::Fraction{1, 1}));
    EXPECT_EQ(points[11].playedBestShare, (odds::Fraction{9, 10}));
    EXPECT_EQ(history::Progress(six).back().givenAwayPer100, (odds::Fraction{0, 1}));
    // The run without figures still has its point, with nothing in it, so later runs keep their
    // positions.
    EXPECT_FALSE(history::Progress(six)[5].givenAwayPer100);
}

TEST(History, CostlyLinesMostFirst)
{
    history::History kept;
    // Totals of 25/2 and 12 differ by half a point, so ordering by whole points would tie them.
    // Per miss, middle is the dearer (6 against about 4.2), which shows that the total given away
    // decides.
    kept.lines = {{"cheap", 9, 1, odds::Fraction{1, 47}},
                  {"never missed", 5, 0, odds::Fraction{0, 1}},
                  {"dear", 3, 3, odds::Fraction{25, 2}},
                  {"unknown", 2, 1, std::nullopt},
                  {"middle", 4, 2, odds::Fraction{12, 1}}};
    std::vector<std::string> order;
    for (const history::LineEntry &line : history::CostlyLines(kept, 10))
        order.push_back(line.words);
    // A line that gave nothing away and one whose cost is unknown are left out, so a limit of 10
    // yields three lines.
    EXPECT_EQ(order, (std::vector<std::string>{"dear", "middle", "cheap"}));
    // The limit cuts the list after the costliest.
    EXPECT_EQ(history::CostlyLines(kept, 1).size(), 1u);
}
