// The Advisor beside the table, driven as a player would: opened from the Game menu, it shows
// what every hold of the dealt hand is worth, follows the player's hold, prices the hold played
// once the hand is judged, keeps the session's tally, and leaves the game exactly as it was.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QScreen>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Advisor.h"
#include "CardPicker.h"
#include "OneCardLine.h"
#include "KeptFile.h"
#include "Practice.h"
#include "PracticePage.h"
#include "MistakesPage.h"
#include "ProgressPage.h"
#include "SessionPage.h"
#include "EveryDraw.h"
#include "Random.h"
#include "TableTest.h"
#include "Trainer.h"
#include "TronvaleChart.h"
#include "TestSupport.h"
#include "Unit1.h"

// Texts as text in the failure messages.
void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

const QString Save = QStringLiteral("Poker.sav");

// What a hold is worth over every draw, counted the game's own way: each final hand judged by
// JudgeCards, a win adding its payout per unit, anything else taking the unit.
struct Worth {
    unsigned held = 0;
    std::int64_t total = 0;
    std::int64_t draws = 0;
};

Worth CountDraws(const TCard (&hand)[HandSize], unsigned held)
{
    odds::Hand cards;
    for (int i = 0; i < HandSize; ++i)
        cards[i] = {hand[i].GetSuit(), hand[i].GetNumber()};
    Worth worth{held};
    ForEveryDraw(cards, held, [&worth](HandCategory category) {
        worth.total += category == Loss ? -1 : Payout[category];
        ++worth.draws;
    });
    return worth;
}

// Every hold of the hand, by expectation, best first.
std::vector<Worth> CountAllHolds(const TCard (&hand)[HandSize])
{
    std::vector<Worth> holds;
    for (unsigned held = 0; held < 32; ++held)
        holds.push_back(CountDraws(hand, held));
    std::stable_sort(holds.begin(), holds.end(), [](const Worth &a, const Worth &b) {
        return __int128(a.total) * b.draws > __int128(b.total) * a.draws;
    });
    return holds;
}

// num/den rounded half away from zero to the places; with `sign`, "+" before anything not below zero.
QString Figure(__int128 num, __int128 den, int places, bool sign)
{
    __int128 scale = 1;
    for (int i = 0; i < places; ++i)
        scale *= 10;
    const __int128 scaled = (num < 0 ? -num : num) * scale;
    const __int128 rounded = scaled / den + (2 * (scaled % den) >= den ? 1 : 0);
    const QString digits = QString::number(qint64(rounded)).rightJustified(places + 1, QLatin1Char('0'));
    const QString text = digits.chopped(places) + QLatin1Char('.') + digits.right(places);
    return (num < 0 ? QStringLiteral("-") : sign ? QStringLiteral("+") : QString()) + text;
}

QString HoldPhrase(unsigned held)
{
    QStringList names;
    for (int i = 0; i < HandSize; ++i)
        if (held & (1u << i))
            names << CardName(Hand[i]);
    return held ? QStringLiteral("hold ") + names.join(QStringLiteral(", ")) : QStringLiteral("draw five");
}

QString RowText(const Worth &w)
{
    return Figure(w.total, w.draws, 4, true) + QStringLiteral(" per unit: ") + HoldPhrase(w.held);
}

// The holds listed; the line that says what will come in an empty list is none.
QStringList Rows(const TAdvisor &a)
{
    QStringList rows;
    for (int i = 0; i < a.Holds->lstHolds->count(); ++i)
        if (a.Holds->lstHolds->item(i)->flags() != Qt::NoItemFlags)
            rows << a.Holds->lstHolds->item(i)->text();
    return rows;
}

// A row worth exactly what the row above is worth says so after its words.
const QString EqualMark = QStringLiteral("; equal to the row above");

// The rows without the mark of a tie.
QStringList Plain(QStringList rows)
{
    for (QString &row : rows)
        if (row.endsWith(EqualMark))
            row.chop(EqualMark.size());
    return rows;
}

unsigned HeldNow()
{
    unsigned held = 0;
    for (int i = 0; i < HandSize; ++i)
        held |= Hand[i].IsHold() ? 1u << i : 0u;
    return held;
}

void HoldPositions(TForm1 &f, unsigned held)
{
    for (int i = 0; i < HandSize; ++i)
        if (held & (1u << i))
            f.HoldButton(i)->click();
}

// Waits until the window is the one the keyboard goes to. (QTest's wait for an active window
// counts a window active while a window standing over it has the focus.)
bool Active(QWidget *window)
{
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

QString AccessibleName(QAccessibleInterface *control)
{
    return control->text(QAccessible::Name);
}

class Advisor : public TableTest {
protected:
    // The table shown and active, as a player has it, then the Advisor opened from the menu.
    std::unique_ptr<TForm1> OpenTable()
    {
        auto f = Open();
        f->show();
        f->activateWindow();
        EXPECT_TRUE(Active(f.get()));
        return f;
    }

    // The table keeps the keyboard when the Advisor opens; the tests that read the Advisor by
    // its keys then give it the keyboard as a player's click would.
    TAdvisor &OpenAdvisor(TForm1 &f)
    {
        f.G_ADVISOR->trigger();
        EXPECT_NE(f.Advisor, nullptr);
        EXPECT_TRUE(f.Advisor->isVisible());
        EXPECT_TRUE(Active(&f)) << "the Advisor took the keyboard from the table";
        f.Advisor->activateWindow();
        EXPECT_TRUE(Active(f.Advisor));
        return *f.Advisor;
    }
};

// A game played with the Advisor against the same game without it: (the table after every
// step, the save file's bytes, the next random number, ...) the same, the save not empty.
template <typename Played>
void ExpectTheSameGame(const Played &with, const Played &without)
{
    ASSERT_EQ(std::get<0>(with).size(), std::get<0>(without).size());
    for (qsizetype i = 0; i < std::get<0>(with).size(); ++i)
        EXPECT_EQ(std::get<0>(with)[i], std::get<0>(without)[i]) << "after step " << i + 1;
    EXPECT_FALSE(std::get<1>(without).isEmpty());
    EXPECT_EQ(std::get<1>(with), std::get<1>(without));
    EXPECT_EQ(std::get<2>(with), std::get<2>(without));
}

} // namespace

TEST_F(Advisor, ShowsEveryHoldBestFirstAndFollowsYours)
{
    auto f = OpenTable();
    EXPECT_EQ(f->GAME->actions(), (QList<QAction *>{f->G_RESULT, f->G_ADVISOR, f->G_SEP, f->G_EXIT}));
    EXPECT_EQ(f->G_ADVISOR->text(), QStringLiteral("Advisor(&v)"));
    EXPECT_EQ(f->Advisor, nullptr) << "made at the first opening, not at start";

    TAdvisor &a = OpenAdvisor(*f);
    EXPECT_EQ(a.windowTitle(), QStringLiteral("Advisor"));
    EXPECT_EQ(QApplication::focusWidget(), a.Holds->lstHolds);
    EXPECT_TRUE(Rows(a).isEmpty());
    EXPECT_EQ(a.Holds->lblHand->text(), QStringLiteral("Waiting for the deal."));
    EXPECT_EQ(a.Holds->lblTally->text(), QStringLiteral("0 hands seen, 0 played the best way, 0.00 points given away"));

    // Seed 0 deals C9 DQ D2 H8 H10.
    f->btnBet->click();
    f->btnDraw->click();
    const std::vector<Worth> counted = CountAllHolds(Hand);
    const QStringList rows = Rows(a);
    ASSERT_EQ(rows.size(), 32);
    EXPECT_EQ(rows.mid(0, 5), (QStringList{
                                  "-0.2340 per unit: hold 9 of Clubs, Queen of Diamonds, 8 of Hearts, 10 of Hearts",
                                  "-0.5088 per unit: hold 9 of Clubs, 8 of Hearts, 10 of Hearts",
                                  "-0.5464 per unit: hold 8 of Hearts, 10 of Hearts",
                                  "-0.5505 per unit: hold Queen of Diamonds, 2 of Diamonds",
                                  "-0.5908 per unit: hold 2 of Diamonds",
                              }));
    // Every row is the hold's own count over all its draws, and no row is worth more than the one
    // above; a row worth exactly as much says so, and every hold worth the best's has its mark.
    const QStringList plain = Plain(rows);
    for (int r = 0; r < rows.size(); ++r) {
        const auto it = std::find_if(counted.begin(), counted.end(),
                                     [&](const Worth &w) { return RowText(w) == plain[r]; });
        ASSERT_NE(it, counted.end()) << rows[r].toStdString();
        const auto row = a.Holds->lstHolds->item(r)->data(strip::RowRole).value<strip::Row>();
        EXPECT_EQ(row.best, __int128(it->total) * counted.front().draws == __int128(counted.front().total) * it->draws) << r;
        if (r > 0) {
            const auto above = std::find_if(counted.begin(), counted.end(),
                                            [&](const Worth &w) { return RowText(w) == plain[r - 1]; });
            const __int128 here = __int128(it->total) * above->draws, there = __int128(above->total) * it->draws;
            EXPECT_LE(here, there) << r;
            EXPECT_EQ(rows[r].endsWith(EqualMark), here == there) << rows[r].toStdString();
            EXPECT_EQ(row.figure.startsWith(QStringLiteral("= ")), here == there) << r;
        }
    }
    EXPECT_GT(rows.filter(EqualMark).size(), 0) << "this deal has holds worth exactly the same";
    EXPECT_EQ(rows.front(), RowText(counted.front()));

    // A screen reader reads the rows as a list of their texts, best first, under their caption.
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(a.Holds->lstHolds);
    EXPECT_EQ(list->role(), QAccessible::List);
    EXPECT_EQ(AccessibleName(list), QStringLiteral("Best holds"));
    ASSERT_EQ(list->childCount(), 32);
    for (int r = 0; r < 32; ++r) {
        EXPECT_EQ(list->child(r)->role(), QAccessible::ListItem);
        EXPECT_EQ(AccessibleName(list->child(r)), rows[r]);
    }
    const std::pair<QLabel *, QString> values[] = {
        {a.Holds->lblYourHold, "Your hold:"}, {a.Holds->lblHand, "This hand:"}, {a.Holds->lblTally, "Session:"}, {a.Holds->lblReturn, "Machine:"}};
    for (const auto &[value, caption] : values) {
        EXPECT_EQ(LabelledBy(value), QStringList{caption}) << value->objectName().toStdString();
        EXPECT_EQ(AccessibleName(QAccessible::queryAccessibleInterface(value)), value->text());
    }

    // "Your hold" follows every press of a hold button, click on a card and key 1 to 5.
    const auto yours = [&] { return CountDraws(Hand, HeldNow()); };
    EXPECT_EQ(a.Holds->lblYourHold->text(), RowText(yours()));
    EXPECT_EQ(a.Holds->lblYourHold->text(), QStringLiteral("-0.6310 per unit: draw five"));
    f->activateWindow();
    ASSERT_TRUE(Active(f.get()));
    const std::function<void()> presses[] = {
        [&] { f->btnHeld2->click(); },
        [&] { QTest::mouseClick(f->Image4, Qt::LeftButton); },
        [&] { QTest::keyClick(f.get(), Qt::Key_5); },
        [&] { QTest::keyClick(f.get(), Qt::Key_2); },
    };
    for (const auto &press : presses) {
        press();
        EXPECT_EQ(a.Holds->lblYourHold->text(), RowText(yours()));
        EXPECT_TRUE(plain.contains(a.Holds->lblYourHold->text()));
    }
    EXPECT_EQ(HeldNow(), 0b11000u);
    EXPECT_EQ(a.Holds->lblYourHold->text(), QStringLiteral("-0.5464 per unit: hold 8 of Hearts, 10 of Hearts"));
}

