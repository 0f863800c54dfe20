#include "Trainer.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

#include "IniFile.h"
#include "KeptFile.h"
#include "Words.h"

namespace trainer {

namespace {

QString Text(const std::string &text)
{
    return QString::fromStdString(text);
}

// The held cards by name, in hand order.
QString HeldNames(const odds::Hand &hand, unsigned held)
{
    return words::Held(hand, held);
}

const QString OnKey = QStringLiteral("Warning/On");
const QString ThresholdKey = QStringLiteral("Warning/Threshold");
const QString AfterDrawKey = QStringLiteral("Holds/BestAfterDraw");
const QString OpenKey = QStringLiteral("Window/Open");
const QString PageKey = QStringLiteral("Window/Page");
const QString PlaceKey = QStringLiteral("Window/Place");

// Far more than the six keys it holds ever take; a larger file is damaged.
constexpr qsizetype MostSettingsBytes = 64 << 10;

// Every key the file holds, where it can be read; each caller takes only the ones it knows.
kept::Ini ReadSettings(const kept::ReadResult &read)
{
    return read.Read() ? kept::Ini::Parse(read.bytes) : kept::Ini();
}

kept::Ini ReadSettings(const QString &fileName)
{
    return ReadSettings(kept::Read(fileName, MostSettingsBytes));
}

QString Value(const kept::Ini &settings, const QString &key)
{
    return settings.Value(key).value_or(QString());
}

Warning WarningFrom(const kept::Ini &settings)
{
    Warning warning;
    const QString on = Value(settings, OnKey).trimmed().toLower();
    if (on == QLatin1String("true") || on == QLatin1String("false"))
        warning.on = on == QLatin1String("true");
    const QString afterDraw = Value(settings, AfterDrawKey).trimmed().toLower();
    if (afterDraw == QLatin1String("true") || afterDraw == QLatin1String("false"))
        warning.bestAfterDraw = afterDraw == QLatin1String("true");

    // Hundredths only, as the spin box steps: "0.05", "0.5", "1".
    bool ok = false;
    const double threshold = QLocale::c().toDouble(Value(settings, ThresholdKey).trimmed(), &ok);
    if (ok && threshold >= 0 && threshold <= 1) {
        const double hundredths = threshold * 100;
        if (std::abs(hundredths - std::round(hundredths)) < 1e-6)
            warning.hundredths = int(std::lround(hundredths));
    }
    return warning;
}

WindowState WindowStateFrom(const kept::Ini &settings)
{
    WindowState state;
    state.open = Value(settings, OpenKey).trimmed().toLower() == QLatin1String("true");
    bool ok = false;
    const int page = Value(settings, PageKey).trimmed().toInt(&ok);
    if (ok && page >= 0 && page < 100)
        state.page = page;
    // "x y width height"; a size of nothing or past any screen is no place.
    const QStringList parts = Value(settings, PlaceKey).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() == 4) {
        int v[4];
        bool all = true;
        for (int i = 0; i < 4; ++i) {
            v[i] = parts[i].toInt(&ok);
            all = all && ok && std::abs(v[i]) <= 100000;
        }
        if (all && v[2] > 0 && v[3] > 0)
            state.place = QRect(v[0], v[1], v[2], v[3]);
    }
    return state;
}

// The whole file from both groups' values as read (so nothing out of range is written back,
// and nothing of what was read but these), the one changed.
kept::Trouble WriteSettings(const QString &fileName, const Warning &warning, const WindowState &state)
{
    kept::Ini settings;
    settings.Set(OnKey, warning.on ? QStringLiteral("true") : QStringLiteral("false"));
    settings.Set(ThresholdKey, QString::number(warning.hundredths / 100.0, 'f', 2));
    settings.Set(AfterDrawKey, warning.bestAfterDraw ? QStringLiteral("true") : QStringLiteral("false"));
    settings.Set(OpenKey, state.open ? QStringLiteral("true") : QStringLiteral("false"));
    settings.Set(PageKey, QString::number(state.page));
    if (state.place)
        settings.Set(PlaceKey, QStringLiteral("%1 %2 %3 %4")
                                   .arg(state.place->x())
                                   .arg(state.place->y())
                                   .arg(state.place->width())
                                   .arg(state.place->height()));
    return kept::Write(fileName, settings.Text());
}

} // namespace

