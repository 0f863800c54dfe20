#include "Advisor.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <memory>

#include "Fonts.h"
#include "SingleInstance.h"
#include "TronvaleRules.h"

namespace {

// The width the window opens with, where the screen has room for it.
constexpr int Width = 440;

// The machine's return with best play is the same for the whole run: worked out once, kept.
std::optional<odds::Fraction> MachineReturn;

const QString WaitingText = QStringLiteral("Waiting for the deal.");
const QString HoldingText = QStringLiteral("Choose your hold, then draw.");
const QString UnseenText = QStringLiteral("Dealt or drawn while the Advisor was closed: not followed.");

odds::Hand OddsHand(const TCard (&hand)[HandSize])
{
    odds::Hand cards;
    for (int i = 0; i < HandSize; ++i)
        cards[i] = {hand[i].GetSuit(), hand[i].GetNumber()};
    return cards;
}

unsigned HeldPositions(const TCard (&hand)[HandSize])
{
    unsigned held = 0;
    for (int i = 0; i < HandSize; ++i)
        held |= hand[i].IsHold() ? 1u << i : 0u;
    return held;
}

// This game's machine for the engine, made once.
const odds::Rules &Rules()
{
    static const odds::Rules rules = TronvaleRules();
    return rules;
}

QString Text(const std::string &text)
{
    return QString::fromStdString(text);
}

// "hold Jack of Hearts, Jack of Spades" or "draw five".
QString HoldPhrase(const odds::Hand &hand, unsigned held)
{
    const QString name = Text(odds::HoldName(hand, held));
    return held ? QStringLiteral("hold ") + name : name;
}

// One row: "+1.5365 per unit: hold Jack of Hearts, Jack of Spades".
QString HoldText(const odds::Hand &hand, const odds::HoldOdds &hold)
{
    return Text(hold.Expectation().Decimal(4, true)) + QStringLiteral(" per unit: ") + HoldPhrase(hand, hold.held);
}

} // namespace

TAdvisor::TAdvisor(QWidget *table) : QDialog(table, Qt::Window), Table(table)
{
    setFont(FormFont());
    setupUi(this);
    lblHand->setText(WaitingText);
    ShowTally();
    ShowMachine();

    // A run that ends while the return is worked out waits for it: under a second.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        if (Machine)
            Machine->wait();
    });
    WorkOutMachine();
}

TAdvisor::~TAdvisor()
{
    if (Machine)
        Machine->wait();
}

void TAdvisor::Open(const TCard (&hand)[HandSize], TableMoment moment)
{
    if (!isVisible()) {
        switch (moment) {
        case TableMoment::BetweenHands:
            Forget(WaitingText);
            break;
        case TableMoment::Holding:
            Forget(HoldingText);
            Analyse(hand);
            break;
        case TableMoment::Judged:
            Forget(UnseenText);
            break;
        }
        PlaceBesideTable();
        show();
    }
    BringToFront(this);
    lstHolds->setFocus();
}

void TAdvisor::HandDealt(const TCard (&hand)[HandSize])
{
    if (!isVisible())
        return;
    lblHand->setText(HoldingText);
    Analyse(hand);
}

void TAdvisor::HoldChanged(const TCard (&hand)[HandSize])
{
    if (!isVisible() || !Current)
        return;
    Current->held = HeldPositions(hand);
    ShowYourHold();
}

void TAdvisor::HandJudged(const TCard (&hand)[HandSize], int bet)
{
    if (!isVisible() || !Current)
        return;
    Current->held = HeldPositions(hand);
    ShowYourHold();

    const odds::Fraction yours = Odds(Current->held).Expectation();
    const odds::Fraction best = Current->holds.front().Expectation();
    const odds::Fraction cost = (best - yours) * bet;
    lblHand->setText(QStringLiteral("Played: %1 (%2 per unit); best %3. Cost at bet %4: %5 points")
                         .arg(HoldPhrase(Current->hand, Current->held), Text(yours.Decimal(4, true)),
                              Text(best.Decimal(4, true)), QString::number(bet), Text(cost.Decimal(2))));

    ++HandsSeen;
    HandsPlayedBest += cost.num == 0 ? 1 : 0;
    GivenAway = GivenAway + cost;
    ShowTally();
}