TEST_F(Advisor, PricesTheHoldPlayedAndKeepsTheTally)
{
    auto f = OpenTable();
    TAdvisor &a = OpenAdvisor(*f);

    // Seed 0 deals C9 DQ D2 H8 H10; at bet 3 the queen alone is kept.
    for (int i = 0; i < 3; ++i)
        f->btnBet->click();
    f->btnDraw->click();
    std::vector<Worth> counted = CountAllHolds(Hand);
    const Worth best1 = counted.front();
    ASSERT_NE(best1.held, 0b00010u) << "the queen alone must not be the best hold";
    const Worth queen = CountDraws(Hand, 0b00010);
    const QStringList rows1 = Rows(a);
    f->btnHeld2->click();
    f->btnDraw->click();
    // (best - yours) x bet, worked out exactly before it is rounded.
    const __int128 costNum = 3 * (__int128(best1.total) * queen.draws - __int128(queen.total) * best1.draws);
    const __int128 costDen = __int128(best1.draws) * queen.draws;
    const QString cost = Figure(costNum, costDen, 2, false);
    EXPECT_EQ(a.Holds->lblHand->text(),
              QStringLiteral("Played: hold Queen of Diamonds (%1 per unit); best %2. Cost at bet 3: %3 points")
                  .arg(Figure(queen.total, queen.draws, 4, true), Figure(best1.total, best1.draws, 4, true), cost));
    EXPECT_EQ(a.Holds->lblHand->text(), QStringLiteral("Played: hold Queen of Diamonds (-0.6069 per unit); best -0.2340. "
                                                "Cost at bet 3: 1.12 points"));
    EXPECT_EQ(a.Holds->lblYourHold->text(), RowText(queen));
    EXPECT_EQ(Rows(a), rows1) << "the hand's holds stay up until OK";
    EXPECT_EQ(a.Holds->lblTally->text(), QStringLiteral("1 hand seen, 0 played the best way, %1 points given away").arg(cost));

    f->btnOK->click();
    EXPECT_TRUE(Rows(a).isEmpty());
    EXPECT_EQ(a.Holds->lblYourHold->text(), QStringLiteral("-"));
    EXPECT_EQ(a.Holds->lblHand->text(), QStringLiteral("Waiting for the deal."));

    // The next hand, at bet 10, is played the best way.
    f->btnMaxBet->click();
    f->btnDraw->click();
    counted = CountAllHolds(Hand);
    const Worth best2 = counted.front();
    HoldPositions(*f, best2.held);
    EXPECT_EQ(a.Holds->lblYourHold->text(), Rows(a).front());
    f->btnDraw->click();
    EXPECT_EQ(a.Holds->lblHand->text(), QStringLiteral("Played: %1 (%2 per unit); best %2. Cost at bet 10: 0.00 points")
                                     .arg(HoldPhrase(best2.held), Figure(best2.total, best2.draws, 4, true)));
    EXPECT_EQ(a.Holds->lblTally->text(),
              QStringLiteral("2 hands seen, 1 played the best way, %1 points given away").arg(cost));
}

namespace {

// Everything of the table a player can see or use, and where its focus is.
QStringList TableSnapshot(const TForm1 &f)
{
    QStringList state{QString::number(Bet), QString::number(Score), QString::number(WinCount),
                      QString::number(LoseCount), QString::number(FirstDeal)};
    for (const TCard &card : Hand)
        state << QString::fromStdString(card.GetFileName()) + (card.IsHold() ? " held" : "");
    for (const QWidget *w : f.findChildren<QWidget *>()) {
        if (w->window() != &f)
            continue;
        QString text;
        if (const auto *label = qobject_cast<const QLabel *>(w))
            text = label->text();
        else if (const auto *button = qobject_cast<const QAbstractButton *>(w))
            text = button->text();
        state << QStringLiteral("%1 %2 %3 [%4] [%5]")
                     .arg(w->objectName(), w->isEnabled() ? QStringLiteral("on") : QStringLiteral("off"), text,
                          w->accessibleName(), w->accessibleDescription());
    }
    for (const QAction *action : f.findChildren<QAction *>())
        state << action->objectName() + (action->isEnabled() ? " on" : " off");
    state << QStringLiteral("focus ") + (f.focusWidget() ? f.focusWidget()->objectName() : QString());
    return state;
}

} // namespace

TEST_F(Advisor, LeavesTheGameAsItIs)
{
    // Two hands and the start of a third, played once with the Advisor and once without: the
    // table shows the same after every step, the save file holds the same bytes, and the
    // random source stands at the same place.
    // The history kept across runs as it may stand in the folder: none, one from an earlier
    // run, a damaged one, or a folder in its place; none of them moves the game.
    const QString history = history::HistoryFileName;
    enum class Kept { None, Earlier, Damaged, Folder };
    const auto play = [&](bool advised, Kept kept = Kept::None) {
        TableTest::SetUp();
        folder.Remove(Save);
        QDir(folder.Path(history)).removeRecursively();
        folder.Remove(history);
        for (const QString &aside : QDir(folder.Path(".")).entryList({history + "*"}))
            folder.Remove(aside);
        if (kept == Kept::Earlier)
            folder.Write(history, "Tronvale history 1\nS 1000 3 2 5 3/2 -7/4 -4\n");
        else if (kept == Kept::Damaged)
            folder.Write(history, "\x89PNG\r\n\x1a\n");
        else if (kept == Kept::Folder)
            EXPECT_TRUE(QDir().mkdir(folder.Path(history)));
        auto f = OpenTable();
        QList<QStringList> seen;
        QByteArray saved;
        const auto advisor = [&](const std::function<void()> &step) {
            if (!advised)
                return;
            step();
            f->activateWindow(); // the player turns back to the table
            EXPECT_TRUE(Active(f.get()));
        };
        const auto step = [&](const std::function<void()> &press) {
            press();
            seen << TableSnapshot(*f);
        };
        const auto escape = [&] {
            f->Advisor->activateWindow();
            EXPECT_TRUE(Active(f->Advisor));
            QTest::keyClick(f->Advisor->Holds->lstHolds, Qt::Key_Escape);
            EXPECT_FALSE(f->Advisor->isVisible());
            EXPECT_TRUE(Active(f.get())) << "the table has the focus back";
        };

        advisor([&] { OpenAdvisor(*f); });
        step([&] { f->btnBet->click(); });
        step([&] { QTest::keyClick(f->btnBet, Qt::Key_Space); });
        step([&] { f->btnDraw->click(); });
        step([&] { QTest::keyClick(f.get(), Qt::Key_1); });
        step([&] { QTest::mouseClick(f->Image3, Qt::LeftButton); });
        advisor([&] { escape(); });
        step([&] { f->btnHeld5->click(); });
        advisor([&] { OpenAdvisor(*f); }); // opened again in the middle of the hand
        step([&] { f->btnHeld1->click(); });
        step([&] { f->btnDraw->click(); });
        step([&] { QTest::keyClick(f->btnOK, Qt::Key_Return); });
        saved = folder.Read(Save);
        step([&] { f->btnMaxBet->click(); });
        step([&] { f->btnDraw->click(); });
        advisor([&] {
            OpenAdvisor(*f);
            escape();
        });
        step([&] { f->btnDraw->click(); });
        advisor([&] { OpenAdvisor(*f); }); // opened after the draw: that hand is not followed
        step([&] { f->btnOK->click(); });
        step([&] { f->btnBet->click(); });
        step([&] { f->btnDraw->click(); });
        if (advised) {
            EXPECT_EQ(f->Advisor->Holds->lblTally->text().left(12), QStringLiteral("1 hand seen,"));
            EXPECT_EQ(Rows(*f->Advisor).size(), 32);
            // The one hand followed is in the history, after an earlier run where there was one.
            if (kept != Kept::Folder) {
                const std::optional<history::History> read =
                    history::ParseHistory(folder.Read(history).toStdString(), QDateTime::currentMSecsSinceEpoch());
                EXPECT_TRUE(read && read->sessions.size() == (kept == Kept::Earlier ? 2u : 1u));
            }
        } else {
            EXPECT_FALSE(QFile::exists(folder.Path(history))) << "nothing kept while the Advisor is closed";
        }
        return std::tuple(seen, saved + folder.Read(Save), NextRandom());
    };
    const auto without = play(false);
    for (const Kept kept : {Kept::None, Kept::Earlier, Kept::Damaged, Kept::Folder}) {
        SCOPED_TRACE(int(kept));
        ExpectTheSameGame(play(true, kept), without);
    }
}

TEST_F(Advisor, OpensOnTheHandAsItStands)
{
    auto f = OpenTable();
    f->btnBet->click();
    f->btnDraw->click();
    f->btnHeld3->click();

    // Opened while the cards are out: the hand on the table is worked out then, with its hold.
    TAdvisor &a = OpenAdvisor(*f);
    EXPECT_EQ(Rows(a).size(), 32);
    EXPECT_EQ(a.Holds->lblYourHold->text(), RowText(CountDraws(Hand, 0b00100)));
    EXPECT_EQ(a.Holds->lblHand->text(), QStringLiteral("Choose your hold, then draw."));

    // Closed, it follows nothing; opened again after the draw, it says it did not see the hand.
    a.close();
    EXPECT_TRUE(Active(f.get()));
    f->btnDraw->click();
    OpenAdvisor(*f);
    EXPECT_TRUE(Rows(a).isEmpty());
    EXPECT_EQ(a.Holds->lblHand->text(), QStringLiteral("Dealt or drawn while the Advisor was closed: not followed."));
    EXPECT_EQ(a.Holds->lblTally->text(), QStringLiteral("0 hands seen, 0 played the best way, 0.00 points given away"));

    // The menu raises the open window rather than making another.
    TAdvisor *first = f->Advisor;
    f->activateWindow();
    ASSERT_TRUE(Active(f.get()));
    OpenAdvisor(*f);
    EXPECT_EQ(f->Advisor, first);
    EXPECT_EQ(f->findChildren<TAdvisor *>().size(), 1);
}

