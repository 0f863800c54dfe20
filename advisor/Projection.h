#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "History.h"
#include "Strategy.h"

// What the machine returns played as the player plays, projected from the history: best play's
// return less, for each chart line, the share of deals it decides times the points the player
// gave away per unit bet on the hands it decided at the table.
//
// The band: a line's figure is its share of hands missed times what a miss cost per unit. The
// share missed is uncertain, the more so the fewer hands met: it is taken as Jeffreys' Beta(k +
// 1/2, n - k + 1/2) over k missed of n met, whose variance, times the line's share of deals
// and its cost of a miss squared, adds up over the lines; a line met but never missed costs a
// miss what the player's misses cost on average. The band is the projection plus and minus
// 1.2816 standard deviations (the 10th and 90th percentiles of a normal sum), never above best
// play.
namespace history {

struct Projection {
    double best = 0;     // best play's return per unit staked
    double returned = 0; // played as the player plays
    double low = 0, high = 0;
    int linesMet = 0; // chart lines met at the table whose units bet are known
    int lines = 0;    // the chart's lines
    std::optional<int> mend; // the line whose mending adds most (counted from 0), where one gave away anything
    double mendAdds = 0;     // what mending it adds to the return
};

// `shares` are the chart's own shares of deals, one a line; lines of the history the chart
// does not have, and lines whose units bet are unknown, count as not met.
Projection Project(const History &history, const odds::Chart &chart, const std::vector<odds::Fraction> &shares,
                   const odds::Fraction &best);

// "Played as you play, this machine returns about 148.52 % (8 in 10 between 148.40 % and
// 148.63 %); best play returns 148.99 %. …" and the line to mend.
QString ProjectionText(const Projection &projection, const odds::Chart &chart);

} // namespace history