void TAdvisor::HandClosed()
{
    if (isVisible())
        Forget(WaitingText);
}

void TAdvisor::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // Closed (not minimised, and not gone with the table): the focus goes back to the table.
    if (event->spontaneous() || !Table->isVisible())
        return;
    Forget(WaitingText);
    Table->activateWindow();
}

void TAdvisor::PlaceBesideTable()
{
    // The window's frame is not known before it is first shown; the table's is a fair guess.
    const QRect table = Table->frameGeometry();
    const QRect inside = Table->geometry();
    const QMargins frame(inside.left() - table.left(), inside.top() - table.top(), table.right() - inside.right(),
                         table.bottom() - inside.bottom());
    const QScreen *screen = Table->screen() ? Table->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();

    // To the right of the table where it fits, else to its left; where neither side has room
    // for the whole width, narrower on the wider side, the rows wrapping; on a screen too
    // small even for that, at the screen's right edge over the table.
    const int right = room.right() - table.right();
    const int left = table.left() - room.left();
    const int least = minimumSizeHint().width() + frame.left() + frame.right();
    QRect mine(QPoint(), QSize(Width, Table->height()).grownBy(frame));
    if (right < mine.width() && left < mine.width() && std::max(left, right) >= least)
        mine.setWidth(std::max(left, right));
    if (right >= mine.width())
        mine.moveLeft(table.right() + 1);
    else if (left >= mine.width())
        mine.moveRight(table.left() - 1);
    else
        mine.moveRight(room.right());
    mine.moveTop(table.top());
    if (mine.bottom() > room.bottom())
        mine.moveBottom(room.bottom());
    mine.moveTopLeft({std::max(mine.left(), room.left()), std::max(mine.top(), room.top())});
    resize(mine.size().shrunkBy(frame));
    move(mine.topLeft());
}

void TAdvisor::Analyse(const TCard (&hand)[HandSize])
{
    const odds::Hand cards = OddsHand(hand);
    Current = Analysis{cards, odds::AnalyseHand(cards, Rules()), HeldPositions(hand)};
    lstHolds->clear();
    for (const odds::HoldOdds &hold : Current->holds)
        lstHolds->addItem(HoldText(Current->hand, hold));
    ShowYourHold();
}

void TAdvisor::Forget(const QString &handText)
{
    Current.reset();
    lstHolds->clear();
    lblHand->setText(handText);
    ShowYourHold();
}

void TAdvisor::ShowYourHold()
{
    lblYourHold->setText(Current ? HoldText(Current->hand, Odds(Current->held)) : QStringLiteral("-"));
}

void TAdvisor::ShowTally()
{
    lblTally->setText(QStringLiteral("%1 %2 seen, %3 played the best way, %4 points given away")
                          .arg(HandsSeen)
                          .arg(HandsSeen == 1 ? QStringLiteral("hand") : QStringLiteral("hands"))
                          .arg(HandsPlayedBest)
                          .arg(Text(GivenAway.Decimal(2))));
}

void TAdvisor::ShowMachine()
{
    lblReturn->setText(MachineReturn ? QStringLiteral("Best play returns %1 % of the stake")
                                           .arg(Text((*MachineReturn * 100).Decimal(2)))
                                     : QStringLiteral("Working out the machine's return with best play..."));
}

void TAdvisor::WorkOutMachine()
{
    if (MachineReturn)
        return;
    // Worked out beside the GUI thread; the result reaches this window when the work is done.
    auto result = std::make_shared<std::optional<odds::Fraction>>();
    Machine = QThread::create([result] {
        try {
            *result = odds::AnalyseMachine(Rules()).returned;
        } catch (const std::exception &) {
            // Left empty: the window says so.
        }
    });
    Machine->setParent(this);
    connect(Machine, &QThread::finished, this, [this, result] {
        Machine->deleteLater();
        Machine = nullptr;
        if (*result) {
            MachineReturn = *result;
            ShowMachine();
        } else {
            lblReturn->setText(QStringLiteral("The machine's return could not be worked out."));
        }
    });
    Machine->start(QThread::LowPriority);
}

const odds::HoldOdds &TAdvisor::Odds(unsigned held) const
{
    return *std::find_if(Current->holds.begin(), Current->holds.end(),
                         [held](const odds::HoldOdds &hold) { return hold.held == held; });
}