TEST_F(Advisor, MachineReturnIsWorkedOutOnceAndKept)
{
    const QRegularExpression figure(QStringLiteral("^Best play returns 1[0-9][0-9]\\.[0-9][0-9] % of the stake$"));
    QString shown;
    {
        auto f = OpenTable();
        TAdvisor &a = OpenAdvisor(*f);
        EXPECT_TRUE(QTest::qWaitFor([&] { return figure.match(a.Holds->lblReturn->text()).hasMatch(); }, 60000))
            << a.Holds->lblReturn->text().toStdString();
        shown = a.Holds->lblReturn->text();
    }
    // A new window shows it at once.
    auto f = OpenTable();
    EXPECT_EQ(OpenAdvisor(*f).Holds->lblReturn->text(), shown);
}

namespace {

// A dealt hand kept aside, to be priced or named after the table has moved on.
struct Dealt {
    TCard cards[HandSize];
};

Dealt DealtNow()
{
    Dealt dealt;
    std::copy(std::begin(Hand), std::end(Hand), std::begin(dealt.cards));
    return dealt;
}

QString Names(const Dealt &d, unsigned held)
{
    QStringList names;
    for (int i = 0; i < HandSize; ++i)
        if (held & (1u << i))
            names << CardName(d.cards[i]);
    return names.join(QStringLiteral(", "));
}

QString RowTextOf(const Dealt &d, const Worth &w)
{
    return Figure(w.total, w.draws, 4, true) + QStringLiteral(" per unit: ") +
           (w.held ? QStringLiteral("hold ") + Names(d, w.held) : QStringLiteral("draw five"));
}

// What `yours` gives away against `best`, per unit, times `bet`, as an exact num/den.
std::pair<__int128, __int128> Cost(const Worth &best, const Worth &yours, int bet)
{
    return {bet * (__int128(best.total) * yours.draws - __int128(yours.total) * best.draws),
            __int128(best.draws) * yours.draws};
}

// A card as tronvale-odds reads it: "10D", "QH".
QString CommandCard(const TCard &card)
{
    static const char *const ranks[] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    static const char suits[] = "SHCD";
    return QString::fromLatin1(ranks[card.GetNumber()]) + QLatin1Char(suits[card.GetSuit()]);
}

// tronvale-odds' output for the arguments, line by line.
QStringList RunOdds(const QStringList &arguments)
{
    QProcess odds;
    odds.start(QStringLiteral(TRONVALE_ODDS), arguments);
    EXPECT_TRUE(odds.waitForFinished(60000));
    EXPECT_EQ(odds.exitCode(), 0) << odds.readAllStandardError().toStdString();
    return QString::fromUtf8(odds.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The mistakes' rows, without the runs' headings.
QStringList MistakeRows(const QListWidget *list)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->flags() & Qt::ItemIsSelectable)
            rows << list->item(i)->text();
    return rows;
}

QStringList Items(const QListWidget *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

// A question met while a draw is pressed: what it showed, and which buttons it had.
struct Question {
    QString title;
    QString text;
    QStringList buttons;
    QString defaultButton;
    QString escapeButton;
    QString focused;
};

// Runs `action`, answering each question that opens with the next of `answers`: a key
// (Escape, Return) or a button's caption.
std::vector<Question> AnswerQuestions(const std::function<void()> &action, QStringList answers)
{
    std::vector<Question> met;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || QApplication::activeWindow() != box) // read as the player meets it, in front
            return;
        Question q{box->windowTitle(), box->text(), {}, {}, {}, {}};
        for (const QAbstractButton *button : box->buttons())
            q.buttons << button->text();
        q.buttons.sort();
        q.defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        q.escapeButton = box->escapeButton() ? box->escapeButton()->text() : QString();
        if (const auto *button = qobject_cast<QAbstractButton *>(QApplication::focusWidget()))
            q.focused = button->text();
        met.push_back(q);
        const QString answer = answers.isEmpty() ? QStringLiteral("Escape") : answers.takeFirst();
        if (answer == QLatin1String("Escape"))
            QTest::keyClick(box, Qt::Key_Escape);
        else if (answer == QLatin1String("Return"))
            QTest::keyClick(box, Qt::Key_Return);
        else {
            for (QAbstractButton *button : box->buttons())
                if (button->text() == answer)
                    button->click();
        }
    });
    poll.start();
    action();
    poll.stop();
    return met;
}

void Warn(TAdvisor &a, bool on, int hundredths)
{
    a.chkWarn->setChecked(on);
    a.spnWarn->setValue(hundredths / 100.0);
}

} // namespace

