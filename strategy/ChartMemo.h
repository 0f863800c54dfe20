#pragma once

#include <sys/mman.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <algorithm>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "ChartIndex.h"
#include "ChartUniverse.h"

// The memo of the chart search's trials (ChartMaking.cpp). A trial (a line's best place, a
// coarser pattern in place of the lines it covers, two lines listed as one) visits the
// deals its own lines fit, and reads of each deal only the top of the list of the chart's
// lines that fit it, down to some line: the line deciding it, or the one that would without
// the lines tried. So a trial's figures stay right while, for each deal it visits, no line
// fitting that deal comes, goes, changes its rule or changes places with another line above
// the lowest line it read there, and while its own lines stay as they are. The memo keeps
// trials till then: a prune step changes a line or two, and most trials outlive it. A trial
// that keeps its sums deal by deal (every kind does) outlives more:
// the deals a change reaches are marked stale and counted again when the trial is next asked
// for, unless its own lines changed or a quarter of its deals are stale, when it is forgotten.
// The trials themselves are worked out in ChartTrials.cpp.

namespace odds::strategy {

// The kinds of trial, the first part of a trial's key in the memo.
enum class TrialKind : std::int64_t {
    LineWhereItStands = 0, // a line of the chart: its gain where it stands and at its best place
    CoarserPattern = 1,    // a coarser pattern in place of the lines it covers, under each rule
    JoinedLines = 2,       // two lines of made hands listed as one
};

// A trial's lists, the large ones mapped from the kernel and given back to it when the trial
// goes: trials are made on every worker and forgotten on the calling thread, and the heap's
// arenas, one per thread, would each keep what its worker's trials once held.
template <typename T>
struct TrialAllocator {
    using value_type = T;
    static constexpr std::size_t Large = 64 * 1024; // bytes

    TrialAllocator() = default;
    template <typename U>
    TrialAllocator(const TrialAllocator<U> &) {}

    T *allocate(std::size_t n)
    {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < Large)
            return static_cast<T *>(::operator new(bytes));
        void *p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            throw std::bad_alloc();
        return static_cast<T *>(p);
    }
    void deallocate(T *p, std::size_t n)
    {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < Large)
            ::operator delete(p);
        else
            munmap(p, bytes);
    }
    template <typename U>
    bool operator==(const TrialAllocator<U> &) const { return true; }
};
template <typename T>
using TrialList = std::vector<T, TrialAllocator<T>>;

// The deals a trial visited, in rising order, each with its place among them. Few are kept as
// a list; many as a bit for each deal of the universe and, for each word of bits, the places
// before it: from a twenty-first of the universe's deals up that is the smaller (three bytes
// for every 64 deals of the universe against four bytes a deal), and a change's reach is then
// met a word at a time.
class DealSet {
public:
    std::size_t size() const { return count; }

    // The deals of a sorted list of distinct deals, or of bits (a word for each 64 deals).
    template <typename List>
    void TakeList(List &&sorted)
    {
        list = std::forward<List>(sorted);
        count = list.size();
    }
    void TakeBits(TrialList<std::uint64_t> &&marked);

    // Whether the deals are kept as bits: worth it once they take more room as a list.
    static bool AsBits(std::size_t deals, std::size_t universe) { return deals * 64 >= universe * 3; }

    // visit(place, deal) for each deal in order, while visit returns true.
    template <typename Visit>
    void ForEach(Visit visit) const
    {
        if (bits.empty()) {
            for (std::size_t k = 0; k < list.size(); ++k)
                if (!visit(k, list[k]))
                    return;
            return;
        }
        for (std::size_t w = 0; w < bits.size(); ++w) {
            std::size_t k = places[w];
            for (std::uint64_t b = bits[w]; b; b &= b - 1, ++k)
                if (!visit(k, std::uint32_t(w * 64 + std::size_t(__builtin_ctzll(b)))))
                    return;
        }
    }

    // visit(place, deal) for each deal in order that `marked` (a bit for each deal of the
    // universe) marks, while visit returns true.
    template <typename Visit>
    void ForEachMarked(const std::vector<std::uint64_t> &marked, Visit visit) const
    {
        if (bits.empty()) {
            for (std::size_t k = 0; k < list.size(); ++k)
                if (const std::uint32_t d = list[k]; marked[d >> 6] >> (d & 63) & 1 && !visit(k, d))
                    return;
            return;
        }
        for (std::size_t w = 0; w < bits.size(); ++w)
            for (std::uint64_t b = bits[w] & marked[w]; b; b &= b - 1) {
                const int at = __builtin_ctzll(b);
                const std::size_t k = places[w] + std::size_t(Bits64(bits[w] & ((std::uint64_t(1) << at) - 1)));
                if (!visit(k, std::uint32_t(w * 64 + std::size_t(at))))
                    return;
            }
    }

