#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Odds.h"

namespace trainer {

// How the session's score could have gone with the holds played at their bets: every draw
// falling at random, the exact chance of each change of the score, from which the luck of the
// real score is read. Built hand by hand as the Advisor follows them; a hand adds one of at
// most nine changes (what its final category pays times its bet), so the score is an integer.
//
// The chances are doubles. Tails whose mass is at most TailMass are dropped after each hand,
// their mass kept aside as lying below or above what is kept, so every answer is within the
// mass dropped so far (at most 2 x TailMass a hand) of the exact one.
class SessionOdds {
public:
    static constexpr double TailMass = 1e-15;

    // The 10th and 90th percentiles of the score after a hand.
    struct Band {
        std::int64_t low = 0;
        std::int64_t high = 0;
        friend bool operator==(const Band &, const Band &) = default;
    };

    // A hand played with `hold` (one of a deal's holds as the engine works them out) at `bet`,
    // its draw still to come.
    void Add(const odds::HoldOdds &hold, int bet);

    int Hands() const { return int(bands_.size()) - 1; }
    // P(score < `score`).
    double Below(std::int64_t score) const;
    // P(score == `score`); 0 outside what is kept.
    double At(std::int64_t score) const;
    // The smallest score s with P(score <= s) >= p, within what is kept: the lowest kept score
    // for p at or below the mass dropped below it, the highest for p past what is kept.
    std::int64_t Quantile(double p) const;
    // The mean of what is kept, as a share of its mass.
    double Mean() const;
    // Before the first hand {0, 0}, then one a hand, oldest first: the plot's band of likely
    // scores.
    const std::vector<Band> &Bands() const { return bands_; }

    // The kept scores run from Lowest() to Highest().
    std::int64_t Lowest() const { return lowest_; }
    std::int64_t Highest() const { return lowest_ + std::int64_t(chances_.size()) - 1; }
    double Kept() const;
    double DroppedBelow() const { return droppedBelow_; }
    double DroppedAbove() const { return droppedAbove_; }
    // The memory held: the vectors' capacities in bytes.
    std::size_t Bytes() const;

private:
    std::int64_t lowest_ = 0;
    std::vector<double> chances_{1.0}; // of the scores from lowest_ on
    std::vector<double> spare_;        // the next hand's chances, kept to spare an allocation a hand
    double droppedBelow_ = 0;
    double droppedAbove_ = 0;
    std::vector<Band> bands_{Band{}};
};

// "23 % of sessions played with these holds end lower.": P(score < `score`) in whole percent,
// rounded half away from zero.
QString LowerShareText(const SessionOdds &odds, std::int64_t score);

} // namespace trainer
