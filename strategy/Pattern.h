#pragma once

#include <cstdint>

// What a chart line's pattern is made of. A line holds patterns as numbers (ChartLine::patterns);
// DescribePattern takes one apart, so that a line can be worded without the engine, in any
// language. Card ranks in a mask are bits: bit r stands for the number r + 1 (the ace is bit 0,
// the ten bit 9, the king bit 12).
namespace odds {

enum class PatternKind : int {
    DrawFive = 1,      // nothing held
    Made,              // five cards that pay: a category of its own (field cat)
    Quads,             // four of a kind, with or without the fifth card
    Trips,             // three of a kind alone
    TwoPairs,          // two pairs alone
    HighPairKind,      // a pair that pays
    PairKind,          // a pair that does not
    RoyalDraw,         // 2 to 4 suited cards of 10 J Q K A (field mask, mode)
    FlushStraightDraw, // 2 to 4 suited cards that some straight holds
    FlushDraw,         // 2 to 4 suited cards that no straight holds
    StraightDraw,      // 2 to 4 cards of several suits that some straight holds
    HighCards,         // 1 to 4 cards of J Q K A of several suits, where a pair of them pays
    OneCard,           // any other card alone (ways: its straights clear; pen: its suit thrown)
    End                // past the last kind
};

// A count field (held, ways, highs, pen) that the pattern leaves open: any count fits.
inline constexpr int AnyCount = 7;

// Which held ranks a pattern with a rank mask (RoyalDraw, HighCards) asks for.
enum class MaskMode : int {
    Exact,     // exactly the ranks of mask
    AnyMask,   // any ranks of the kind
    WithTen,   // any, the ten among them
    WithoutTen // any, the ten not among them
};

struct PatternParts {
    PatternKind kind = PatternKind(0);
    int held = 0;  // cards held, or AnyCount
    int ways = 0;  // straights that hold the ranks (of four held: 1 inside, 2 open), or AnyCount
    int highs = 0; // high cards among them (where a high pair pays), or AnyCount
    unsigned mask = 0;
    MaskMode mode = MaskMode::Exact;
    int cat = 0;   // the Category of a Made pattern
    int pen = 0;   // penalty cards thrown away (3: three or more), or AnyCount

    // The pattern as the number a chart line holds.
    std::int64_t Code() const;
};

// The parts of a pattern's number (as ChartLine::patterns holds them).
PatternParts DescribePattern(std::int64_t code);

} // namespace odds
