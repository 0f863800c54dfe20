// The practice drill without a window: the deals of a line, the rule of the next line, the
// verdict by exact worth, and the record's file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "Practice.h"
#include "PracticeDeals.h"
#include "TronvaleChart.h"

namespace {

// The tests share one chart and one table of its deals, and the helpers turn a deal into a
// comparable key, walk the whole deck and give a right or wrong answer on demand. Draws are held
// to a full count in which the chart decides each possible deal. The drill is then run as a player
// would run it, Next followed by Check, and the order in which lines return is compared with the
// order expected. The last tests take a verdict apart on a tied deal and pass a record through
// WriteRecord and ReadRecord in temporary folders.
const odds::Chart &Chart()
{
    return TronvaleChart().chart;
}

const practice::LineDeals &Deals()
{
    // Built at the first call and kept for the whole run, so the tests share one table instead of
    // each working it out again from the chart.
    static const practice::LineDeals deals(Chart());
    return deals;
}

// A deal as a set of cards, whatever their order.
std::vector<int> Key(const odds::Hand &hand)
{
    std::vector<int> key;
    // Cards become 0 to 51, so suit 1, number 13 gives 1 * 13 + 13 - 1 = 25. Sorting then makes
    // two orders of the same five cards equal, which the sets of drawn deals depend on.
    for (const odds::Card &card : hand)
        key.push_back(card.suit * 13 + card.number - 1);
    std::sort(key.begin(), key.end());
    return key;
}

// Each of the 2,598,960 deals once.
void ForEveryDeal(const std::function<void(const odds::Hand &)> &take)
{
    std::vector<odds::Card> deck;
    for (int suit = 0; suit < 4; ++suit)
        for (int number = 1; number <= 13; ++number)
            deck.push_back({suit, number});
    // Each index starts above the one before it, so a set of five cards comes up once and in one
    // order only. The sequence is the same at every call; a caller may number the deals in one
    // pass and look them up by that number in another.
    for (int a = 0; a < 52; ++a)
        for (int b = a + 1; b < 52; ++b)
            for (int c = b + 1; c < 52; ++c)
                for (int d = c + 1; d < 52; ++d)
                    for (int e = d + 1; e < 52; ++e)
                        take({deck[a], deck[b], deck[c], deck[d], deck[e]});
}

// The hold a player answers with: the best one, or the worst (which always gives some away).
unsigned Answer(const practice::PracticeDeal &deal, bool right)
{
    const trainer::Deal analysed = trainer::Analyse(deal.hand);
    return right ? analysed.Best().held : analysed.holds.back().held;
}

} // namespace

TEST(PracticeDeals, LinesShareEveryDealOnce)
{
    std::int64_t decided = 0;
    for (int line = 0; line < Deals().Lines(); ++line)
        decided += Deals().Count(line);
    // The total alone could hide one line counting a deal too many and another one too few; the
    // next test compares line by line.
    EXPECT_EQ(decided, 2598960);
}