const QString SettingsFileName = QStringLiteral("Advisor.ini");

const odds::Rules &Rules()
{
    static const odds::Rules rules = TronvaleRules();
    return rules;
}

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

const odds::HoldOdds &Deal::Odds(unsigned held) const
{
    return *std::find_if(holds.begin(), holds.end(), [held](const odds::HoldOdds &hold) { return hold.held == held; });
}

odds::Fraction Deal::GivenAway(unsigned held) const
{
    return Best().Expectation() - Odds(held).Expectation();
}

Deal Analyse(const odds::Hand &hand)
{
    return Deal{hand, odds::AnalyseHand(hand, Rules())};
}

QString HandName(const odds::Hand &hand)
{
    return HeldNames(hand, (1u << HandSize) - 1);
}

QString HoldPhrase(const odds::Hand &hand, unsigned held)
{
    const QString name = HeldNames(hand, held);
    return held ? QCoreApplication::translate("Trainer", "hold %1").arg(name) : name;
}

QString HoldText(const odds::Hand &hand, const odds::HoldOdds &hold)
{
    //: One row of the best holds: %1 what the hold returns per unit of bet, %2 the hold.
    return QCoreApplication::translate("Trainer", "%1 per unit: %2")
        .arg(Text(hold.Expectation().Decimal(4, true)), HoldPhrase(hand, hold.held));
}

QString HoldText(const odds::Hand &hand, const odds::HoldOdds &hold, bool equalToAbove)
{
    const QString text = HoldText(hand, hold);
    //: A row of the holds worth exactly what the row above it is worth; %1 the row's words.
    return equalToAbove ? QCoreApplication::translate("Trainer", "%1; equal to the row above").arg(text) : text;
}

std::vector<bool> EqualToAbove(const std::vector<odds::HoldOdds> &holds)
{
    std::vector<bool> equal(holds.size(), false);
    for (std::size_t i = 1; i < holds.size(); ++i)
        equal[i] = holds[i].Expectation() == holds[i - 1].Expectation();
    return equal;
}

namespace {

DrawLine LineOf(const odds::HoldOdds &hold, odds::Category category)
{
    const std::int64_t count = hold.counts[std::size_t(category)];
    return {category, count, odds::Fraction{count * Rules().Value(category), hold.draws}.Reduced()};
}

} // namespace

std::vector<DrawLine> DrawLines(const odds::HoldOdds &hold)
{
    std::vector<DrawLine> lines;
    for (int c = 0; c < odds::CategoryCount; ++c)
        if (hold.counts[std::size_t(c)] > 0)
            lines.push_back(LineOf(hold, odds::Category(c)));
    return lines;
}

std::vector<DrawPair> DrawPairs(const odds::HoldOdds &best, const odds::HoldOdds &yours)
{
    std::vector<DrawPair> pairs;
    for (int c = 0; c < odds::CategoryCount; ++c)
        if (best.counts[std::size_t(c)] > 0 || yours.counts[std::size_t(c)] > 0)
            pairs.push_back({LineOf(best, odds::Category(c)), LineOf(yours, odds::Category(c))});
    return pairs;
}

QString DrawPairText(const DrawPair &pair, std::int64_t bestDraws, std::int64_t yoursDraws)
{
    const auto side = [](const DrawLine &line, std::int64_t draws) {
        //: One hold's side of a final hand: %1 the draws ending in it, %2 all its draws, %3
        //: their share, %4 what they add per unit of bet.
        return line.count ? QCoreApplication::translate("Trainer", "%1 of %2 draws, %3, adds %4 per unit")
                                .arg(QString::number(line.count), QString::number(draws),
                                     ShareText(line.count, draws, true), Text(line.adds.Decimal(4, true)))
                          : QCoreApplication::translate("Trainer", "none of %1 draws").arg(draws);
    };
    //: A final hand of two holds' draws: %1 its name, %2 the best hold's side, %3 yours.
    return QCoreApplication::translate("Trainer", "%1: best %2; yours %3")
        .arg(CategoryName(pair.best.category), side(pair.best, bestDraws), side(pair.yours, yoursDraws));
}

