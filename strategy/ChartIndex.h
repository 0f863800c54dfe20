#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>
#include <vector>

#include "ChartUniverse.h"

// The chart under search and its index (ChartIndex.cpp): the chart's lines, and for every
// fine class the first line that fits it, kept up to date as a line is put in, taken out or
// moved, so that a deal's deciding line is the least of its holds' classes' lines. The
// decisions of every deal under the chart (its deciding line and what that gives, times 24)
// are worked out from the index, all at once or deal by deal; the search keeps them and
// brings them up to date by each move, and the trials (ChartTrials.h) read them. A line's
// own holds are read class by class, as one stream merged by deal (ForEachFit).
namespace odds::strategy {

class DealSet;

// Every deal's deciding line and what it gives, times 24, under one chart; and the same with
// the deciding line's holds left out (what taking that line out loses there, and what a
// line's trial reads where it decides), found in the same pass.
// A deal's figures side by side: the trials read them for deals scattered over the
// universe, and one cache line each is half the waiting of two.
struct Decisions {
    struct Of {
        std::int64_t value;
        std::int64_t left; // without the deciding line's holds; 0 where that line is the last
        int first;
        int next;          // the line deciding then, or Never
    };
    std::vector<Of> of;
};

// A line of one pattern under the first rule.
ChartLine Single(std::int64_t code);

// Each line of `before` to the same line of `after` (the same patterns under the same rule),
// the lines kept in order, or -1 where it is gone: how a change of the chart maps its lines.
std::vector<int> LinesKept(const std::vector<ChartLine> &before, const std::vector<ChartLine> &after);

// Whether a line's patterns are all made hands.
bool AllMade(const ChartLine &line);

// The classes marked in `member`, in order.
std::vector<int> ClassesOf(const std::vector<char> &member);

// A deal's holds of the classes marked in `member`, into `fit`; how many.
int HoldsOf(const Universe &u, std::uint32_t d, const std::vector<char> &member, const Entry *(&fit)[32]);

struct ChartIndex {
    const Universe &u;
    std::vector<ChartLine> lines;
    std::vector<int> lineOf; // class -> the first line that fits it, or Never

    explicit ChartIndex(const Universe &universe) : u(universe) {}

    // The index worked out afresh from the lines.
    void Index();

    // The index of a chart made from `other`'s lines, where `kept` maps each line of `other`
    // to the line here that fits at least the same classes, or -1 where it is gone, and no line
    // here fits a class before the line kept from its line in `other`.
    void IndexFrom(const ChartIndex &other, const std::vector<int> &kept);

    // The first line from line `from` down that fits class c, or Never.
    int FirstFitting(std::size_t c, std::size_t from) const;

    // Takes line `at` out; the index follows.
    void Erase(std::size_t at);

    // Puts `line` in before line `at`; the index follows.
    void Insert(std::size_t at, const ChartLine &line);

    // The deal's deciding line (skipping line `skip`) and what it gives, times 24.
    std::pair<int, std::int64_t> DecideDeal(std::uint32_t d, int skip = -1) const;

    // The deal's decision, with and without its deciding line's holds.
    Decisions::Of Decide(std::uint32_t d) const;

    // Every deal's decision under the chart, worked out afresh.
    Decisions DecideAll() const;
    // The same into `all`, in its place: no second list of decisions is held meanwhile.
    void DecideAll(Decisions &all) const;

    // Every deal's decision under the chart, from `known`, the decisions of a chart whose
    // index was `lineOf`, where `to` maps each of its lines to the same line here (rising) or
    // -1: only the deals where a line not the same fits at or above the second line that
    // fits them, before or after, are worked out.
    Decisions DecideFrom(Decisions known, const std::vector<int> &lineOf, const std::vector<int> &to) const;

    // Every line's gain where it stands (what taking it out loses), from the chart's decisions.
    std::vector<std::int64_t> Gains(const Decisions &known) const;

    std::vector<char> Members(const ChartLine &line) const { return MembersOf(u, line); }