TEST(PracticeDeals, DealsOfALineAreThatLinesAndEveryOneCanCome)
{
    // Every deal there is, each decided by the chart: the truth the draws are held to.
    const int lines = Deals().Lines();
    const odds::Decider decide(Chart());
    std::vector<std::int64_t> counts(static_cast<std::size_t>(lines));
    // Two bytes a deal keep this near 5 MB for the 2.6 million entries.
    std::vector<std::int16_t> lineOf; // each deal's line, in the order ForEveryDeal visits them
    lineOf.reserve(2598960);
    int smallest = -1;
    ForEveryDeal([&](const odds::Hand &hand) {
        const int line = decide(hand).line;
        lineOf.push_back(std::int16_t(line));
        ++counts[std::size_t(line)];
    });
    for (int line = 0; line < lines; ++line) {
        EXPECT_EQ(Deals().Count(line), counts[std::size_t(line)]) << "line " << line + 1;
        // Lines that decide no deal are passed over, since the collecting loop below would have
        // nothing to wait for. Of equally small lines the first stays.
        if (counts[std::size_t(line)] > 0 && (smallest < 0 || counts[std::size_t(line)] < counts[std::size_t(smallest)]))
            smallest = line;
    }

    // A few lines, 1,000 deals each, checked by the chart's own Decide.
    std::mt19937_64 random(29);
    // Indexes count from 0 here, while the trace and the messages add 1 to give the line's number
    // in the chart.
    for (int line : {0, 5, 20, smallest, lines - 2}) {
        SCOPED_TRACE(line + 1);
        for (int i = 0; i < 1000; ++i)
            ASSERT_EQ(odds::Decide(Chart(), Deals().Draw(line, random)).line, line);
    }

    // The smallest line: drawn until every one of its deals has come.
    std::set<std::vector<int>> all;
    std::size_t visited = 0;
    ForEveryDeal([&](const odds::Hand &hand) {
        // The counter has to advance for each deal, matching or not: it is the deal's place in
        // lineOf, and holds only because both passes visit the deals in the same order.
        if (lineOf[visited++] == smallest)
            all.insert(Key(hand));
    });
    std::set<std::vector<int>> came;
    std::set<int> firstCards;
    // The cap keeps a deal that can never come from looping forever. With even draws, the chance
    // that a given deal is still missing after 40 times as many draws as there are deals is about
    // e^-40, so reaching the cap means a real failure.
    for (std::size_t i = 0; i < all.size() * 40 && came.size() < all.size(); ++i) {
        const odds::Hand drawn = Deals().Draw(smallest, random);
        came.insert(Key(drawn));
        firstCards.insert(drawn[0].suit * 13 + drawn[0].number - 1);
    }
    // Comparing the sets, not just their sizes, also catches a drawn deal that belongs to another
    // line.
    EXPECT_EQ(came, all) << "line " << smallest + 1 << " decides " << all.size() << " deals";
    EXPECT_GT(firstCards.size(), 5u) << "the cards come in any order";
}

TEST(PracticeRule, WrongLinesComeBackSoonAndRightOnesFurtherApart)
{
    std::vector<std::int64_t> counts;
    for (int line = 0; line < Deals().Lines(); ++line)
        counts.push_back(Deals().Count(line));
    const int lines = int(counts.size());

    // Every fifth deal answered wrong, the others right.
    practice::Drill drill(Deals(), {}, 7);
    std::vector<int> dealt;
    std::vector<bool> wrong;
    for (int i = 0; i < 400; ++i) {
        const practice::PracticeDeal deal = drill.Next();
        dealt.push_back(deal.line);
        // Noted before the answer is given, as the answer is chosen from it: indexes 4, 9, 14 and
        // so on are wrong.
        wrong.push_back(i % 5 == 4);
        const practice::Verdict verdict = drill.Check(Answer(deal, !wrong.back()), 1000 + i);
        ASSERT_EQ(verdict.Right(), !wrong.back());
    }
    // The last three deals are left out because they have no full three deals after them. A wrong
    // answer at index 4 must see its line again at index 5, 6 or 7; find returning next + 3 means
    // it did not.
    for (std::size_t i = 0; i + 3 < dealt.size(); ++i)
        if (wrong[i]) {
            const auto next = dealt.begin() + long(i) + 1;
            EXPECT_NE(std::find(next, next + 3, dealt[i]), next + 3)
                << "deal " << i + 1 << ", line " << dealt[i] + 1 << ", answered wrong, came again within 3 deals";
        }

    // Answered right every time: first the lines never tried, the most often met first; a
    // line right again and again comes further apart; the made hands not before deal 30.
    practice::Drill right(Deals(), {}, 7);
    // Deal numbers start at 1 here, so they can be compared directly with the limit of 30 below.
    std::map<int, std::vector<int>> at;
    std::vector<int> first;
    for (int i = 0; i < 600; ++i) {
        const practice::PracticeDeal deal = right.Next();
        right.Check(Answer(deal, true), 0);
        at[deal.line].push_back(i + 1);
        if (i < 6)
            first.push_back(deal.line);
    }
    std::vector<int> byCount;
    for (int line = 1; line < lines - 1; ++line)
        byCount.push_back(line);
    // Stable, so that lines with equal counts stay in chart order and the expected first six are
    // definite.
    std::stable_sort(byCount.begin(), byCount.end(),
                     [&](int a, int b) { return counts[std::size_t(a)] > counts[std::size_t(b)]; });
    EXPECT_EQ(first, std::vector<int>(byCount.begin(), byCount.begin() + 6));
    ASSERT_GE(at[0].size(), 1u);
    EXPECT_GE(at[0].front(), 30);
    const std::vector<int> &often = at[byCount.front()];
    ASSERT_GE(often.size(), 5u);
    // The most often met line opens the drill at deal 1, so waits of 6, 12 and 24 put it at deals
    // 7, 19 and 43.
    std::vector<int> gaps;
    for (std::size_t i = 1; i < often.size(); ++i)
        gaps.push_back(often[i] - often[i - 1]);
    // Before the drill is crowded (each deal one line), each wait twice the last.
    EXPECT_EQ(std::vector<int>(gaps.begin(), gaps.begin() + 3), (std::vector<int>{6, 12, 24}));
    // Indexing the map makes an empty list for a line that never came, which is what is tested: a
    // line with no deals must stay away, and one with deals must have come.
    for (int line = 0; line < lines; ++line)
        EXPECT_EQ(at[line].empty(), counts[std::size_t(line)] == 0) << "line " << line + 1 << " came in 600 deals";

    // Focus: one line only; the lines got wrong only (a line missed at the table is one).
    right.SetFocus({practice::Focus::OneLine, 12});
    // Next is called here without a Check in between, so an unanswered deal must not shift the
    // focus.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(right.Next().line, 12);
    // All answers to this drill were right, so this miss is what gives the wrong-lines focus a
    // line to deal. The right answer that follows does not take it off again.
    right.MissedAtTable(20);
    right.SetFocus({practice::Focus::WrongLines});
    EXPECT_EQ(right.Next().line, 20);
    right.Check(Answer(*right.Current(), true), 0);
    EXPECT_EQ(right.Next().line, 20) << "the only line got wrong";
}

