#pragma once

#include <array>

#include "Paytable.h"

struct CardFace {
    int suit;   // 0..3
    int number; // 1..13, the ace is 1
};

// The category of five different cards. A straight is any five numbers in a row in the
// circular order A, 2, ..., K, A: thirteen runs, those over the king to the two included.
// One pair does not pay.
HandCategory JudgeCards(const std::array<CardFace, 5> &cards);
