#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "ChartEngine.h"
#include "Machine.h"

// The universe a chart is made over: the 134,459 deals up to a renaming of suits, each with
// its named holds and their exact worth (ChartUniverse.cpp). Shared by the search
// (ChartMaking.cpp), its index of the chart (ChartIndex.cpp), its trials (ChartTrials.cpp)
// and their memo (ChartMemo.cpp).
namespace odds::strategy {

constexpr int Never = std::numeric_limits<int>::max();

struct Universe {
    // A deal's row points into a block: moved, the blocks keep their places; copied, the
    // rows would point into the original's.
    Universe() = default;
    Universe(Universe &&) = default;
    Universe &operator=(Universe &&) = default;
    Universe(const Universe &) = delete;
    Universe &operator=(const Universe &) = delete;

    Rules rules;
    int threads = 1;
    CommonScale scale;
    std::vector<std::int64_t> codes;            // dense class -> pattern code
    std::vector<Key> keys;                      // dense class -> its pattern's parts
    struct DealRow {
        const Entry *holds; // its named holds, side by side
        std::uint8_t cards[5];
        std::uint8_t count;
        std::uint8_t weight;
    };
    static_assert(sizeof(DealRow) == 16);
    std::vector<DealRow> deals;
    std::vector<std::uint8_t> weight; // each deal's weight again, packed: trials read it for
                                      // deals scattered over the universe, and a deal's cards
                                      // only where tied holds differ in worth
    // The deals whose best hold is one no pattern names, in order, with that hold's worth:
    // best play, which a chart's measure reads, is otherwise the best named hold.
    std::vector<std::pair<std::uint32_t, std::int64_t>> bestUnnamed;
    // The named holds, each chunk of deals' in a block of its own, kept where they were made.
    std::vector<std::vector<Entry>> blocks;
    // Each class's holds in deal order, as references (Ref): a trial of a line reads its own
    // classes' holds as one stream, not every hold of every deal it visits.
    std::vector<std::uint32_t> byClass;
    std::vector<std::uint32_t> classBegin; // class -> its first reference in byClass; one more at the end

    // A reference to a hold: its deal and its place among the deal's holds, in 32 bits.
    static constexpr int SlotBits = 5;
    static std::uint32_t Ref(std::uint32_t deal, std::uint32_t slot) { return deal << SlotBits | slot; }
    static std::uint32_t DealOf(std::uint32_t ref) { return ref >> SlotBits; }
    const Entry *Hold(std::uint32_t ref) const
    {
        return deals[DealOf(ref)].holds + (ref & ((1u << SlotBits) - 1));
    }

    // The deals with a hold of class c, in order, once each: visit(deal).
    template <typename Visit>
    void ForEachDealOf(std::size_t c, Visit visit) const
    {
        std::uint32_t last = ~0u;
        for (std::uint32_t i = classBegin[c]; i < classBegin[c + 1]; ++i)
            if (const std::uint32_t d = DealOf(byClass[i]); d != last)
                visit(last = d);
    }

    // Deal d's best hold's worth.
    std::int64_t Best(std::uint32_t d) const
    {
        const auto it = std::lower_bound(bestUnnamed.begin(), bestUnnamed.end(), d,
                                         [](const auto &apart, std::uint32_t deal) { return apart.first < deal; });
        if (it != bestUnnamed.end() && it->first == d)
            return it->second;
        std::int64_t best = deals[d].holds[0].Value();
        for (std::uint32_t i = 1; i < deals[d].count; ++i)
            best = std::max(best, deals[d].holds[i].Value());
        return best;
    }

    int ClassOf(std::int64_t code) const
    {
        const auto it = std::lower_bound(codes.begin(), codes.end(), code);
        return it != codes.end() && *it == code ? int(it - codes.begin()) : -1;
    }
};

// each(i) for i of 0..count-1, in runs of `size` on `threads` threads.
template <typename Each>
void ParallelRuns(int threads, std::size_t count, std::size_t size, Each each)
{
    Parallel(threads, std::int64_t((count + size - 1) / size), [&](std::int64_t run) {
        const std::size_t end = std::min(count, std::size_t(run + 1) * size);
        for (std::size_t i = std::size_t(run) * size; i < end; ++i)
            each(i);
    });
}

// visit(i) for each bit i set in the words (64 a word), in order.
template <typename Words, typename Visit>
void ForEachBit(const Words &words, Visit visit)
{
    for (std::size_t w = 0; w < words.size(); ++w)
        for (std::uint64_t bits = words[w]; bits; bits &= bits - 1)
            visit(std::uint32_t(w * 64 + std::size_t(__builtin_ctzll(bits))));
}

// Builds the universe for u.rules on u.threads threads.
void Gather(Universe &u, const std::function<void(double)> &progress);

// The classes a line's patterns cover.
std::vector<char> MembersOf(const Universe &u, const ChartLine &line);

// Whether two lines are one: the same patterns under the same rule.
bool SameLine(const ChartLine &a, const ChartLine &b);

} // namespace odds::strategy
