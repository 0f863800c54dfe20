#pragma once

#include <sys/mman.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <algorithm>
#include <new>
#include <optional>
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
    static constexpr std::size_t Large = 256 * 1024; // bytes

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

struct Trial {
    TrialList<std::uint32_t> deals; // the deals it visited, in order
    TrialList<std::uint16_t> reads; // for each, the lowest line it read there (the memo's name)
    std::vector<std::uint16_t> own;   // lines whose change it does not outlive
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
    std::vector<std::int64_t> staleFigure; // for each, the chart's figure when it was counted
    TrialList<char> isStale;
    TrialList<std::uint16_t> decider; // a line's trial: each deal's line without it (its
                                      // figure there is what taking the line out loses)

    // The figures kept for the deal at place k, or nullptr.
    const std::array<std::int64_t, 2> *Apart(std::uint32_t k) const
    {
        const auto it = std::lower_bound(apartAt.begin(), apartAt.end(), k);
        return it != apartAt.end() && *it == k ? &apartFigures[std::size_t(it - apartAt.begin())] : nullptr;
    }
};

class Memo {
public:
    // A memo that forgets every trial at each Follow, so that every trial is worked out
    // afresh at every step: what the marking of stale trials is checked against.
    explicit Memo(const Universe &universe, bool forgetting = false) : u(universe), forgetAll(forgetting) {}

    // Brings the memo to the chart's lines, whose decisions are `known`: forgets every trial
    // the changes since the last call reach, as above. A line changes where it is new, gone,
    // or now in another order against another line.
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

private:
    std::uint16_t Name(const ChartLine &line);

    const Universe &u;
    bool forgetAll;
    std::vector<ChartLine> seen;
    std::vector<std::uint16_t> names; // seen's lines, named
    std::vector<std::int64_t> seenFigure; // each deal's figure under them
    std::map<TrialKey, std::size_t> ids;
    std::vector<ChartLine> named;
    std::map<TrialKey, Trial> trials;
};

} // namespace odds::strategy
