#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "Game.h"
#include "Odds.h"
#include "Strategy.h"
#include "TronvaleRules.h"

// What the Advisor works out and says, without a window: a deal's holds, whether a draw is
// costly enough to ask about and what to ask, the session's tally and its mistakes, the
// strategy chart's texts, and the warning's settings. The pages only show what this makes.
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

// The warning before a draw: on or off, and the most a hold may give away per unit of bet
// without a question, in hundredths (0 to 100).
struct Warning {
    bool on = false;
    int hundredths = 5;
};

// Whether drawing with `held` gives away more than the threshold per unit of bet.
bool Costly(const Deal &deal, unsigned held, int hundredths);
// The question before such a draw: "Holding 10 of Diamonds gives away 0.4210 per unit (4.21
// points at bet 10). The best hold is 10 of Diamonds, 10 of Spades. Draw anyway?"
QString DrawQuestion(const Deal &deal, unsigned held, int bet);

// What the hand played cost: "Played: hold Jack of Hearts (+0.1234 per unit); best +1.5365.
// Cost at bet 2: 2.83 points".
QString PlayedText(const Deal &deal, unsigned held, int bet);

// A hand played whose hold was not the best.
struct Mistake {
    odds::Hand hand{};
    unsigned held = 0;
    int bet = 0;
};
// "King of Spades, ... 3 of Spades: held 9 of Clubs, 9 of Diamonds; best 9 of Clubs, 9 of
// Diamonds, King of Spades; gave away 0.06 points at bet 2", the best cards in hand order.
QString MistakeText(const Deal &deal, unsigned held, int bet);

// The hands judged while the Advisor followed them, this run.
struct Session {
    int seen = 0;
    int playedBest = 0;
    odds::Fraction givenAway{0, 1}; // expected points, exact
    std::vector<Mistake> mistakes;  // oldest first

    // Counts a judged hand; returns what its hold cost at its bet, in points.
    odds::Fraction Judged(const Deal &deal, unsigned held, int bet);
};
// "3 hands seen, 2 played the best way, 1.12 points given away".
QString TallyText(const Session &session);

// The session as a course, for its plot: sums over the hands followed, each at its bet, in
// points, exact. The score moves by what the hands paid; what a hold is worth is its average
// over every draw, so the score had each draw brought exactly its average is `yours`.
struct Totals {
    odds::Fraction score{0, 1}; // what the hands paid, a loss taking the bet
    odds::Fraction yours{0, 1}; // what the holds played were worth
    odds::Fraction best{0, 1};  // what the best holds were worth

    // What the draws brought beyond the holds' worth: luck.
    odds::Fraction Luck() const { return score - yours; }
    // What the holds played gave away against the best ones, as the tally counts it.
    odds::Fraction GivenAway() const { return best - yours; }
};
struct Course {
    std::vector<Totals> after; // the sums after each hand, oldest first

    Totals Now() const { return after.empty() ? Totals{} : after.back(); }
    // Counts a judged hand: `final` its cards after the draw.
    void Judged(const Deal &deal, unsigned held, int bet, const odds::Hand &final);
};
// "After 12 hands: score +85; luck +40.20; your holds gave away 6.30 points; best play would
// have expected +51.10."
QString CourseText(const Course &course);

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
// Where the file cannot be written, the settings last this run only.
void WriteWarning(const QString &fileName, const Warning &warning);

} // namespace trainer
