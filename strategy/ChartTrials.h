#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "ChartIndex.h"
#include "ChartMemo.h"
#include "Machine.h"

// The trials of the chart search (ChartTrials.cpp): what a change of the chart would gain,
// measured exactly over the deals it reaches, against the chart as it stands. One kind of
// trial for each TrialKind: a line where it stands (its gain there and the gain at its best
// place), a coarser pattern in place of the lines it covers (its gain at its best place under
// each rule), two lines of made hands listed as one. A trial is kept in the memo
// (ChartMemo.h) from one step to the next; every trial keeps its sums deal by deal, and the
// deals a step reaches are taken back out and counted again.
namespace odds::strategy {

// The rules a line can choose its hold by, in the order a coarser pattern's trial sums them.
inline constexpr std::array<Choice, 4> AllChoices = {Choice::Highest, Choice::Lowest, Choice::MostWays,
                                                     Choice::FewestPenalties};

// What a trial tries.
struct TrialOf {
    TrialKind kind = TrialKind::LineWhereItStands;
    std::size_t line = 0;      // the line tried where it stands; of two lines listed as one, the first
    std::size_t other = 0;     // of two lines listed as one, the second
    std::int64_t pattern = -1; // the coarser pattern
};

// The chart as it stands, as a trial reads it: the lines and their index, every deal's
// decision, and the memo's names of the lines.
struct ChartState {
    const ChartIndex &chart;
    const Decisions &known;
    const std::vector<std::uint16_t> &names;
};

// The trial's key in the memo: its kind, then the patterns and rules it tries.
Memo::TrialKey KeyOf(const ChartIndex &chart, const TrialOf &of);

// The trials, each worked out over every deal it visits, on all threads: the trials shared
// out, a large one's deals in runs.
std::vector<Trial> WeighAll(const ChartState &now, const std::vector<TrialOf> &tried);

// Brings a kept trial to the chart as it stands: its stale deals' old parts taken back out of
// its sums and counted again.
void Mend(Trial &trial, const ChartState &now, const TrialOf &of);

// The trials mended on all threads, the most stale first, so that no thread is left with a
// large one at the end.
void MendAll(const ChartState &now, std::vector<std::pair<Trial *, TrialOf>> mending);

// From a line's trial: whether it is best where it stands (of the places that gain most, the
// nearest is its own), its gain there and the most it can gain.
struct Verdict {
    bool stays = false;
    std::int64_t best = 0, here = 0;
};
Verdict VerdictOf(const Trial &trial, std::size_t from, const ChartState &now);

// A coarser pattern's gains under each rule, the pattern at its best place in the chart as
// it stands, into trial.gain, and the count of the chart's lines it covers into trial.merged.
void ScoreCoarser(Trial &trial, const ChartIndex &chart, const std::vector<std::uint16_t> &names);

// The chart after the change tried: a coarser pattern under `choice`, placed where it gains
// most, or two lines listed as one.
std::vector<ChartLine> ChartAfter(const ChartIndex &chart, const Decisions &known, const TrialOf &of,
                                  Choice choice);

// ---- A line put where it gains most ------------------------------------------------------

struct Placement {
    std::int64_t gain = std::numeric_limits<std::int64_t>::min();
    std::size_t at = 0;
};

// Of the places before each line, given what putting the line before line q gains over the
// deals decided at q (by q), the one that gains most (the last line stays last); of those,
// the one nearest `prefer`.
Placement BestOf(const std::vector<std::int64_t> &gainFrom, std::size_t prefer);

// What a line gives a deal of the holds `fit`, times 24, as LineValue, the holds' choosing
// skipped where they are alike.
std::int64_t RuleValue(const Entry *const *fit, int n, Choice choice, const std::uint8_t *cards);

// For a line not in the chart: the place where it gains most (before line `at`; the last
// line stays last) and that gain. `decided(d)` is the chart's DecideDeal(d), known beforehand
// where it can be. Of the places that gain most, the one nearest `prefer`: lines stay where
// they stand, in the order of their worth, unless a move gains.
template <typename Decided>
Placement BestPlace(const ChartIndex &chart, const ChartLine &line, Decided decided, std::size_t prefer, int threads)
{
    const Universe &u = chart.u;
    const std::vector<char> member = chart.Members(line);
    const std::vector<std::uint32_t> deals = chart.DealsOf(member);
    const std::vector<int> classes = ClassesOf(member);
    const std::size_t lines = chart.lines.size();
    // In chunks of deals, on the threads given; sums of integers, the same in any order.
    const std::size_t size = 8192;
    const std::size_t chunks = (deals.size() + size - 1) / size;
    std::vector<std::vector<std::int64_t>> part(chunks);
    Parallel(chunks > 1 ? threads : 1, std::int64_t(chunks), [&](std::int64_t chunk) {
        std::vector<std::int64_t> &gainFrom = part[std::size_t(chunk)];
        gainFrom.assign(lines, 0);
        const std::size_t end = std::min(deals.size(), std::size_t(chunk + 1) * size);
        const std::uint32_t from = deals[std::size_t(chunk) * size];
        const std::uint32_t to = deals[end - 1] + 1;
        chart.ForEachFit(member, classes, from, to, [&](std::uint32_t d, const Entry *const *fit, int k) {
            const auto [first, now] = decided(d);
            gainFrom[std::size_t(first)] += u.weight[d] * (RuleValue(fit, k, line.choice, u.deals[d].cards) - now);
        });
    });
    std::vector<std::int64_t> gainFrom(lines, 0);
    for (const std::vector<std::int64_t> &some : part)
        for (std::size_t q = 0; q < lines; ++q)
            gainFrom[q] += some[q];
    return BestOf(gainFrom, prefer);
}

} // namespace odds::strategy
