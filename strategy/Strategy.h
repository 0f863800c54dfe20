#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Odds.h"

// Strategy charts: a numbered list of hold patterns a player can spot in a deal, best first.
// Applied to a deal, the first line that fits some hold of it decides; where a line fits
// several holds, its own rule picks one. The last line,
// "Draw five", fits every deal. Charts are made from the rules by the engine and measured
// exactly over every deal.
namespace odds {

// One line of a chart: one pattern or a few listed together (made hands, "Full House, Flash
// or Straight"), coded as numbers the engine reads. `words` is the line as a player reads it,
// its rule included where the line can fit more than one hold of a deal.
// How a line picks among several holds it fits; each ends in the highest cards.
enum class Choice {
    Highest,
    Lowest,
    MostWays,       // the most straights left to make, then the fewest penalty cards
    FewestPenalties // the fewest penalty cards, then the most straights left to make
};

struct ChartLine {
    std::vector<std::int64_t> patterns;
    Choice choice = Choice::Highest;
    bool several = false; // the line can fit several holds of one deal, so its words give the rule
    std::string words;
};

// Where a line fits holds of the same ranks (K♥ Q♥ or K♠ Q♠ of K♥ Q♥ K♠ Q♠ 5♥), the
// first in this suit order is kept; the chart's figures count that rule too.
inline constexpr char TieBySuits[] =
    "Where a line fits two holds of the same ranks, keep the one whose cards, highest first, come "
    "first in the order spades, hearts, clubs, diamonds.";

struct Chart {
    Rules rules;
    std::vector<ChartLine> lines; // the last one is "Draw five"
};

// What a chart does with one deal: the line that decides it (an index into lines) and the
// cards it holds (bit i: position i of the hand).
struct Decision {
    int line = 0;
    unsigned held = 0;
};

// Throws std::invalid_argument for a card out of range or the same card twice.
Decision Decide(const Chart &chart, const Hand &hand);

// The same for many deals: the chart's patterns sorted once. The chart must outlive it.
class Decider {
public:
    explicit Decider(const Chart &chart);
    ~Decider();
    Decider(const Decider &) = delete;
    Decider &operator=(const Decider &) = delete;
    Decision operator()(const Hand &hand) const;

private:
    struct Index;
    const Chart &chart;
    std::unique_ptr<Index> index;
};

// The best chart of at most maxLines lines (1..100) for the rules. threads 0: as many as the
// machine has; progress as AnalyseMachine's. Throws std::invalid_argument for bad rules or
// a line count out of range.
Chart MakeChart(const Rules &rules, int maxLines = 40, int threads = 0,
                const std::function<void(double)> &progress = {});

// A chart played literally over all 2,598,960 deals.
struct LineMeasure {
    Fraction share;     // the share of deals this line decides
    Fraction givenAway; // what it gives away against best play, per hand, in units of bet
    Hand example{};     // a deal it decides (meaningful where share > 0)
};
struct ChartMeasure {
    Fraction returned; // per unit staked, as MachineOdds::returned
    Fraction best;     // best play's return
    std::vector<LineMeasure> lines;
};
ChartMeasure MeasureChart(const Chart &chart, int threads = 0);

// MakeChart's chart with the measure MeasureChart gives it, worked out from the deals and
// worths the search already holds instead of from the machine's tables again.
struct MeasuredChart {
    Chart chart;
    ChartMeasure measure;
};
MeasuredChart MakeMeasuredChart(const Rules &rules, int maxLines = 40, int threads = 0,
                                const std::function<void(double)> &progress = {});

// A chart as text and back (one line each, the words not included, as they follow from the
// patterns), for shipping a chart made beforehand. ReadChart throws std::invalid_argument for text it cannot read.
std::string WriteChart(const Chart &chart);
Chart ReadChart(std::string_view text, const Rules &rules);

} // namespace odds