    // The deals with a hold of the classes marked in `member`, in order.
    std::vector<std::uint32_t> DealsOf(const std::vector<char> &member) const
    {
        std::vector<std::uint32_t> all;
        DealsOf(member, all);
        return all;
    }
    template <typename List>
    void DealsOf(const std::vector<char> &member, List &all) const;
    void DealsOf(const std::vector<char> &member, DealSet &all) const;

    // The holds of the classes marked in `member` (`classes`, in order) deal by deal, for the
    // deals from..to-1 in order: visit(deal, holds, count) for each deal with one at least.
    // Each class's holds are a run of byClass; the runs are merged by deal, or where they are
    // many and dense, each deal's holds are read in place.
    template <typename Visit>
    void ForEachFit(const std::vector<char> &member, const std::vector<int> &classes, std::uint32_t from,
                    std::uint32_t to, Visit visit) const;
};

template <typename Visit>
void ChartIndex::ForEachFit(const std::vector<char> &member, const std::vector<int> &classes, std::uint32_t from,
                           std::uint32_t to, Visit visit) const
{
    struct Run {
        const std::uint32_t *at, *end;
    };
    std::vector<Run> runs;
    for (int c : classes) {
        const std::uint32_t *begin = u.byClass.data() + u.classBegin[std::size_t(c)];
        const std::uint32_t *end = u.byClass.data() + u.classBegin[std::size_t(c) + 1];
        begin = std::lower_bound(begin, end, Universe::Ref(from, 0));
        end = std::lower_bound(begin, end, Universe::Ref(to, 0));
        if (begin != end)
            runs.push_back({begin, end});
    }
    const auto deal = [](const std::uint32_t *ref) { return Universe::DealOf(*ref); };
    constexpr std::ptrdiff_t Ahead = 8; // holds
    const Entry *fit[32];
    std::size_t holds = 0;
    for (const Run &run : runs)
        holds += std::size_t(run.end - run.at);
    if (runs.size() > 4 && holds * std::size_t(std::bit_width(runs.size())) > 4 * std::size_t(to - from)) {
        // A heap step per hold costs more than reading every deal's holds.
        for (std::uint32_t d = from; d < to; ++d)
            if (const int k = HoldsOf(u, d, member, fit))
                visit(d, fit, k);
        return;
    }
    if (runs.size() == 1) {
        // The holds are scattered over the universe: each deal's row, then its holds, asked
        // for some deals ahead, so that the reads overlap.
        const std::uint32_t *const end = runs[0].end;
        for (const std::uint32_t *at = runs[0].at; at != end;) {
            if (end - at > 2 * Ahead) {
                __builtin_prefetch(&u.deals[deal(at + 2 * Ahead)]);
                __builtin_prefetch(u.Hold(at[Ahead]));
            }
            const std::uint32_t d = deal(at);
            int k = 0;
            for (; at != end && deal(at) == d; ++at)
                fit[k++] = u.Hold(*at);
            visit(d, fit, k);
        }
        return;
    }
    // A heap of runs, the one at the lowest deal on top.
    const auto later = [](const Run &a, const Run &b) { return *a.at > *b.at; };
    std::make_heap(runs.begin(), runs.end(), later);
    while (!runs.empty()) {
        const std::uint32_t d = deal(runs.front().at);
        int k = 0;
        while (!runs.empty() && deal(runs.front().at) == d) {
            std::pop_heap(runs.begin(), runs.end(), later);
            Run &run = runs.back();
            if (run.end - run.at > 2 * Ahead) {
                __builtin_prefetch(&u.deals[deal(run.at + 2 * Ahead)]);
                __builtin_prefetch(u.Hold(run.at[Ahead]));
            }
            for (; run.at != run.end && deal(run.at) == d; ++run.at)
                fit[k++] = u.Hold(*run.at);
            if (run.at == run.end)
                runs.pop_back();
            else
                std::push_heap(runs.begin(), runs.end(), later);
        }
        visit(d, fit, k);
    }
}

} // namespace odds::strategy
