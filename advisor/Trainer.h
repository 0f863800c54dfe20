#pragma once

#include <QRect>
#include <QString>

#include <optional>
#include <vector>

#include "Game.h"
#include "KeptFile.h"
#include "Odds.h"
#include "SessionOdds.h"
#include "Strategy.h"
#include "TronvaleChart.h"

// What the Advisor works out and says, without a window: a deal's holds, whether a draw is
// costly enough to ask about and what to ask, the hand judged, the session's tally, course and
// mistakes, the strategy chart's texts, and the warning's settings. The pages only show what
// this makes.
namespace trainer {

// This game's machine for the engine, made once.
const odds::Rules &Rules();

odds::Hand OddsHand(const TCard (&hand)[HandSize]);
// Bit i set: the card in position i is held.
unsigned HeldPositions(const TCard (&hand)[HandSize]);

// A dealt hand and what each of its 32 holds is worth, best first.
struct Deal {
    odds::Hand hand{};
    std::vector<odds::HoldOdds> holds;

    const odds::HoldOdds &Best() const { return holds.front(); }
    const odds::HoldOdds &Odds(unsigned held) const;
    // What `held` gives away against the best hold, per unit of bet, exact (0 for the best).
    odds::Fraction GivenAway(unsigned held) const;
};
Deal Analyse(const odds::Hand &hand);

// The five cards by name, in hand order: "King of Spades, Queen of Hearts, ...".
QString HandName(const odds::Hand &hand);
// "hold Jack of Hearts, Jack of Spades" or "draw five".
QString HoldPhrase(const odds::Hand &hand, unsigned held);
// One row of the holds: "+1.5365 per unit: hold Jack of Hearts, Jack of Spades".
QString HoldText(const odds::Hand &hand, const odds::HoldOdds &hold);

// Why a hold is worth what it is: each final hand some of its draws reach, best first, with
// how many draws end in it and what it adds to the hold's worth per unit of bet. The lines'
// additions sum exactly to the hold's worth.
struct DrawLine {
    odds::Category category = odds::Nothing;
    std::int64_t count = 0;
    odds::Fraction adds{0, 1};
};
std::vector<DrawLine> DrawLines(const odds::HoldOdds &hold);
// The final hand as this machine names it, in every language: "Four Card", "ドボン".
QString CategoryName(odds::Category category);
// "0.28 %": `count` of `draws` as a share, two places; a share above nothing but below
// 0.01 % is "< 0.01 %", which a screen reader is given as "less than 0.01 %" (`spoken`).
QString ShareText(std::int64_t count, std::int64_t draws, bool spoken = false);
// One line read out as a sentence: "Four Card: 45 of 16215 draws, 0.28 %, adds +0.0555 per unit".
QString DrawLineText(const DrawLine &line, std::int64_t draws);
// What the lines add up to: "Exactly the hold's worth, +0.4653 per unit, over all 16215 draws".
QString DrawsSumText(const odds::HoldOdds &hold);
// Two holds' draws side by side, each final hand that some draw of either reaches, best first.
struct DrawPair {
    DrawLine best, yours;
};
std::vector<DrawPair> DrawPairs(const odds::HoldOdds &best, const odds::HoldOdds &yours);
// "Flash: best 9 of 47 draws, 19.15 %, adds +0.9574 per unit; yours none of 1081 draws".
QString DrawPairText(const DrawPair &pair, std::int64_t bestDraws, std::int64_t yoursDraws);

// Holds worth exactly the same: for each of `holds` (best first), whether it is worth what the
// one above it is. The first is never.
std::vector<bool> EqualToAbove(const std::vector<odds::HoldOdds> &holds);
// A row of the holds read out, marked where it is worth exactly what the row above is:
// "-0.5683 per unit: hold 6 of Diamonds, 9 of Diamonds; equal to the row above".
QString HoldText(const odds::Hand &hand, const odds::HoldOdds &hold, bool equalToAbove);

// The warning before a draw: on or off, and the most a hold may give away per unit of bet
// without a question, in hundredths (0 to 100).
struct Warning {
    bool on = false;
    int hundredths = 5;
    // The best hold of the deal kept back until the draw, so the player answers first.
    bool bestAfterDraw = false;
};

// Whether drawing with `held` gives away more than the threshold per unit of bet.
bool Costly(const Deal &deal, unsigned held, int hundredths);
// The question before such a draw: "Holding 10 of Diamonds gives away 0.4210 per unit (4.21
// points at bet 10). The best hold is 10 of Diamonds, 10 of Spades. Draw anyway?"
QString DrawQuestion(const Deal &deal, unsigned held, int bet);

// A hand judged while the Advisor followed it, worked out once: the tally, the course, the
// mistakes and the pages all read this record.
struct JudgedHand {
    odds::Hand deal{};
    unsigned held = 0;     // the hold played
    unsigned bestHeld = 0; // the best hold (the first listed where several are worth the same)
    int bet = 0;
    odds::Fraction worth{0, 1};     // the hold played, per unit of bet
    odds::Fraction bestWorth{0, 1}; // the best hold, per unit of bet
    odds::Fraction cost{0, 1};      // points given away against the best hold at the bet
    odds::HoldOdds odds;            // the hold played, its draws by final hand
    odds::Hand final{};             // the cards after the draw
    odds::Fraction paid{0, 1};      // points the final hand paid at the bet, a loss taking the bet