QString CategoryName(odds::Category category)
{
    return Text(Rules().names[std::size_t(category)]);
}

QString ShareText(std::int64_t count, std::int64_t draws, bool spoken)
{
    // Rounded, 1 draw in 178,365 would read "0.00 %", as if none.
    if (count > 0 && count * 10000 < draws)
        return spoken ? QCoreApplication::translate("Trainer", "less than 0.01 %")
                      : QCoreApplication::translate("Trainer", "< 0.01 %");
    //: A share of the draws in percent, %1 with two places.
    return QCoreApplication::translate("Trainer", "%1 %").arg(Text(odds::Fraction{count * 100, draws}.Decimal(2)));
}

QString DrawLineText(const DrawLine &line, std::int64_t draws)
{
    //: One final hand of a hold's draws: %1 its name, %2 the draws ending in it, %3 all draws,
    //: %4 their share, %5 what they add to the hold's worth per unit of bet.
    return QCoreApplication::translate("Trainer", "%1: %2 of %3 draws, %4, adds %5 per unit")
        .arg(CategoryName(line.category), QString::number(line.count), QString::number(draws),
             ShareText(line.count, draws, true), Text(line.adds.Decimal(4, true)));
}

QString DrawsSumText(const odds::HoldOdds &hold)
{
    return QCoreApplication::translate("Trainer", "Exactly the hold's worth, %1 per unit, over all %2 draws")
        .arg(Text(hold.Expectation().Decimal(4, true)), QString::number(hold.draws));
}

bool Costly(const Deal &deal, unsigned held, int hundredths)
{
    const odds::Fraction over = deal.GivenAway(held) * 100 - odds::Fraction{hundredths, 1};
    return over.num > 0;
}

QString DrawQuestion(const Deal &deal, unsigned held, int bet)
{
    const odds::Fraction cost = deal.GivenAway(held);
    const unsigned best = deal.Best().held;
    // Holding nothing is drawing five, and so is the best hold of some deals.
    const QString yours = held ? QCoreApplication::translate("Trainer", "Holding %1").arg(HeldNames(deal.hand, held))
                               : QCoreApplication::translate("Trainer", "Drawing five");
    const QString bestText = best ? QCoreApplication::translate("Trainer", "The best hold is %1").arg(HeldNames(deal.hand, best))
                                  : QCoreApplication::translate("Trainer", "The best is to draw five");
    //: %1 "Holding ..." or "Drawing five", %5 "The best hold is ..." or "The best is to draw five".
    return QCoreApplication::translate("Trainer", "%1 gives away %2 per unit (%3 points at bet %4). %5. Draw anyway?")
        .arg(yours, Text(cost.Decimal(4)), Text((cost * bet).Decimal(2)), QString::number(bet), bestText);
}

JudgedHand Played(const Deal &deal, unsigned held, int bet, const odds::Hand &final)
{
    JudgedHand hand;
    hand.deal = deal.hand;
    hand.held = held;
    hand.bestHeld = deal.Best().held;
    hand.bet = bet;
    hand.worth = deal.Odds(held).Expectation();
    hand.bestWorth = deal.Best().Expectation();
    hand.cost = (hand.bestWorth - hand.worth) * bet;
    hand.odds = deal.Odds(held);
    hand.final = final;
    hand.paid = odds::Fraction{Rules().Value(odds::Judge(Rules(), final)), 1} * bet;
    return hand;
}

