#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "Odds.h"

// What a session of hands played the best way can bring, before it is played: the exact
// chance of each change of the score after N hands, and the chances of a stop-loss or a goal
// being met first. Hands are independent, so the change is one hand's result added N times.
//
// The chances are doubles, and each answer carries a bound on its error, worked out as it is
// computed: every chance is a sum of products of non-negative numbers, so each convolution keeps
// a relative error per chance (the inputs' errors plus the rounding of at most m products added,
// m u / (1 - m u), u = 2^-53); the tails of mass at most TailMass cut off after a convolution
// are added up as lost mass. Any probability read is then within (relative error + lost mass +
// the rounding of its own sum) of the exact one.
namespace odds {

// One hand's result in units of bet (pay - 1 for a casino's machine, pay or -1 for this one),
// and its exact chance.
struct HandResult {
    std::int64_t units = 0;
    Fraction chance;
};

// One hand played the best way: its results, the distinct ones merged, lowest first; their
// mean and variance in units of bet.
struct HandSpread {
    std::vector<HandResult> results;
    Fraction mean;
    WideFraction variance;
};
HandSpread BestPlayHand(const Rules &rules, const MachineOdds &machine);

inline constexpr int MostForecastHands = 10000;
inline constexpr double TailMass = 1e-14;

// The change of the score after `hands` hands (0..MostForecastHands) at `bet` points a unit.
// Throws std::invalid_argument for a count out of range or a bet below 1.
class Forecast {
public:
    Forecast(const HandSpread &hand, int hands, int bet);

    int Hands() const { return hands_; }
    int Bet() const { return bet_; }
    // The exact mean and variance, from the hand's: hands x bet x mean, hands x bet^2 x variance.
    Fraction Mean() const;
    WideFraction Variance() const;

    // P(change < points).
    double Below(std::int64_t points) const;
    // P(change == points).
    double At(std::int64_t points) const;
    // The smallest whole change x with P(change <= x) >= q (q in 0..1).
    std::int64_t Quantile(double q) const;

    // The changes kept run from Lowest() to Highest() in steps of Bet(); Chances()[i] is the
    // chance of Lowest() + i x Bet().
    std::int64_t Lowest() const { return lowest_ * bet_; }
    std::int64_t Highest() const { return (lowest_ + std::int64_t(chances_.size()) - 1) * bet_; }
    const std::vector<double> &Chances() const { return chances_; }

    // No probability read above is further than this from the exact one.
    double ErrorBound() const;
    // The most memory the chances held at once while they were worked out, in bytes.
    std::size_t PeakBytes() const { return peakBytes_; }

private:
    HandSpread hand_;
    int hands_ = 0;
    int bet_ = 1;
    std::int64_t lowest_ = 0;     // in units
    std::vector<double> chances_; // from lowest_ on
    double relative_ = 0;         // each chance's relative error, at most
    double lost_ = 0;             // the exact mass of the tails cut off, at most
    std::size_t peakBytes_ = 0;
};

// Play that stops once the score has fallen `loss` points or more below its start, or risen
// `goal` points or more above it, or after `hands` hands. The three chances add up to 1
// within `error`.
struct StopChances {
    double lost = 0;    // the stake lost first
    double goal = 0;    // the goal reached first (0 without a goal)
    double neither = 0; // the hands all played without either
    double error = 0;   // no chance above is further than this from the exact one
};
// Throws std::invalid_argument for counts out of range, a loss or goal below 1 or a bet below 1.
StopChances StopFirst(const HandSpread &hand, int hands, int bet, std::int64_t loss,
                      std::optional<std::int64_t> goal);

// The chance of neither as shown beside the other two in hundredths of a percent: the rest
// after those two are rounded, so that the three shown add up to 100.00 %.
double NeitherShown(const StopChances &stop);

} // namespace odds
