#include "ChartEngine.h"

#include <algorithm>
#include <array>

#include "Card.h"

// The vocabulary of charts. Every hold of every deal gets a fine class: a pattern a player can
// name ("Four to a Flash", "Three to a Straight Flash, 2 ways", "Unsuited K Q J"), decided by
// the held cards alone: what they make or draw to, how many straights hold their ranks, how
// many of them are high cards where a high pair pays, and how many penalty cards (thrown
// cards of their suit, or of a rank one of their straights needs) go with them. A coarser
// pattern leaves a field open (any penalty cards, any ways) and takes in every fine class
// that agrees on the rest. A pattern is one number, its fields in bits, so that a chart is a
// list of numbers; its words follow from the fields and the rules' names of the categories.

namespace odds {

std::int64_t PatternParts::Code() const
{
    return int(kind) | held << 4 | ways << 7 | highs << 10 | std::int64_t(mask) << 13 | std::int64_t(mode) << 26 |
           std::int64_t(cat) << 28 | std::int64_t(pen) << 31;
}

PatternParts DescribePattern(std::int64_t code)
{
    PatternParts k;
    k.pen = int(code >> 31 & 7);
    k.kind = PatternKind(code & 15);
    k.held = code >> 4 & 7;
    k.ways = code >> 7 & 7;
    k.highs = code >> 10 & 7;
    k.mask = unsigned(code >> 13) & 0x1FFF;
    k.mode = MaskMode(code >> 26 & 3);
    k.cat = code >> 28 & 7;
    return k;
}

namespace strategy {

bool MadeKind(PatternKind kind)
{
    return kind == Made || kind == Quads || kind == Trips || kind == TwoPairs || kind == HighPairKind;
}

namespace {

// How many straights under the rules hold each set of ranks.
struct WaysTable {
    std::array<std::uint8_t, 1u << Ranks> ways[2]{}; // [0] circular, [1] plain
    std::array<std::uint16_t, 1u << Ranks> reach[2]{}; // the ranks of those straights
    std::vector<unsigned> straights[2];
    std::vector<unsigned> through[2][Ranks]; // the straights holding each rank
    WaysTable()
    {
        for (int plain = 0; plain < 2; ++plain)
            for (unsigned s = 0; s < (1u << Ranks); ++s) {
                const bool straight = plain ? StraightTable.plain[s] : StraightTable.circular[s];
                if (!straight)
                    continue;
                straights[plain].push_back(s);
                for (int r = 0; r < Ranks; ++r)
                    if (s & (1u << r))
                        through[plain][r].push_back(s);
                // Every subset of the straight's ranks.
                for (unsigned sub = s;; sub = (sub - 1) & s) {
                    ++ways[plain][sub];
                    reach[plain][sub] = std::uint16_t(reach[plain][sub] | s);
                    if (sub == 0)
                        break;
                }
            }
    }
};
const WaysTable &Ways()
{
    static const WaysTable table;
    return table;
}

} // namespace

DealParts::DealParts(const int *cards)
{
    for (int i = 0; i < 5; ++i) {
        rank[i] = cards[i] % Ranks;
        rankBit[i] = 1u << rank[i];
        suitBit[i] = 1u << (cards[i] / Ranks);
    }
}

std::int64_t Classify(const Rules &rules, const int *cards, unsigned held)
{
    return Classify(rules, DealParts(cards), held);
}

namespace {

// The held cards taken together: how many, their ranks seen once, twice, three and four
// times or more, as masks, and their suits.
struct HeldParts {
    int k = 0;
    unsigned ranks = 0, twice = 0, thrice = 0, four = 0, suits = 0;