QString PlayedText(const JudgedHand &hand)
{
    //: %1 the hold played ("hold ..." or "draw five").
    return QCoreApplication::translate("Trainer", "Played: %1 (%2 per unit); best %3. Cost at bet %4: %5 points")
        .arg(HoldPhrase(hand.deal, hand.held), Text(hand.worth.Decimal(4, true)), Text(hand.bestWorth.Decimal(4, true)),
             QString::number(hand.bet), Text(hand.cost.Decimal(2)));
}

QString MistakeText(const JudgedHand &hand)
{
    const QString yours = hand.held ? QCoreApplication::translate("Trainer", "held %1").arg(HeldNames(hand.deal, hand.held))
                                    : QCoreApplication::translate("Trainer", "drew five");
    const QString bestText = hand.bestHeld
                                 ? QCoreApplication::translate("Trainer", "best %1").arg(HeldNames(hand.deal, hand.bestHeld))
                                 : QCoreApplication::translate("Trainer", "best to draw five");
    //: %1 the five cards dealt, %2 "held ..." or "drew five", %3 "best ..." or "best to draw five".
    return QCoreApplication::translate("Trainer", "%1: %2; %3; gave away %4 points at bet %5")
        .arg(HandName(hand.deal), yours, bestText, Text(hand.cost.Decimal(2)), QString::number(hand.bet));
}

void Session::Add(const JudgedHand &hand)
{
    Totals now = Now();
    now.score = now.score + hand.paid;
    now.yours = now.yours + hand.worth * hand.bet;
    now.best = now.best + hand.bestWorth * hand.bet;
    after.push_back(now);
    luck.Add(hand.odds, hand.bet);
    // A hold worth exactly as much as the best one is played the best way too.
    if (hand.PlayedBest())
        ++playedBest;
}

QString TallyText(const Session &session)
{
    const QString text = session.Hands() == 1
                             ? QCoreApplication::translate("Trainer", "%1 hand seen, %2 played the best way, %3 points given away")
                             : QCoreApplication::translate("Trainer", "%1 hands seen, %2 played the best way, %3 points given away");
    return text.arg(session.Hands()).arg(session.playedBest).arg(Text(session.Now().GivenAway().Decimal(2)));
}

QString CourseText(const Session &session)
{
    const Totals now = session.Now();
    const int hands = session.Hands();
    return (hands == 1 ? QCoreApplication::translate("trainer", "After 1 hand: ")
                       : QCoreApplication::translate("trainer", "After %1 hands: ").arg(hands)) +
           QCoreApplication::translate("trainer", "score %1; luck %2; your holds gave away %3 points; "
                                                  "best play would have expected %4.")
               .arg(Text(now.score.Decimal(0, true)), Text(now.Luck().Decimal(2, true)),
                    Text(now.GivenAway().Decimal(2)), Text(now.best.Decimal(2, true))) +
           QLatin1Char(' ') + LowerShareText(session.luck, now.score.num / now.score.den);
}

QString ChartLineText(const odds::Chart &chart, int line)
{
    return QStringLiteral("%1. %2").arg(line + 1).arg(words::ChartLine(chart.rules, chart.lines[std::size_t(line)]));
}

QString DecidingLineName(const odds::Chart &chart, int line)
{
    return QCoreApplication::translate("Trainer", "line %1, decides this deal: %2").arg(line + 1).arg(words::ChartLine(chart.rules, chart.lines[std::size_t(line)]));
}

std::vector<std::optional<odds::Hand>> ChartExamples(const odds::Chart &chart)
{
    // Deals picked by a fixed generator: a line meets its first deal after about as many deals
    // as it is rare, where a walk in card order would meet whole runs of one suit first. The
    // rarest line of this machine's chart (four to a royal, one deal in about 3,800) meets its
    // first at deal 9,902; some lines meet none (the last, "Draw five", is never reached
    // here), so the walk stops at a bound rather than when every line has its deal.
    std::vector<std::optional<odds::Hand>> examples(chart.lines.size());
    std::size_t missing = examples.size();
    const odds::Decider decide(chart);
    std::mt19937 pick(20261216);
    std::uniform_int_distribution<int> card(0, 51);
    for (int tries = 0; missing > 0 && tries < 30000; ++tries) {
        odds::Hand hand;
        std::uint64_t used = 0;
        for (odds::Card &c : hand) {
            int k;
            do
                k = card(pick);
            while (used & (std::uint64_t(1) << k));
            used |= std::uint64_t(1) << k;
            c = {k / 13, k % 13 + 1};
        }
        std::optional<odds::Hand> &example = examples[std::size_t(decide(hand).line)];
        if (!example) {
            example = hand;
            --missing;
        }
    }
    return examples;
}

