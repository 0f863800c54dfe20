#pragma once

#include <array>
#include <cstdint>

#include "Odds.h"

// What the hand and machine computations share: binomials, the straights as rank masks, and
// the category of a final hand from its rank counts.
namespace odds::engine {

constexpr int Ranks = 13;
constexpr int Suits = 4;
constexpr int Cards = Ranks * Suits;

// C(n, k) for n up to 52, k up to 5 (and 0 outside 0 <= k <= n).
struct Binomials {
    std::int64_t c[Cards + 1][6]{};
    constexpr Binomials()
    {
        for (int n = 0; n <= Cards; ++n) {
            c[n][0] = 1;
            for (int k = 1; k <= 5 && k <= n; ++k)
                c[n][k] = n == k ? 1 : c[n - 1][k - 1] + c[n - 1][k];
        }
    }
};
inline constexpr Binomials Choose;

// Rank bit r (0..12) stands for the number r + 1: the ace is bit 0.
constexpr unsigned RoyalRanks = 0x1E01; // 10, J, Q, K, A

// Every five-rank mask that is a straight under the given rules.
struct StraightMasks {
    std::array<bool, 1u << Ranks> circular{};
    std::array<bool, 1u << Ranks> plain{};
    constexpr StraightMasks()
    {
        for (int start = 0; start < Ranks; ++start) {
            unsigned mask = 0;
            for (int k = 0; k < 5; ++k)
                mask |= 1u << ((start + k) % Ranks);
            circular[mask] = true;
            // Plain runs start at the ace up to the ten (10-A).
            if (start <= 9)
                plain[mask] = true;
        }
    }
};
inline constexpr StraightMasks StraightTable;

// Throws std::invalid_argument where a pay is out of the range the engine counts in.
void CheckRules(const Rules &rules);

inline bool IsStraight(const Rules &rules, unsigned ranks)
{
    return rules.straights == Straights::Circular ? StraightTable.circular[ranks] : StraightTable.plain[ranks];
}

// The category of five different ranks of one suit (flush) or of mixed suits.
inline Category DistinctRanks(const Rules &rules, unsigned ranks, bool flush)
{
    const bool straight = IsStraight(rules, ranks);
    if (flush)
        return ranks == RoyalRanks ? RoyalFlush : straight ? StraightFlush : Flush;
    return straight ? Straight : Nothing;
}

// The category of five cards given how many of each rank there are; `flush` is looked at only
// where all five ranks differ.
inline Category FromCounts(const Rules &rules, const int (&count)[Ranks], bool flush)
{
    int pairs = 0;
    bool three = false;
    bool highPair = false;
    unsigned ranks = 0;
    for (int r = 0; r < Ranks; ++r) {
        switch (count[r]) {
        case 0: break;
        case 1: ranks |= 1u << r; break;
        case 2:
            ++pairs;
            highPair = r == 0 || r >= 10;
            break;
        case 3: three = true; break;
        default: return FourOfAKind;
        }
    }
    if (three)
        return pairs ? FullHouse : ThreeOfAKind;
    if (pairs == 2)
        return TwoPair;
    if (pairs == 1)
        return rules.highPairs && highPair ? HighPair : Nothing;
    return DistinctRanks(rules, ranks, flush);
}

} // namespace odds::engine