    // The place of deal d, or -1 where it is not among them. `from` is where a search for
    // a lower deal ended (0 at first), and is moved on.
    std::int64_t Find(std::uint32_t d, std::size_t &from) const
    {
        if (bits.empty()) {
            const auto it = std::lower_bound(list.begin() + std::ptrdiff_t(from), list.end(), d);
            from = std::size_t(it - list.begin());
            return it != list.end() && *it == d ? std::int64_t(from) : -1;
        }
        const std::uint64_t word = bits[d >> 6];
        const std::uint64_t bit = std::uint64_t(1) << (d & 63);
        if (!(word & bit))
            return -1;
        return std::int64_t(places[d >> 6] + std::size_t(Bits64(word & (bit - 1))));
    }

private:
    static int Bits64(std::uint64_t m) { return Bits(unsigned(m)) + Bits(unsigned(m >> 32)); }

    std::size_t count = 0;
    TrialList<std::uint32_t> list;   // where few
    TrialList<std::uint64_t> bits;   // where many
    TrialList<std::uint32_t> places; // for each word of bits, the deals before it
};

struct Trial {
    DealSet deals; // the deals it visited
    TrialList<std::uint16_t> reads; // for each, the lowest line it read there (the memo's name)
    std::vector<std::uint16_t> own;   // lines whose change it does not outlive
    bool outlivesMoves = false;       // save a move of its own lines
    std::int64_t coarse = -1;         // the coarser pattern tried: a change of a line it covers
    std::int64_t gain[4] = {};
    int merged = 0;

    // A trial mended deal by deal (ChartTrials.cpp):
    // for each deal, what the chart without the lines tried gives it and the trial's own
    // figure there, and by the line deciding it without them (its name), the gains of the line
    // tried placed above that line. Both figures are kept only for the deals where they are
    // not what the chart gave the deal when it was counted (and, for a line's trial, 0): for
    // the others the memo keeps the chart's figures as of its last look, which stand for
    // every deal no change has reached since.
    bool mends = false;
    TrialList<std::uint32_t> apartAt;                       // those deals' places, in order
    TrialList<std::array<std::int64_t, 2>> apartFigures;    // and (now, figure) for each
    std::vector<std::array<std::int64_t, 4>> byLine;
    std::int64_t change = 0;
    std::vector<std::uint32_t> stale;      // deals (places in `deals`) to work out again
    std::vector<std::uint32_t> staleDeal;  // and for each, the deal
    std::vector<std::int64_t> staleFigure; // for each, the chart's figure when it was counted
    TrialList<std::uint64_t> staleBits; // a bit for each deal: whether it is among `stale`
    bool IsStale(std::size_t k) const { return staleBits[k >> 6] >> (k & 63) & 1; }
    void MarkStale(std::size_t k, bool on)
    {
        const std::uint64_t bit = std::uint64_t(1) << (k & 63);
        staleBits[k >> 6] = on ? staleBits[k >> 6] | bit : staleBits[k >> 6] & ~bit;
    }
};

class Memo {
public:
    // A memo that forgets every trial at each Follow, so that every trial is worked out
    // afresh at every step: what the marking of stale trials is checked against.
    explicit Memo(const Universe &universe, bool forgetting = false);
    ~Memo();
    Memo(const Memo &) = delete;
    Memo &operator=(const Memo &) = delete;

    // Brings the memo to the chart's lines, whose decisions are `known`: forgets every trial
    // the changes since the last call reach, as above. A line changes where it is new, gone,
    // or moved: not among the most lines that keep their order against one another.
    void Follow(const std::vector<ChartLine> &lines, const Decisions &known);

    // The memo's names of the chart's lines, by place, as of the last Follow.
    const std::vector<std::uint16_t> &Names() const { return names; }

    // Trials by a key: what kind of trial, then the patterns and rules it tries.
    using TrialKey = std::vector<std::int64_t>;
    static TrialKey KeyOf(TrialKind kind) { return {std::int64_t(kind)}; }
    static void Add(TrialKey &key, const ChartLine &line)
    {
        key.push_back(std::int64_t(line.choice));
        key.push_back(std::int64_t(line.patterns.size()));
        key.insert(key.end(), line.patterns.begin(), line.patterns.end());
    }

    Trial *Find(const TrialKey &key)
    {
        const auto it = trials.find(key);
        return it == trials.end() ? nullptr : &it->second;
    }

    void Keep(TrialKey key, Trial trial) { trials[std::move(key)] = std::move(trial); }

    // Forgets the trials other than a line's where it stands that are not among `asked`
    // (sorted): the changes a prune step no longer tries.
    void KeepOnly(const std::vector<TrialKey> &asked)
    {
        for (auto it = trials.begin(); it != trials.end();)
            if (it->first.front() != std::int64_t(TrialKind::LineWhereItStands) &&
                !std::binary_search(asked.begin(), asked.end(), it->first))
                it = trials.erase(it);
            else
                ++it;
    }

private:
    std::uint16_t Name(const ChartLine &line);

    const Universe &u;
    bool forgetAll;
    std::vector<ChartLine> seen;
    std::vector<std::uint16_t> names; // seen's lines, named
    std::vector<std::int64_t> seenFigure; // each deal's figure under them
    std::map<TrialKey, std::size_t> ids;
    std::vector<ChartLine> named;
    std::vector<std::vector<int>> namedClasses; // the classes each named line covers
    std::map<TrialKey, Trial> trials;

public:
    struct Reach; // where the changes a look finds reach (ChartMemo.cpp)

private:
    std::unique_ptr<Reach> reach;
};

} // namespace odds::strategy