TEST(PracticeRule, RightMeansTheBestWorthNotTheChartsOwnPick)
{
    // Two holds of the same worth: king, queen, jack and ten with the spades' king or the hearts'.
    const odds::Hand hand{{{0, 13}, {0, 12}, {0, 11}, {1, 13}, {1, 10}}};
    const odds::Decision pick = odds::Decide(Chart(), hand);
    const practice::PracticeDeal tie{pick.line, hand};
    const practice::Verdict chart = practice::Assess(tie, pick.held);
    ASSERT_TRUE(chart.Right());
    const struct {
        unsigned held;
        bool right;
    } cases[] = {{pick.held, true}, {chart.deal.holds[0].held, true}, {chart.deal.holds[1].held, true},
                 {chart.deal.holds.back().held, false}};
    // These two checks establish the tie itself: different cards held, equal worth. Without them
    // the cases below could pass or fail for another reason.
    ASSERT_NE(chart.deal.holds[0].held, chart.deal.holds[1].held);
    ASSERT_EQ(chart.deal.holds[0].Expectation(), chart.deal.holds[1].Expectation()) << "a tie";
    for (const auto &c : cases)
        EXPECT_EQ(practice::Assess(tie, c.held).Right(), c.right) << "held " << c.held;

    const practice::Verdict wrong = practice::Assess(tie, cases[3].held);
    // The words and the amount go in through one arg call, which fills both places at once, so a
    // percent sign with a digit inside the words would not be taken for a place to fill.
    EXPECT_EQ(practice::VerdictText(Chart(), wrong),
              QStringLiteral("Line %1 decides: %2. Yours gives away %3 per unit.")
                  .arg(tie.line + 1)
                  .arg(QString::fromStdString(Chart().lines[std::size_t(tie.line)].words),
                       QString::fromStdString((chart.deal.Best().Expectation() - chart.deal.holds.back().Expectation()).Decimal(4))));
    EXPECT_EQ(practice::VerdictText(Chart(), chart),
              QStringLiteral("Right: line %1, %2").arg(tie.line + 1).arg(QString::fromStdString(Chart().lines[std::size_t(tie.line)].words)));
}

