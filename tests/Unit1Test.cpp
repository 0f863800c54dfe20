/*
 * Plays the table window through its buttons, keys and menu, then checks the controls, the
 * program-wide game state and the record file. Files in the fixture's folder are prepared before
 * Open, because opening the form reads the record and the card back. Open ends by seeding the
 * generator with 0, which makes the deals known. Cards are read from the global Hand and captions
 * from the form, so the two are checked against each other. Steps that meet a missing picture run
 * inside WatchErrorBoxes, since the error box would otherwise block the test.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QFile>
#include <QMenu>
#include <QTest>

#include <memory>

#include "Application.h"
#include "Controls.h"
#include "Jpeg.h"
#include "Random.h"
#include "Record.h"
#include "TableTest.h"
#include "TestSupport.h"
#include "Unit1.h"

namespace {

const QColor Black(0, 0, 0);
const QColor Red(255, 0, 0);
// A relative name: it resolves in the fixture's temporary folder, which is the working directory
// while a test runs.
const QString Save = QStringLiteral("Poker.sav");

// Builds the record's text from its leading values: score, wins, losses, then the hand counts
// ending with Two Pair. Values left out are zero, so {5, 0, 0} is a score of 5 and nothing played.
// The list must not be longer than RecordData, as the copy has no bound of its own.
QByteArray FileOf(std::initializer_list<int> values)
{
    RecordData r{};
    std::copy(values.begin(), values.end(), r.begin());
    return RecordText(r);
}

using Table = TableTest;

// Which controls are enabled at one point of a hand. The constants below fill the flags by
// position, so their order here matters. A hand goes from Waiting to Betting or FullBet, then
// Holding, Settled and back to Waiting.
struct Phase {
    const char *name;
    bool bet, maxBet, cancel, draw, ok, holds, result;
};

const Phase Waiting{"waiting for a bet", true, true, false, false, false, false, true};
const Phase Betting{"betting", true, true, true, true, false, false, true};
const Phase FullBet{"full bet", false, false, true, true, false, false, true};
const Phase Holding{"holding", false, false, false, true, false, true, false};
const Phase Settled{"settled", false, false, false, false, true, false, false};

void ExpectPhase(const TForm1 &f, const Phase &p)
{
    // Names the phase in a failure message, since the checks below are shared by all callers.
    SCOPED_TRACE(p.name);
    EXPECT_EQ(f.btnBet->isEnabled(), p.bet);
    EXPECT_EQ(f.btnMaxBet->isEnabled(), p.maxBet);
    EXPECT_EQ(f.btnCancel->isEnabled(), p.cancel);
    EXPECT_EQ(f.btnDraw->isEnabled(), p.draw);
    EXPECT_EQ(f.btnOK->isEnabled(), p.ok);
    for (int i = 0; i < HandSize; ++i) {
        EXPECT_EQ(f.HoldButton(i)->isEnabled(), p.holds) << "hold " << i + 1;
        EXPECT_EQ(f.CardLabel(i)->isEnabled(), p.holds) << "label " << i + 1;
    }
    EXPECT_EQ(f.G_RESULT->isEnabled(), p.result);
    EXPECT_TRUE(f.G_ADVISOR->isEnabled());
    EXPECT_TRUE(f.G_EXIT->isEnabled());
    EXPECT_TRUE(f.M_ABOUT->isEnabled());
}

QStringList Payouts(const TForm1 &f)
{
    QStringList texts;
    for (int k = 0; k < Categories; ++k)
        texts << f.PayoutLabel(k)->text();
    return texts;
}

QStringList Faces()
{
    QStringList names;
    for (const TCard &card : Hand)
        names << QString::fromStdString(card.GetFileName());
    return names;
}

// Decodes the file afresh to compare, so the picture must still be in the working folder when this
// is called.
bool ShowsPicture(const TForm1 &f, int position, const QString &file)
{
    return f.CardImage(position)->Picture() == Jpeg::LoadFile(file);
}

// What assistive technology reads of a control.
QString AccessibleText(QObject *control, QAccessible::Text text)
{
    return QAccessible::queryAccessibleInterface(control)->text(text);
}

// The names of the five card pictures, and the descriptions of the five hold buttons.
QStringList CardNames(const TForm1 &f)
{
    QStringList names;
    for (int i = 0; i < HandSize; ++i)
        names << AccessibleText(f.CardImage(i), QAccessible::Name);
    return names;
}

QStringList HoldDescriptions(const TForm1 &f)
{
    QStringList texts;
    for (int i = 0; i < HandSize; ++i)
        texts << AccessibleText(f.HoldButton(i), QAccessible::Description);
    return texts;
}

// A click toggles, so this holds the whole hand only if no card is held yet. The next draw then
// replaces nothing and the dealt hand is the one judged.
void HoldAll(TForm1 &f)
{
    for (int i = 0; i < HandSize; ++i)
        f.HoldButton(i)->click();
}

} // namespace



TEST_F(Table, StartsReadyForABet)
{
    auto f = Open();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Tronvale"));
    EXPECT_EQ(f->centralWidget()->size(), QSize(632, 434));
    for (int i = 0; i < HandSize; ++i) {
        EXPECT_TRUE(ShowsPicture(*f, i, QStringLiteral("Cover.jpg")));
        // The labels start with this spelling and keep it until a toggle or a draw writes
        // "Change", so the tests tell an untouched label from a rewritten one.
        EXPECT_EQ(f->CardLabel(i)->text(), QStringLiteral("Chenge"));
        EXPECT_EQ(f->HoldButton(i)->text(), QStringLiteral("Hold"));
    }
    EXPECT_EQ(f->lblStatus->text(), QStringLiteral("ベットして下さい"));
    EXPECT_EQ(FontColor(f->lblStatus), Red);
    EXPECT_EQ(FontColor(f->btnOK), Red);
    EXPECT_EQ(Payouts(*f), QStringList(8, QStringLiteral("-")));
    EXPECT_EQ(f->lblBet->text(), QStringLiteral("0"));
    EXPECT_EQ(f->lblScore->text(), QStringLiteral("30"));
    EXPECT_TRUE(FirstDeal);
    ExpectPhase(*f, Waiting);
    // Opening without a record starts at 30 points but creates no file.
    EXPECT_FALSE(QFile::exists(Save));

    const QStringList menu{f->GAME->title(), f->G_RESULT->text(), f->G_ADVISOR->text(), f->G_EXIT->text(),
                           f->M_ABOUT->text()};
    EXPECT_EQ(menu, (QStringList{"Game", "成績(&t)", "Advisor(&v)", "Exit(&x)", "About(&a)"}));
    EXPECT_TRUE(f->G_SEP->isSeparator());
    EXPECT_EQ(f->GAME->actions(), (QList<QAction *>{f->G_RESULT, f->G_ADVISOR, f->G_SEP, f->G_EXIT}));
    EXPECT_EQ(f->OpenDialog1->FileName, Save);
    EXPECT_EQ(f->SaveDialog1->FileName, Save);

    // Focus moves through the buttons in the table's order.
    std::vector<QWidget *> chain;
    // The focus chain is a ring that also holds labels and other widgets, so the walk keeps push
    // buttons only and stops on coming back to btnBet. That is why btnBet is missing from the
    // expected list. Disabled buttons stay in the chain and are listed.
    for (QWidget *x = f->btnBet->nextInFocusChain(); x != f->btnBet; x = x->nextInFocusChain())
        if (qobject_cast<QPushButton *>(x))
            chain.push_back(x);
    const std::vector<QWidget *> expected{f->btnMaxBet, f->btnDraw, f->btnCancel, f->btnHeld1, f->btnHeld2,
                                          f->btnHeld3, f->btnHeld4, f->btnHeld5, f->btnOK};
    EXPECT_EQ(chain, expected);
}

TEST_F(Table, BettingPhasesAndPayouts)
{
    auto f = Open();
    f->btnBet->click();
    ExpectPhase(*f, Betting);
    // The labels show the bet times the hand's rate: 99 for the top hand at a bet of 1, 990 at 10.
    EXPECT_EQ(Payouts(*f), (QStringList{"99", "50", "30", "20", "10", "8", "5", "2"}));
    EXPECT_EQ(f->lblStatus->text(), QStringLiteral("さらにベットまたは配るを押してください"));

    for (int i = 0; i < 9; ++i)
        f->btnBet->click();
    EXPECT_EQ(f->lblBet->text(), QStringLiteral("10"));
    ExpectPhase(*f, FullBet);
    // Reaching the limit by single bets leaves the prompt that offers a further bet; only the Max
    // Bet button below changes it to the one that just asks for the deal.
    EXPECT_EQ(f->lblStatus->text(), QStringLiteral("さらにベットまたは配るを押してください"));
    EXPECT_EQ(Payouts(*f), (QStringList{"990", "500", "300", "200", "100", "80", "50", "20"}));

    f->btnCancel->click();
    EXPECT_EQ(Bet, 0);
    EXPECT_EQ(f->lblBet->text(), QStringLiteral("0"));
    EXPECT_EQ(Payouts(*f), QStringList(8, QStringLiteral("-")));
    EXPECT_EQ(f->lblStatus->text(), QStringLiteral("ベットして下さい"));
    ExpectPhase(*f, Waiting);

    for (int i = 0; i < 3; ++i)
        f->btnBet->click();
    // Max Bet sets the bet to the limit whatever was there: from 3 it goes to 10, not 13.
    f->btnMaxBet->click();
    EXPECT_EQ(Bet, 10);
    EXPECT_EQ(f->lblBet->text(), QStringLiteral("10"));
    EXPECT_EQ(f->lblStatus->text(), QStringLiteral("配るを押してください"));
    ExpectPhase(*f, FullBet);
}

TEST_F(Table, AHandFromDealToOk)
{
    auto f = Open();
    f->btnBet->click();
    f->btnDraw->click();
    ExpectPhase(*f, Holding);
    EXPECT_EQ(Faces(), (QStringList{"C9.jpg", "DQ.jpg", "D2.jpg", "H8.jpg", "H10.jpg"}));
    for (int i = 0; i < HandSize; ++i)
        EXPECT_TRUE(ShowsPicture(*f, i, Faces()[i]));
    EXPECT_EQ(f->lblStatus->text(), QStringLiteral("change/hold を選び、配るを押してください"));
    EXPECT_EQ(f->CardLabel(0)->text(), QStringLiteral("Chenge"));

    // A hold button toggles its position, its caption and its label's colour.
    f->btnHeld2->click();
    EXPECT_TRUE(Hand[1].IsHold());
    // The button names what the next click would do, the label what the card will do now, so the
    // two captions are opposites once the position has been toggled.
    EXPECT_EQ(f->btnHeld2->text(), QStringLiteral("Change"));
    EXPECT_EQ(f->lblCard2->text(), QStringLiteral("Hold"));
    EXPECT_EQ(FontColor(f->lblCard2), Red);
    f->btnHeld4->click();
    f->btnHeld4->click();
    EXPECT_FALSE(Hand[3].IsHold());
    EXPECT_EQ(f->btnHeld4->text(), QStringLiteral("Hold"));
    EXPECT_EQ(f->lblCard4->text(), QStringLiteral("Change"));
    EXPECT_EQ(FontColor(f->lblCard4), Black);
    EXPECT_EQ(f->lblCard1->text(), QStringLiteral("Chenge"));

    // Taken before the draw, which overwrites Hand in place.
    const QStringList first = Faces();
    f->btnDraw->click();
    ExpectPhase(*f, Settled);
    EXPECT_EQ(Faces()[1], QStringLiteral("DQ.jpg"));
    for (int i : {0, 2, 3, 4})
        EXPECT_FALSE(first.contains(Faces()[i])) << "a thrown-away card came back";
    for (int i = 0; i < HandSize; ++i) {
        EXPECT_EQ(f->HoldButton(i)->text(), QStringLiteral("Hold"));
        EXPECT_EQ(f->CardLabel(i)->text(), QStringLiteral("Change"));
        EXPECT_EQ(FontColor(f->CardLabel(i)), Black);
    }
    // No record was loaded, so both counts began at zero and one settled hand makes their sum 1,
    // whether it won or lost.
    EXPECT_EQ(WinCount + LoseCount, 1);
    EXPECT_FALSE(QFile::exists(Save)) << "the record is written only at OK";

    f->btnOK->click();
    ExpectPhase(*f, Waiting);
    EXPECT_EQ(f->lblBet->text(), QStringLiteral("0"));
    EXPECT_EQ(f->lblStatus->text(), QStringLiteral("ベットして下さい"));
    EXPECT_EQ(Payouts(*f), QStringList(8, QStringLiteral("-")));
    for (int i = 0; i < HandSize; ++i)
        EXPECT_TRUE(ShowsPicture(*f, i, QStringLiteral("Cover.jpg")));
    EXPECT_EQ(ReadRecordFile(Save)->at(0), Score);

    // The next hand starts with every position free and the labels reading "Change".
    f->btnBet->click();
    f->btnDraw->click();
    EXPECT_EQ(f->lblCard1->text(), QStringLiteral("Change"));
    for (const TCard &card : Hand)
        EXPECT_FALSE(card.IsHold());
}

TEST_F(Table, KnownHandsSettleTheScore)
{
    // Seed 0 deals C9 DQ D2 H8 H10: held as dealt it loses.
    {
        // The block destroys its form before the next Open, so one table exists at a time and the
        // later ones must take their score from the file.
        auto f = Open();
        f->btnBet->click();
        f->btnDraw->click();
        HoldAll(*f);
        f->btnDraw->click();
        EXPECT_EQ(Faces(), (QStringList{"C9.jpg", "DQ.jpg", "D2.jpg", "H8.jpg", "H10.jpg"}));
        EXPECT_EQ(f->lblStatus->text(), QStringLiteral("ドボン. OK を押してください"));
        EXPECT_EQ(f->lblScore->text(), QStringLiteral("29"));
        f->btnOK->click();
        // The exact bytes: eleven numbers, each ended by a carriage return and line feed. A loss
        // at bet 1 takes the score from 30 to 29 and adds one to the losses, the third number; the
        // hand counts stay at zero.
        EXPECT_EQ(folder.Read(Save), QByteArray("29\r\n0\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"));
    }
    // From a score of 5 a loss at bet 10 goes below zero, and play goes on.
    folder.Write(Save, FileOf({5, 0, 0}));
    {
        auto f = Open();
        // The file's 5 is shown, not the 29 the previous table ended with.
        EXPECT_EQ(f->lblScore->text(), QStringLiteral("5"));
        f->btnMaxBet->click();
        f->btnDraw->click();
        HoldAll(*f);
        f->btnDraw->click();
        EXPECT_EQ(f->lblScore->text(), QStringLiteral("-5"));
        f->btnOK->click();
        EXPECT_EQ(folder.Read(Save), FileOf({-5, 0, 1}));
        // A score below zero does not stop betting: the full bet is still accepted at -5.
        f->btnMaxBet->click();
        ExpectPhase(*f, FullBet);
    }
    auto f = Open();
    EXPECT_EQ(f->lblScore->text(), QStringLiteral("-5"));
    EXPECT_EQ(LoseCount, 1);
}

TEST_F(Table, WinningHandPaysBetTimesPayout)
{
    // Seed 15 deals H10 H5 S10 S3 H3; keeping the tens and threes draws the eight of clubs.
    folder.Write(Save, FileOf({100, 4, 6, 0, 0, 0, 1, 0, 0, 1, 2}));
    auto f = Open();
    // Open has just seeded 0, so another deal needs its seed set after Open and before the first
    // draw.
    SeedRandom(15);
    for (int i = 0; i < 3; ++i)
        f->btnBet->click();
    f->btnDraw->click();
    for (QPushButton *b : {f->btnHeld1, f->btnHeld3, f->btnHeld4, f->btnHeld5})
        b->click();
    f->btnDraw->click();
    EXPECT_EQ(Faces(), (QStringList{"H10.jpg", "C8.jpg", "S10.jpg", "S3.jpg", "H3.jpg"}));
    EXPECT_EQ(f->lblStatus->text(), QStringLiteral("Two Pair. OK を押してください"));
    // A win adds bet times rate and does not take the stake off: 100 + 3 × 2 = 106.
    EXPECT_EQ(f->lblScore->text(), QStringLiteral("106"));
    f->btnOK->click();
    // Beside the score, the wins go from 4 to 5 and the last number, the Two Pair count, from 2 to
    // 3; the other values are written back as they were read.
    EXPECT_EQ(folder.Read(Save), FileOf({106, 5, 6, 0, 0, 0, 1, 0, 0, 1, 3}));
}

TEST_F(Table, RecordFileAtStartAndAtOk)
{
    folder.Write(Save, "45\r\n");
    {
        auto f = Open();
        EXPECT_EQ(f->lblScore->text(), QStringLiteral("45"));
        // A record of a single number is accepted, and here that number reaches both the first
        // value, the score, and the last, the Two Pair count.
        EXPECT_EQ(HandCount[TwoPair], 45);
        // Leaving mid-hand and after the judgement writes nothing.
        f->btnBet->click();
        f->btnDraw->click();
        f->btnDraw->click();
        f->G_EXIT->trigger();
        EXPECT_FALSE(f->isVisible());
        EXPECT_EQ(folder.Read(Save), QByteArray("45\r\n"));
    }
    // A read-only record is honoured (for root too): play goes on, the file stays.
    QFile::setPermissions(folder.Path(Save), QFile::ReadOwner | QFile::ReadGroup);
    {
        auto f = Open();
        f->btnBet->click();
        f->btnDraw->click();
        f->btnDraw->click();
        f->btnOK->click();
        ExpectPhase(*f, Waiting);
        EXPECT_EQ(folder.Read(Save), QByteArray("45\r\n"));
    }
    // Write permission is given back first, because some platforms refuse to delete a read-only
    // file and Remove does not report a failure. With the file gone, the next table must return to
    // 30 and zero counts, although the last one held 45.
    QFile::setPermissions(folder.Path(Save), QFile::ReadOwner | QFile::WriteOwner);
    folder.Remove(Save);
    auto f = Open();
    EXPECT_EQ(f->lblScore->text(), QStringLiteral("30"));
    EXPECT_EQ(WinCount, 0);
    EXPECT_EQ(HandCount[TwoPair], 0);
}

TEST_F(Table, MissingCardBackAtStartStillLoadsTheRecord)
{
    folder.Remove(QStringLiteral("Cover.jpg"));
    folder.Write(Save, FileOf({77, 1, 2}));
    std::unique_ptr<TForm1> f;
    // The box opens while the form is being made, so Open itself has to run under the watcher. The
    // form must still come out usable, with the record read despite the failed picture.
    const ErrorBoxSeen seen = WatchErrorBoxes([&] { f = Open(); });
    EXPECT_EQ(seen.count, 1);
    EXPECT_EQ(seen.text, QStringLiteral("ファイル Cover.jpg は開けません."));
    EXPECT_EQ(seen.title, QStringLiteral("Tronvale"));
    EXPECT_EQ(f->lblScore->text(), QStringLiteral("77"));
    EXPECT_EQ(f->lblStatus->text(), PromptText[PromptBet]);
    EXPECT_EQ(Payouts(*f), QStringList(8, QStringLiteral("-")));
    EXPECT_TRUE(FirstDeal);

    // Once the picture is back the table plays, and OK keeps the loaded record.
    folder.CopyPicture(QStringLiteral("Cover.jpg"));
    f->btnBet->click();
    f->btnDraw->click();
    f->btnDraw->click();
    f->btnOK->click();
    // The loaded 1 win and 2 losses plus this hand make 4, whichever way the hand went.
    EXPECT_EQ(ReadRecordFile(Save)->at(1) + ReadRecordFile(Save)->at(2), 4);
}

TEST_F(Table, FailedDealsNeverHang)
{
    auto f = Open();
    f->btnBet->click();
    // The first name in the list is spared and the other pictures go, so a deal fails whichever
    // cards come up.
    for (const QString &name : PictureFileNames().mid(1))
        folder.Remove(name);

    // Sixty first presses, each stopped by a missing face.
    const ErrorBoxSeen first = WatchErrorBoxes([&] {
        for (int i = 0; i < 60; ++i)
            f->btnDraw->click();
    });
    // One box a press: the deal stops at its first missing picture. Sixty presses are more than
    // the 52 cards of a deck, so even one card lost to each failed deal would use the deck up
    // before the loop ended.
    EXPECT_EQ(first.count, 60);
    EXPECT_TRUE(first.text.startsWith(QStringLiteral("ファイル ")));
    // Still set, so the next press of the same button counts as a first deal and not as the draw.
    EXPECT_TRUE(FirstDeal);

    for (const QString &name : PictureFileNames())
        folder.CopyPicture(name);
    f->btnDraw->click();
    ExpectPhase(*f, Holding);
    f->btnHeld3->click();
    // Remembered before the failing draws, to prove below that they leave the held card in its
    // place.
    const QString held = Faces()[2];

    // Sixty second presses, each stopped the same way.
    for (const QString &name : PictureFileNames().mid(1))
        folder.Remove(name);
    const ErrorBoxSeen second = WatchErrorBoxes([&] {
        for (int i = 0; i < 60; ++i)
            f->btnDraw->click();
    });
    EXPECT_EQ(second.count, 60);
    // The failed draws have not settled the hand: Draw can be pressed again and OK cannot.
    EXPECT_TRUE(f->btnDraw->isEnabled());
    EXPECT_FALSE(f->btnOK->isEnabled());

    for (const QString &name : PictureFileNames())
        folder.CopyPicture(name);
    f->btnDraw->click();
    ExpectPhase(*f, Settled);
    EXPECT_EQ(Faces()[2], held);
    const QStringList faces = Faces();
    // A set drops duplicates, so five entries mean that the repeated draws never put one card in
    // two positions.
    EXPECT_EQ(QSet<QString>(faces.begin(), faces.end()).size(), 5);
}

TEST_F(Table, FailedCardBackAtOkKeepsTheHandOpen)
{
    auto f = Open();
    f->btnBet->click();
    f->btnDraw->click();
    f->btnDraw->click();
    // Removed only after the draw, so the failure falls on OK, which has to show the card backs
    // again.
    folder.Remove(QStringLiteral("Cover.jpg"));
    EXPECT_EQ(WatchErrorBoxes([&] { f->btnOK->click(); }).count, 1);
    // Shows how far OK gets before the picture fails: betting is already enabled, but the bet
    // still stands, nothing has been saved, and OK stays enabled for another press.
    EXPECT_TRUE(f->btnBet->isEnabled());
    EXPECT_TRUE(f->btnOK->isEnabled());
    EXPECT_EQ(Bet, 1);
    EXPECT_FALSE(QFile::exists(Save));
    EXPECT_FALSE(f->G_RESULT->isEnabled());
}

TEST_F(Table, CardClicksAndKeysHoldOnlyWhileHolding)
{
    auto f = Open();
    f->show();
    f->activateWindow();
    // Key presses and focus depend on an active window, so the test ends here if the window never
    // becomes one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));

    // Before the deal neither does anything.
    QTest::mouseClick(f->Image1, Qt::LeftButton);
    QTest::keyClick(f.get(), Qt::Key_2);
    EXPECT_FALSE(Hand[0].IsHold());
    EXPECT_FALSE(Hand[1].IsHold());
    EXPECT_EQ(f->lblCard1->text(), QStringLiteral("Chenge"));

    f->btnBet->click();
    f->btnDraw->click();
    QTest::mouseClick(f->Image1, Qt::LeftButton);
    QTest::keyClick(f.get(), Qt::Key_2);
    QTest::keyClick(f.get(), Qt::Key_5);
    QTest::keyClick(f.get(), Qt::Key_5);
    // The click held card 1 and key 2 held card 2, while pressing 5 twice held card 5 and let it
    // go again.
    EXPECT_EQ(std::vector<bool>({Hand[0].IsHold(), Hand[1].IsHold(), Hand[2].IsHold(), Hand[3].IsHold(),
                                 Hand[4].IsHold()}),
              std::vector<bool>({true, true, false, false, false}));
    EXPECT_EQ(f->btnHeld1->text(), QStringLiteral("Change"));
    EXPECT_EQ(f->lblCard2->text(), QStringLiteral("Hold"));
    EXPECT_EQ(f->lblCard5->text(), QStringLiteral("Change"));
    EXPECT_EQ(f->btnHeld3->toolTip(), QStringLiteral("Key 3"));

    // Settled: the cards and keys are dead again.
    f->btnDraw->click();
    QTest::mouseClick(f->Image3, Qt::LeftButton);
    QTest::keyClick(f.get(), Qt::Key_4);
    for (int i = 0; i < HandSize; ++i) {
        EXPECT_EQ(f->HoldButton(i)->text(), QStringLiteral("Hold"));
        EXPECT_EQ(f->CardLabel(i)->text(), QStringLiteral("Change"));
    }

    // Enter presses the focused button, as Space does.
    f->btnOK->setFocus();
    QTest::keyClick(f->btnOK, Qt::Key_Return);
    EXPECT_FALSE(f->btnOK->isEnabled());
    f->btnBet->setFocus();
    QTest::keyClick(f->btnBet, Qt::Key_Space);
    EXPECT_EQ(Bet, 1);
}

TEST_F(Table, ScreenReaderNamesEveryCard)
{
    auto f = Open();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(f->Image1)->role(), QAccessible::Graphic);
    EXPECT_EQ(CardNames(*f), QStringList(HandSize, QStringLiteral("Card back")));

    const char *const ranks[] = {"Ace", "2", "3", "4", "5", "6", "7", "8", "9", "10", "Jack", "Queen", "King"};
    const char *const suits[] = {"Spades", "Hearts", "Clubs", "Diamonds"};
    for (int s = 0; s < 4; ++s)
        for (int i = 0; i < 13; ++i) {
            const QString expected = QStringLiteral("%1 of %2").arg(ranks[i], suits[s]);
            SCOPED_TRACE(expected.toStdString());
            // Puts one card in all five positions without dealing. SetCard counts numbers from 1
            // and GetFileName from 0, so i = 12 gives number 13, the king. The last round leaves
            // the King of Diamonds, the name expected after the failed load below.
            for (TCard &card : Hand)
                card.SetCard(s, i + 1, Deck.GetFileName(s, i));
            f->ShowCards(false);
            EXPECT_EQ(CardNames(*f), QStringList(HandSize, expected));
        }

    // A picture that fails to load keeps its old name, as it keeps its old picture.
    folder.Remove(QStringLiteral("Cover.jpg"));
    // No button is involved here, so the call goes through Application.Run, which turns the failed
    // load into the error box being counted.
    EXPECT_EQ(WatchErrorBoxes([&] { Application.Run([&] { f->ShowCards(true); }); }).count, 1);
    EXPECT_EQ(CardNames(*f), QStringList(HandSize, QStringLiteral("King of Diamonds")));
}

TEST_F(Table, ScreenReaderPlaysAHand)
{
    auto f = Open();
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    // Looked up again at each press, so a key goes wherever the last one left the focus. A wrong
    // hand-over therefore sends the following keys to the wrong button and fails the test.
    const auto focused = [] { return QApplication::focusWidget(); };
    const auto press = [&](Qt::Key key) { QTest::keyClick(focused(), key); };

    // Every value is labelled by its caption.
    const std::pair<QLabel *, QString> values[] = {
        {f->Label1, "Royal Straight Flash"}, {f->Label2, "Straight Flash"}, {f->Label3, "Four Card"},
        {f->Label4, "Full House"}, {f->Label5, "Flash"}, {f->Label6, "Straight"}, {f->Label7, "Three Card"},
        {f->Label8, "Two Pair"}, {f->lblScore, "Score:"}, {f->lblBet, "BET:"}, {f->lblStatus, "Status："},
    };
    for (const auto &[value, caption] : values)
        EXPECT_EQ(LabelledBy(value), QStringList{caption}) << value->objectName().toStdString();

    // A press that disables the focused button hands the focus on to the one needed next.
    f->btnMaxBet->setFocus();
    press(Qt::Key_Space);
    EXPECT_EQ(focused(), f->btnDraw);
    f->btnCancel->setFocus();
    press(Qt::Key_Space);
    EXPECT_EQ(focused(), f->btnBet);
    // The focus must stay on Bet until the last of these presses; had it moved sooner, a later
    // Space would have pressed Draw and dealt.
    for (int i = 0; i < BetLimit; ++i)
        press(Qt::Key_Space);
    EXPECT_EQ(focused(), f->btnDraw) << "the bet that reaches the limit";
    // A click from code does not move the focus to Cancel. It brings the bet back to zero, and the
    // focus is then put on Bet by hand for the hand that follows.
    f->btnCancel->click();
    f->btnBet->setFocus();

    // Seed 0 deals C9 DQ D2 H8 H10.
    press(Qt::Key_Space);
    // A bet of 1 leaves Bet enabled, so the focus has not moved and is set here.
    f->btnDraw->setFocus();
    press(Qt::Key_Space);
    EXPECT_EQ(CardNames(*f), (QStringList{"9 of Clubs", "Queen of Diamonds", "2 of Diamonds", "8 of Hearts",
                                         "10 of Hearts"}));
    // The key goes to the focused Draw button and still holds card 2, so a player can choose cards
    // without leaving Draw.
    press(Qt::Key_2);
    EXPECT_EQ(AccessibleText(f->btnHeld2, QAccessible::Name), QStringLiteral("Change"));
    EXPECT_EQ(HoldDescriptions(*f), (QStringList{"Card 1: 9 of Clubs. Key 1", "Card 2: Queen of Diamonds, held. Key 2",
                                                 "Card 3: 2 of Diamonds. Key 3", "Card 4: 8 of Hearts. Key 4",
                                                 "Card 5: 10 of Hearts. Key 5"}));
    EXPECT_EQ(focused(), f->btnDraw);

    // The draw brings CA DQ S5 C10 CK: the result is read out with OK, which takes the focus.
    press(Qt::Key_Space);
    EXPECT_EQ(CardNames(*f), (QStringList{"Ace of Clubs", "Queen of Diamonds", "5 of Spades", "10 of Clubs",
                                         "King of Clubs"}));
    // The queen was kept, but the hold ends with the draw, so "held" goes from the description.
    EXPECT_EQ(HoldDescriptions(*f)[1], QStringLiteral("Card 2: Queen of Diamonds. Key 2"));
    EXPECT_EQ(focused(), f->btnOK);
    // OK carries the status text as its description, so a screen reader speaks the result as the
    // focus arrives.
    EXPECT_EQ(AccessibleText(f->btnOK, QAccessible::Description), QStringLiteral("ドボン. OK を押してください"));

    press(Qt::Key_Return);
    EXPECT_EQ(focused(), f->btnBet);
    EXPECT_EQ(CardNames(*f), QStringList(HandSize, QStringLiteral("Card back")));
    EXPECT_EQ(HoldDescriptions(*f)[1], QStringLiteral("Card 2: Card back. Key 2"));
}