TEST_F(Advisor, PagesNameThemselvesAndTurnByKeys)
{
    auto f = OpenTable();
    TAdvisor &a = OpenAdvisor(*f);
    QWidget *const pages[] = {a.Holds, a.Strategy, a.Mistakes, a.SessionCourse, a.Progress, a.Practice};
    QWidget *const lists[] = {a.Holds->lstHolds,        a.Strategy->lstChart,      a.Mistakes->lstMistakes,
                              a.SessionCourse->lblCourse, a.Progress->lblProgress, a.Practice->Cards};
    const QStringList names{"Holds", "Strategy", "Mistakes", "Session", "Progress", "Practice"};
    ASSERT_EQ(a.tabPages->count(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(a.tabPages->widget(i), pages[i]);
        EXPECT_EQ(a.tabPages->tabText(i), names[i]);
        EXPECT_EQ(AccessibleName(QAccessible::queryAccessibleInterface(pages[i])), names[i]);
    }
    EXPECT_EQ(AccessibleName(QAccessible::queryAccessibleInterface(a.Strategy->lstChart)), "Strategy chart");
    EXPECT_EQ(AccessibleName(QAccessible::queryAccessibleInterface(a.Mistakes->lstMistakes)), "Mistakes");

    // Forward from each page in turn, round to the first; then back, from the warning's box too.
    EXPECT_EQ(QApplication::focusWidget(), lists[0]);
    for (int i = 1; i <= 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(a.tabPages->currentIndex(), i % 6);
        EXPECT_EQ(QApplication::focusWidget(), lists[i % 6]);
    }
    a.chkWarn->setFocus();
    QTest::keyClick(a.chkWarn, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(a.tabPages->currentIndex(), 5);
    EXPECT_EQ(QApplication::focusWidget(), lists[5]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(a.tabPages->currentIndex(), 4);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(a.tabPages->currentIndex(), 3);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(a.tabPages->currentIndex(), 2);

    // The page last shown is the one a closed and reopened window comes back to.
    a.close();
    OpenAdvisor(*f);
    EXPECT_EQ(QApplication::focusWidget(), lists[2]);
}

TEST_F(Advisor, StrategyPageIsTheChartAndMarksTheLineThatDecides)
{
    // The whole chart as tronvale-odds prints it: "  7.   3.9796%  0.0000  AH 7S 6H 3H 2H  Four to a Flash".
    const QStringList printed = RunOdds({"--strategy"});
    const QRegularExpression line(QStringLiteral("^ *([0-9]+)\\. +[0-9.]+% +[0-9.]+ +(?:-|(?:\\S+ ){4}\\S+) +(.+)$"));
    QStringList chart;
    QString returns, best;
    for (const QString &text : printed) {
        if (const auto m = line.match(text); m.hasMatch())
            chart << m.captured(1) + QStringLiteral(". ") + m.captured(2);
        else if (text.startsWith(QLatin1String("strategy returns ")))
            returns = text.mid(17).chopped(1);
        else if (text.startsWith(QLatin1String("best play returns ")))
            best = text.mid(18).chopped(1);
    }
    ASSERT_GE(chart.size(), 30);
    ASSERT_LE(chart.size(), 40);

    auto f = OpenTable();
    TAdvisor &a = OpenAdvisor(*f);
    a.tabPages->setCurrentWidget(a.Strategy);
    QListWidget *list = a.Strategy->lstChart;
    EXPECT_EQ(Items(list), chart);
    EXPECT_EQ(a.Strategy->lblChartReturn->text(),
              QStringLiteral("This chart returns %1 % (best play %2 %)")
                  .arg(QString::number(returns.toDouble(), 'f', 4), QString::number(best.toDouble(), 'f', 4)));

    const auto nothingMarked = [&] {
        EXPECT_EQ(a.Strategy->Marked(), -1);
        EXPECT_TRUE(list->selectedItems().isEmpty());
        for (int i = 0; i < list->count(); ++i)
            EXPECT_EQ(AccessibleName(QAccessible::queryAccessibleInterface(list)->child(i)), chart[i]) << i;
    };
    nothingMarked();

    // Known deals: the line marked is the one tronvale-odds names for the same cards.
    QSet<int> linesSeen;
    for (std::uint32_t seed = 0; seed < 12; ++seed) {
        SCOPED_TRACE(seed);
        SeedRandom(seed);
        f->btnBet->click();
        f->btnDraw->click();
        QStringList cards{"--strategy"};
        for (const TCard &card : Hand)
            cards << CommandCard(card);
        const QStringList decided = RunOdds(cards);
        ASSERT_EQ(decided.size(), 2);
        const qsizetype dot = decided[0].indexOf(QLatin1String(". "));
        const int marked = decided[0].left(dot).toInt() - 1;
        linesSeen << marked;
        ASSERT_EQ(a.Strategy->Marked(), marked);
        QListWidgetItem *item = list->item(marked);
        EXPECT_EQ(item->text(), decided[0]);
        EXPECT_EQ(AccessibleName(QAccessible::queryAccessibleInterface(list)->child(marked)),
                  QStringLiteral("line %1, decides this deal: %2").arg(marked + 1).arg(decided[0].mid(dot + 2)));
        EXPECT_EQ(list->currentItem(), item);
        EXPECT_TRUE(list->viewport()->rect().contains(list->visualItemRect(item))) << "scrolled into view";
        EXPECT_TRUE(item->font().bold());

        // Held and drawn: the mark goes, and nothing comes back with OK.
        f->btnHeld1->click();
        EXPECT_EQ(a.Strategy->Marked(), marked);
        f->btnDraw->click();
        nothingMarked();
        EXPECT_FALSE(item->font().bold());
        f->btnOK->click();
        nothingMarked();
    }
    EXPECT_GE(linesSeen.size(), 4) << "the deals should reach lines of several kinds";
}

TEST_F(Advisor, AsksBeforeADrawThatGivesAwayMoreThanTheThreshold)
{
    // Seed 0 deals C9 DQ D2 H8 H10 (best: all but the two), played at bet 3.
    const struct {
        const char *name;
        bool open;
        bool on;
        int hundredths;
        unsigned held;
        bool asks;
    } rows[] = {
        {"the queen alone, above the threshold", true, true, 37, 0b00010, true},
        {"the queen alone, below the threshold", true, true, 38, 0b00010, false},
        {"the warning off", true, false, 0, 0b00010, false},
        {"the Advisor closed", false, true, 0, 0b00010, false},
        {"the best hold, no threshold", true, true, 0, 0b11011, false},
        {"nothing held, above the threshold", true, true, 39, 0, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        TableTest::SetUp();
        auto f = OpenTable();
        TAdvisor &a = OpenAdvisor(*f);
        Warn(a, row.on, row.hundredths);
        if (!row.open)
            a.close();
        f->activateWindow();
        ASSERT_TRUE(Active(f.get()));
        for (int i = 0; i < 3; ++i)
            f->btnBet->click();
        f->btnDraw->click();
        const Dealt dealt = DealtNow();
        HoldPositions(*f, row.held);
        const std::vector<Worth> counted = CountAllHolds(Hand);
        ASSERT_EQ(counted.front().held, 0b11011u);

        // Escape, then Return: both are Change hold, and the hand waits to be held anew.
        const std::vector<Question> met = AnswerQuestions([&] {
            f->btnDraw->click();
            if (row.asks) {
                EXPECT_FALSE(f->btnOK->isEnabled()) << "declined with Escape, the hand is not drawn";
                f->btnDraw->click();
                EXPECT_FALSE(f->btnOK->isEnabled()) << "declined with Return, the hand is not drawn";
                f->btnDraw->click();
            }
        }, {"Escape", "Return", "Draw"});
        EXPECT_TRUE(f->btnOK->isEnabled()) << "drawn and judged in the end";
        ASSERT_EQ(met.size(), row.asks ? 3u : 0u);
        if (!row.asks)
            continue;
        const auto [num, den] = Cost(counted.front(), CountDraws(dealt.cards, row.held), 1);
        const QString expected =
            QStringLiteral("%1 gives away %2 per unit (%3 points at bet 3). The best hold is %4. Draw anyway?")
                .arg(row.held ? QStringLiteral("Holding ") + Names(dealt, row.held) : QStringLiteral("Drawing five"),
                     Figure(num, den, 4, false), Figure(3 * num, den, 2, false), Names(dealt, 0b11011));
        for (const Question &q : met) {
            EXPECT_EQ(q.title, QStringLiteral("Advisor"));
            EXPECT_EQ(q.text, expected);
            EXPECT_EQ(q.buttons, (QStringList{"Change hold", "Draw"}));
            EXPECT_EQ(q.defaultButton, QStringLiteral("Change hold"));
            EXPECT_EQ(q.escapeButton, QStringLiteral("Change hold"));
            EXPECT_EQ(q.focused, QStringLiteral("Change hold"));
        }
        if (row.held == 0b00010) {
            EXPECT_EQ(met[0].text, QStringLiteral("Holding Queen of Diamonds gives away 0.3728 per unit (1.12 points at "
                                                  "bet 3). The best hold is 9 of Clubs, Queen of Diamonds, 8 of Hearts, "
                                                  "10 of Hearts. Draw anyway?"));
        }
    }
}

TEST_F(Advisor, ChangeHoldLeavesTheGameAndDrawGoesOnAsWithout)
{
    // Two hands played alone, and with the warning on at 0.00: each costly draw is first
    // declined, then drawn. The table shows the same after every step, a declined draw changes
    // nothing at all, and the save file and the random source end where they end alone.
    const auto play = [&](bool advised) {
        TableTest::SetUp();
        folder.Remove(Save);
        auto f = OpenTable();
        if (advised) {
            Warn(OpenAdvisor(*f), true, 0);
            f->activateWindow();
            EXPECT_TRUE(Active(f.get()));
        }
        QList<QStringList> seen;
        int questions = 0;
        const auto step = [&](const std::function<void()> &press) {
            press();
            seen << TableSnapshot(*f);
        };
        const auto declined = [&] {
            if (!advised)
                return;
            const QStringList before = TableSnapshot(*f);
            const QByteArray saved = folder.Read(Save);
            const auto met = AnswerQuestions([&] { f->btnDraw->click(); }, {"Change hold"});
            questions += int(met.size());
            EXPECT_EQ(met.size(), 1u);
            EXPECT_TRUE(Active(f.get())) << "back at the table to choose again";
            EXPECT_EQ(TableSnapshot(*f), before);
            EXPECT_EQ(folder.Read(Save), saved);
        };
        const auto draw = [&] {
            questions += int(AnswerQuestions([&] { f->btnDraw->click(); }, {"Draw"}).size());
        };

        step([&] { f->btnBet->click(); });
        step([&] { f->btnDraw->click(); }); // C9 DQ D2 H8 H10
        step([&] { f->btnHeld2->click(); });
        declined();
        // The keys and the cards still hold: the best hold now, drawn without a question.
        step([&] { QTest::keyClick(f.get(), Qt::Key_1); });
        step([&] { QTest::mouseClick(f->Image4, Qt::LeftButton); });
        step([&] { f->btnHeld5->click(); });
        step(draw);
        step([&] { f->btnOK->click(); });
        step([&] { f->btnMaxBet->click(); });
        step([&] { f->btnDraw->click(); });
        step([&] { f->btnHeld1->click(); });
        EXPECT_NE(CountAllHolds(Hand).front().held, 0b00001u) << "the first card alone must not be the best hold";
        declined();
        step(draw);
        step([&] { f->btnOK->click(); });
        return std::tuple(seen, folder.Read(Save), NextRandom(), questions);
    };
    const auto without = play(false);
    const auto with = play(true);
    EXPECT_EQ(std::get<3>(without), 0);
    EXPECT_EQ(std::get<3>(with), 3);
    ExpectTheSameGame(with, without);
}

TEST_F(Advisor, MistakesListTheHandsNotPlayedTheBestWay)
{
    auto f = OpenTable();
    TAdvisor &a = OpenAdvisor(*f);

    // Four hands from seed 0, each held its own way; the list is worked out from every draw.
    struct Played {
        Dealt dealt;
        unsigned held;
        int bet;
        std::vector<Worth> counted;
    };
    std::vector<Played> played;
    QStringList expected; // newest first
    int best = 0;
    const auto hand = [&](int bet, const std::function<unsigned(const std::vector<Worth> &)> &hold) {
        for (int i = 0; i < bet; ++i)
            f->btnBet->click();
        f->btnDraw->click();
        Played p{DealtNow(), 0, bet, CountAllHolds(Hand)};
        p.held = hold(p.counted);
        HoldPositions(*f, p.held);
        f->btnDraw->click();
        f->btnOK->click();
        const Worth yours = CountDraws(p.dealt.cards, p.held);
        const auto [num, den] = Cost(p.counted.front(), yours, bet);
        if (num == 0) {
            ++best;
        } else {
            expected.prepend(QStringLiteral("%1: %2; best %3; gave away %4 points at bet %5")
                                 .arg(Names(p.dealt, 0b11111),
                                      p.held ? QStringLiteral("held ") + Names(p.dealt, p.held) : QStringLiteral("drew five"),
                                      Names(p.dealt, p.counted.front().held), Figure(num, den, 2, false),
                                      QString::number(bet)));
        }
        played.push_back(p);
    };
    hand(3, [](const auto &) { return 0b00010u; });               // the queen alone
    hand(2, [](const auto &counted) { return counted.front().held; }); // the best way
    hand(2, [](const auto &) { return 0u; });                     // nothing
    hand(1, [](const auto &counted) { return counted.back().held; });  // the worst
    ASSERT_EQ(expected.size(), 3) << "the queen alone, nothing and the worst hold all cost something here";
    EXPECT_EQ(MistakeRows(a.Mistakes->lstMistakes), expected);
    // Under a heading for this run.
    EXPECT_TRUE(a.Mistakes->lstMistakes->item(0)->text().startsWith(QStringLiteral("This run, started ")));
    EXPECT_FALSE(a.Mistakes->lstMistakes->item(0)->flags() & Qt::ItemIsSelectable);
    EXPECT_EQ(expected.back(), QStringLiteral("9 of Clubs, Queen of Diamonds, 2 of Diamonds, 8 of Hearts, 10 of Hearts: "
                                              "held Queen of Diamonds; best 9 of Clubs, Queen of Diamonds, 8 of Hearts, "
                                              "10 of Hearts; gave away 1.12 points at bet 3"));
    EXPECT_EQ(a.Holds->lblTally->text().left(36), QStringLiteral("4 hands seen, 1 played the best way,"));

    // Selecting a mistake shows that deal's holds on the Holds page, marked as a past hand.
    a.tabPages->setCurrentWidget(a.Mistakes);
    QListWidget *mistakes = a.Mistakes->lstMistakes;
    const auto showsPastIn = [&](TAdvisor &a, const Played &p, const QString &row) {
        EXPECT_EQ(a.Holds->lblHoldsTitle->text(), QStringLiteral("Best holds of a past hand:"));
        EXPECT_EQ(AccessibleName(QAccessible::queryAccessibleInterface(a.Holds->lstHolds)),
                  QStringLiteral("Best holds of a past hand"));
        QStringList rows;
        for (const Worth &w : p.counted)
            rows << RowTextOf(p.dealt, w);
        QStringList shown = Plain(Rows(a));
        EXPECT_EQ(shown.size(), 32);
        EXPECT_EQ(shown.front(), rows.front());
        shown.sort();
        rows.sort();
        EXPECT_EQ(shown, rows);
        EXPECT_EQ(a.Holds->lblYourHold->text(), RowTextOf(p.dealt, CountDraws(p.dealt.cards, p.held)));
        EXPECT_EQ(a.Holds->lblHand->text(), QStringLiteral("Past hand: ") + row);
    };
    const auto showsPast = [&](const Played &p, const QString &row) { showsPastIn(a, p, row); };
    QTest::mouseClick(mistakes->viewport(), Qt::LeftButton, {}, mistakes->visualItemRect(mistakes->item(3)).center());
    showsPast(played[0], expected[2]);
    mistakes->setFocus();
    QTest::keyClick(mistakes, Qt::Key_Up);
    showsPast(played[2], expected[1]);

    // It stays up until the next deal, which brings the hand on the table back.
    f->btnBet->click();
    showsPast(played[2], expected[1]);
    f->btnDraw->click();
    EXPECT_EQ(a.Holds->lblHoldsTitle->text(), QStringLiteral("Best holds:"));
    EXPECT_EQ(AccessibleName(QAccessible::queryAccessibleInterface(a.Holds->lstHolds)), QStringLiteral("Best holds"));
    EXPECT_EQ(Rows(a).front(), RowText(CountAllHolds(Hand).front()));
    EXPECT_EQ(a.Holds->lblHand->text(), QStringLiteral("Choose your hold, then draw."));
    EXPECT_TRUE(mistakes->selectedItems().isEmpty());
    EXPECT_EQ(MistakeRows(mistakes), expected);
    f->btnDraw->click();
    f->btnOK->click();

    // The next run: the last run's mistakes come back under their own heading, after this
    // run's; "This run's only" leaves them out, and a past one still shows its holds.
    const QStringList earlier = MistakeRows(mistakes);
    TableTest::SetUp();
    f = OpenTable();
    TAdvisor &next = OpenAdvisor(*f);
    QListWidget *again = next.Mistakes->lstMistakes;
    EXPECT_EQ(MistakeRows(again), earlier);
    EXPECT_TRUE(again->item(0)->text().startsWith(QStringLiteral("Run started "))) << again->item(0)->text().toStdString();
    f->btnBet->click();
    f->btnDraw->click();
    f->btnDraw->click(); // nothing held: a mistake of this run
    f->btnOK->click();
    EXPECT_EQ(MistakeRows(again).mid(1), earlier);
    EXPECT_TRUE(again->item(0)->text().startsWith(QStringLiteral("This run, started ")));
    EXPECT_TRUE(again->item(2)->text().startsWith(QStringLiteral("Run started ")));
    next.Mistakes->chkThisRun->click();
    EXPECT_EQ(MistakeRows(again).size(), 1);
    next.Mistakes->chkThisRun->click();
    next.tabPages->setCurrentWidget(next.Mistakes);
    const QList<QListWidgetItem *> queen = again->findItems(expected[2], Qt::MatchExactly);
    ASSERT_EQ(queen.size(), 1);
    QTest::mouseClick(again->viewport(), Qt::LeftButton, {}, again->visualItemRect(queen.front()).center());
    showsPastIn(next, played[0], expected[2]);
}

namespace {

// The draws table of a hold as the game's own judge counts it: under the column titles, a
// sentence for each final hand some draw reaches, the table's names and pays, best first.
QStringList DrawsRows(const Dealt &d, unsigned held)
{
    odds::Hand cards;
    for (int i = 0; i < HandSize; ++i)
        cards[i] = {d.cards[i].GetSuit(), d.cards[i].GetNumber()};
    std::int64_t counts[Categories + 1] = {};
    std::int64_t draws = 0;
    ForEveryDraw(cards, held, [&](HandCategory category) {
        ++counts[category];
        ++draws;
    });
    QStringList rows{QStringLiteral("Final hand, Draws, Share, Per unit")};
    for (int c = 0; c <= Categories; ++c)
        if (counts[c] > 0)
            rows << QStringLiteral("%1: %2 of %3 draws, %4, adds %5 per unit")
                        .arg(QString::fromUtf8(CategoryName[c]), QString::number(counts[c]), QString::number(draws),
                             // Under a hundredth of a percent, in words rather than rounded to nothing.
                             counts[c] * 10000 < draws ? QStringLiteral("less than 0.01 %")
                                                       : Figure(100 * counts[c], draws, 2, false) + QStringLiteral(" %"),
                             Figure(counts[c] * (c == Loss ? -1 : Payout[c]), draws, 4, true));
    return rows;
}

} // namespace

TEST_F(Advisor, DrawsTableFollowsTheSelectedRowThePlayedHoldAndTheSelectedMistake)
{
    auto f = OpenTable();
    TAdvisor &a = OpenAdvisor(*f);
    QListWidget *holds = a.Holds->lstHolds;
    const auto heldAt = [&](int row) { return holds->item(row)->data(strip::RowRole).value<strip::Row>().holds.front(); };
    const auto shows = [&](const Dealt &d, unsigned held) {
        EXPECT_EQ(Items(a.Holds->lstDraws), DrawsRows(d, held)) << "held " << held;
        EXPECT_EQ(heldAt(holds->currentRow()), held) << "the row described is the one selected";
        const Worth worth = CountDraws(d.cards, held);
        EXPECT_EQ(a.Holds->lblDrawsSum->text(), QStringLiteral("Exactly the hold's worth, %1 per unit, over all %2 draws")
                                                    .arg(Figure(worth.total, worth.draws, 4, true))
                                                    .arg(worth.draws));
    };

    // Seed 0 deals C9 DQ D2 H8 H10: the best hold's draws until the player picks another row.
    f->btnBet->click();
    f->btnBet->click();
    f->btnDraw->click();
    const Dealt first = DealtNow();
    shows(first, CountAllHolds(Hand).front().held);
    QTest::mouseClick(holds->viewport(), Qt::LeftButton, {}, holds->visualItemRect(holds->item(3)).center());
    shows(first, heldAt(3));
    holds->setFocus();
    QTest::keyClick(holds, Qt::Key_Down);
    shows(first, heldAt(4));
    // A screen reader reads each row of the table as one sentence, under its caption.
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(a.Holds->lstDraws);
    EXPECT_EQ(AccessibleName(table), QStringLiteral("Draws of the selected hold"));
    ASSERT_EQ(table->childCount(), a.Holds->lstDraws->count());
    EXPECT_EQ(AccessibleName(table->child(1)), DrawsRows(first, heldAt(4))[1]);

    // Once judged, the hold played (the queen alone, a mistake here).
    HoldPositions(*f, 0b00010);
    f->btnDraw->click();
    shows(first, 0b00010);
    f->btnOK->click();

    // The next hand played the best way; then the mistake selected shows its hold played.
    f->btnBet->click();
    f->btnDraw->click();
    const Dealt second = DealtNow();
    shows(second, CountAllHolds(Hand).front().held);
    HoldPositions(*f, CountAllHolds(Hand).front().held);
    f->btnDraw->click();
    f->btnOK->click();
    QListWidget *mistakes = a.Mistakes->lstMistakes;
    ASSERT_EQ(MistakeRows(mistakes).size(), 1);
    a.tabPages->setCurrentWidget(a.Mistakes);
    QTest::mouseClick(mistakes->viewport(), Qt::LeftButton, {}, mistakes->visualItemRect(mistakes->item(1)).center());
    shows(first, 0b00010);
    // The past hand's other rows can be looked at too.
    QTest::mouseClick(holds->viewport(), Qt::LeftButton, {}, holds->visualItemRect(holds->item(0)).center());
    shows(first, heldAt(0));
}

TEST_F(Advisor, WindowIsMetAgainAsItWasLeft)
{
    const QString file = trainer::SettingsFileName;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    folder.Write(file, "[Warning]\nOn=true\nThreshold=0.20\n");
    {
        // Opened, turned to Session, moved and made larger, then the game ends with it open.
        auto f = OpenTable();
        TAdvisor &a = OpenAdvisor(*f);
        a.tabPages->setCurrentWidget(a.SessionCourse);
        a.resize(520, 590);
        a.move(screen.topLeft() + QPoint(30, 40));
        a.tabPages->setCurrentWidget(a.Practice);
        f->close();
    }
    const QString text = QString::fromLatin1(folder.Read(file));
    EXPECT_TRUE(text.contains(QStringLiteral("Open=true"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Threshold=0.20"))) << "the warning's settings stay beside it";
    {
        // The next run opens it at start, on its page, at its place and size.
        TableTest::SetUp();
        auto f = OpenTable();
        ReopenAdvisor();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->Advisor && f->Advisor->isVisible(); }));
        TAdvisor &a = *f->Advisor;
        EXPECT_EQ(a.tabPages->currentWidget(), a.Practice);
        EXPECT_EQ(a.size(), QSize(520, 590));
        EXPECT_EQ(a.pos(), screen.topLeft() + QPoint(30, 40));
        EXPECT_TRUE(a.chkWarn->isChecked());
        // Closed by the player: the next run starts without it.
        a.close();
        EXPECT_TRUE(QString::fromLatin1(folder.Read(file)).contains(QStringLiteral("Open=false")));
    }
    {
        TableTest::SetUp();
        auto f = OpenTable();
        ReopenAdvisor();
        QTest::qWait(50);
        EXPECT_EQ(f->Advisor, nullptr) << "left closed, not opened at start";
    }

    // A place off every screen, or larger than the screen, comes back onto the nearest one.
    const struct {
        const char *name;
        QRect left;
    } places[] = {
        {"far right and below", QRect(screen.right() + 5000, screen.bottom() + 3000, 400, 300)},
        {"above and left", QRect(screen.left() - 900, screen.top() - 700, 400, 300)},
        {"larger than the screen", QRect(screen.left() - 50, screen.top(), screen.width() + 400, screen.height() + 400)},
    };
    for (const auto &place : places) {
        SCOPED_TRACE(place.name);
        folder.Write(file, QStringLiteral("[Window]\nOpen=true\nPage=1\nPlace=%1 %2 %3 %4\n")
                               .arg(place.left.x())
                               .arg(place.left.y())
                               .arg(place.left.width())
                               .arg(place.left.height())
                               .toLatin1());
        TableTest::SetUp();
        auto f = OpenTable();
        TAdvisor &a = OpenAdvisor(*f);
        EXPECT_EQ(a.tabPages->currentIndex(), 1);
        EXPECT_TRUE(screen.contains(QRect(a.pos(), a.size())))
            << a.pos().x() << "," << a.pos().y() << " " << a.width() << "x" << a.height() << " on " << screen.width() << "x"
            << screen.height();
    }

    // The same as a rule over several screens: onto the one it lies on most, else the nearest.
    const std::vector<QRect> two = {QRect(0, 0, 1000, 800), QRect(1000, 0, 1600, 900)};
    EXPECT_EQ(trainer::OntoNearestScreen(QRect(900, 100, 400, 300), two), QRect(1000, 100, 400, 300));
    EXPECT_EQ(trainer::OntoNearestScreen(QRect(-700, 900, 400, 300), two), QRect(0, 500, 400, 300));
    EXPECT_EQ(trainer::OntoNearestScreen(QRect(3000, 50, 400, 300), two), QRect(2200, 50, 400, 300));
}

TEST_F(Advisor, WarningSettingsAreKeptInTheirOwnFileAndDamageMeansTheDefaults)
{
    const QString file = trainer::SettingsFileName;
    EXPECT_EQ(file, QStringLiteral("Advisor.ini"));
    static const char picture[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe[[[=";
    const struct {
        const char *name;
        std::optional<QByteArray> contents; // nullopt: no file; empty: a folder in its place
        bool on;
        double threshold;
    } rows[] = {
        {"no file", std::nullopt, false, 0.05},
        {"kept before", QByteArray("[Warning]\nOn=true\nThreshold=0.20\n"), true, 0.20},
        {"not a settings file", QByteArray(picture, sizeof picture - 1), false, 0.05},
        {"values out of reach", QByteArray("[Warning]\nOn=maybe\nThreshold=3\n"), false, 0.05},
        {"a threshold between steps", QByteArray("[Warning]\nOn=true\nThreshold=0.125\n"), true, 0.05},
        {"a folder in its place", QByteArray(), false, 0.05},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QDir(folder.Path(file)).removeRecursively();
        folder.Remove(file);
        if (row.contents && row.contents->isEmpty())
            ASSERT_TRUE(QDir().mkdir(folder.Path(file)));
        else if (row.contents)
            folder.Write(file, *row.contents);

        for (int run = 0; run < 2; ++run) {
            TableTest::SetUp();
            auto f = OpenTable();
            TAdvisor &a = OpenAdvisor(*f);
            if (run == 0) {
                EXPECT_EQ(a.chkWarn->isChecked(), row.on);
                EXPECT_DOUBLE_EQ(a.spnWarn->value(), row.threshold);
                // Changed, and kept for the next run where the file can be written.
                QTest::mouseClick(a.chkWarn, Qt::LeftButton);
                a.spnWarn->setValue(0.12);
            } else {
                const bool kept = row.contents != QByteArray();
                EXPECT_EQ(a.chkWarn->isChecked(), kept ? !row.on : false);
                EXPECT_DOUBLE_EQ(a.spnWarn->value(), kept ? 0.12 : 0.05);
            }
        }
        EXPECT_FALSE(QFile::exists(folder.Path(Save))) << "the record is no place for settings";
    }
}

TEST_F(Advisor, PracticeDealsAndJudgesByKeyboardApartFromTheGame)
{
    // The same hands played twice with the Advisor open, once practising between every step:
    // the table, the save file's bytes, the next random number and the score are the same.
    const auto play = [&](bool practised) {
        TableTest::SetUp();
        folder.Remove(Save);
        folder.Remove(practice::PracticeFileName);
        auto f = OpenTable();
        TAdvisor &a = OpenAdvisor(*f);
        TPracticePage &p = *a.Practice;
        QList<QStringList> seen;
        int answered = 0;
        const auto practise = [&] {
            if (!practised)
                return;
            a.activateWindow();
            EXPECT_TRUE(Active(&a));
            a.tabPages->setCurrentWidget(&p);
            p.setFocus();
            ASSERT_NE(p.CurrentDrill(), nullptr);
            ASSERT_TRUE(p.CurrentDrill()->Current());
            const odds::Hand hand = p.CurrentDrill()->Current()->hand;
            // Cards 1 and 3 held by their keys, named as on the table; Enter asks the verdict.
            QTest::keyClick(p.Cards, Qt::Key_1);
            QTest::keyClick(p.Cards, Qt::Key_3);
            const QString name = QAccessible::queryAccessibleInterface(p.Cards)->text(QAccessible::Name);
            EXPECT_TRUE(name.startsWith(QStringLiteral("Card 1: %1, held. Card 2: %2. Card 3: %3, held.")
                                            .arg(QString::fromStdString(odds::CardName(hand[0])),
                                                 QString::fromStdString(odds::CardName(hand[1])),
                                                 QString::fromStdString(odds::CardName(hand[2])))))
                << name.toStdString();
            QTest::keyClick(p.Cards, Qt::Key_Return);
            ++answered;
            const practice::Verdict verdict = practice::Assess(*p.CurrentDrill()->Current(), 0b00101);
            EXPECT_EQ(p.lblVerdict->text(), practice::VerdictText(TronvaleChart().chart, verdict));
            EXPECT_EQ(QApplication::focusWidget(), p.lblVerdict) << "the verdict is read out";
            EXPECT_EQ(p.BestHold->isVisible(), !verdict.Right());
            EXPECT_FALSE(p.btnCheck->isEnabled()) << "one verdict a deal";
            QTest::keyClick(p.lblVerdict, Qt::Key_Space);
            EXPECT_EQ(QApplication::focusWidget(), p.Cards);
            EXPECT_TRUE(p.btnCheck->isEnabled());
            f->activateWindow();
            EXPECT_TRUE(Active(f.get()));
        };
        const auto step = [&](const std::function<void()> &press) {
            press();
            seen << TableSnapshot(*f);
            practise();
        };
        practise();
        step([&] { f->btnBet->click(); });
        step([&] { f->btnDraw->click(); });
        step([&] { f->btnHeld2->click(); });
        step([&] { f->btnDraw->click(); });
        step([&] { f->btnOK->click(); });
        step([&] { f->btnMaxBet->click(); });
        step([&] { f->btnDraw->click(); });
        if (practised) {
            const QString record = QString::fromLatin1(folder.Read(practice::PracticeFileName));
            EXPECT_TRUE(record.contains(QStringLiteral("Deals=%1").arg(answered))) << record.toStdString();
        }
        return std::tuple(seen, folder.Read(Save), NextRandom(), Score);
    };
    const auto without = play(false);
    const auto with = play(true);
    ExpectTheSameGame(with, without);
    EXPECT_EQ(std::get<3>(with), std::get<3>(without));
}

TEST_F(Advisor, FilesThatCannotBeKeptAreSaidSoAndLeftAlone)
{
    // A pipe or a link out of the folder in place of each of the Advisor's files: the game
    // starts and plays, the thing stays as it was, the outside file is untouched, and the page
    // that shows the file says it lasts this run only, and why.
    QTemporaryDir outside;
    const QString elsewhere = outside.filePath(QStringLiteral("elsewhere"));
    const QByteArray outsideBytes = "kept outside\n";
    const struct {
        QString file;
        std::function<QLabel *(TAdvisor &)> label;
    } files[] = {
        {history::HistoryFileName, [](TAdvisor &a) { return a.Progress->lblKeeping; }},
        {trainer::SettingsFileName, [](TAdvisor &a) { return a.lblSettingsKeeping; }},
        {practice::PracticeFileName, [](TAdvisor &a) { return a.Practice->lblKeeping; }},
    };
    for (const auto &kept : files)
        for (const bool pipe : {true, false}) {
            SCOPED_TRACE(kept.file.toStdString() + (pipe ? " as a pipe" : " as a link out of the folder"));
            folder.Remove(kept.file);
            folder.Remove(Save);
            {
                QFile out(elsewhere);
                ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
                out.write(outsideBytes);
            }
            if (pipe)
                ASSERT_EQ(mkfifo(QFile::encodeName(folder.Path(kept.file)).constData(), 0600), 0);
            else
                ASSERT_TRUE(QFile::link(elsewhere, folder.Path(kept.file)));
            alarm(120); // killed rather than waiting on the pipe for ever
            TableTest::SetUp();
            auto f = OpenTable();
            TAdvisor &a = OpenAdvisor(*f);
            f->btnBet->click();
            f->btnDraw->click();
            f->btnDraw->click();
            f->btnOK->click();
            alarm(0);
            QLabel *label = kept.label(a);
            EXPECT_FALSE(label->isHidden());
            EXPECT_TRUE(label->text().contains(kept.file)) << label->text().toStdString();
            EXPECT_TRUE(label->text().contains(QStringLiteral("(not a plain file)"))) << label->text().toStdString();
            EXPECT_TRUE(label->text().contains(QStringLiteral("run only"))) << label->text().toStdString();
            struct stat st {};
            ASSERT_EQ(lstat(QFile::encodeName(folder.Path(kept.file)).constData(), &st), 0);
            EXPECT_TRUE(pipe ? S_ISFIFO(st.st_mode) : S_ISLNK(st.st_mode));
            QFile outFile(elsewhere);
            ASSERT_TRUE(outFile.open(QIODevice::ReadOnly));
            EXPECT_EQ(outFile.readAll(), outsideBytes);
            EXPECT_FALSE(folder.Read(Save).isEmpty()) << "the record is kept as always";
        }
    for (const auto &kept : files)
        folder.Remove(kept.file);
}

TEST_F(Advisor, AFullDiskLeavesTheHistoryWholeAndThePageSaysSo)
{
    // The game's folder on a small disk: its pictures, a history of one run, then full.
    const SmallDisk disk("4m");
    if (!disk.Unavailable.isEmpty())
        GTEST_SKIP() << disk.Unavailable.toStdString();
    for (const QString &name : PictureFileNames())
        ASSERT_TRUE(QFile::copy(folder.Path(name), disk.Path(name)));
    const QString previous = QDir::currentPath();
    QDir::setCurrent(disk.Folder());
    const auto play = [](TForm1 &f) {
        f.btnBet->click();
        f.btnDraw->click();
        f.btnDraw->click();
        f.btnOK->click();
    };
    {
        auto f = OpenTable();
        OpenAdvisor(*f);
        play(*f);
    }
    const QByteArray old = TableFolder::ReadFile(disk.Path(history::HistoryFileName));
    ASSERT_FALSE(old.isEmpty());
    disk.Fill();
    {
        TableTest::SetUp();
        auto f = OpenTable();
        TAdvisor &a = OpenAdvisor(*f);
        for (int hand = 0; hand < 3; ++hand)
            play(*f);
        EXPECT_FALSE(a.Progress->lblKeeping->isHidden());
        EXPECT_TRUE(a.Progress->lblKeeping->text().contains(QStringLiteral("(no space left on the disk)")))
            << a.Progress->lblKeeping->text().toStdString();
        EXPECT_TRUE(a.Progress->lblKeeping->text().contains(QStringLiteral("run only")));
    }
    EXPECT_EQ(TableFolder::ReadFile(disk.Path(history::HistoryFileName)), old) << "the history is its old bytes";
    QDir::setCurrent(previous);
}

TEST_F(Advisor, AHandEntersTheHistoryWhenTheRecordTakesItAtOK)
{
    const QString historyFile = history::HistoryFileName;
    const auto judge = [](TForm1 &f) {
        f.btnBet->click();
        f.btnDraw->click();
        f.btnDraw->click();
    };
    {
        auto f = OpenTable();
        TAdvisor &a = OpenAdvisor(*f);
        judge(*f);
        // Judged: the Session page shows it, neither file has it yet.
        EXPECT_FALSE(QFile::exists(folder.Path(Save)));
        EXPECT_FALSE(QFile::exists(folder.Path(historyFile)));
        EXPECT_TRUE(a.SessionCourse->lblCourse->text().startsWith(QStringLiteral("After 1 hand"))) << a.SessionCourse->lblCourse->text().toStdString();
        f->btnOK->click();
        EXPECT_TRUE(QFile::exists(folder.Path(Save)));
        ASSERT_TRUE(QFile::exists(folder.Path(historyFile)));
    }
    const QByteArray record = folder.Read(Save);
    const QByteArray kept = folder.Read(historyFile);
    {
        // A hand judged and left before OK (the game ends without saving): in neither file.
        TableTest::SetUp();
        auto f = OpenTable();
        OpenAdvisor(*f);
        judge(*f);
    }
    EXPECT_EQ(folder.Read(Save), record);
    EXPECT_EQ(folder.Read(historyFile), kept);
}

TEST(AdvisorPlace, BesideTheTableOnTheSideWithMoreRoom)
{
    // A 1600 x 1000 screen, a table 640 wide, an Advisor that wants 600 and needs 420.
    const QRect room(0, 0, 1600, 1000);
    const QSize wanted(600, 640);
    const struct {
        const char *name;
        int tableLeft;
        QRect expected;
    } rows[] = {
        {"room on both sides, more on the right", 300, QRect(940, 100, 600, 640)},
        {"room on both sides, more on the left", 700, QRect(100, 100, 600, 640)},
        {"as much on both sides: the right, narrower", 480, QRect(1120, 100, 480, 640)},
        {"a little right of centre: narrower on the left", 520, QRect(0, 100, 520, 640)},
        {"a little left of centre: narrower on the right", 440, QRect(1080, 100, 520, 640)},
        {"no side wide enough: over the table at the right", 500, QRect(1000, 100, 600, 640)},
    };
    // On a screen wide enough for either side, the wider one, not the right by habit.
    EXPECT_EQ(trainer::BesideTable(QRect(1200, 100, 640, 400), QRect(0, 0, 2560, 1440), wanted, 420),
              QRect(600, 100, 600, 640));
    EXPECT_EQ(trainer::BesideTable(QRect(700, 100, 640, 400), QRect(0, 0, 2560, 1440), wanted, 420),
              QRect(1340, 100, 600, 640));
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QRect table(row.tableLeft, 100, 640, 400);
        EXPECT_EQ(trainer::BesideTable(table, room, wanted, row.tableLeft == 500 ? 550 : 420), row.expected);
    }
}

namespace {

// "Played the best way, N hands at bet B end +M points on average; 8 in 10 such sessions end
// between P10 and P90; S % end below where they began." from tronvale-odds --forecast.
QString ForecastWords(int hands, int bet)
{
    const QStringList out = RunOdds({"--forecast", QString::number(hands), "--bet", QString::number(bet)});
    EXPECT_EQ(out.size(), 4);
    const double mean = out.value(0).section(QLatin1Char(' '), 1).toDouble();
    const QStringList percentiles = out.value(2).split(QLatin1Char(' '));
    const QString below = out.value(3).section(QLatin1Char(' '), 2).chopped(1);
    return QStringLiteral("Played the best way, %1 hands at bet %2 end %3 points on average; 8 in 10 such sessions end "
                          "between %4 and %5; %6 % end below where they began.")
        .arg(hands)
        .arg(bet)
        .arg((mean > 0 ? "+" : "") + QString::number(std::lround(mean)), percentiles.value(2), percentiles.value(6),
             below);
}

} // namespace

TEST_F(Advisor, SessionPageSaysWhatToExpectAndProgressProjectsYourPlay)
{
    auto f = OpenTable();
    TAdvisor &a = OpenAdvisor(*f);
    TSessionPage &page = *a.SessionCourse;
    const auto shown = [&] { return QTest::qWaitFor([&] { return page.lblExpect->text() != "-"; }, 10000); };
    ASSERT_TRUE(shown());
    EXPECT_EQ(page.lblExpect->text(), ForecastWords(100, 1));
    // Every control is named, and the numbers are labelled by their captions.
    EXPECT_EQ(page.lblHands->buddy(), page.spnHands);
    EXPECT_EQ(page.lblBet->buddy(), page.spnBet);
    for (QWidget *control : std::initializer_list<QWidget *>{page.spnHands, page.spnBet, page.chkLoss, page.spnLoss,
                                                            page.chkGoal, page.spnGoal, page.plotExpect})
        EXPECT_FALSE(AccessibleName(QAccessible::queryAccessibleInterface(control)).isEmpty())
            << control->objectName().toStdString();
    EXPECT_EQ(AccessibleName(QAccessible::queryAccessibleInterface(page.lblExpect)), page.lblExpect->text());

    // The bet follows the last bet placed: a hand at bet 3.
    for (int i = 0; i < 3; ++i)
        f->btnBet->click();
    f->btnDraw->click();
    f->btnDraw->click();
    EXPECT_EQ(page.spnBet->value(), 3);
    QSignalSpy expected(&page, &TSessionPage::Expected);
    page.spnHands->setValue(1000);
    ASSERT_TRUE(expected.wait(10000));
    EXPECT_EQ(page.lblExpect->text(), ForecastWords(1000, 3));
    // A bet set on the page stays when the table's bet moves.
    page.spnBet->setValue(7);
    f->btnOK->click();
    f->btnMaxBet->click();
    f->btnDraw->click();
    f->btnDraw->click();
    EXPECT_EQ(page.spnBet->value(), 7);

    // A stop-loss and then a goal: their chances, as the program gives them, after the session's words.
    EXPECT_FALSE(page.chkGoal->isEnabled());
    page.chkLoss->click();
    EXPECT_TRUE(page.spnLoss->isEnabled() && page.chkGoal->isEnabled());
    page.chkGoal->click();
    page.spnHands->setValue(500);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.lblExpect->text().startsWith(ForecastWords(500, 7)); }, 10000));
    const QStringList stop = RunOdds({"--forecast", "500", "--bet", "7", "--stop-loss", "200", "--goal", "500"});
    ASSERT_EQ(stop.size(), 7);
    const auto figure = [](const QString &line) { return line.section(QLatin1Char(' '), -1).chopped(1); };
    EXPECT_EQ(page.lblExpect->text(), ForecastWords(500, 7) + QStringLiteral(" Stopping at 200 points down or 500 up: "
                                                                             "%1 % lose the stake first, %2 % reach "
                                                                             "the goal first, %3 % neither.")
                                                                  .arg(figure(stop[4]), figure(stop[5]), figure(stop[6])));

    // The Progress page: the two hands followed met chart lines, so the projection speaks of them.
    TProgressPage &progress = *a.Progress;
    ASSERT_TRUE(QTest::qWaitFor([&] { return progress.lblProjection->text().startsWith("Played as you play"); }, 10000));
    EXPECT_TRUE(progress.lblProjection->text().contains(QRegularExpression(
        "best play returns 148\\.99 %\\. From the [12] of 39 chart lines you have met at the table")))
        << progress.lblProjection->text().toStdString();
}

// Any hand typed: its rows are the engine's for those cards, best first, with the chart line
// that decides it; a bad entry is one line beside the field and nothing stale stays; the table,
// the tally and the warning know nothing of it, and "Back to the deal" brings the deal back.
TEST_F(Advisor, ShowsAnyHandTypedAndSaysWhatIsWrongWithABadOne)
{
    auto f = OpenTable();
    TAdvisor &a = OpenAdvisor(*f);
    f->btnBet->click();
    f->btnDraw->click();
    const QStringList dealRows = Rows(a);
    const QString tally = a.Holds->lblTally->text();
    const QStringList table = TableSnapshot(*f);

    const odds::Hand asked{{{0, 1}, {1, 10}, {3, 12}, {2, 5}, {0, 5}}}; // AS 10H QD 5C 5S
    const trainer::Deal engine = trainer::Analyse(asked);
    const std::vector<bool> equal = trainer::EqualToAbove(engine.holds);
    QStringList expected;
    for (std::size_t i = 0; i < engine.holds.size(); ++i)
        expected << trainer::HoldText(asked, engine.holds[i], equal[i]);
    const odds::Chart &chart = TronvaleChart().chart;
    const QString line = QStringLiteral("Chart line %1: ").arg(odds::Decide(chart, asked).line + 1);

    QLineEdit *field = a.Holds->edtAnyHand;
    EXPECT_EQ(AccessibleName(QAccessible::queryAccessibleInterface(field)), QStringLiteral("Any hand"));
    // Typed as tronvale-odds takes it, ten as 10 or T, shown by Enter or by Show.
    const std::function<void()> shows[] = {
        [&] { field->setFocus(); field->clear(); QTest::keyClicks(field, "AS 10h qd 5C 5s"); QTest::keyClick(field, Qt::Key_Return); },
        [&] { field->setText("as,th QD 5c 5S"); a.Holds->btnShow->click(); },
    };
    for (const auto &show : shows) {
        show();
        EXPECT_EQ(Rows(a), expected);
        EXPECT_TRUE(a.Holds->lblChartLine->text().startsWith(line)) << a.Holds->lblChartLine->text().toStdString();
        EXPECT_TRUE(a.Holds->lblAnyHandTrouble->isHidden());
        EXPECT_TRUE(a.Holds->btnBack->isEnabled());
    }
    EXPECT_FALSE(a.Holds->lstDraws->count() == 0) << "the best hold's draws are listed";

    // Bad entries: one line naming what is wrong, and no rows of the hand before.
    const std::pair<const char *, QString> bad[] = {
        {"AS 10H QD 5C", "Five cards needed, 4 given"},
        {"AS 10H QD 5C 5S 6S", "Five cards needed, 6 given"},
        {"AS 10H QD 5C 1S", "Unknown card: 1S"},
        {"AS 10H QD 5C as", "The same card twice: Ace of Spades"},
    };
    for (const auto &[typed, said] : bad) {
        a.Holds->btnShow->click(); // a good hand up first, so there is something to go stale
        field->setText(QString::fromLatin1(typed));
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_TRUE(a.Holds->lblAnyHandTrouble->isVisible()) << typed;
        EXPECT_TRUE(a.Holds->lblAnyHandTrouble->text().startsWith(said)) << a.Holds->lblAnyHandTrouble->text().toStdString();
        EXPECT_EQ(a.Holds->lblAnyHandTrouble->text().count(QLatin1Char('\n')), 0);
        EXPECT_EQ(Rows(a), QStringList{}) << typed;
        EXPECT_EQ(a.Holds->lstDraws->count(), 0) << typed;
        EXPECT_TRUE(a.Holds->lblChartLine->isHidden()) << typed;
        field->setText("AS 10h qd 5C 5s");
    }

    // Picked with the mouse: each click sets the next card, a click on one chosen takes it out.
    field->clear();
    a.Holds->btnPick->click();
    EXPECT_TRUE(a.Holds->pickCards->isVisible());
    for (const odds::Card &card : {asked[0], asked[1], odds::Card{1, 2}, asked[2], asked[3]})
        QTest::mouseClick(a.Holds->pickCards->Button(card), Qt::LeftButton);
    QTest::mouseClick(a.Holds->pickCards->Button({1, 2}), Qt::LeftButton); // 2H out again
    EXPECT_EQ(field->text(), QStringLiteral("AS 10H QD 5C"));
    QTest::mouseClick(a.Holds->pickCards->Button(asked[4]), Qt::LeftButton);
    EXPECT_EQ(Rows(a), expected);
    EXPECT_TRUE(a.Holds->pickCards->Button(asked[4])->isChecked());

    // The table, the tally and the warning are as they were; the deal comes back.
    EXPECT_EQ(TableSnapshot(*f), table);
    EXPECT_EQ(a.Holds->lblTally->text(), tally);
    a.Holds->btnBack->setFocus();
    a.Holds->btnBack->click();
    EXPECT_EQ(Rows(a), dealRows);
    EXPECT_FALSE(a.Holds->btnBack->isEnabled());
    EXPECT_NE(QApplication::focusWidget(), a.Holds->btnBack) << "the focus left the button gone off";
    EXPECT_TRUE(f->Advisor->DrawAnyway(trainer::OddsHand(Hand), HeldNow(), 1));
}

// Kept back: while the cards are out the deal's holds, worth, draws and chart line are not on
// the page, nor in anything a screen reader reads, and Strategy marks nothing; "Your hold"
// follows the presses; after the draw everything is shown. The choice is kept in Advisor.ini.
TEST_F(Advisor, KeepsTheBestHoldBackUntilTheDraw)
{
    auto f = OpenTable();
    TAdvisor &a = OpenAdvisor(*f);
    a.chkBestAfterDraw->setChecked(true);
    EXPECT_TRUE(trainer::ReadWarning(trainer::SettingsFileName).bestAfterDraw);
    f->btnBet->click();
    f->btnDraw->click();
    const trainer::Deal deal = trainer::Analyse(trainer::OddsHand(Hand));

    // Every text of the page, as a screen reader could reach it.
    const auto everything = [&] {
        QStringList texts;
        const std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *node) {
            if (!node)
                return;
            texts << node->text(QAccessible::Name) << node->text(QAccessible::Description) << node->text(QAccessible::Value);
            for (int i = 0; i < node->childCount(); ++i)
                walk(node->child(i));
        };
        walk(QAccessible::queryAccessibleInterface(&a));
        return texts.join(QLatin1Char('\n'));
    };
    const QString best = trainer::HoldText(deal.hand, deal.Best());
    const QString worth = QString::fromStdString(deal.Best().Expectation().Decimal(4, true));
    const auto hidden = [&] {
        const QString all = everything();
        EXPECT_FALSE(all.contains(best));
        EXPECT_FALSE(all.contains(worth)) << "the best hold's worth";
        EXPECT_FALSE(all.contains(QStringLiteral("Chart line ")));
        EXPECT_FALSE(all.contains(QStringLiteral("decides this deal")));
        EXPECT_EQ(Rows(a), QStringList{"Shown after the draw"});
        EXPECT_EQ(a.Holds->lstDraws->count(), 0);
        EXPECT_EQ(a.Strategy->Marked(), -1);
        EXPECT_EQ(a.Holds->lblYourHold->text(), trainer::HoldPhrase(deal.hand, HeldNow()));
    };
    hidden();
    f->btnHeld2->click();
    f->btnHeld4->click();
    hidden();

    // A hand asked about is shown in full meanwhile.
    a.Holds->edtAnyHand->setText("AS 10h qd 5C 5s");
    a.Holds->btnShow->click();
    EXPECT_EQ(Rows(a).size(), 32);
    a.Holds->btnBack->click();
    hidden();

    f->btnDraw->click();
    EXPECT_EQ(Rows(a).size(), 32);
    EXPECT_EQ(Rows(a).front(), best);
    EXPECT_TRUE(a.Holds->lblChartLine->text().startsWith(QStringLiteral("Chart line ")));
    EXPECT_GT(a.Holds->lstDraws->count(), 0);
}

// The table's keys: the Advisor follows a hand without taking the focus; made the
// active window, 1 holds the table's first card on every page but Practice, and a text field
// keeps its digits.
TEST_F(Advisor, TableKeepsItsKeysWhileTheAdvisorIsOpen)
{
    auto f = OpenTable();
    TAdvisor &a = OpenAdvisor(*f);
    f->activateWindow();
    ASSERT_TRUE(Active(f.get()));
    f->btnBet->click();
    f->btnDraw->click();
    QTest::qWait(20);
    EXPECT_EQ(QApplication::activeWindow(), f.get()) << "following a deal took the focus";
    QTest::keyClick(f.get(), Qt::Key_3);
    EXPECT_EQ(HeldNow(), 0b00100u);

    a.activateWindow();
    ASSERT_TRUE(Active(&a));
    unsigned held = HeldNow();
    for (QWidget *page : {(QWidget *)a.Holds, (QWidget *)a.Strategy, (QWidget *)a.Mistakes, (QWidget *)a.SessionCourse,
                          (QWidget *)a.Progress}) {
        a.tabPages->setCurrentWidget(page);
        page->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_1);
        held ^= 1u;
        EXPECT_EQ(HeldNow(), held) << page->objectName().toStdString();
        EXPECT_EQ(a.Holds->lblYourHold->text(), trainer::HoldText(trainer::OddsHand(Hand), trainer::Analyse(trainer::OddsHand(Hand)).Odds(held)));
    }
    EXPECT_EQ(a.Strategy->Marked(), odds::Decide(TronvaleChart().chart, trainer::OddsHand(Hand)).line)
        << "the keys do not move the chart's list";
    a.tabPages->setCurrentWidget(a.Practice);
    a.Practice->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_1);
    EXPECT_EQ(HeldNow(), held) << "Practice keeps its keys";
    a.tabPages->setCurrentWidget(a.Holds);
    a.Holds->edtAnyHand->setFocus();
    QTest::keyClick(a.Holds->edtAnyHand, Qt::Key_1);
    EXPECT_EQ(HeldNow(), held) << "the field keeps its digits";
    EXPECT_EQ(a.Holds->edtAnyHand->text(), QStringLiteral("1"));
}

TEST_F(Advisor, TheTableKeepsTheKeyboardWhenTheAdvisorOpensAndFollowsAHand)
{
    auto f = OpenTable();
    f->G_ADVISOR->trigger();
    ASSERT_NE(f->Advisor, nullptr);
    EXPECT_TRUE(f->Advisor->isVisible());
    EXPECT_TRUE(Active(f.get()));
    // Dealt and followed, a hold pressed by its key: the table still has the keyboard.
    f->btnBet->click();
    f->btnDraw->click();
    QTest::keyClick(f.get(), Qt::Key_1);
    EXPECT_TRUE(Active(f.get()));
    EXPECT_EQ(QApplication::activeWindow(), f.get());
    EXPECT_TRUE(Hand[0].IsHold()) << "the key 1 held the first card";
    // Opening it again (the menu once more) brings it up, still without the keyboard.
    f->G_ADVISOR->trigger();
    EXPECT_TRUE(Active(f.get()));
}

TEST_F(Advisor, PagesHoldStillAsAHandIsDealtDrawnAndJudged)
{
    auto f = OpenTable();
    TAdvisor &a = OpenAdvisor(*f);
    const auto heights = [&] {
        return std::vector<int>{a.Holds->lstHolds->height(), a.Holds->lstDraws->height(),
                                a.Practice->tblRecord->height(), a.Practice->tblRecord->y()};
    };
    // Laid out once on each page, as a player turning them would have them.
    a.tabPages->setCurrentWidget(a.Practice);
    a.tabPages->setCurrentWidget(a.Holds);
    const std::vector<int> between = heights();
    // An empty list says what will come in it.
    ASSERT_EQ(a.Holds->lstHolds->count(), 1);
    EXPECT_EQ(a.Holds->lstHolds->item(0)->flags(), Qt::NoItemFlags);
    EXPECT_FALSE(a.Holds->lstHolds->item(0)->text().isEmpty());
    EXPECT_EQ(a.Mistakes->lstMistakes->count(), 1);
    EXPECT_EQ(a.Mistakes->lstMistakes->item(0)->flags(), Qt::NoItemFlags);

    f->btnBet->click();
    f->btnDraw->click();
    EXPECT_EQ(heights(), between) << "dealt";
    f->btnDraw->click(); // drawn with nothing held: judged, a mistake here
    EXPECT_EQ(heights(), between) << "judged";
    f->btnOK->click();
    EXPECT_EQ(heights(), between) << "closed";
    // The mistake's row says which strip is which, its bet and its line.
    ASSERT_EQ(a.Mistakes->lstMistakes->count(), 2); // the run's heading and the mistake
    const strip::Row row = a.Mistakes->lstMistakes->item(1)->data(strip::RowRole).value<strip::Row>();
    EXPECT_TRUE(row.words.startsWith(QStringLiteral("Yours, then the best; bet 1; line "))) << row.words.toStdString();

    // Practice: the record where it was, before and after a wrong verdict, its figures right-aligned.
    a.tabPages->setCurrentWidget(a.Practice);
    TPracticePage &p = *a.Practice;
    const int recordAt = p.tblRecord->y(), recordHeight = p.tblRecord->height();
    QTest::keyClick(p.Cards, Qt::Key_Return); // drawing five: never the best here
    QApplication::processEvents();
    EXPECT_EQ(p.tblRecord->y(), recordAt);
    EXPECT_EQ(p.tblRecord->height(), recordHeight);
    QLabel *mark = p.findChild<QLabel *>(QStringLiteral("lblVerdictMark"));
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->text(), QStringLiteral("✗")) << "a wrong verdict told apart by more than colour";
    EXPECT_EQ(p.tblRecord->item(0, 2)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
    // Read-only lines take the focus for a screen reader, with no caret in them.
    for (QLabel *line : {p.lblVerdict, a.SessionCourse->lblCourse, a.Progress->lblProgress})
        EXPECT_FALSE(line->textInteractionFlags() & Qt::TextSelectableByKeyboard) << line->objectName().toStdString();
}
