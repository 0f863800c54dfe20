#pragma once

#include <vector>

#include "Odds.h"

// One card from right: the deals one card away from a dealt hand, a card the hold throws away
// replaced by one of the 47 cards not in the deal, under which the hold is a best hold.
namespace odds {

struct CardChange {
    int position = 0; // the thrown card's place in the hand, 0..4
    Card card;        // what stands there instead
    // The hold's worth less the best other hold's in the changed deal, per unit of bet; 0 for
    // a tie.
    Fraction margin{0, 1};
};

// Every change under which `held` is worth at least as much as any other hold of the changed
// deal, the largest margin first, then by the thrown card's place, then by the new card (suits
// spades, hearts, clubs, diamonds, each from the ace to the king). Throws as AnalyseHand does.
std::vector<CardChange> ChangesMakingBest(const Hand &hand, unsigned held, const Rules &rules);

} // namespace odds
