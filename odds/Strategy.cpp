#include "Strategy.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <numeric>
#include <stdexcept>

#include "Engine.h"
#include "Machine.h"
#include "Pattern.h"

// Strategy charts. Every hold of every deal gets a fine class: a pattern a player can name
// ("Four to a Flash", "Three to a Straight Flash, 2 ways", "Unsuited K Q J"), decided by the
// held cards alone. A chart line is one pattern (a fine one, or a coarser one that leaves a
// detail open) or a few made hands listed together. The generator works on the 134,459
// deals up to a renaming of suits, each with the exact worth of its 32 holds from the
// machine's tables:
//   1. every fine class is a line, and lines move to the place that gains most until none
//      does (each move measured exactly over the deals the line fits);
//   2. the line whose removal, or the merge of lines into a coarser pattern, costs least per
//      line saved goes, until the chart is short enough; moves again after each step.
// Figures are integers: a hold's worth times the common denominator of all draws, times 24
// so that deals where the suit rule decides can be counted over all 24 renamings of suits.

namespace odds {

using namespace engine;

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

namespace {

// ---- Patterns ---------------------------------------------------------------------------

using Key = PatternParts;
using enum PatternKind;
using enum MaskMode;
constexpr int KindEnd = int(PatternKind::End);
constexpr unsigned TenBit = 1u << 9;
constexpr unsigned HighRanks = 0x1C01; // J Q K A

// Whether the pattern `outer` takes in everything `inner` does (inner may be a fine class).
bool Covers(const Key &outer, const Key &inner)
{
    if (outer.kind != inner.kind || outer.cat != inner.cat)
        return false;
    auto field = [](int o, int i) { return o == AnyCount || o == i; };
    if (!field(outer.held, inner.held) || !field(outer.ways, inner.ways) || !field(outer.highs, inner.highs) ||
        !field(outer.pen, inner.pen))
        return false;
    switch (outer.mode) {
    case AnyMask: return true;
    case WithTen: return inner.mode == WithTen || (inner.mode == Exact && (inner.mask & TenBit));
    case WithoutTen: return inner.mode == WithoutTen || (inner.mode == Exact && !(inner.mask & TenBit));
    default: return inner.mode == Exact && inner.mask == outer.mask;
    }
}

bool MadeKind(PatternKind kind)
{
    return kind == Made || kind == Quads || kind == Trips || kind == TwoPairs || kind == HighPairKind;
}

// How many straights under the rules hold each set of ranks.
struct WaysTable {
    std::array<std::uint8_t, 1u << Ranks> ways[2]{}; // [0] circular, [1] plain
    std::array<std::uint16_t, 1u << Ranks> reach[2]{}; // the ranks of those straights
    std::vector<unsigned> straights[2];
    WaysTable()
    {
        for (int plain = 0; plain < 2; ++plain)
            for (unsigned s = 0; s < (1u << Ranks); ++s) {
                const bool straight = plain ? StraightTable.plain[s] : StraightTable.circular[s];
                if (!straight)
                    continue;
                straights[plain].push_back(s);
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

// The fine class of a hold (cards as suit * 13 + number - 1), or -1 for a hold no pattern names.
std::int64_t Classify(const Rules &rules, const int *cards, unsigned held)
{
    const int k = __builtin_popcount(held);
    if (k == 0)
        return Key{DrawFive}.Code();
    int count[Ranks] = {};
    unsigned ranks = 0;
    unsigned suits = 0;
    for (int i = 0; i < 5; ++i)
        if (held & (1u << i)) {
            const int r = cards[i] % Ranks;
            ++count[r];
            ranks |= 1u << r;
            suits |= 1u << (cards[i] / Ranks);
        }
    const int distinct = __builtin_popcount(ranks);
    if (distinct < k) {
        int most = 0;
        int pairs = 0;
        int pairRank = 0;
        for (int r = 0; r < Ranks; ++r) {
            most = std::max(most, count[r]);
            if (count[r] == 2) {
                ++pairs;
                pairRank = r;
            }
        }
        if (most == 4)
            return Key{Quads}.Code();
        if (k == 5 && most == 3 && pairs == 1)
            return Key{Made, 0, 0, 0, 0, Exact, FullHouse}.Code();
        if (k == 4 && pairs == 2)
            return Key{TwoPairs}.Code();
        if (k == 3 && most == 3)
            return Key{Trips}.Code();
        if (k == 2)
            return rules.highPairs && ((1u << pairRank) & HighRanks) ? Key{HighPairKind}.Code() : Key{PairKind}.Code();
        return -1;
    }
    const bool suited = k >= 2 && (suits & (suits - 1)) == 0;
    if (k == 5) {
        const Category c = DistinctRanks(rules, ranks, suited);
        return c == Nothing ? -1 : Key{Made, 0, 0, 0, 0, Exact, c}.Code();
    }
    const int plain = rules.straights == Straights::Plain;
    const int ways = Ways().ways[plain][ranks];
    const int highs = rules.highPairs ? __builtin_popcount(ranks & HighRanks) : 0;
    // Penalty cards: thrown away, yet of the held cards' one suit or of a rank that would
    // fill one of their straights.
    const unsigned fill = Ways().reach[plain][ranks] & ~ranks;
    const bool oneSuit = (suits & (suits - 1)) == 0;
    int pen = 0;
    for (int i = 0; i < 5; ++i)
        if (!(held & (1u << i)))
            pen += (oneSuit && ((1u << (cards[i] / Ranks)) & suits)) || ((1u << (cards[i] % Ranks)) & fill);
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
                thrownRanks |= 1u << (cards[i] % Ranks);
                ofSuit += ((1u << (cards[i] / Ranks)) & suits) != 0;
            }
        int clear = 0;
        for (unsigned st : Ways().straights[plain])
            clear += (st & ranks) && !(st & thrownRanks);
        return Key{OneCard, 1, clear, 0, 0, Exact, 0, std::min(ofSuit, 3)}.Code();
    }
    return -1;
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

const char *const Counted[] = {"", "One", "Two", "Three", "Four"};

std::string RankLetters(unsigned mask)
{
    static const char *const Letter[Ranks] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    std::string text;
    // Highest first, the ace above the king.
    for (int r : {0, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1})
        if (mask & (1u << r)) {
            if (!text.empty())
                text += ' ';
            text += Letter[r];
        }
    return text;
}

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

// ---- Choosing among the holds a line fits -----------------------------------------------

// Held ranks from the highest down, the ace above the king, four bits each: the larger key
// has the higher cards, and of two that start alike the longer is larger.
std::uint32_t HeightKey(const int *cards, unsigned held)
{
    int values[5];
    int n = 0;
    for (int i = 0; i < 5; ++i)
        if (held & (1u << i)) {
            const int r = cards[i] % Ranks;
            values[n++] = r == 0 ? 14 : r + 1;
        }
    for (int i = 1; i < n; ++i)
        for (int j = i; j > 0 && values[j - 1] < values[j]; --j)
            std::swap(values[j - 1], values[j]);
    std::uint32_t key = 0;
    for (int i = 0; i < 5; ++i)
        key = key << 4 | std::uint32_t(i < n ? values[i] : 0);
    return key;
}

// The held cards' suits, highest card first and, within a rank, in the renamed suit order:
// the smaller sequence comes first in the order spades, hearts, clubs, diamonds.
std::uint32_t SuitSequence(const int *cards, unsigned held, const int (&rename)[Suits])
{
    std::pair<int, int> c[5];
    int n = 0;
    for (int i = 0; i < 5; ++i)
        if (held & (1u << i)) {
            const int r = cards[i] % Ranks;
            c[n++] = {-(r == 0 ? 14 : r + 1), rename[cards[i] / Ranks]};
        }
    for (int i = 1; i < n; ++i)
        for (int j = i; j > 0 && c[j] < c[j - 1]; --j)
            std::swap(c[j - 1], c[j]);
    std::uint32_t seq = 0;
    for (int i = 0; i < n; ++i)
        seq = seq << 2 | std::uint32_t(c[i].second);
    return seq;
}

struct Entry {
    int cls;             // dense class index
    unsigned held;
    std::uint32_t key;   // HeightKey
    std::int64_t value;  // the hold's expectation times the common denominator
    std::uint8_t ways;   // of its pattern
    std::uint8_t pen;
};

Entry MakeEntry(int cls, std::int64_t code, const int *cards, unsigned held, std::int64_t value)
{
    const Key k = DescribePattern(code);
    return {cls, held, HeightKey(cards, held), value, std::uint8_t(k.ways), std::uint8_t(k.pen)};
}

// A hold's standing under a line's choice: the larger is kept.
std::uint64_t Standing(const Entry &e, Choice choice)
{
    switch (choice) {
    case Choice::Lowest: return ~std::uint64_t(e.key) & 0xFFFFFFFFu;
    case Choice::MostWays: return std::uint64_t(e.ways) << 40 | std::uint64_t(7 - e.pen) << 32 | e.key;
    case Choice::FewestPenalties: return std::uint64_t(7 - e.pen) << 40 | std::uint64_t(e.ways) << 32 | e.key;
    default: return e.key;
    }
}

// The hold a line keeps among `fit` (non-empty, all fitting the line), for the deal as dealt.
template <typename Fit> const Entry *Pick(const Fit &fit, int n, Choice choice, const int *cards)
{
    const Entry *best = fit[0];
    static constexpr int Identity[Suits] = {0, 1, 2, 3};
    for (int i = 1; i < n; ++i) {
        const Entry *e = fit[i];
        const std::uint64_t a = Standing(*e, choice);
        const std::uint64_t b = Standing(*best, choice);
        if (a != b) {
            if (a > b)
                best = e;
        } else if (SuitSequence(cards, e->held, Identity) < SuitSequence(cards, best->held, Identity)) {
            best = e;
        }
    }
    return best;
}

// What a line gives a deal of the classes, times 24: where the suit rule decides between
// holds of equal height, the sum over the 24 renamings of suits, so that the figure is that
// of all the deals the class stands for.
std::int64_t LineValue(const Entry *const *fit, int n, Choice choice, const int *cards)
{
    const Entry *best = fit[0];
    std::uint64_t top = Standing(*best, choice);
    int tied = 1;
    for (int i = 1; i < n; ++i) {
        const std::uint64_t standing = Standing(*fit[i], choice);
        if (standing == top)
            ++tied;
        else if (standing > top) {
            best = fit[i];
            top = standing;
            tied = 1;
        }
    }
    if (tied == 1)
        return 24 * best->value;
    // Holds alike in worth need no renaming of suits.
    bool alike = true;
    for (int i = 0; i < n && alike; ++i)
        alike = Standing(*fit[i], choice) != top || fit[i]->value == best->value;
    if (alike)
        return 24 * best->value;
    std::int64_t sum = 0;
    int rename[Suits] = {0, 1, 2, 3};
    do {
        const Entry *first = nullptr;
        std::uint32_t firstSeq = 0;
        for (int i = 0; i < n; ++i) {
            if (Standing(*fit[i], choice) != top)
                continue;
            const std::uint32_t seq = SuitSequence(cards, fit[i]->held, rename);
            if (!first || seq < firstSeq) {
                first = fit[i];
                firstSeq = seq;
            }
        }
        sum += first->value;
    } while (std::next_permutation(rename, rename + Suits));
    return sum;
}

// ---- Every deal and its named holds -----------------------------------------------------

constexpr int Never = std::numeric_limits<int>::max();

struct Universe {
    Rules rules;
    int threads = 1;
    CommonScale scale;
    std::vector<std::int64_t> codes;            // dense class -> pattern code
    struct DealRow {
        int weight;
        int cards[5];
        std::int64_t best; // the best hold's value
        std::uint32_t begin, end;
    };
    std::vector<DealRow> deals;
    std::vector<Entry> entries;
    std::vector<std::vector<std::uint32_t>> dealsOf; // class -> deals with a hold of it

    int ClassOf(std::int64_t code) const
    {
        const auto it = std::lower_bound(codes.begin(), codes.end(), code);
        return it != codes.end() && *it == code ? int(it - codes.begin()) : -1;
    }
};

void Gather(Universe &u, const std::function<void(double)> &progress)
{
    Tables tables;
    Build(u.rules, u.threads, tables);
    if (progress)
        progress(0.1);
    const std::vector<Deal> deals = AllDeals();
    u.deals.resize(deals.size());

    // Each chunk's holds by pattern code; codes turn into dense classes once all are known.
    struct Raw {
        std::int64_t code;
        unsigned held;
        std::int64_t value;
    };
    const std::int64_t size = 2048;
    const std::int64_t chunks = std::int64_t(deals.size() + size - 1) / size;
    std::vector<std::vector<Raw>> raw(static_cast<std::size_t>(chunks));
    Parallel(u.threads, chunks, [&](std::int64_t chunk) {
        const std::size_t end = std::min(deals.size(), std::size_t((chunk + 1) * size));
        for (std::size_t d = std::size_t(chunk * size); d < end; ++d) {
            Universe::DealRow &row = u.deals[d];
            row.weight = deals[d].weight;
            DealCards(deals[d], row.cards);
            std::int64_t rank[32];
            std::int64_t total[32];
            HoldTotals(tables, row.cards, rank, total);
            row.best = std::numeric_limits<std::int64_t>::min();
            row.begin = std::uint32_t(raw[std::size_t(chunk)].size());
            for (unsigned h = 0; h < 32; ++h) {
                const std::int64_t value = total[h] * u.scale.scale[5 - __builtin_popcount(h)];
                row.best = std::max(row.best, value);
                const std::int64_t code = Classify(u.rules, row.cards, h);
                if (code >= 0)
                    raw[std::size_t(chunk)].push_back({code, h, value});
            }
            row.end = std::uint32_t(raw[std::size_t(chunk)].size());
        }
    });

    for (const auto &list : raw)
        for (const Raw &r : list)
            u.codes.push_back(r.code);
    std::sort(u.codes.begin(), u.codes.end());
    u.codes.erase(std::unique(u.codes.begin(), u.codes.end()), u.codes.end());
    u.dealsOf.assign(u.codes.size(), {});
    for (std::int64_t chunk = 0; chunk < chunks; ++chunk) {
        const std::size_t end = std::min(deals.size(), std::size_t((chunk + 1) * size));
        const std::vector<Raw> &list = raw[std::size_t(chunk)];
        for (std::size_t d = std::size_t(chunk * size); d < end; ++d) {
            Universe::DealRow &row = u.deals[d];
            const std::uint32_t from = row.begin;
            row.begin = std::uint32_t(u.entries.size());
            for (std::uint32_t i = from; i < row.end; ++i) {
                const int cls = u.ClassOf(list[i].code);
                u.entries.push_back(MakeEntry(cls, list[i].code, row.cards, list[i].held, list[i].value));
                std::vector<std::uint32_t> &where = u.dealsOf[std::size_t(cls)];
                if (where.empty() || where.back() != d)
                    where.push_back(std::uint32_t(d));
            }
            row.end = std::uint32_t(u.entries.size());
        }
    }
}

// ---- A chart over the universe ----------------------------------------------------------

struct Work {
    const Universe &u;
    std::vector<ChartLine> lines;
    std::vector<int> lineOf; // class -> the first line that fits it, or Never

    explicit Work(const Universe &universe) : u(universe) {}

    void Index()
    {
        lineOf.assign(u.codes.size(), Never);
        for (std::size_t c = 0; c < u.codes.size(); ++c) {
            const Key fine = DescribePattern(u.codes[c]);
            for (std::size_t l = 0; l < lines.size() && lineOf[c] == Never; ++l)
                for (std::int64_t p : lines[l].patterns)
                    if (Covers(DescribePattern(p), fine)) {
                        lineOf[c] = int(l);
                        break;
                    }
        }
    }

    // The deal's deciding line (skipping line `skip`) and what it gives, times 24.
    std::pair<int, std::int64_t> Decide(std::uint32_t d, int skip = -1) const
    {
        const Universe::DealRow &row = u.deals[d];
        int first = Never;
        for (std::uint32_t i = row.begin; i < row.end; ++i) {
            const int l = lineOf[std::size_t(u.entries[i].cls)];
            if (l != skip && l < first)
                first = l;
        }
        return {first, ValueOn(d, first)};
    }

    std::int64_t ValueOn(std::uint32_t d, int line) const
    {
        const Universe::DealRow &row = u.deals[d];
        const Entry *fit[32];
        int n = 0;
        for (std::uint32_t i = row.begin; i < row.end; ++i)
            if (lineOf[std::size_t(u.entries[i].cls)] == line)
                fit[n++] = &u.entries[i];
        return LineValue(fit, n, lines[std::size_t(line)].choice, row.cards);
    }

    std::vector<char> Members(const ChartLine &line) const
    {
        std::vector<char> member(u.codes.size(), 0);
        for (std::size_t c = 0; c < u.codes.size(); ++c)
            for (std::int64_t p : line.patterns)
                if (Covers(DescribePattern(p), DescribePattern(u.codes[c])))
                    member[c] = 1;
        return member;
    }

    std::vector<std::uint32_t> DealsOf(const std::vector<char> &member) const
    {
        std::vector<std::uint32_t> all;
        int classes = 0;
        std::size_t only = 0;
        for (std::size_t c = 0; c < member.size(); ++c)
            if (member[c]) {
                ++classes;
                only = c;
            }
        if (classes == 1)
            return u.dealsOf[only];
        std::vector<char> marked(u.deals.size(), 0);
        for (std::size_t c = 0; c < member.size(); ++c)
            if (member[c])
                for (std::uint32_t d : u.dealsOf[c])
                    marked[d] = 1;
        for (std::uint32_t d = 0; d < marked.size(); ++d)
            if (marked[d])
                all.push_back(d);
        return all;
    }

    std::int64_t Total() const
    {
        const std::int64_t size = 4096;
        const std::int64_t chunks = std::int64_t(u.deals.size() + size - 1) / size;
        std::vector<std::int64_t> part(std::size_t(chunks), 0);
        Parallel(u.threads, chunks, [&](std::int64_t chunk) {
            const std::size_t end = std::min(u.deals.size(), std::size_t((chunk + 1) * size));
            std::int64_t sum = 0;
            for (std::size_t d = std::size_t(chunk * size); d < end; ++d)
                sum += u.deals[d].weight * Decide(std::uint32_t(d)).second;
            part[std::size_t(chunk)] = sum;
        });
        return std::accumulate(part.begin(), part.end(), std::int64_t(0));
    }

    struct Placement {
        std::int64_t gain = std::numeric_limits<std::int64_t>::min();
        std::size_t at = 0;
    };

    // For a line not in the chart, under each of the choices: the place where it gains most
    // (before line `at`; the last line stays last) and that gain. With `figure`, `change`
    // gets what this chart gives against that figure over the deals the line fits.
    // Of the places that gain most, the one nearest `prefer`: lines stay where they stand, in
    // the order of their worth, unless a move gains.
    std::vector<Placement> Placements(const ChartLine &line, const std::vector<Choice> &choices,
                                      const std::vector<std::int64_t> *figure = nullptr,
                                      std::int64_t *change = nullptr, std::size_t prefer = 0) const
    {
        const std::vector<char> member = Members(line);
        const std::size_t n = choices.size();
        std::vector<std::int64_t> gainFrom(n * (lines.size() + 1), 0);
        for (std::uint32_t d : DealsOf(member)) {
            const Universe::DealRow &row = u.deals[d];
            const Entry *fit[32];
            int k = 0;
            for (std::uint32_t i = row.begin; i < row.end; ++i)
                if (member[std::size_t(u.entries[i].cls)])
                    fit[k++] = &u.entries[i];
            if (k == 0)
                continue;
            const auto [first, now] = Decide(d);
            if (figure)
                *change += row.weight * (now - (*figure)[d]);
            for (std::size_t c = 0; c < n; ++c)
                gainFrom[c * (lines.size() + 1) + std::size_t(first)] +=
                    row.weight * (LineValue(fit, k, choices[c], row.cards) - now);
        }
        // Placing before line q wins the deals decided at q or later.
        std::vector<Placement> best(n);
        std::vector<std::int64_t> gainAt(lines.size());
        for (std::size_t c = 0; c < n; ++c) {
            std::int64_t running = 0;
            for (std::size_t q = lines.size(); q-- > 0;) {
                running += gainFrom[c * (lines.size() + 1) + q];
                gainAt[q] = running;
                best[c].gain = std::max(best[c].gain, running);
            }
            std::size_t far = lines.size();
            for (std::size_t q = 0; q < lines.size(); ++q) {
                const std::size_t distance = q > prefer ? q - prefer : prefer - q;
                if (gainAt[q] == best[c].gain && distance < far) {
                    far = distance;
                    best[c].at = q;
                }
            }
        }
        return best;
    }

    // Takes line `from` out and puts `line` (it, or another) in the place where it gains most
    // over the chart without it; returns the gain over leaving it out.
    std::int64_t Place(const ChartLine &line, int from = -1)
    {
        if (from >= 0) {
            lines.erase(lines.begin() + from);
            Index();
        }
        const Placement best = Placements(line, {line.choice}, nullptr, nullptr, from >= 0 ? std::size_t(from) : 0)[0];
        lines.insert(lines.begin() + std::ptrdiff_t(best.at), line);
        Index();
        return best.gain;
    }

    // Moves every line to its best place, over and over, until no move gains.
    void Settle(int rounds = 8)
    {
        for (int round = 0; round < rounds; ++round) {
            bool moved = false;
            for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
                const ChartLine line = lines[i];
                const std::vector<ChartLine> before = lines;
                const std::int64_t gainHere = Gain(int(i));
                const std::int64_t gain = Place(line, int(i));
                if (gain > gainHere)
                    moved = true;
                else if (gain < gainHere) {
                    lines = before;
                    Index();
                }
            }
            if (!moved)
                break;
        }
    }

    // What line i gains over the chart without it: the loss of taking it out.
    std::int64_t Gain(int i) const
    {
        const std::vector<char> member = Members(lines[std::size_t(i)]);
        std::int64_t gain = 0;
        for (std::uint32_t d : DealsOf(member)) {
            const auto [first, now] = Decide(d);
            if (first != i)
                continue;
            gain += u.deals[d].weight * (now - Decide(d, i).second);
        }
        return gain;
    }

    // Every line's gain at once.
    std::vector<std::int64_t> Gains() const
    {
        std::vector<std::int64_t> gain(lines.size(), 0);
        for (std::uint32_t d = 0; d < u.deals.size(); ++d) {
            const auto [first, now] = Decide(d);
            if (std::size_t(first) + 1 < lines.size())
                gain[std::size_t(first)] += u.deals[d].weight * (now - Decide(d, first).second);
        }
        return gain;
    }

    // Tries each line's other rule for several fitting holds; keeps the better.
    void ChooseRules()
    {
        for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
            Choice best = lines[i].choice;
            std::int64_t bestGain = Gain(int(i));
            for (Choice c : {Choice::Highest, Choice::Lowest, Choice::MostWays, Choice::FewestPenalties}) {
                lines[i].choice = c;
                const std::int64_t gain = Gain(int(i));
                if (gain > bestGain) {
                    bestGain = gain;
                    best = c;
                }
            }
            lines[i].choice = best;
        }
    }
};

ChartLine Single(std::int64_t code)
{
    ChartLine line;
    line.patterns = {code};
    return line;
}

// The chart of every fine class, each where it gains most.
void FineChart(Work &w)
{
    const Universe &u = w.u;
    // A first order: the classes by their mean worth where they turn up.
    std::vector<std::pair<double, std::int64_t>> order;
    const int drawFive = u.ClassOf(Key{DrawFive}.Code());
    for (std::size_t c = 0; c < u.codes.size(); ++c) {
        if (int(c) == drawFive)
            continue;
        double sum = 0;
        double count = 0;
        for (std::uint32_t d : u.dealsOf[c]) {
            const Universe::DealRow &row = u.deals[d];
            for (std::uint32_t i = row.begin; i < row.end; ++i)
                if (u.entries[i].cls == int(c)) {
                    sum += double(row.weight) * double(u.entries[i].value);
                    count += row.weight;
                }
        }
        order.push_back({-sum / count, u.codes[c]});
    }
    std::sort(order.begin(), order.end());
    for (const auto &o : order)
        w.lines.push_back(Single(o.second));
    w.lines.push_back(Single(Key{DrawFive}.Code()));
    w.Index();
    w.Settle();
}

// Drops the lines that decide no deal.
void DropIdle(Work &w)
{
    std::vector<char> used(w.lines.size(), 0);
    for (std::uint32_t d = 0; d < w.u.deals.size(); ++d)
        used[std::size_t(w.Decide(d).first)] = 1;
    used.back() = 1;
    std::vector<ChartLine> kept;
    for (std::size_t i = 0; i < w.lines.size(); ++i)
        if (used[i])
            kept.push_back(w.lines[i]);
    w.lines = kept;
    w.Index();
}

// Every deal's figure under the chart, for measuring changes over the deals they touch.
std::vector<std::int64_t> Figures(const Work &w)
{
    std::vector<std::int64_t> figure(w.u.deals.size());
    const std::int64_t size = 4096;
    const std::int64_t chunks = std::int64_t(figure.size() + size - 1) / size;
    Parallel(w.u.threads, chunks, [&](std::int64_t chunk) {
        const std::size_t end = std::min(figure.size(), std::size_t((chunk + 1) * size));
        for (std::size_t d = std::size_t(chunk * size); d < end; ++d)
            figure[d] = w.Decide(std::uint32_t(d)).second;
    });
    return figure;
}

// What `trial` gains over the chart of `figure` on the given deals (all the deals it changes).
std::int64_t Delta(const Work &trial, const std::vector<std::int64_t> &figure, const std::vector<std::uint32_t> &deals)
{
    std::int64_t delta = 0;
    for (std::uint32_t d : deals)
        delta += trial.u.deals[d].weight * (trial.Decide(d).second - figure[d]);
    return delta;
}

bool AllMade(const ChartLine &line)
{
    return std::all_of(line.patterns.begin(), line.patterns.end(),
                       [](std::int64_t p) { return MadeKind(DescribePattern(p).kind); });
}

struct Step {
    std::int64_t gain = std::numeric_limits<std::int64_t>::min();
    int saved = 0; // lines
    std::vector<ChartLine> lines;
};

// The ways to change the chart other than removing a line: a coarser pattern in place of the
// lines it covers (placed and ruled where it gains most), and two lines of made hands listed
// as one. Each with its exact gain.
std::vector<Step> Changes(const Work &w, const std::vector<std::int64_t> &figure)
{
    std::vector<Step> steps;
    std::vector<std::int64_t> parents;
    for (const ChartLine &line : w.lines)
        if (line.patterns.size() == 1)
            for (std::int64_t p : Parents(line.patterns[0]))
                parents.push_back(p);
    std::sort(parents.begin(), parents.end());
    parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
    for (std::int64_t p : parents) {
        Work trial(w.u);
        int merged = 0;
        std::size_t first = w.lines.size();
        for (const ChartLine &line : w.lines) {
            if (line.patterns.size() == 1 && Covers(DescribePattern(p), DescribePattern(line.patterns[0]))) {
                first = std::min(first, trial.lines.size());
                ++merged;
            } else {
                trial.lines.push_back(line);
            }
        }
        trial.Index();
        const std::vector<Choice> choices = {Choice::Highest, Choice::Lowest, Choice::MostWays, Choice::FewestPenalties};
        std::int64_t change = 0;
        const auto placements = trial.Placements(Single(p), choices, &figure, &change, first);
        for (std::size_t c = 0; c < choices.size(); ++c) {
            ChartLine line = Single(p);
            line.choice = choices[c];
            std::vector<ChartLine> lines = trial.lines;
            lines.insert(lines.begin() + std::ptrdiff_t(placements[c].at), line);
            steps.push_back({change + placements[c].gain, merged - 1, lines});
        }
    }
    for (std::size_t i = 0; i + 1 < w.lines.size(); ++i)
        for (std::size_t j = i + 1; j + 1 < w.lines.size(); ++j) {
            if (!AllMade(w.lines[i]) || !AllMade(w.lines[j]))
                continue;
            Work trial(w.u);
            trial.lines = w.lines;
            ChartLine &joined = trial.lines[i];
            joined.patterns.insert(joined.patterns.end(), w.lines[j].patterns.begin(), w.lines[j].patterns.end());
            joined.choice = Choice::Highest;
            trial.lines.erase(trial.lines.begin() + std::ptrdiff_t(j));
            trial.Index();
            std::vector<char> member = w.Members(w.lines[i]);
            const std::vector<char> other = w.Members(w.lines[j]);
            for (std::size_t c = 0; c < member.size(); ++c)
                member[c] |= other[c];
            steps.push_back({Delta(trial, figure, w.DealsOf(member)), 1, trial.lines});
        }
    return steps;
}

// Cuts the chart to `most` lines: each step takes the removal or change that loses least per
// line saved; then changes that gain while the chart stays within `most` lines.
void Prune(Work &w, int most, const std::function<void(double)> &progress)
{
    const std::size_t start = w.lines.size();
    while (int(w.lines.size()) > most) {
        if (progress && start > std::size_t(most))
            progress(0.4 + 0.5 * double(start - w.lines.size()) / double(start - std::size_t(most)));
        const std::vector<std::int64_t> figure = Figures(w);
        const std::vector<std::int64_t> gains = w.Gains();
        double bestCost = std::numeric_limits<double>::max();
        std::vector<ChartLine> bestLines;
        for (std::size_t i = 0; i + 1 < w.lines.size(); ++i)
            if (double(gains[i]) < bestCost) {
                bestCost = double(gains[i]);
                bestLines = w.lines;
                bestLines.erase(bestLines.begin() + std::ptrdiff_t(i));
            }
        for (const Step &step : Changes(w, figure))
            if (step.saved > 0 && -double(step.gain) / step.saved < bestCost) {
                bestCost = -double(step.gain) / step.saved;
                bestLines = step.lines;
            }
        w.lines = bestLines;
        w.Index();
        w.Settle(1);
    }
    for (int round = 0; round < 20; ++round) {
        const std::vector<std::int64_t> figure = Figures(w);
        Step best;
        best.gain = 0;
        for (Step &step : Changes(w, figure))
            if (step.gain > best.gain && int(step.lines.size()) <= most)
                best = std::move(step);
        if (best.lines.empty())
            break;
        w.lines = best.lines;
        w.Index();
        w.Settle(1);
    }
    w.ChooseRules();
    w.Settle();
}

// Whether line i, where it decides, ever fits holds of different heights.
std::vector<char> Several(const Work &w)
{
    std::vector<char> several(w.lines.size(), 0);
    for (std::uint32_t d = 0; d < w.u.deals.size(); ++d) {
        const int line = w.Decide(d).first;
        const Universe::DealRow &row = w.u.deals[d];
        std::uint32_t key = 0;
        bool seen = false;
        for (std::uint32_t i = row.begin; i < row.end; ++i) {
            const Entry &e = w.u.entries[i];
            if (w.lineOf[std::size_t(e.cls)] != line)
                continue;
            if (seen && e.key != key)
                several[std::size_t(line)] = 1;
            key = e.key;
            seen = true;
        }
    }
    return several;
}

void Finish(Chart &chart, const std::vector<char> &several)
{
    for (std::size_t i = 0; i < chart.lines.size(); ++i) {
        ChartLine &line = chart.lines[i];
        line.several = several[i];
        if (!line.several)
            line.choice = Choice::Highest;
        line.words = LineWords(chart.rules, line);
    }
}

Universe Prepare(const Rules &rules, int threads, const std::function<void(double)> &progress)
{
    CheckRules(rules);
    Universe u;
    u.rules = rules;
    u.threads = Threads(threads);
    Gather(u, progress);
    return u;
}

} // namespace

namespace {

// The chart's patterns by kind, each kind's in line order: a hold is looked up among the
// patterns of its own kind only.
struct ByKind {
    std::vector<std::pair<int, Key>> items; // (line, pattern)
    int begin[KindEnd + 1] = {};

