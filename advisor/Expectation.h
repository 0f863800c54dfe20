#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

#include "Forecast.h"
#include "Strategy.h"

// What to expect of the next hands played the best way on this machine, for the Session page,
// and the figures the Progress page's projection stands on. Worked out off the window's thread
// where it takes longer than a frame; the machine's figures once a run.
namespace trainer {

// Best play's results of one hand on this machine.
const odds::HandSpread &BestPlayHand();
// Each line's share of deals in the shipped chart, its own measure.
const std::vector<odds::Fraction> &ChartShares();

struct Expectation {
    int hands = 0;
    int bet = 1;
    odds::Fraction mean;
    std::int64_t low = 0, high = 0; // the 10th and 90th percentiles
    double below = 0;                           // P(change < 0)
    // The chances of each change from `lowest` in steps of `bet`, for the picture.
    std::int64_t lowest = 0;
    std::vector<double> chances;
    std::optional<std::int64_t> loss, goal;
    std::optional<odds::StopChances> stop;
};
// Throws std::invalid_argument as odds::Forecast and odds::StopFirst do.
Expectation Expect(int hands, int bet, std::optional<std::int64_t> loss, std::optional<std::int64_t> goal);

// "Played the best way, 100 hands at bet 10 end +490 points on average; 8 in 10 such sessions
// end between +50 and +960; 7.20 % end below where they began." and, with a stop, its chances.
QString ExpectationText(const Expectation &expectation);

} // namespace trainer
