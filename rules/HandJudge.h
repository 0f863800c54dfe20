#pragma once

#include <array>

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

struct CardFace {
    int suit;   // 0..3
    int number; // 1..13, the ace is 1
};

// The category of five different cards. A straight is any five numbers in a row in the
// circular order A, 2, ..., K, A: thirteen runs, those over the king to the two included.
// One pair does not pay.
HandCategory JudgeCards(const std::array<CardFace, 5> &cards);
