#pragma once

#include <cstdint>

// The deal's random source: one 64-bit linear congruential state, GUI thread only.
// Its sequence is part of the game: a given seed always deals the same cards.
void SeedRandom(std::uint32_t seed);
int NextRandom(); // 0 .. 2147483647