QString ChartReturnText(const ShippedChart &chart)
{
    return QCoreApplication::translate("Trainer", "This chart returns %1 % (best play %2 %)")
        .arg(Text((chart.returned * 100).Decimal(4)), Text((chart.best * 100).Decimal(4)));
}

Warning ReadWarning(const QString &fileName)
{
    return WarningFrom(ReadSettings(fileName));
}

kept::Trouble WriteWarning(const QString &fileName, const Warning &warning)
{
    return WriteSettings(fileName, warning, ReadWindowState(fileName));
}

WindowState ReadWindowState(const QString &fileName)
{
    return WindowStateFrom(ReadSettings(fileName));
}

kept::Trouble WriteWindowState(const QString &fileName, const WindowState &state)
{
    return WriteSettings(fileName, ReadWarning(fileName), state);
}

AdvisorSettings ReadAdvisorSettings(const QString &fileName)
{
    const kept::ReadResult read = kept::Read(fileName, MostSettingsBytes);
    const kept::Ini settings = ReadSettings(read);
    const bool unread = read.exists && read.trouble != kept::Trouble::None && read.trouble != kept::Trouble::TooLarge;
    return {WarningFrom(settings), WindowStateFrom(settings), unread ? read.trouble : kept::Writable(fileName)};
}

kept::Trouble WriteAdvisorSettings(const QString &fileName, const Warning &warning, const WindowState &state)
{
    return WriteSettings(fileName, warning, state);
}

QRect OntoNearestScreen(const QRect &place, const std::vector<QRect> &screens)
{
    if (screens.empty())
        return place;
    // The screen it overlaps most; where it overlaps none, the one whose edge is nearest.
    const auto overlap = [&](const QRect &screen) {
        const QRect both = screen.intersected(place);
        return both.isEmpty() ? 0LL : qint64(both.width()) * both.height();
    };
    const auto distance = [&](const QRect &screen) {
        const qint64 dx = std::max({0, screen.left() - place.right(), place.left() - screen.right()});
        const qint64 dy = std::max({0, screen.top() - place.bottom(), place.top() - screen.bottom()});
        return dx * dx + dy * dy;
    };
    const QRect *best = &screens.front();
    for (const QRect &screen : screens)
        if (overlap(screen) > overlap(*best) || (overlap(*best) == 0 && overlap(screen) == 0 && distance(screen) < distance(*best)))
            best = &screen;
    QRect moved(place.topLeft(), place.size().boundedTo(best->size()));
    moved.moveLeft(std::clamp(moved.left(), best->left(), best->right() - moved.width() + 1));
    moved.moveTop(std::clamp(moved.top(), best->top(), best->bottom() - moved.height() + 1));
    return moved;
}

QRect BesideTable(const QRect &table, const QRect &room, const QSize &wanted, int least)
{
    const int right = room.right() - table.right();
    const int left = table.left() - room.left();
    QRect mine(QPoint(), wanted);
    if (right < mine.width() && left < mine.width() && std::max(left, right) >= least)
        mine.setWidth(std::max(left, right));
    if (right >= left && right >= mine.width())
        mine.moveLeft(table.right() + 1);
    else if (left > right && left >= mine.width())
        mine.moveRight(table.left() - 1);
    else
        mine.moveRight(room.right());
    mine.moveTop(table.top());
    if (mine.bottom() > room.bottom())
        mine.moveBottom(room.bottom());
    mine.moveTopLeft({std::max(mine.left(), room.left()), std::max(mine.top(), room.top())});
    return mine;
}

} // namespace trainer