    // With card i of the deal held too.
    HeldParts With(const DealParts &deal, int i) const
    {
        const unsigned bit = deal.rankBit[i];
        HeldParts p = *this;
        ++p.k;
        p.four |= thrice & bit;
        p.thrice |= twice & bit;
        p.twice |= ranks & bit;
        p.ranks |= bit;
        p.suits |= deal.suitBit[i];
        return p;
    }
};

std::int64_t ClassifyHeld(const Rules &rules, const DealParts &deal, unsigned held, const HeldParts &p)
{
    const int k = p.k;
    if (k == 0)
        return Key{DrawFive}.Code();
    const unsigned ranks = p.ranks, twice = p.twice, thrice = p.thrice, four = p.four, suits = p.suits;
    if (twice) {
        const int most = four ? 4 : thrice ? 3 : 2;
        const unsigned pairRanks = twice & ~thrice; // seen exactly twice
        const int pairs = Bits(pairRanks);
        if (most == 4)
            return Key{Quads}.Code();
        if (k == 5 && most == 3 && pairs == 1)
            return Key{Made, 0, 0, 0, 0, Exact, FullHouse}.Code();
        if (k == 4 && pairs == 2)
            return Key{TwoPairs}.Code();
        if (k == 3 && most == 3)
            return Key{Trips}.Code();
        if (k == 2)
            return rules.highPairs && (pairRanks & HighRanks) ? Key{HighPairKind}.Code() : Key{PairKind}.Code();
        return -1;
    }
    const bool suited = k >= 2 && (suits & (suits - 1)) == 0;
    if (k == 5) {
        const Category c = DistinctRanks(rules, ranks, suited);
        return c == Nothing ? -1 : Key{Made, 0, 0, 0, 0, Exact, c}.Code();
    }
    const WaysTable &table = Ways();
    const int plain = rules.straights == Straights::Plain;
    const int ways = table.ways[plain][ranks];
    const int highs = rules.highPairs ? Bits(ranks & HighRanks) : 0;
    // Penalty cards: thrown away, yet of the held cards' one suit or of a rank that would
    // fill one of their straights.
    const unsigned fill = table.reach[plain][ranks] & ~ranks;
    const bool oneSuit = (suits & (suits - 1)) == 0;
    int pen = 0;
    for (int i = 0; i < 5; ++i)
        if (!(held & (1u << i)))
            pen += (oneSuit && (deal.suitBit[i] & suits)) || (deal.rankBit[i] & fill);
    pen = std::min(pen, 3);
    if (suited && (ranks & ~RoyalRanks) == 0)
        return Key{RoyalDraw, k, 0, 0, ranks, Exact, 0, pen}.Code();
    if (suited)
        return ways ? Key{FlushStraightDraw, k, ways, highs, 0, Exact, 0, pen}.Code()
                    : Key{FlushDraw, k, 0, highs, 0, Exact, 0, pen}.Code();
    if (rules.highPairs && (ranks & ~HighRanks) == 0)
        return Key{HighCards, k, 0, 0, ranks, Exact, 0, pen}.Code();
    if (ways && k >= 2)
        return Key{StraightDraw, k, ways, highs, 0, Exact, 0, pen}.Code();
    if (k == 1) {
        // A card alone: its straights that none of the thrown ranks touches, and the thrown
        // cards of its suit.
        unsigned thrownRanks = 0;
        int ofSuit = 0;
        for (int i = 0; i < 5; ++i)
            if (!(held & (1u << i))) {
                thrownRanks |= deal.rankBit[i];
                ofSuit += (deal.suitBit[i] & suits) != 0;
            }
        int clear = 0;
        for (unsigned st : table.through[plain][__builtin_ctz(ranks)])
            clear += !(st & thrownRanks);
        return Key{OneCard, 1, clear, 0, 0, Exact, 0, std::min(ofSuit, 3)}.Code();
    }
    return -1;
}

} // namespace

// The fine class of a hold, or -1 for a hold no pattern names.
std::int64_t Classify(const Rules &rules, const DealParts &deal, unsigned held)
{
    HeldParts p;
    for (int i = 0; i < 5; ++i)
        if (held & (1u << i))
            p = p.With(deal, i);
    return ClassifyHeld(rules, deal, held, p);
}

void ClassifyAll(const Rules &rules, const DealParts &deal, std::int64_t (&codes)[32])
{
    // Each hold's parts from the hold without its first card.
    HeldParts parts[32];
    codes[0] = ClassifyHeld(rules, deal, 0, parts[0]);
    for (unsigned h = 1; h < 32; ++h) {
        parts[h] = parts[h & (h - 1)].With(deal, __builtin_ctz(h));
        codes[h] = ClassifyHeld(rules, deal, h, parts[h]);
    }
}

// The coarser patterns over a pattern, nearest first: the penalty cards left open, then
// the high cards, the ways, the cards' ranks.
std::vector<std::int64_t> Parents(std::int64_t code)
{
    Key k = DescribePattern(code);
    std::vector<std::int64_t> up;
    auto open = [&](int &field) {
        if (field != AnyCount) {
            field = AnyCount;
            up.push_back(k.Code());
        }
    };
    switch (k.kind) {
    case RoyalDraw:
        open(k.pen);
        if (k.mode == Exact) {
            k.mode = (k.mask & TenBit) ? WithTen : WithoutTen;
            up.push_back(k.Code());
        }
        if (k.mode != AnyMask) {
            k.mode = AnyMask;
            k.mask = 0;
            up.push_back(k.Code());
        }
        break;
    case HighCards:
        open(k.pen);
        if (k.mode == Exact) {
            k.mode = AnyMask;
            k.mask = 0;
            up.push_back(k.Code());
        }
        break;
    case FlushStraightDraw:
    case StraightDraw:
        open(k.pen);
        open(k.highs);
        open(k.ways);
        break;
    case FlushDraw:
        open(k.pen);
        open(k.highs);
        break;
    case OneCard:
        open(k.pen);
        open(k.ways);
        break;
    default: break;
    }
    return up;
}

bool ValidCode(std::int64_t code)
{
    const Key k = DescribePattern(code);
    return code >= 0 && k.Code() == code && k.kind >= DrawFive && k.kind < PatternKind::End &&
           (k.held <= 4 || k.held == AnyCount) &&
           (k.kind != Made || (k.cat <= Straight && k.cat != FourOfAKind && k.cat != ThreeOfAKind));
}

// ---- Words ------------------------------------------------------------------------------

namespace {

const char *const Counted[] = {"", "One", "Two", "Three", "Four"};


std::string Lower(std::string text)
{
    for (char &c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

std::string PatternWords(const Rules &rules, std::int64_t code)
{
    const Key k = DescribePattern(code);
    const std::string held = k.held == AnyCount ? "" : Counted[k.held];
    auto highs = [&](std::string text) {
        if (k.highs == AnyCount || !rules.highPairs)
            return text;
        return text + (k.highs == 0 ? ", no high card" : ", " + std::to_string(k.highs) + (k.highs == 1 ? " high card" : " high cards"));
    };
    auto penalty = [&](std::string text) {
        if (k.pen == AnyCount)
            return text;
        return text + (k.pen == 0   ? ", no penalty card"
                       : k.pen == 1 ? ", 1 penalty card"
                       : k.pen == 2 ? ", 2 penalty cards"
                                    : ", 3 or more penalty cards");
    };
    auto ways = [&](std::string text) {
        if (k.ways == AnyCount)
            return text;
        if (k.held == 4)
            return text + (k.ways >= 2 ? ", open" : ", inside");
        return text + ", " + std::to_string(k.ways) + (k.ways == 1 ? " way" : " ways");
    };
    switch (k.kind) {
    case DrawFive: return "Draw five";
    case Made: return rules.names[k.cat];
    case Quads: return rules.names[FourOfAKind];
    case Trips: return rules.names[ThreeOfAKind];
    case TwoPairs: return rules.names[TwoPair];
    case HighPairKind: return "High pair (" + Lower(rules.names[HighPair]) + ")";
    case PairKind: return rules.highPairs ? "Low pair" : "Pair";
    case RoyalDraw: {
        std::string text = (held.empty() ? std::string("Cards") : held) + " to a " + rules.names[RoyalFlush];
        if (k.mode == Exact)
            text += ": " + RankLetters(k.mask);
        else if (k.mode == WithTen)
            text += " with the 10";
        else if (k.mode == WithoutTen)
            text += " without the 10";
        return penalty(text);
    }
    case FlushStraightDraw: return penalty(highs(ways(held + " to a " + rules.names[StraightFlush])));
    case FlushDraw: return penalty(highs(held + " to a " + rules.names[Flush]));
    case StraightDraw: return penalty(highs(ways(held + " to a " + rules.names[Straight])));
    case HighCards:
        if (k.mode == Exact)
            return penalty(k.held == 1 ? "One high card: " + RankLetters(k.mask) : "Unsuited " + RankLetters(k.mask));
        return penalty(k.held == 1 ? "One high card" : held + " unsuited high cards");
    case OneCard: {
        std::string text = "One card";
        if (k.ways != AnyCount)
            text += ", " + std::to_string(k.ways) + (k.ways == 1 ? " straight" : " straights") + " clear";
        if (k.pen != AnyCount)
            text += k.pen == 0 ? ", none of its suit thrown" : ", " + std::to_string(k.pen) + " of its suit thrown";
        return text;
    }
    default: return "?";
    }
}

} // namespace

std::string LineWords(const Rules &rules, const ChartLine &line)
{
    std::string text;
    for (std::size_t i = 0; i < line.patterns.size(); ++i) {
        if (i > 0)
            text += i + 1 == line.patterns.size() ? " or " : ", ";
        text += PatternWords(rules, line.patterns[i]);
    }
    if (!line.several)
        return text;
    const bool alone = std::all_of(line.patterns.begin(), line.patterns.end(),
                                   [](std::int64_t p) { return DescribePattern(p).kind == OneCard; });
    const std::string ways = alone ? "the most straights clear" : "the most ways";
    const std::string penalties = alone ? "the fewest of its suit thrown" : "the fewest penalty cards";
    switch (line.choice) {
    case Choice::Highest: text += " (if several: the highest)"; break;
    case Choice::Lowest: text += " (if several: the lowest)"; break;
    case Choice::MostWays: text += " (if several: " + ways + ", then " + penalties + ", then the highest)"; break;
    case Choice::FewestPenalties: text += " (if several: " + penalties + ", then " + ways + ", then the highest)"; break;
    }
    return text;
}

} // namespace strategy
} // namespace odds
