/*
 * Judges a hand by counting equal numbers first. Only five different numbers reach the flush and
 * straight tests, which work on bit masks of the suits and numbers and a table of runs built at
 * compile time.
 */
#include "HandJudge.h"

namespace {

constexpr unsigned Bit(int number) { return 1u << (number - 1); }

constexpr unsigned RoyalRun = Bit(10) | Bit(11) | Bit(12) | Bit(13) | Bit(1);

// Runs of five numbers in a row, with the king followed by the ace and the ace by the two.
constexpr std::array<bool, 1u << 13> MakeRuns()
{
    std::array<bool, 1u << 13> runs{};
    for (int start = 0; start < 13; ++start) {
        unsigned mask = 0;
        // The modulo wraps past the king: start 9 sets bits 9 to 12 and bit 0, the mask of
        // RoyalRun.
        for (int k = 0; k < 5; ++k)
            mask |= 1u << ((start + k) % 13);
        runs[mask] = true;
    }
    return runs;
}

constexpr std::array<bool, 1u << 13> Runs = MakeRuns();

} // namespace

HandCategory JudgeCards(const std::array<CardFace, 5> &cards)
{
    int numberCount[14] = {};
    unsigned numbers = 0;
    unsigned suits = 0;
    for (const CardFace &card : cards) {
        ++numberCount[card.number];
        numbers |= Bit(card.number);
        suits |= 1u << card.suit;
    }

    int pairs = 0;
    bool three = false;
    for (int n = 1; n <= 13; ++n) {
        switch (numberCount[n]) {
        case 4: return FourCard;
        case 3: three = true; break;
        case 2: ++pairs; break;
        default: break;
        }
    }
    if (three)
        return pairs == 1 ? FullHouse : ThreeCard;
    if (pairs == 2)
        return TwoPair;
    if (pairs == 1)
        return Loss;

    // Clearing the lowest set bit leaves zero when just one suit occurred: 0100 & 0011 is 0, but
    // 0101 & 0100 is not.
    const bool flush = (suits & (suits - 1)) == 0;
    const bool straight = Runs[numbers];
    if (flush)
        return numbers == RoyalRun ? RoyalStraightFlash : straight ? StraightFlash : Flash;
    return straight ? Straight : Loss;
}