    bool PlayedBest() const { return cost.num == 0; }
};
// The record of `deal` played with `held` at `bet`, ending in `final`.
JudgedHand Played(const Deal &deal, unsigned held, int bet, const odds::Hand &final);

// What the hand played cost: "Played: hold Jack of Hearts (+0.1234 per unit); best +1.5365.
// Cost at bet 2: 2.83 points".
QString PlayedText(const JudgedHand &hand);

// "King of Spades, ... 3 of Spades: held 9 of Clubs, 9 of Diamonds; best 9 of Clubs, 9 of
// Diamonds, King of Spades; gave away 0.06 points at bet 2", the best cards in hand order.
QString MistakeText(const JudgedHand &hand);

// Sums over the hands followed, each at its bet, in points, exact. The score moves by what the
// hands paid; what a hold is worth is its average over every draw, so the score had each draw
// brought exactly its average is `yours`.
struct Totals {
    odds::Fraction score{0, 1}; // what the hands paid, a loss taking the bet
    odds::Fraction yours{0, 1}; // what the holds played were worth
    odds::Fraction best{0, 1};  // what the best holds were worth

    // What the draws brought beyond the holds' worth: luck.
    odds::Fraction Luck() const { return score - yours; }
    // What the holds played gave away against the best ones.
    odds::Fraction GivenAway() const { return best - yours; }
};

// The hands judged while the Advisor followed them, this run: the tally, the course for the
// plot (the sums after each hand) and how the score could have gone with the same holds. The
// mistakes are kept with the history, across runs.
struct Session {
    int playedBest = 0;
    std::vector<Totals> after;          // the sums after each hand, oldest first
    SessionOdds luck;                   // the score's exact odds given the holds played

    int Hands() const { return int(after.size()); }
    Totals Now() const { return after.empty() ? Totals{} : after.back(); }
    void Add(const JudgedHand &hand);
};
// "3 hands seen, 2 played the best way, 1.12 points given away".
QString TallyText(const Session &session);
// "After 12 hands: score +85; luck +40.20; your holds gave away 6.30 points; best play would
// have expected +51.10. 83 % of sessions played with these holds end lower."
QString CourseText(const Session &session);

// A line of the chart as listed: "7. Four to a Flash"; the deciding line as a screen reader
// reads it: "line 7, decides this deal: Four to a Flash". `line` counts from 0.
QString ChartLineText(const odds::Chart &chart, int line);
QString DecidingLineName(const odds::Chart &chart, int line);
// For each line of the chart a deal it decides, the same deals every run; none for a line no
// deal of the walk reaches.
std::vector<std::optional<odds::Hand>> ChartExamples(const odds::Chart &chart);
// "This chart returns 148.9870 % (best play 148.9914 %)".
QString ChartReturnText(const ShippedChart &chart);

// The warning's settings, an INI file of their own in the game's folder. A file that is
// missing, unreadable or damaged gives the defaults; a value that cannot be read, its default.
extern const QString SettingsFileName;
Warning ReadWarning(const QString &fileName);
// Where the file cannot be written, the settings last this run only: why not, or None.
kept::Trouble WriteWarning(const QString &fileName, const Warning &warning);

// The Advisor's window as it was left, in the same file: whether it was open when the game
// ended, its page, and its place and size (the window's inside, on the desktop). A value that
// cannot be read is left out.
struct WindowState {
    bool open = false;
    int page = 0;
    std::optional<QRect> place;
};
WindowState ReadWindowState(const QString &fileName);
kept::Trouble WriteWindowState(const QString &fileName, const WindowState &state);
// Both at once, the file read once, with why it cannot be kept (not a plain file, read-only …)
// or None; and both written whole, for a caller that holds both.
struct AdvisorSettings {
    Warning warning;
    WindowState window;
    kept::Trouble trouble = kept::Trouble::None;
};
AdvisorSettings ReadAdvisorSettings(const QString &fileName);
kept::Trouble WriteAdvisorSettings(const QString &fileName, const Warning &warning, const WindowState &state);
// `place` moved onto the screen it lies on most, or the nearest where it lies on none (the
// screens' available areas), and made no larger than that screen.
QRect OntoNearestScreen(const QRect &place, const std::vector<QRect> &screens);
// Where the Advisor opens beside `table` (its frame) within `room` (the screen's available
// area): `wanted` in size, on the side with more room (the right where both have as much);
// where that side is narrower than wanted but at least `least` wide, as wide as the side; on a
// screen with no such side, at its right edge over the table. Level with the table's top, within
// the room.
QRect BesideTable(const QRect &table, const QRect &room, const QSize &wanted, int least);

} // namespace trainer
