#include "TronvaleRules.h"

#include "Paytable.h"

// The engine's categories begin with the game's eight winning ones, in the same order.
static_assert(int(odds::RoyalFlush) == RoyalStraightFlash && int(odds::StraightFlush) == StraightFlash &&
              int(odds::FourOfAKind) == FourCard && int(odds::FullHouse) == FullHouse &&
              int(odds::Flush) == Flash && int(odds::Straight) == Straight && int(odds::ThreeOfAKind) == ThreeCard &&
              int(odds::TwoPair) == TwoPair && int(odds::TwoPair) + 1 == Categories);

odds::Rules TronvaleRules()
{
    odds::Rules rules;
    for (int c = 0; c < Categories; ++c) {
        rules.pays[c] = Payout[c];
        rules.names[c] = CategoryName[c];
    }
    // One pair is no win, so the pairs of jacks or better stay with the losing hands.
    rules.names[odds::Nothing] = CategoryName[Loss];
    rules.straights = odds::Straights::Circular;
    rules.highPairs = false;
    rules.counting = odds::Counting::Game;
    return rules;
}