TEST(PracticeRecord, KeptBetweenRunsAndDamageOrNoWayToWriteMeansAnEmptyOne)
{
    // The bytes contain zeros, so the length has to come from sizeof, less the closing zero; read
    // as a plain C string they would end early.
    static const char picture[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe[[[=";
    practice::Record played;
    // One entry for each chart line must exist before answers are recorded by index.
    played.lines.resize(Chart().lines.size());
    played.deals = 12;
    practice::Answered(played, 6, {0, 1}, 1765850000000);
    practice::Answered(played, 6, {3, 47}, 1765850001000);
    practice::MissedAtTable(played, 30);

    // Groups in the file count from 1, so index 6 is Line7. The words are the chart's own, which
    // leaves the -3 tries as the value out of range: it must load as 0 without the file counting
    // as damaged.
    const QByteArray seven = QByteArray::fromStdString(Chart().lines[6].words);
    enum Make { Nothing, Played, Bytes, Folder, ReadOnlyFolder };
    const struct {
        const char *name;
        Make make;
        QByteArray bytes;
        practice::Keeping keeping;
        bool writes;
    } rows[] = {
        {"no file", Nothing, {}, practice::Keeping::Kept, true},
        {"kept before", Played, {}, practice::Keeping::Kept, true},
        {"not a settings file", Bytes, QByteArray(picture, sizeof picture - 1), practice::Keeping::Damaged, true},
        {"values out of reach", Bytes, "[Drill]\nDeals=0\n[Line7]\nWords=" + seven + "\nTries=-3\nRight=0\n",
         practice::Keeping::Kept, true},
        {"a folder in its place", Folder, {}, practice::Keeping::Unwritable, false},
        // Read-only for root too, as the record is.
        {"a folder that cannot be written", ReadOnlyFolder, {}, practice::Keeping::Unwritable, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir dir;
        const QString file = dir.filePath(practice::PracticeFileName);
        if (row.make == Played) {
            ASSERT_EQ(practice::WriteRecord(file, played, Chart()), kept::Trouble::None);
        }
        if (row.make == Bytes) {
            // The file object ends with this block, which closes it and writes out its buffer
            // before the record is read.
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(row.bytes);
        }
        if (row.make == Folder) {
            ASSERT_TRUE(QDir().mkdir(file));
        }
        if (row.make == ReadOnlyFolder)
            QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);

        const practice::LoadedRecord loaded = practice::ReadRecord(file, Chart());
        EXPECT_EQ(loaded.keeping, row.keeping);
        // A record must have its full number of lines even when nothing could be loaded; the
        // indexing below relies on it.
        ASSERT_EQ(loaded.record.lines.size(), Chart().lines.size());
        const practice::LineRecord &seven = loaded.record.lines[6];
        EXPECT_EQ(seven.tries, row.make == Played ? 2 : 0);
        EXPECT_EQ(loaded.record.deals, row.make == Played ? 12 : 0);

        // Written and read again, as at the next start.
        EXPECT_EQ(practice::WriteRecord(file, played, Chart()) == kept::Trouble::None, row.writes);
        const practice::LoadedRecord again = practice::ReadRecord(file, Chart());
        const practice::LineRecord &kept = again.record.lines[6];
        // Where writing fails, the next read must still give an empty record, not part of the one
        // that was played.
        EXPECT_EQ(kept.tries, row.writes ? 2 : 0);
        if (row.writes) {
            EXPECT_EQ(again.keeping, practice::Keeping::Kept);
            EXPECT_EQ(kept.right, 1);
            // The second answer gave something away and so ended the run begun by the first.
            EXPECT_EQ(kept.inARow, 0);
            // 0/1 + 3/47, compared as a fraction: the file must keep it exactly, not as a rounded
            // decimal.
            EXPECT_EQ(kept.givenAway, (odds::Fraction{3, 47}));
            EXPECT_EQ(kept.lastTried, 1765850001000);
            EXPECT_EQ(kept.due, played.lines[6].due);
            EXPECT_EQ(again.record.lines[30].missedAtTable, 1);
            EXPECT_EQ(again.record.deals, 12);
        }
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}
