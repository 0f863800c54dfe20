#include "ChartUniverse.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

// Every deal and its named holds. The machine's tables give each of the 134,459 deals the
// exact worth of its 32 holds; each hold a pattern names becomes an entry of 8 bytes (its
// worth times the common denominator of all draws, its dense class, its ways and penalty
// cards, the cards held), the entries of a deal side by side, each chunk of deals' in a block
// of its own; a deal's row (16 bytes) points to them and keeps its cards and weight a byte
// each. The search reads them two ways: a deal's holds together (deciding a deal under a
// chart), and a class's holds together, in deal order (a trial of a line streams its own
// holds); the second way is a list of 4-byte references (deal and place), so the entries are
// kept once. An entry's class is first its code's place in the order its chunk met it (a
// hash finds it again), then its place among the chunk's codes sorted, then the dense class
// once every chunk's codes are known. Every stage runs on all threads, each chunk of deals
// into its own place.
namespace odds::strategy {

namespace {

// The deals in chunks of this many, each chunk's work into its own place.
constexpr std::int64_t ChunkSize = 2048;

// A chunk's codes in the order seen, each found again by a hash.
struct CodeTable {
    std::vector<std::int64_t> codes;
    ByCode<std::uint16_t> place; // in codes

    std::uint64_t Place(std::int64_t code)
    {
        return place.Get(code, [&] {
            if (codes.size() >= std::size_t(EntryClasses))
                throw std::logic_error("more classes than a chart's entry can name");
            codes.push_back(code);
            return std::uint16_t(codes.size() - 1);
        });
    }
};

std::int64_t Chunks(const Universe &u)
{
    return std::int64_t(u.deals.size() + ChunkSize - 1) / ChunkSize;
}

// The deals of a chunk: from..to-1.
std::pair<std::size_t, std::size_t> DealsIn(const Universe &u, std::int64_t chunk)
{
    return {std::size_t(chunk * ChunkSize), std::min(u.deals.size(), std::size_t((chunk + 1) * ChunkSize))};
}

// Each deal's cards, weight and named holds, into its chunk's block; an entry's class is its
// place in the chunk's codes, returned for each chunk in order.
std::vector<std::vector<std::int64_t>> FindHolds(Universe &u, const Tables &tables, const std::vector<Deal> &deals)
{
    std::vector<std::vector<std::int64_t>> codes(static_cast<std::size_t>(Chunks(u)));
    u.blocks.resize(codes.size());
    std::vector<std::vector<std::pair<std::uint32_t, std::int64_t>>> unnamed(codes.size());
    Parallel(u.threads, Chunks(u), [&](std::int64_t chunk) {
        const auto [from, to] = DealsIn(u, chunk);
        std::vector<Entry> list;
        std::vector<std::uint32_t> begin;
        list.reserve(std::size_t(to - from) * 20);
        CodeTable local; // each entry's class, first as its code's place in the order seen
        for (std::size_t d = from; d < to; ++d) {
            Universe::DealRow &row = u.deals[d];
            row.weight = std::uint8_t(deals[d].weight);
            u.weight[d] = row.weight;
            int cards[5];
            DealCards(deals[d], cards);
            for (int i = 0; i < 5; ++i)
                row.cards[i] = std::uint8_t(cards[i]);
            std::uint16_t key[32];
            std::int64_t total[32];
            HoldTotals(tables, cards, key, total);
            begin.push_back(std::uint32_t(list.size()));
            std::int64_t codes[32];
            ClassifyAll(u.rules, DealParts(cards), codes);
            std::int64_t best = std::numeric_limits<std::int64_t>::min(), bestNamed = best;
            for (unsigned h = 0; h < 32; ++h) {
                const std::int64_t value = total[h] * u.scale.scale[5 - Bits(h)];
                best = std::max(best, value);
                const std::int64_t code = codes[h];
                if (code < 0)
                    continue;
                bestNamed = std::max(bestNamed, value);
                if (value >= EntryValueLimit || value < -EntryValueLimit)
                    throw std::overflow_error("a hold's worth beyond what a chart's entry holds");
                Entry e{};
                e.SetValue(value);
                e.cls = local.Place(code);
                e.held = h;
                list.push_back(e);
            }
            if (best > bestNamed)
                unnamed[std::size_t(chunk)].push_back({std::uint32_t(d), best});
            const std::size_t count = list.size() - begin.back();
            row.count = std::uint8_t(count);
            if (count > 1u << Universe::SlotBits)
                throw std::logic_error("a deal with more named holds than a reference can tell");
        }
        // The chunk's codes in order; each entry's class its code's place there.
        std::vector<std::int64_t> &seen = codes[std::size_t(chunk)];
        seen = local.codes;
        std::sort(seen.begin(), seen.end());
        std::vector<std::uint16_t> sorted(seen.size());
        for (std::size_t i = 0; i < seen.size(); ++i)
            sorted[i] = std::uint16_t(std::lower_bound(seen.begin(), seen.end(), local.codes[i]) - seen.begin());
        for (Entry &e : list)
            e.cls = sorted[std::size_t(e.cls)];
        // The block at its size, so nothing grows or moves once rows point into it.
        std::vector<Entry> &block = u.blocks[std::size_t(chunk)];
        block.assign(list.begin(), list.end());
        for (std::size_t d = from; d < to; ++d)
            u.deals[d].holds = block.data() + begin[d - from];
    });
    for (const auto &some : unnamed)
        u.bestUnnamed.insert(u.bestUnnamed.end(), some.begin(), some.end());
    return codes;
}

// The dense classes: every code seen, in order, and each taken apart; each entry's class
// from its chunk's place to the dense one. Returns each chunk's count of entries of each class.
std::vector<std::vector<std::uint32_t>> NameClasses(Universe &u, const std::vector<std::vector<std::int64_t>> &seen)
{
    for (const auto &codes : seen)
        u.codes.insert(u.codes.end(), codes.begin(), codes.end());
    std::sort(u.codes.begin(), u.codes.end());
    u.codes.erase(std::unique(u.codes.begin(), u.codes.end()), u.codes.end());
    if (u.codes.size() > std::size_t(EntryClasses))
        throw std::logic_error("more classes than a chart's entry can name");
    for (std::int64_t code : u.codes)
        u.keys.push_back(DescribePattern(code));
    std::vector<std::vector<std::uint32_t>> counts(seen.size());
    Parallel(u.threads, Chunks(u), [&](std::int64_t chunk) {
        const std::vector<std::int64_t> &codes = seen[std::size_t(chunk)];
        std::vector<int> dense(codes.size());
        for (std::size_t i = 0; i < codes.size(); ++i)
            dense[i] = u.ClassOf(codes[i]);
        std::vector<std::uint32_t> &count = counts[std::size_t(chunk)];
        count.assign(u.codes.size(), 0);
        for (Entry &e : u.blocks[std::size_t(chunk)]) {
            e.cls = std::uint64_t(dense[std::size_t(e.cls)]);
            const Key &k = u.keys[std::size_t(e.cls)];
            e.ways = unsigned(k.ways);
            e.pen = unsigned(k.pen);
            ++count[std::size_t(e.cls)];
        }
    });
    return counts;
}

// The references class by class, each class's in deal order: each chunk's share of a class
// has its place after the earlier chunks' shares.
void SortByClass(Universe &u, std::vector<std::vector<std::uint32_t>> counts)
{
    const std::size_t classes = u.codes.size();
    u.classBegin.assign(classes + 1, 0);
    std::uint32_t placed = 0;
    for (std::size_t c = 0; c < classes; ++c) {
        u.classBegin[c] = placed;
        for (std::vector<std::uint32_t> &count : counts) {
            const std::uint32_t n = count[c];
            count[c] = placed; // now where the chunk's share starts
            placed += n;
        }
    }
    u.classBegin[classes] = placed;
    u.byClass.resize(placed);
    Parallel(u.threads, Chunks(u), [&](std::int64_t chunk) {
        const auto [from, to] = DealsIn(u, chunk);
        std::vector<std::uint32_t> &next = counts[std::size_t(chunk)];
        for (std::size_t d = from; d < to; ++d)
            for (std::uint32_t i = 0; i < u.deals[d].count; ++i)
                u.byClass[next[std::size_t(u.deals[d].holds[i].cls)]++] = Universe::Ref(std::uint32_t(d), i);
    });
}

} // namespace

void Gather(Universe &u, const std::function<void(double)> &progress)
{
    Tables tables;
    Build(u.rules, tables);
    if (progress)
        progress(0.1);
    std::vector<Deal> deals = AllDeals();
    u.deals.resize(deals.size());
    u.weight.resize(deals.size());
    const std::vector<std::vector<std::int64_t>> seen = FindHolds(u, tables, deals);
    std::vector<Deal>().swap(deals);
    SortByClass(u, NameClasses(u, seen));
}

std::vector<char> MembersOf(const Universe &u, const ChartLine &line)
{
    std::vector<char> member(u.codes.size(), 0);
    for (std::int64_t p : line.patterns) {
        const Key pattern = DescribePattern(p);
        for (std::size_t c = 0; c < u.codes.size(); ++c)
            if (Covers(pattern, u.keys[c]))
                member[c] = 1;
    }
    return member;
}

bool SameLine(const ChartLine &a, const ChartLine &b)
{
    return a.choice == b.choice && a.patterns == b.patterns;
}

} // namespace odds::strategy
