#pragma once

// The machine's paytable: plain C++, so that code without Qt (the odds engine's Tronvale rules)
// reads the one same table.

// Winning categories in payout order; Loss is the ninth result.
enum HandCategory : int {
    RoyalStraightFlash = 0,
    StraightFlash,
    FourCard,
    FullHouse,
    Flash,
    Straight,
    ThreeCard,
    TwoPair,
    Loss
};

// The winning categories come first; the loss is the one after them.
constexpr int Categories = Loss;

// What each winning category pays per unit of bet.
inline constexpr int Payout[Categories] = {99, 50, 30, 20, 10, 8, 5, 2};

// The results' names as the table shows them, the loss last.
inline constexpr const char *CategoryName[Categories + 1] = {
    "Royal Straight Flash", "Straight Flash", "Four Card", "Full House", "Flash",
    "Straight",             "Three Card",     "Two Pair",  "ドボン",
};
