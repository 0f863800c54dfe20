#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

#include "History.h"
#include "Practice.h"
#include "Strategy.h"

// What the Progress page lists under its plot: the chart lines that have cost the player most
// across all runs, at the table (the history) and in practice (the practice record).
namespace history {

struct LineCost {
    int line = 0;              // counted from 0
    std::int64_t met = 0;      // hands at the table the line decided
    std::int64_t missed = 0;   // of those not played the best way, and wrong answers in practice
    odds::Fraction givenAway{0, 1}; // points at the table at the bet, and per unit in practice
};
// A mistake kept as the judged hand it was (its deal, holds, bet and cost), where those were
// read whole; the rest of a judged hand is not kept.
std::optional<trainer::JudgedHand> MistakeHand(const MistakeEntry &mistake);

// The `most` costliest lines of `chart`, most first; lines that gave nothing away left out.
std::vector<LineCost> CostliestLines(const History &history, const practice::Record &practice, const odds::Chart &chart,
                                     std::size_t most);

} // namespace history