    explicit ByKind(const Chart &chart)
    {
        for (std::size_t l = 0; l < chart.lines.size(); ++l)
            for (std::int64_t p : chart.lines[l].patterns)
                items.push_back({int(l), DescribePattern(p)});
        std::stable_sort(items.begin(), items.end(),
                         [](const auto &a, const auto &b) { return a.second.kind < b.second.kind; });
        std::size_t i = 0;
        for (int kind = 0; kind <= KindEnd; ++kind) {
            while (i < items.size() && int(items[i].second.kind) < kind)
                ++i;
            begin[kind] = int(i);
        }
    }
};

// The line of the chart that decides a deal, and the holds of the deal it fits, each with its
// worth where `values` gives the 32 holds' worths.
struct Fitting {
    int line = 0;
    int count = 0;
    Entry entries[32];
    const Entry *fit[32];
};

void Fit(const Chart &chart, const ByKind &index, const int (&cards)[5], const std::int64_t *values, Fitting &f)
{
    const int lineCount = int(chart.lines.size());
    int lineOf[32];
    int first = lineCount;
    int n = 0;
    for (unsigned h = 0; h < 32; ++h) {
        const std::int64_t code = Classify(chart.rules, cards, h);
        if (code < 0)
            continue;
        const Key fine = DescribePattern(code);
        // The first line, down to the best found so far, that fits the pattern.
        int l = lineCount;
        for (int i = index.begin[int(fine.kind)]; i < index.begin[int(fine.kind) + 1]; ++i) {
            const auto &[line, pattern] = index.items[std::size_t(i)];
            if (line > first)
                break;
            if (Covers(pattern, fine)) {
                l = line;
                break;
            }
        }
        if (l == lineCount)
            continue;
        first = std::min(first, l);
        f.entries[n] = MakeEntry(0, code, cards, h, values ? values[h] : 0);
        lineOf[n++] = l;
    }
    if (first == lineCount)
        throw std::invalid_argument("a chart whose last line does not fit every deal");
    f.line = first;
    f.count = 0;
    for (int i = 0; i < n; ++i)
        if (lineOf[i] == first)
            f.fit[f.count++] = &f.entries[i];
}

} // namespace

namespace {

void DealOf(const Hand &hand, int (&cards)[5])
{
    unsigned seen[Suits] = {};
    for (int i = 0; i < 5; ++i) {
        const Card &card = hand[std::size_t(i)];
        if (card.suit < 0 || card.suit >= Suits || card.number < 1 || card.number > Ranks)
            throw std::invalid_argument("no such card");
        const unsigned bit = 1u << (card.number - 1);
        if (seen[card.suit] & bit)
            throw std::invalid_argument("the same card twice: " + CardName(card));
        seen[card.suit] |= bit;
        cards[i] = card.suit * Ranks + card.number - 1;
    }
}

Decision DecideWith(const Chart &chart, const ByKind &index, const Hand &hand)
{
    int cards[5];
    DealOf(hand, cards);
    Fitting f;
    Fit(chart, index, cards, nullptr, f);
    return {f.line, Pick(f.fit, f.count, chart.lines[std::size_t(f.line)].choice, cards)->held};
}

} // namespace

struct Decider::Index : ByKind {
    using ByKind::ByKind;
};

Decider::Decider(const Chart &chart) : chart(chart), index(std::make_unique<Index>(chart)) {}

Decider::~Decider() = default;

Decision Decider::operator()(const Hand &hand) const
{
    return DecideWith(chart, *index, hand);
}

Decision Decide(const Chart &chart, const Hand &hand)
{
    return DecideWith(chart, ByKind(chart), hand);
}

Chart MakeChart(const Rules &rules, int maxLines, int threads, const std::function<void(double)> &progress)
{
    if (maxLines < 1 || maxLines > 100)
        throw std::invalid_argument("a chart has 1 to 100 lines");
    if (progress)
        progress(0);
    const Universe u = Prepare(rules, threads, progress);
    if (progress)
        progress(0.2);
    Work w(u);
    FineChart(w);
    DropIdle(w);
    w.ChooseRules();
    if (progress)
        progress(0.4);
    Prune(w, maxLines, progress);
    DropIdle(w);
    Chart chart;
    chart.rules = rules;
    chart.lines = w.lines;
    Finish(chart, Several(w));
    if (progress)
        progress(1);
    return chart;
}

ChartMeasure MeasureChart(const Chart &chart, int threads)
{
    // The chart is played deal by deal from its own lines, apart from the generator's data.
    if (chart.lines.empty() || chart.lines.back().patterns != std::vector<std::int64_t>{Key{DrawFive}.Code()})
        throw std::invalid_argument("a chart ends in Draw five");
    CheckRules(chart.rules);
    threads = Threads(threads);
    Tables tables;
    Build(chart.rules, threads, tables);
    const std::vector<Deal> deals = AllDeals();
    const CommonScale scale;

    struct Sums {
        std::int64_t chart = 0;
        std::int64_t best = 0;
        std::vector<std::int64_t> deals, lost;
        std::vector<std::int64_t> example;
    };
    const std::size_t lines = chart.lines.size();
    const std::int64_t size = 4096;
    const std::int64_t chunks = std::int64_t(deals.size() + size - 1) / size;
    std::vector<Sums> part(static_cast<std::size_t>(chunks));
    Parallel(threads, chunks, [&](std::int64_t chunk) {
        Sums &s = part[std::size_t(chunk)];
        s.deals.assign(lines, 0);
        s.lost.assign(lines, 0);
        s.example.assign(lines, -1);
        const std::size_t end = std::min(deals.size(), std::size_t((chunk + 1) * size));
        const ByKind index(chart);
        Fitting f;
        for (std::size_t d = std::size_t(chunk * size); d < end; ++d) {
            int cards[5];
            DealCards(deals[d], cards);
            std::int64_t rank[32];
            std::int64_t values[32];
            HoldTotals(tables, cards, rank, values);
            std::int64_t best = std::numeric_limits<std::int64_t>::min();
            for (unsigned h = 0; h < 32; ++h) {
                values[h] *= scale.scale[5 - __builtin_popcount(h)];
                best = std::max(best, values[h]);
            }
            Fit(chart, index, cards, values, f);
            const std::int64_t value = LineValue(f.fit, f.count, chart.lines[std::size_t(f.line)].choice, cards);
            const std::size_t l = std::size_t(f.line);
            const int weight = deals[d].weight;
            s.chart += weight * value;
            s.best += weight * 24 * best;
            s.deals[l] += weight;
            s.lost[l] += weight * (24 * best - value);
            if (s.example[l] < 0)
                s.example[l] = std::int64_t(d);
        }
    });

    Sums all;
    all.deals.assign(lines, 0);
    all.lost.assign(lines, 0);
    all.example.assign(lines, -1);
    for (const Sums &s : part) {
        all.chart += s.chart;
        all.best += s.best;
        for (std::size_t l = 0; l < lines; ++l) {
            all.deals[l] += s.deals[l];
            all.lost[l] += s.lost[l];
            if (all.example[l] < 0)
                all.example[l] = s.example[l];
        }
    }
    const std::int64_t denominator = 24 * scale.common * DealCount;
    const Fraction one = chart.rules.counting == Counting::Game ? Fraction{1, 1} : Fraction{0, 1};
    ChartMeasure m;
    m.returned = Fraction{all.chart, denominator}.Reduced() + one;
    m.best = Fraction{all.best, denominator}.Reduced() + one;
    for (std::size_t l = 0; l < lines; ++l) {
        LineMeasure line;
        line.share = Fraction{all.deals[l], DealCount}.Reduced();
        line.givenAway = Fraction{all.lost[l], denominator}.Reduced();
        if (all.example[l] >= 0) {
            int cards[5];
            DealCards(deals[std::size_t(all.example[l])], cards);
            for (int i = 0; i < 5; ++i)
                line.example[std::size_t(i)] = {cards[i] / Ranks, cards[i] % Ranks + 1};
        }
        m.lines.push_back(line);
    }
    return m;
}

std::string WriteChart(const Chart &chart)
{
    std::string text;
    for (const ChartLine &line : chart.lines) {
        for (std::size_t i = 0; i < line.patterns.size(); ++i)
            text += (i ? "+" : "") + std::to_string(line.patterns[i]);
        static const char *const Names[] = {" highest", " lowest", " ways", " penalties"};
        text += Names[int(line.choice)];
        text += line.several ? " several\n" : " one\n";
    }
    return text;
}

Chart ReadChart(std::string_view text, const Rules &rules)
{
    CheckRules(rules);
    Chart chart;
    chart.rules = rules;
    int number = 0;
    while (!text.empty()) {
        const std::size_t eol = text.find('\n');
        if (eol == std::string_view::npos)
            throw std::invalid_argument("a chart's text ends in a newline");
        std::string_view row = text.substr(0, eol);
        text.remove_prefix(eol + 1);
        ++number;
        const std::string where = "chart line " + std::to_string(number);
        const std::size_t space = row.find(' ');
        if (space == std::string_view::npos)
            throw std::invalid_argument(where + ": no rule");
        ChartLine line;
        std::string_view codes = row.substr(0, space);
        while (true) {
            const std::size_t plus = codes.find('+');
            const std::string_view item = codes.substr(0, plus);
            std::int64_t code = 0;
            const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), code);
            if (item.empty() || error != std::errc() || end != item.data() + item.size() || !ValidCode(code))
                throw std::invalid_argument(where + ": no pattern '" + std::string(item) + "'");
            line.patterns.push_back(code);
            if (plus == std::string_view::npos)
                break;
            codes.remove_prefix(plus + 1);
        }
        const std::string_view rule = row.substr(space + 1);
        static const std::string_view Rules[] = {"highest several", "lowest several", "ways several",
                                                 "penalties several", "highest one"};
        const auto known = std::find(std::begin(Rules), std::end(Rules), rule);
        if (known == std::end(Rules))
            throw std::invalid_argument(where + ": rule '" + std::string(rule) + "'");
        line.choice = known == std::end(Rules) - 1 ? Choice::Highest : Choice(known - std::begin(Rules));
        line.several = rule.ends_with("several");
        line.words = LineWords(rules, line);
        chart.lines.push_back(line);
    }
    if (chart.lines.empty() || chart.lines.back().patterns != std::vector<std::int64_t>{Key{DrawFive}.Code()})
        throw std::invalid_argument("a chart ends in Draw five");
    return chart;
}

} // namespace odds
