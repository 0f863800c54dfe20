#include "ChartMaking.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <tuple>

#include "ChartIndex.h"
#include "ChartMemo.h"
#include "ChartTrials.h"
#include "ChartUniverse.h"
#include "Machine.h"

// Making a chart: the search's schedule. Every hold of every deal has a fine class
// (Patterns.cpp). A chart line is one pattern (a fine one, or a coarser one that leaves a
// detail open) or a few made hands listed together. The generator works on the 134,459 deals
// up to a renaming of suits (ChartUniverse.cpp), each with the exact worth of its 32 holds:
//   1. the fine chart: every fine class is a line, and lines move to the place that gains
//      most until none does (settling; each move measured exactly over the deals the line
//      fits);
//   2. pruning: the line whose removal, or the merge of lines into a coarser pattern, costs
//      least per line saved goes, until the chart is short enough, settling again after each
//      step; then changes that gain within the line count;
//   3. finishing: each line's rule, a last settling, the lines that decide nothing dropped, and
//      the words of each line.
// Figures are integers: a hold's worth times the common denominator of all draws, times 24
// so that deals where the suit rule decides can be counted over all 24 renamings of suits.
// Every deal's decision under the chart is kept (ChartIndex.h) and brought up to date by each
// move. What a change would gain is a trial (ChartTrials.h), kept from one step to the next in
// a memo (ChartMemo.h) and mended where a step reaches it. Trials are measured on all threads
// at once, each into its own place, and sums are integers, so the chart is the same whatever
// the thread count, and the same as measuring every trial afresh at every step
// (SearchSettings::forgetTrials, which the tests compare).

