#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Engine.h"
#include "Odds.h"

// What the whole-machine computations share: the tables of final hands by the cards they
// contain, the deals up to a renaming of the suits, and work spread over threads.
namespace odds::engine {

constexpr std::int64_t DealCount = 2'598'960;

// The thread count asked for, or for 0 as many as the process may run on: ThreadCount(),
// found once per process.
int Threads(int requested);

// The threads the process may use, found afresh: TRONVALE_THREADS where it is a whole number
// from 1 to 1024; otherwise the CPUs of its affinity mask, fewer where a cgroup v2 quota
// allows fewer.
int ThreadCount();

// The CPUs a cgroup v2 quota allows ("QUOTA PERIOD" in cpu.max, rounded up), the fewest along
// the cgroup named in `procCgroup` (as /proc/self/cgroup reads) and its parents under `root`;
// 0 where none is set.
int QuotaCpus(const std::string &procCgroup = "/proc/self/cgroup", const std::string &root = "/sys/fs/cgroup");

// Runs work(chunk) for chunks 0..chunks-1 on up to `threads` threads, the calling one among
// them, on workers made once per process; only the calling thread reports progress. Called
// from inside such work, it runs on the calling thread alone.
void RunChunks(int threads, std::int64_t chunks, const std::function<void(std::int64_t)> &work,
               const std::function<void(std::int64_t)> &done);

template <typename Work>
void Parallel(int threads, std::int64_t chunks, Work work, const std::function<void(std::int64_t)> &done = {})
{
    RunChunks(threads, chunks, std::function<void(std::int64_t)>(std::ref(work)), done);
}

using Counts = std::array<std::uint32_t, CategoryCount>;

// How many final hands contain a set of up to five cards depends only on the set's ranks,
// each with its multiplicity, and on whether all its cards share a suit: the suits of the
// other cards are interchangeable. So the tables are kept by that key, not by card: a key is
// twice the index of the ranks as a multiset, plus 1 for one suit. Some twenty thousand
// entries in all, built from one another in well under a millisecond.
constexpr int KeyCount[6] = {2, 26, 182, 910, 3640, 12376};

struct Tables {
    std::vector<Counts> sets[5];        // final hands containing a k-set, k = 0..4, by category
    std::vector<std::int64_t> value[5]; // their values added up
    std::vector<std::uint8_t> hand;     // the category of a five-card set
    std::int64_t pay[CategoryCount] = {}; // the value of each category
};
void Build(const Rules &rules, Tables &tables);

// The key of a set of n cards (card = suit * 13 + number - 1).
int SetKey(const int *cards, int n);

// A deal up to the renaming of suits: each suit's ranks as a mask, in falling order of the
// masks, and how many deals it stands for. 134,459 of them.
struct Deal {
    unsigned masks[Suits];
    int weight;
};
// The masks the first suit of a deal can have, in the order of the deals: the deals with the
// first of them come first, and so on.
const std::vector<unsigned> &FirstMasks();
// The deals whose first suit has the mask, in order.
void DealsFrom(unsigned first, const std::function<void(const Deal &)> &visit);
std::vector<Deal> AllDeals();
// The deal's cards in rising order (card = suit * 13 + number - 1).
void DealCards(const Deal &deal, int (&cards)[5]);

// The 32 holds of a deal of sorted cards: key[x] is the table key of the subset x, and
// total[h] the values of every draw of hold h added up, over C(47, 5 - kept) draws.
void HoldTotals(const Tables &tables, const int (&cards)[5], std::uint16_t (&key)[32], std::int64_t (&total)[32]);

// The number of cards in a hold of five.
inline constexpr std::array<std::uint8_t, 32> HeldCount = [] {
    std::array<std::uint8_t, 32> n{};
    for (unsigned x = 0; x < 32; ++x)
        n[x] = std::uint8_t((x & 1) + (x >> 1 & 1) + (x >> 2 & 1) + (x >> 3 & 1) + (x >> 4 & 1));
    return n;
}();

// Expectations over one denominator: Common / C(47, n) turns a total over C(47, n) draws
// into a count over Common.
struct CommonScale {
    std::int64_t common = 1;
    std::int64_t scale[6] = {};
    CommonScale();
};

} // namespace odds::engine
