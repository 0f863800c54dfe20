#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Engine.h"
#include "Machine.h"
#include "Pattern.h"
#include "Strategy.h"

// What the chart's stages share: patterns as the engine handles them (Patterns.cpp), and a
// chart played on one deal: the line that decides it and the hold that line keeps
// (ChartPlay.cpp). Cards are numbers, suit * 13 + number - 1.
namespace odds::strategy {

using namespace engine;

using Key = PatternParts;
using enum PatternKind;
using enum MaskMode;
constexpr int KindEnd = int(PatternKind::End);
constexpr unsigned TenBit = 1u << 9;
constexpr unsigned HighRanks = 0x1C01; // J Q K A

// The set bits of a mask, in a few instructions: the amd64 baseline has no popcnt, and
// __builtin_popcount is a call there.
constexpr int Bits(unsigned m)
{
    m = m - ((m >> 1) & 0x55555555u);
    m = (m & 0x33333333u) + ((m >> 2) & 0x33333333u);
    return int((((m + (m >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24);
}

// Whether the pattern `outer` takes in everything `inner` does (inner may be a fine class).
inline bool Covers(const Key &outer, const Key &inner)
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

bool MadeKind(PatternKind kind);

// A deal's cards taken apart once for its 32 holds: each card's rank (0..12) and its rank's
// and suit's bits.
struct DealParts {
    int rank[5];
    unsigned rankBit[5], suitBit[5];
    explicit DealParts(const int *cards);
};

// The fine class of a hold, or -1 for a hold no pattern names.
std::int64_t Classify(const Rules &rules, const int *cards, unsigned held);
std::int64_t Classify(const Rules &rules, const DealParts &deal, unsigned held);
// The fine classes of all 32 holds of a deal (bit i of the hold: card i), the holds' cards
// taken together once.
void ClassifyAll(const Rules &rules, const DealParts &deal, std::int64_t (&codes)[32]);

// The coarser patterns over a pattern, nearest first.
std::vector<std::int64_t> Parents(std::int64_t code);

// Whether a number is a pattern a chart can hold.
bool ValidCode(std::int64_t code);

// A line as a player reads it.
std::string LineWords(const Rules &rules, const ChartLine &line);

// Something for each fine class met, found again by a hash: a chunk of deals, or a chart's
// measure, meets a few hundred classes among tens of thousands of holds.
template <typename Value>
class ByCode {
public:
    // What is kept for the code (a fine class, not negative), or make() where it is new,
    // kept while the table is at most half full.
    template <typename Make>
    Value Get(std::int64_t code, Make make)
    {
        std::size_t at = std::size_t((std::uint64_t(code) * 0x9E3779B97F4A7C15u) >> 51) & (Size - 1);
        for (; codes[at] != -1; at = (at + 1) & (Size - 1))
            if (codes[at] == code)
                return values[at];
        const Value value = make();
        if (2 * count < Size) {
            codes[at] = code;
            values[at] = value;
            ++count;
        }
        return value;
    }

private:
    static constexpr std::size_t Size = 1 << 13;
    std::vector<std::int64_t> codes = std::vector<std::int64_t>(Size, -1);
    std::vector<Value> values = std::vector<Value>(Size);
    std::size_t count = 0;
};

// ---- Choosing among the holds a line fits -----------------------------------------------

// Eight bytes, one machine word: the making of a chart keeps two million of these. The worth
// takes 41 bits: at most MostPay times the common denominator 7,669,695 (under 2^40), at least
// minus that denominator. The height of the cards held, which a line's rule reads where it
// fits several holds, is worked out from the deal's cards when asked for.
struct Entry {
    std::int64_t value : 41; // the hold's expectation times the common denominator
    std::uint64_t cls : 12;  // dense class index
    std::uint64_t held : 5;
    std::uint64_t ways : 3;  // of its pattern
    std::uint64_t pen : 3;

    std::int64_t Value() const { return value; }
    void SetValue(std::int64_t v) { value = v; }
};
static_assert(sizeof(Entry) == 8);
inline constexpr std::int64_t EntryValueLimit = std::int64_t(1) << 40;
inline constexpr int EntryClasses = 1 << 12;

// A deal's cards as the search keeps them, a byte each.
using DealCards8 = std::uint8_t[5];

Entry MakeEntry(int cls, std::int64_t code, unsigned held, std::int64_t value);

// The held ranks from the highest down, the ace above the king, four bits each: the larger
// key has the higher cards, and of two that start alike the longer is larger.
std::uint32_t HeightKey(const std::uint8_t *cards, unsigned held);

// The hold a line keeps among `fit` (non-empty, all fitting the line), for the deal as dealt.
const Entry *Pick(const Entry *const *fit, int n, Choice choice, const std::uint8_t *cards);

// What a line gives a deal of the classes, times 24 (see ChartPlay.cpp).
std::int64_t LineValue(const Entry *const *fit, int n, Choice choice, const std::uint8_t *cards);

// The same under each of `count` rules, into values, the holds' heights found once.
void LineValues(const Entry *const *fit, int n, const Choice *choices, int count, const std::uint8_t *cards,
                std::int64_t *values);

// ---- A chart on one deal ------------------------------------------------------------------

// The chart's patterns by kind, each kind's in line order: a hold is looked up among the
// patterns of its own kind only.
struct ByKind {
    std::vector<std::pair<int, Key>> items; // (line, pattern)
    int begin[KindEnd + 1] = {};

    explicit ByKind(const Chart &chart);
};

// The line of the chart that decides a deal, and the holds of the deal it fits, each with its
// worth where `values` gives the 32 holds' worths.
struct Fitting {
    int line = 0;
    int count = 0;
    std::uint8_t cards[5] = {}; // the deal's, as LineValue and Pick read them
    Entry entries[32];
    const Entry *fit[32];
};

// Throws std::invalid_argument where no line fits (the chart does not end in Draw five).
// `known`, where given, keeps each class's first line from deal to deal.
void Fit(const Chart &chart, const ByKind &index, const int (&cards)[5], const std::int64_t *values, Fitting &f,
         ByCode<int> *known = nullptr);

// ---- A chart's measure -----------------------------------------------------------------

// What some deals played by a chart add up to: the chart's worth and best play's (times 24,
// over the common denominator), and by line the deals it decides, what it gives away and the
// cards of the first deal it decides. Deals are counted in order and chunks added in order,
// so the examples are the same whoever counts.
struct MeasureSums {
    std::int64_t chart = 0;
    std::int64_t best = 0;
    std::vector<std::int64_t> deals, lost;
    std::vector<std::optional<std::array<std::uint8_t, 5>>> example;

    explicit MeasureSums(std::size_t lines) : deals(lines, 0), lost(lines, 0), example(lines) {}

    // A deal of weight `weight`, decided by `line` at `value` where best play gives `best`
    // (both times 24).
    void Count(std::size_t line, int weight, std::int64_t value, std::int64_t best, const std::uint8_t *cards)
    {
        chart += weight * value;
        this->best += weight * best;
        deals[line] += weight;
        lost[line] += weight * (best - value);
        if (!example[line])
            std::copy(cards, cards + 5, example[line].emplace().begin());
    }

    void Add(const MeasureSums &s);
};

// The sums of deals 0..deals-1 in chunks on `threads` threads, count(from, to, sums) adding
// the deals from..to-1 of a chunk into the chunk's own sums, then the chunks in order.
template <typename Count>
MeasureSums SumDeals(int threads, std::size_t deals, std::size_t lines, Count count)
{
    const std::size_t size = 4096;
    const std::size_t chunks = (deals + size - 1) / size;
    std::vector<MeasureSums> part(chunks, MeasureSums(lines));
    Parallel(threads, std::int64_t(chunks), [&](std::int64_t chunk) {
        const std::size_t from = std::size_t(chunk) * size;
        count(from, std::min(deals, from + size), part[std::size_t(chunk)]);
    });
    MeasureSums all(lines);
    for (const MeasureSums &s : part)
        all.Add(s);
    return all;
}

// The sums of every deal as the chart's measure: fractions, and each line's example.
ChartMeasure MeasureOf(const Chart &chart, const CommonScale &scale, const MeasureSums &all);

} // namespace odds::strategy