namespace odds {

using namespace strategy;

namespace {

// ---- Settling: every line at its best place ----------------------------------------------

// Takes line `from` out and puts it back in the place where it gains most over the chart
// without it; returns that place and the gain over leaving it out. `known` holds the
// decisions of the chart as it was, and is brought up to date.
Placement Move(ChartIndex &chart, std::size_t from, Decisions &known)
{
    const ChartLine line = chart.lines[from];
    chart.Erase(from);
    // Without the line, only the deals it decided change; the lines below move up one.
    const int gone = int(from);
    const auto without = [&](std::uint32_t d) -> std::pair<int, std::int64_t> {
        const int first = known.of[d].first;
        if (first != gone)
            return {first - (first > gone), known.of[d].value};
        return chart.DecideDeal(d);
    };
    const Placement best = BestPlace(chart, line, without, from, chart.u.threads);
    chart.Insert(best.at, line);
    if (best.at != from) {
        // The deals the line fits are decided afresh; the others keep their line, which
        // may have moved.
        const int at = int(best.at);
        const std::vector<std::uint32_t> fits = chart.DealsOf(chart.Members(line));
        ParallelRuns(chart.u.threads, known.of.size(), 8192, [&](std::size_t d) {
            for (int *l : {&known.of[d].first, &known.of[d].next})
                if (*l != Never) {
                    *l -= *l > gone;
                    *l += *l >= at;
                }
        });
        ParallelRuns(chart.u.threads, fits.size(), 1024, [&](std::size_t i) { known.of[fits[i]] = chart.Decide(fits[i]); });
    }
    return best;
}

// Moves line `from`, which its trial says is better elsewhere; whether the chart gained. A
// line that gains no more there than where it stood (a tie of worth) goes back.
bool MoveAsWeighed(ChartIndex &chart, std::size_t from, const Verdict &verdict, Decisions &known)
{
    const Placement made = Move(chart, from, known);
    if (made.at == from || made.gain != verdict.best)
        throw std::logic_error("a line moved otherwise than weighed");
    if (made.gain > verdict.here)
        return true;
    if (made.gain < verdict.here) {
        // Back where it was.
        const ChartLine line = chart.lines[made.at];
        chart.Erase(made.at);
        chart.Insert(from, line);
        chart.DecideAll(known);
    }
    return false;
}

// Line i's trial and those of the lines after it that the memo lacks, some at a time on all
// threads, against the chart as it stands, each kept: a line's trial outlives moves, so
// what a move reaches is mended like any other change, and nothing weighed is thrown away.
void WeighAhead(const ChartState &now, Memo &memo, std::size_t i)
{
    const ChartIndex &chart = now.chart;
    const std::size_t batch = 2 * std::size_t(chart.u.threads);
    std::vector<TrialOf> lines;
    for (std::size_t l = i; l + 1 < chart.lines.size() && lines.size() < batch; ++l)
        if (l == i || !memo.Find(KeyOf(chart, {TrialKind::LineWhereItStands, l})))
            lines.push_back({TrialKind::LineWhereItStands, l});
    std::vector<Trial> trials = WeighAll(now, lines);
    for (std::size_t n = 0; n < lines.size(); ++n)
        memo.Keep(KeyOf(chart, lines[n]), std::move(trials[n]));
}

// Line i's kept trial mended, and with it those of the lines after it that have stale deals,
// some at a time on all threads: each trial is mended on its own against the chart as it
// stands, and the chart stays as it is until a line moves.
void MendAhead(const ChartState &now, Memo &memo, std::size_t i)
{
    const ChartIndex &chart = now.chart;
    const std::size_t batch = 4 * std::size_t(chart.u.threads);
    std::vector<std::pair<Trial *, TrialOf>> mending;
    for (std::size_t l = i; l + 1 < chart.lines.size() && mending.size() < batch; ++l)
        if (Trial *trial = memo.Find(KeyOf(chart, {TrialKind::LineWhereItStands, l})); trial && !trial->stale.empty())
            mending.push_back({trial, {TrialKind::LineWhereItStands, l}});
    MendAll(now, std::move(mending));
}

// Moves every line to its best place, over and over, until no move gains.
// `known` holds the chart's decisions, and is kept up to date.
// A line's trial is kept in the memo and mended while the line stands and where it moves;
// lines without one are weighed some at a time on all threads against the chart as it
// stands, and kept. Few move.
void Settle(ChartIndex &chart, Decisions &known, Memo &memo, int rounds = 8)
{
    const ChartState now{chart, known, memo.Names()};
    for (int round = 0; round < rounds; ++round) {
        bool moved = false;
        for (std::size_t i = 0; i + 1 < chart.lines.size(); ++i) {
            memo.Follow(chart.lines, known);
            const Memo::TrialKey key = KeyOf(chart, {TrialKind::LineWhereItStands, i});
            Trial *trial = memo.Find(key);
            if (!trial) {
                WeighAhead(now, memo, i);
                trial = memo.Find(key);
            } else if (!trial->stale.empty()) {
                MendAhead(now, memo, i);
            }
            const Verdict verdict = VerdictOf(*trial, i, now);
            if (verdict.stays) {
                moved = moved || verdict.best > verdict.here;
                continue;
            }
            moved = MoveAsWeighed(chart, i, verdict, known) || moved;
        }
        if (!moved)
            break;
    }
}

// ---- The fine chart ------------------------------------------------------------------------

// A first order: the classes by their mean worth where they turn up, Draw five left out.
// Each class's mean is summed in deal order, the classes on all threads.
std::vector<std::int64_t> ByMeanWorth(const Universe &u)
{
    std::vector<double> mean(u.codes.size());
    ParallelRuns(u.threads, u.codes.size(), 16, [&](std::size_t c) {
        double sum = 0;
        double count = 0;
        const std::uint32_t end = u.classBegin[c + 1];
        for (std::uint32_t i = u.classBegin[c]; i < end; ++i) {
            // Rows and holds asked for ahead: they are scattered over the universe.
            if (i + 16 < end) {
                __builtin_prefetch(&u.deals[Universe::DealOf(u.byClass[i + 16])]);
                __builtin_prefetch(u.Hold(u.byClass[i + 8]));
            }
            const std::uint32_t ref = u.byClass[i];
            const double weight = u.deals[Universe::DealOf(ref)].weight;
            sum += weight * double(u.Hold(ref)->Value());
            count += weight;
        }
        mean[c] = sum / count;
    });
    std::vector<std::pair<double, std::int64_t>> order;
    const int drawFive = u.ClassOf(Key{DrawFive}.Code());
    for (std::size_t c = 0; c < u.codes.size(); ++c)
        if (int(c) != drawFive)
            order.push_back({-mean[c], u.codes[c]});
    std::sort(order.begin(), order.end());
    std::vector<std::int64_t> codes;
    for (const auto &o : order)
        codes.push_back(o.second);
    return codes;
}

// The chart of every fine class, each where it gains most.
void FineChart(ChartIndex &chart, Memo &memo)
{
    for (std::int64_t code : ByMeanWorth(chart.u))
        chart.lines.push_back(Single(code));
    chart.lines.push_back(Single(Key{DrawFive}.Code()));
    chart.Index();
    Decisions known = chart.DecideAll();
    Settle(chart, known, memo);
}

// Drops the lines that decide no deal.
// Marks lines deal by deal: mark(deal, marks) for every deal, in chunks of deals on all
// threads, each chunk into marks of its own; a line is marked where any chunk marked it.
template <typename Mark>
std::vector<char> MarkLines(const ChartIndex &chart, Mark mark)
{
    const std::size_t deals = chart.u.deals.size();
    const std::size_t size = 8192;
    const std::size_t chunks = (deals + size - 1) / size;
    std::vector<std::vector<char>> part(chunks, std::vector<char>(chart.lines.size(), 0));
    Parallel(chart.u.threads, std::int64_t(chunks), [&](std::int64_t chunk) {
        const std::size_t end = std::min(deals, std::size_t(chunk + 1) * size);
        for (std::size_t d = std::size_t(chunk) * size; d < end; ++d)
            mark(std::uint32_t(d), part[std::size_t(chunk)]);
    });
    std::vector<char> marked(chart.lines.size(), 0);
    for (const std::vector<char> &some : part)
        for (std::size_t l = 0; l < marked.size(); ++l)
            marked[l] |= some[l];
    return marked;
}

void DropIdle(ChartIndex &chart)
{
    std::vector<char> used = MarkLines(chart, [&](std::uint32_t d, std::vector<char> &marks) {
        const Universe::DealRow &row = chart.u.deals[d];
        int first = Never;
        for (const Entry *e = row.holds, *end = e + row.count; e != end; ++e)
            first = std::min(first, chart.lineOf[std::size_t(e->cls)]);
        marks[std::size_t(first)] = 1;
    });
    used.back() = 1;
    std::vector<ChartLine> kept;
    for (std::size_t i = 0; i < chart.lines.size(); ++i)
        if (used[i])
            kept.push_back(chart.lines[i]);
    chart.lines = kept;
    chart.Index();
}

// ---- Each line's rule ----------------------------------------------------------------------

// Line i's gain over the chart without it, under its rule now (gain[0]) and under each of the
// four rules (gain[1..4]), over the deals it decides.
std::array<std::int64_t, 5> RuleGains(const ChartIndex &chart, std::size_t i)
{
    const Universe &u = chart.u;
    std::array<std::int64_t, 5> gain{};
    for (std::uint32_t d : chart.DealsOf(chart.Members(chart.lines[i]))) {
        const Universe::DealRow &row = u.deals[d];
        const Entry *fit[32];
        int k = 0;
        bool above = false;
        for (const Entry *e = row.holds, *end = e + row.count; e != end && !above; ++e) {
            const int l = chart.lineOf[std::size_t(e->cls)];
            above = l < int(i);
            if (l == int(i))
                fit[k++] = e;
        }
        if (above || k == 0)
            continue;
        const std::int64_t without = chart.DecideDeal(d, int(i)).second;
        const Choice rules[5] = {chart.lines[i].choice, AllChoices[0], AllChoices[1], AllChoices[2], AllChoices[3]};
        std::int64_t values[5];
        LineValues(fit, k, rules, 5, row.cards, values);
        for (std::size_t c = 0; c < 5; ++c)
            gain[c] += row.weight * (values[c] - without);
    }
    return gain;
}

// Tries each line's other rule for several fitting holds; keeps the better. A line's gain
// reads only the deals it decides and the lines below it, so the lines are weighed at
// once on all threads, each under its five rules in one pass.
void ChooseRules(ChartIndex &chart)
{
    std::vector<Choice> chosen(chart.lines.size());
    Parallel(chart.u.threads, std::int64_t(chart.lines.size()) - 1, [&](std::int64_t at) {
        const std::size_t i = std::size_t(at);
        const std::array<std::int64_t, 5> gain = RuleGains(chart, i);
        Choice best = chart.lines[i].choice;
        std::int64_t bestGain = gain[0];
        for (std::size_t c = 0; c < AllChoices.size(); ++c)
            if (gain[c + 1] > bestGain) {
                bestGain = gain[c + 1];
                best = AllChoices[c];
            }
        chosen[i] = best;
    });
    for (std::size_t i = 0; i + 1 < chart.lines.size(); ++i)
        chart.lines[i].choice = chosen[i];
}

// ---- Pruning -------------------------------------------------------------------------------

// A change of the chart other than removing a line: a coarser pattern under one rule, or two
// lines listed as one.
struct Step {
    std::int64_t gain = std::numeric_limits<std::int64_t>::min();
    int saved = 0;        // lines
    std::size_t size = 0; // lines after it
    TrialOf change;
    Choice choice = Choice::Highest;
};

// The changes to try, in a fixed order: each coarser pattern over a line's pattern, then
// each pair of lines of made hands (the last line left out).
std::vector<TrialOf> ChangesToTry(const ChartIndex &chart)
{
    std::vector<std::int64_t> parents;
    for (const ChartLine &line : chart.lines)
        if (line.patterns.size() == 1)
            for (std::int64_t p : Parents(line.patterns[0]))
                parents.push_back(p);
    std::sort(parents.begin(), parents.end());
    parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
    std::vector<TrialOf> tried;
    for (std::int64_t p : parents)
        tried.push_back({TrialKind::CoarserPattern, 0, 0, p});
    for (std::size_t i = 0; i + 1 < chart.lines.size(); ++i)
        for (std::size_t j = i + 1; j + 1 < chart.lines.size(); ++j)
            if (AllMade(chart.lines[i]) && AllMade(chart.lines[j]))
                tried.push_back({TrialKind::JoinedLines, i, j});
    return tried;
}

// The trials of `tried`, from the memo: those it holds mended, the others worked out and kept;
// all on all threads.
std::vector<Trial *> TrialsOf(const std::vector<TrialOf> &tried, const ChartState &now, Memo &memo)
{
    std::vector<Memo::TrialKey> keys(tried.size());
    std::vector<std::size_t> missing;
    std::vector<std::pair<Trial *, TrialOf>> mending;
    for (std::size_t k = 0; k < tried.size(); ++k) {
        keys[k] = KeyOf(now.chart, tried[k]);
        Trial *trial = memo.Find(keys[k]);
        if (!trial)
            missing.push_back(k);
        else if (!trial->stale.empty())
            mending.push_back({trial, tried[k]});
    }
    // The new trials worked out, then the kept ones mended, each on all threads.
    std::vector<TrialOf> weighing;
    for (const std::size_t k : missing)
        weighing.push_back(tried[k]);
    std::vector<Trial> worked = WeighAll(now, weighing);
    MendAll(now, std::move(mending));
    for (std::size_t n = 0; n < missing.size(); ++n)
        memo.Keep(keys[missing[n]], std::move(worked[n]));
    // What this step did not ask for is let go: the lines it would change are gone.
    std::vector<Memo::TrialKey> asked = keys;
    std::sort(asked.begin(), asked.end());
    memo.KeepOnly(asked);
    std::vector<Trial *> trials;
    for (const Memo::TrialKey &key : keys)
        trials.push_back(memo.Find(key));
    return trials;
}

// The ways to change the chart other than removing a line: a coarser pattern in place of the
// lines it covers (placed and ruled where it gains most), and two lines of made hands listed
// as one. Each with its exact gain, in a fixed order.
std::vector<Step> Changes(const ChartIndex &chart, const Decisions &known, Memo &memo)
{
    const std::vector<TrialOf> tried = ChangesToTry(chart);
    memo.Follow(chart.lines, known);
    const ChartState now{chart, known, memo.Names()};
    const std::vector<Trial *> trials = TrialsOf(tried, now, memo);
    std::vector<Step> steps;
    for (std::size_t k = 0; k < tried.size(); ++k) {
        Trial &trial = *trials[k];
        if (tried[k].kind == TrialKind::CoarserPattern)
            ScoreCoarser(trial, chart, now.names);
        Step step;
        step.saved = trial.merged - 1;
        step.size = chart.lines.size() - std::size_t(trial.merged) + 1;
        step.change = tried[k];
        if (tried[k].kind != TrialKind::CoarserPattern) {
            step.gain = trial.gain[0];
            steps.push_back(step);
            continue;
        }
        for (std::size_t c = 0; c < AllChoices.size(); ++c) {
            step.gain = trial.gain[c];
            step.choice = AllChoices[c];
            steps.push_back(step);
        }
    }
    return steps;
}

// Takes `lines` as the chart: its index afresh, the decisions of the deals whose holds meet
// another line, then one round of settling. The lines kept keep their order.
void Take(ChartIndex &chart, Decisions &known, Memo &memo, const std::vector<ChartLine> &lines)
{
    const std::vector<int> to = LinesKept(chart.lines, lines);
    const std::vector<int> before = chart.lineOf;
    chart.lines = lines;
    chart.Index();
    known = chart.DecideFrom(std::move(known), before, to);
    Settle(chart, known, memo, 1);
}

// One line fewer, or more: the removal or change that loses least per line saved.
void PruneStep(ChartIndex &chart, Decisions &known, Memo &memo)
{
    const std::vector<std::int64_t> gains = chart.Gains(known);
    double bestCost = std::numeric_limits<double>::max();
    std::size_t removed = 0;
    for (std::size_t i = 0; i + 1 < chart.lines.size(); ++i)
        if (double(gains[i]) < bestCost) {
            bestCost = double(gains[i]);
            removed = i;
        }
    const Step *best = nullptr;
    const std::vector<Step> steps = Changes(chart, known, memo);
    for (const Step &step : steps)
        if (step.saved > 0 && -double(step.gain) / step.saved < bestCost) {
            bestCost = -double(step.gain) / step.saved;
            best = &step;
        }
    std::vector<ChartLine> lines;
    if (best) {
        lines = ChartAfter(chart, known, best->change, best->choice);
    } else {
        lines = chart.lines;
        lines.erase(lines.begin() + std::ptrdiff_t(removed));
    }
    Take(chart, known, memo, lines);
}

// The change that gains most while the chart stays within `most` lines, taken; whether any
// gains.
bool GainWithin(ChartIndex &chart, int most, Decisions &known, Memo &memo)
{
    const Step *best = nullptr;
    std::int64_t bestGain = 0;
    const std::vector<Step> steps = Changes(chart, known, memo);
    for (const Step &step : steps)
        if (step.gain > bestGain && int(step.size) <= most) {
            bestGain = step.gain;
            best = &step;
        }
    if (!best)
        return false;
    Take(chart, known, memo, ChartAfter(chart, known, best->change, best->choice));
    return true;
}

// Cuts the chart to `most` lines: each step takes the removal or change that loses least per
// line saved; then changes that gain while the chart stays within `most` lines.
void Prune(ChartIndex &chart, int most, Memo &memo, const std::function<void(double)> &progress)
{
    const std::size_t start = chart.lines.size();
    Decisions known = chart.DecideAll();
    while (int(chart.lines.size()) > most) {
        if (progress && start > std::size_t(most))
            progress(0.4 + 0.5 * double(start - chart.lines.size()) / double(start - std::size_t(most)));
        PruneStep(chart, known, memo);
    }
    for (int round = 0; round < 20; ++round)
        if (!GainWithin(chart, most, known, memo))
            break;
    ChooseRules(chart);
    chart.DecideAll(known);
    Settle(chart, known, memo);
}

// ---- Finishing -----------------------------------------------------------------------------

// Whether line i, where it decides, ever fits holds of different heights.
std::vector<char> Several(const ChartIndex &chart)
{
    return MarkLines(chart, [&](std::uint32_t d, std::vector<char> &several) {
        const int line = chart.DecideDeal(d).first;
        const Universe::DealRow &row = chart.u.deals[d];
        std::uint32_t key = 0;
        bool seen = false;
        for (std::uint32_t i = 0; i < row.count; ++i) {
            const Entry &e = row.holds[i];
            if (chart.lineOf[std::size_t(e.cls)] != line)
                continue;
            const std::uint32_t height = HeightKey(row.cards, unsigned(e.held));
            if (seen && height != key)
                several[std::size_t(line)] = 1;
            key = height;
            seen = true;
        }
    });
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

// The finished chart's measure over the universe: every deal decided by the chart's lines as
// they are printed, against its best hold.
ChartMeasure MeasureFrom(const Universe &u, const Chart &chart)
{
    ChartIndex index(u);
    index.lines = chart.lines;
    index.Index();
    const MeasureSums all = SumDeals(u.threads, u.deals.size(), chart.lines.size(), [&](std::size_t from, std::size_t to,
                                                                                      MeasureSums &s) {
        for (std::size_t d = from; d < to; ++d) {
            const auto [line, value] = index.DecideDeal(std::uint32_t(d));
            s.Count(std::size_t(line), u.weight[d], value, 24 * u.Best(std::uint32_t(d)), u.deals[d].cards);
        }
    });
    return MeasureOf(chart, u.scale, all);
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

Chart strategy::SearchChart(const Rules &rules, int maxLines, int threads, const SearchSettings &settings,
                            const std::function<void(double)> &progress, ChartMeasure *measure)
{
    if (maxLines < 1 || maxLines > 100)
        throw std::invalid_argument("a chart has 1 to 100 lines");
    if (progress)
        progress(0);
    const Universe u = Prepare(rules, threads, progress);
    if (progress)
        progress(0.2);
    Chart chart;
    chart.rules = rules;
    {
        ChartIndex index(u);
        Memo memo(u, settings.forgetTrials);
        FineChart(index, memo);
        DropIdle(index);
        ChooseRules(index);
        if (progress)
            progress(0.4);
        Prune(index, maxLines, memo, progress);
        DropIdle(index);
        chart.lines = index.lines;
        Finish(chart, Several(index));
    }
    if (measure)
        *measure = MeasureFrom(u, chart);
    if (progress)
        progress(1);
    return chart;
}

Chart MakeChart(const Rules &rules, int maxLines, int threads, const std::function<void(double)> &progress)
{
    return SearchChart(rules, maxLines, threads, {}, progress);
}

MeasuredChart MakeMeasuredChart(const Rules &rules, int maxLines, int threads,
                                const std::function<void(double)> &progress)
{
    MeasuredChart made;
    made.chart = SearchChart(rules, maxLines, threads, {}, progress, &made.measure);
    return made;
}

} // namespace odds
