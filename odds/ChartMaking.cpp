#include "ChartEngine.h"
#include "ChartMemo.h"
#include "ChartUniverse.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>
#include <tuple>

#include "Machine.h"

// Making a chart. Every hold of every deal has a fine class (Patterns.cpp). A chart line is
// one pattern (a fine one, or a coarser one that leaves a detail open) or a few made hands
// listed together. The generator works on the 134,459 deals up to a renaming of suits, each
// with the exact worth of its 32 holds from the machine's tables:
//   1. every fine class is a line, and lines move to the place that gains most until none
//      does (each move measured exactly over the deals the line fits);
//   2. the line whose removal, or the merge of lines into a coarser pattern, costs least per
//      line saved goes, until the chart is short enough; moves again after each step.
// Figures are integers: a hold's worth times the common denominator of all draws, times 24
// so that deals where the suit rule decides can be counted over all 24 renamings of suits.
// Every deal's decision under the chart is kept and brought up to date by each move; a trial
// change works out afresh only the deals whose deciding line it takes away, as every other
// deal keeps its line and worth. Trials read each line's holds class by class, as one stream.
// A trial (a line where it stands, a coarser pattern) is kept from one step to the next in a
// memo (ChartMemo.h), with its sums by deal and by deciding line; a step reaches only the
// deals where a line it changes stands above what the trial read, and those alone are counted
// again. Trials are measured on all threads at once, each into its own place, and sums are
// integers, so the chart is the same whatever the thread count, and the same as measuring
// every trial afresh at every step. The universe itself is gathered in ChartUniverse.cpp.

namespace odds {

using namespace strategy;

namespace {

// Whether holds are alike in worth: then they are worth the same whichever a rule keeps.
bool Alike(const Entry *const *fit, int n)
{
    for (int f = 1; f < n; ++f)
        if (fit[f]->value != fit[0]->value)
            return false;
    return true;
}

// What a line under `choice` gives a deal of the holds `fit`, times 24, as LineValue, the
// holds' choosing skipped where they are alike.
std::int64_t RuleValue(const Entry *const *fit, int n, Choice choice, const int *cards)
{
    return Alike(fit, n) ? 24 * fit[0]->value : LineValue(fit, n, choice, cards);
}

// A deal's holds of the classes marked in `member`, into `fit`; how many.
int HoldsOf(const Universe &u, std::uint32_t d, const std::vector<char> &member, const Entry *(&fit)[32])
{
    const Universe::DealRow &row = u.deals[d];
    int n = 0;
    for (std::uint32_t i = row.begin; i < row.end; ++i)
        if (member[std::size_t(u.entries[i].cls)])
            fit[n++] = &u.entries[i];
    return n;
}

// ---- A chart over the universe ----------------------------------------------------------

// Every deal's deciding line and what it gives, times 24, under one chart.
// Both figures of a deal side by side: the trials read them for deals scattered over the
// universe, and one cache line each is half the waiting of two.
struct Decisions {
    struct Of {
        std::int64_t value;
        int first;
    };
    std::vector<Of> of;
};

struct Work {
    const Universe &u;
    std::vector<ChartLine> lines;
    std::vector<int> lineOf; // class -> the first line that fits it, or Never

    explicit Work(const Universe &universe) : u(universe) {}

    void Index()
    {
        // Each line's patterns taken apart once, in line order.
        std::vector<std::pair<int, Key>> patterns;
        for (std::size_t l = 0; l < lines.size(); ++l)
            for (std::int64_t p : lines[l].patterns)
                patterns.push_back({int(l), DescribePattern(p)});
        lineOf.assign(u.codes.size(), Never);
        for (std::size_t c = 0; c < u.codes.size(); ++c)
            for (const auto &[l, pattern] : patterns)
                if (Covers(pattern, u.keys[c])) {
                    lineOf[c] = l;
                    break;
                }
    }

    // The index of a chart made from `other`'s lines, where `kept` maps each line of `other`
    // to the line here that fits at least the same classes, or -1 where it is gone, and no line
    // here fits a class before the line kept from its line in `other`.
    void IndexFrom(const Work &other, const std::vector<int> &kept)
    {
        lineOf.assign(u.codes.size(), Never);
        for (std::size_t c = 0; c < lineOf.size(); ++c) {
            const int line = other.lineOf[c];
            if (line == Never)
                continue;
            lineOf[c] = kept[std::size_t(line)] >= 0 ? kept[std::size_t(line)] : FirstFitting(c, 0);
        }
    }

    // The first line from line `from` down that fits class c, or Never.
    int FirstFitting(std::size_t c, std::size_t from) const
    {
        for (std::size_t l = from; l < lines.size(); ++l)
            for (std::int64_t p : lines[l].patterns)
                if (Covers(DescribePattern(p), u.keys[c]))
                    return int(l);
        return Never;
    }

    // Takes line `at` out; the index follows.
    void Erase(std::size_t at)
    {
        lines.erase(lines.begin() + std::ptrdiff_t(at));
        const int gone = int(at);
        for (std::size_t c = 0; c < lineOf.size(); ++c) {
            int &line = lineOf[c];
            if (line == Never || line < gone)
                continue;
            if (line > gone) {
                --line;
                continue;
            }
            line = FirstFitting(c, at);
        }
    }

    // Puts `line` in before line `at`; the index follows.
    void Insert(std::size_t at, const ChartLine &line)
    {
        lines.insert(lines.begin() + std::ptrdiff_t(at), line);
        const std::vector<char> member = Members(line);
        const int put = int(at);
        for (std::size_t c = 0; c < lineOf.size(); ++c) {
            int &first = lineOf[c];
            if (member[c] && first >= put)
                first = put;
            else if (first != Never && first >= put)
                ++first;
        }
    }

    // The deal's deciding line (skipping line `skip`) and what it gives, times 24.
    std::pair<int, std::int64_t> Decide(std::uint32_t d, int skip = -1) const
    {
        // One pass: the holds of the first line seen so far, started afresh where one fits higher.
        const Universe::DealRow &row = u.deals[d];
        const Entry *fit[32];
        int n = 0;
        int first = Never;
        for (std::uint32_t i = row.begin; i < row.end; ++i) {
            const int l = lineOf[std::size_t(u.entries[i].cls)];
            if (l == skip || l > first)
                continue;
            if (l < first) {
                first = l;
                n = 0;
            }
            fit[n++] = &u.entries[i];
        }
        return {first, LineValue(fit, n, lines[std::size_t(first)].choice, row.cards)};
    }

    std::vector<char> Members(const ChartLine &line) const { return MembersOf(u, line); }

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
        std::size_t total = 0;
        for (std::size_t c = 0; c < member.size(); ++c)
            if (member[c])
                total += u.dealsOf[c].size();
        if (total < u.deals.size() / 16) {
            // A few deals: their lists together, in order, once each.
            for (std::size_t c = 0; c < member.size(); ++c)
                if (member[c])
                    all.insert(all.end(), u.dealsOf[c].begin(), u.dealsOf[c].end());
            std::sort(all.begin(), all.end());
            all.erase(std::unique(all.begin(), all.end()), all.end());
            return all;
        }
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

    // The holds of the given classes deal by deal, for the deals from..to-1 in order:
    // visit(deal, holds, count) for each deal with one at least. Each class's holds are a run
    // of byClass; the runs are merged by deal.
    template <typename Visit>
    void ForEachFit(const std::vector<int> &classes, std::uint32_t from, std::uint32_t to, Visit visit) const
    {
        struct Run {
            const Entry *at, *end;
        };
        const auto byDeal = [](const Entry &e, std::uint32_t d) { return std::uint32_t(e.cls) < d; };
        std::vector<Run> runs;
        for (int c : classes) {
            const Entry *begin = u.byClass.data() + u.classBegin[std::size_t(c)];
            const Entry *end = u.byClass.data() + u.classBegin[std::size_t(c) + 1];
            begin = std::lower_bound(begin, end, from, byDeal);
            end = std::lower_bound(begin, end, to, byDeal);
            if (begin != end)
                runs.push_back({begin, end});
        }
        const Entry *fit[32];
        if (runs.size() == 1) {
            for (const Entry *at = runs[0].at; at != runs[0].end;) {
                const int d = at->cls;
                int k = 0;
                for (; at != runs[0].end && at->cls == d; ++at)
                    fit[k++] = at;
                visit(std::uint32_t(d), fit, k);
            }
            return;
        }
        // A heap of runs, the one at the lowest deal on top.
        const auto later = [](const Run &a, const Run &b) { return a.at->cls > b.at->cls; };
        std::make_heap(runs.begin(), runs.end(), later);
        while (!runs.empty()) {
            const int d = runs.front().at->cls;
            int k = 0;
            while (!runs.empty() && runs.front().at->cls == d) {
                std::pop_heap(runs.begin(), runs.end(), later);
                Run &run = runs.back();
                for (; run.at != run.end && run.at->cls == d; ++run.at)
                    fit[k++] = run.at;
                if (run.at == run.end)
                    runs.pop_back();
                else
                    std::push_heap(runs.begin(), runs.end(), later);
            }
            visit(std::uint32_t(d), fit, k);
        }
    }

    struct Placement {
        std::int64_t gain = std::numeric_limits<std::int64_t>::min();
        std::size_t at = 0;
    };

    // For a line not in the chart: the place where it gains most (before line `at`; the last
    // line stays last) and that gain. `decided(d)` is this chart's Decide(d), known beforehand
    // where it can be. Of the places that gain most, the one nearest `prefer`: lines stay
    // where they stand, in the order of their worth, unless a move gains.
    template <typename Decided>
    Placement BestPlace(const ChartLine &line, Decided decided, std::size_t prefer, int threads) const
    {
        const std::vector<char> member = Members(line);
        const std::vector<std::uint32_t> deals = DealsOf(member);
        std::vector<int> classes;
        for (std::size_t c = 0; c < member.size(); ++c)
            if (member[c])
                classes.push_back(int(c));
        // In chunks of deals, on the threads given; sums of integers, the same in any order.
        const std::size_t size = 8192;
        const std::size_t chunks = (deals.size() + size - 1) / size;
        std::vector<std::vector<std::int64_t>> part(chunks);
        Parallel(chunks > 1 ? threads : 1, std::int64_t(chunks), [&](std::int64_t chunk) {
            std::vector<std::int64_t> &gainFrom = part[std::size_t(chunk)];
            gainFrom.assign(lines.size(), 0);
            const std::size_t end = std::min(deals.size(), std::size_t(chunk + 1) * size);
            const std::uint32_t from = deals[std::size_t(chunk) * size];
            const std::uint32_t to = deals[end - 1] + 1;
            ForEachFit(classes, from, to, [&](std::uint32_t d, const Entry *const *fit, int k) {
                const auto [first, now] = decided(d);
                gainFrom[std::size_t(first)] += u.weight[d] * (RuleValue(fit, k, line.choice, u.deals[d].cards) - now);
            });
        });
        std::vector<std::int64_t> gainFrom(lines.size(), 0);
        for (const std::vector<std::int64_t> &some : part)
            for (std::size_t q = 0; q < lines.size(); ++q)
                gainFrom[q] += some[q];
        // Placing before line q wins the deals decided at q or later.
        Placement best;
        std::vector<std::int64_t> gainAt(lines.size());
        std::int64_t running = 0;
        for (std::size_t q = lines.size(); q-- > 0;) {
            running += gainFrom[q];
            gainAt[q] = running;
            best.gain = std::max(best.gain, running);
        }
        std::size_t far = lines.size();
        for (std::size_t q = 0; q < lines.size(); ++q) {
            const std::size_t distance = q > prefer ? q - prefer : prefer - q;
            if (gainAt[q] == best.gain && distance < far) {
                far = distance;
                best.at = q;
            }
        }
        return best;
    }

    // Every deal's decision under the chart, worked out afresh.
    Decisions Decided() const
    {
        Decisions all;
        all.of.resize(u.deals.size());
        const std::int64_t size = 4096;
        const std::int64_t chunks = std::int64_t(u.deals.size() + size - 1) / size;
        Parallel(u.threads, chunks, [&](std::int64_t chunk) {
            const std::size_t end = std::min(u.deals.size(), std::size_t((chunk + 1) * size));
            for (std::size_t d = std::size_t(chunk * size); d < end; ++d)
                std::tie(all.of[d].first, all.of[d].value) = Decide(std::uint32_t(d));
        });
        return all;
    }

    // Takes line `from` out and puts it back in the place where it gains most over the chart
    // without it; returns that place and the gain over leaving it out. `known` holds the
    // decisions of the chart as it was, and is brought up to date.
    Placement Move(std::size_t from, Decisions &known)
    {
        const ChartLine line = lines[from];
        Erase(from);
        // Without the line, only the deals it decided change; the lines below move up one.
        const int gone = int(from);
        const auto without = [&](std::uint32_t d) -> std::pair<int, std::int64_t> {
            const int first = known.of[d].first;
            if (first != gone)
                return {first - (first > gone), known.of[d].value};
            return Decide(d);
        };
        const Placement best = BestPlace(line, without, from, u.threads);
        Insert(best.at, line);
        if (best.at != from) {
            // The deals the line fits are decided afresh; the others keep their line, which
            // may have moved.
            const int at = int(best.at);
            for (Decisions::Of &of : known.of) {
                int &first = of.first;
                first -= first > gone;
                first += first >= at;
            }
            for (std::uint32_t d : DealsOf(Members(line)))
                std::tie(known.of[d].first, known.of[d].value) = Decide(d);
        }
        return best;
    }

    // Moves every line to its best place, over and over, until no move gains.
    // `known` holds the chart's decisions, and is kept up to date.
    // ---- A line weighed where it stands, deal by deal ----
    // A line's trial sums, for each deal it fits, what the chart without it gives the deal
    // against what the line gives, by the line deciding the deal without it; and for the
    // deals it decides, what taking it out loses (its gain where it stands, the chart as it
    // is without the line's holds). Like a coarser pattern's trial, it is mended deal by deal.

    // The chart without line `from`.
    Work Without(std::size_t from) const
    {
        Work without(u);
        without.lines = lines;
        without.lineOf = lineOf;
        without.Erase(from);
        return without;
    }

    // Counts deal k (the deal d, the line's holds of it `fit`) into a line's trial.
    void CountStay(Trial &t, const Work &without, std::size_t from, const Decisions &known,
                   const std::vector<std::uint16_t> &names, std::size_t k, std::uint32_t d, const Entry *const *fit,
                   int n) const
    {
        const std::int64_t weight = u.weight[d];
        int first = known.of[d].first;
        std::int64_t now = known.of[d].value;
        std::int64_t here = 0;
        int lowest = first;
        if (first == int(from)) {
            const auto [other, value] = without.Decide(d);
            first = other + (other >= int(from));
            now = value;
            const auto [skipping, left] = Decide(d, int(from));
            here = weight * (known.of[d].value - left);
            lowest = std::max(first, skipping);
        }
        const std::int64_t value = RuleValue(fit, n, lines[from].choice, u.deals[d].cards);
        const std::uint16_t id = names[std::size_t(first)];
        t.reads[k] = names[std::size_t(lowest)];
        t.decider[k] = id;
        t.now[k] = now;
        t.figure[k] = here;
        t.change += here;
        if (id >= t.byLine.size())
            t.byLine.resize(std::size_t(id) + 1, std::array<std::int64_t, 4>{});
        t.byLine[id][0] += weight * (value - now);
    }

    // Line `from`'s trial, counted over every deal it fits.
    Trial WeighStay(std::size_t from, const Decisions &known, const std::vector<std::uint16_t> &names) const
    {
        const Work without = Without(from);
        const std::vector<char> member = Members(lines[from]);
        std::vector<int> classes;
        for (std::size_t c = 0; c < member.size(); ++c)
            if (member[c])
                classes.push_back(int(c));
        Trial t;
        t.mends = true;
        t.own = {names[from]};
        t.deals = DealsOf(member);
        t.reads.resize(t.deals.size());
        t.decider.resize(t.deals.size());
        t.now.resize(t.deals.size());
        t.figure.resize(t.deals.size());
        t.isStale.assign(t.deals.size(), 0);
        std::size_t k = 0;
        ForEachFit(classes, 0, std::uint32_t(u.deals.size()), [&](std::uint32_t d, const Entry *const *fit, int n) {
            CountStay(t, without, from, known, names, k++, d, fit, n);
        });
        return t;
    }

    // Takes a line's stale deals' old parts back out of its trial and counts them again.
    void MendStay(Trial &t, std::size_t from, const Decisions &known, const std::vector<std::uint16_t> &names) const
    {
        const Work without = Without(from);
        const std::vector<char> member = Members(lines[from]);
        for (std::uint32_t k : t.stale) {
            const std::uint32_t d = t.deals[k];
            const Entry *fit[32];
            const int n = HoldsOf(u, d, member, fit);
            const std::int64_t value = RuleValue(fit, n, lines[from].choice, u.deals[d].cards);
            t.change -= t.figure[k];
            t.byLine[t.decider[k]][0] -= u.weight[d] * (value - t.now[k]);
            CountStay(t, without, from, known, names, k, d, fit, n);
            t.isStale[k] = 0;
        }
        t.stale.clear();
    }

    // From line `from`'s trial: whether it is best where it stands (of the places that gain
    // most, the nearest is its own), its gain there and the most it can gain.
    struct Verdict {
        bool stays = false;
        std::int64_t best = 0, here = 0;
    };
    Verdict Judge(const Trial &t, std::size_t from, const std::vector<std::uint16_t> &names) const
    {
        Verdict v;
        v.here = t.change;
        v.best = std::numeric_limits<std::int64_t>::min();
        std::int64_t running = 0;
        std::int64_t atFrom = 0;
        for (std::size_t q = lines.size(); q-- > 0;) {
            if (q == from)
                continue;
            const std::uint16_t id = names[q];
            if (id < t.byLine.size())
                running += t.byLine[id][0];
            v.best = std::max(v.best, running);
            if (q == from + 1)
                atFrom = running;
        }
        v.stays = atFrom == v.best;
        return v;
    }

    // Moves every line to its best place, over and over, until no move gains.
    // `known` holds the chart's decisions, and is kept up to date.
    // A line's trial is kept in the memo and mended while the line stands; lines without one
    // are weighed some at a time on all threads against the chart as it stands. Few move, and
    // where one does, those weighed after it are weighed again.
    void Settle(Decisions &known, Memo &memo, int rounds = 8)
    {
        const std::size_t batch = 8 * std::size_t(u.threads);
        for (int round = 0; round < rounds; ++round) {
            bool moved = false;
            std::vector<std::size_t> weighed; // lines weighed against the chart as it stands
            std::vector<Trial> trials;
            std::size_t next = 0; // the next of them
            for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
                memo.Follow(lines);
                const std::vector<std::uint16_t> &names = memo.Names();
                Memo::TrialKey key = {0};
                Memo::Add(key, lines[i]);
                Trial *trial = memo.Find(key);
                Trial fresh;
                if (trial) {
                    if (!trial->stale.empty())
                        MendStay(*trial, i, known, names);
                } else {
                    if (next == weighed.size() || weighed[next] != i) {
                        weighed.clear();
                        for (std::size_t l = i; l + 1 < lines.size() && weighed.size() < batch; ++l) {
                            Memo::TrialKey other = {0};
                            Memo::Add(other, lines[l]);
                            if (l == i || !memo.Find(other))
                                weighed.push_back(l);
                        }
                        trials.assign(weighed.size(), {});
                        Parallel(u.threads, std::int64_t(weighed.size()), [&](std::int64_t n) {
                            trials[std::size_t(n)] = WeighStay(weighed[std::size_t(n)], known, names);
                        });
                        next = 0;
                    }
                    fresh = std::move(trials[next++]);
                    trial = &fresh;
                }
                const Verdict verdict = Judge(*trial, i, names);
                if (verdict.stays) {
                    moved = moved || verdict.best > verdict.here;
                    if (trial == &fresh)
                        memo.Keep(std::move(key), std::move(fresh));
                    continue;
                }
                // A move; the lines after it are weighed again.
                const Placement made = Move(i, known);
                if (made.at == i || made.gain != verdict.best)
                    throw std::logic_error("a line moved otherwise than weighed");
                weighed.clear();
                next = 0;
                if (made.gain > verdict.here)
                    moved = true;
                else if (made.gain < verdict.here) {
                    // Back where it was.
                    const ChartLine line = lines[made.at];
                    Erase(made.at);
                    Insert(i, line);
                    known = Decided();
                }
            }
            if (!moved)
                break;
        }
    }

    // Every line's gain at once, from the chart's decisions.
    std::vector<std::int64_t> Gains(const Decisions &known) const
    {
        const std::int64_t size = 4096;
        const std::int64_t chunks = std::int64_t(u.deals.size() + size - 1) / size;
        std::vector<std::vector<std::int64_t>> part(static_cast<std::size_t>(chunks));
        Parallel(u.threads, chunks, [&](std::int64_t chunk) {
            std::vector<std::int64_t> &gain = part[std::size_t(chunk)];
            gain.assign(lines.size(), 0);
            const std::size_t end = std::min(u.deals.size(), std::size_t((chunk + 1) * size));
            for (std::size_t d = std::size_t(chunk * size); d < end; ++d) {
                const int first = known.of[d].first;
                if (std::size_t(first) + 1 < lines.size())
                    gain[std::size_t(first)] +=
                        u.weight[d] * (known.of[d].value - Decide(std::uint32_t(d), first).second);
            }
        });
        std::vector<std::int64_t> gain(lines.size(), 0);
        for (const std::vector<std::int64_t> &some : part)
            for (std::size_t l = 0; l < lines.size(); ++l)
                gain[l] += some[l];
        return gain;
    }

    // Tries each line's other rule for several fitting holds; keeps the better. A line's gain
    // reads only the deals it decides and the lines below it, so the lines are weighed at
    // once on all threads, each under its five rules in one pass.
    void ChooseRules()
    {
        const Choice rules[] = {Choice::Highest, Choice::Lowest, Choice::MostWays, Choice::FewestPenalties};
        std::vector<Choice> chosen(lines.size());
        Parallel(u.threads, std::int64_t(lines.size()) - 1, [&](std::int64_t at) {
            const std::size_t i = std::size_t(at);
            std::int64_t gain[5] = {}; // under its rule now, then each of the four
            for (std::uint32_t d : DealsOf(Members(lines[i]))) {
                const Universe::DealRow &row = u.deals[d];
                const Entry *fit[32];
                int k = 0;
                bool above = false;
                for (std::uint32_t e = row.begin; e < row.end && !above; ++e) {
                    const int l = lineOf[std::size_t(u.entries[e].cls)];
                    above = l < int(i);
                    if (l == int(i))
                        fit[k++] = &u.entries[e];
                }
                if (above || k == 0)
                    continue;
                const std::int64_t without = Decide(d, int(i)).second;
                gain[0] += row.weight * (LineValue(fit, k, lines[i].choice, row.cards) - without);
                for (int c = 0; c < 4; ++c)
                    gain[c + 1] += row.weight * (LineValue(fit, k, rules[c], row.cards) - without);
            }
            Choice best = lines[i].choice;
            std::int64_t bestGain = gain[0];
            for (int c = 0; c < 4; ++c)
                if (gain[c + 1] > bestGain) {
                    bestGain = gain[c + 1];
                    best = rules[c];
                }
            chosen[i] = best;
        });
        for (std::size_t i = 0; i + 1 < lines.size(); ++i)
            lines[i].choice = chosen[i];
    }
};

ChartLine Single(std::int64_t code)
{
    ChartLine line;
    line.patterns = {code};
    return line;
}

// The chart of every fine class, each where it gains most.
void FineChart(Work &w, Memo &memo)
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
    Decisions known = w.Decided();
    w.Settle(known, memo);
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

bool AllMade(const ChartLine &line)
{
    return std::all_of(line.patterns.begin(), line.patterns.end(),
                       [](std::int64_t p) { return MadeKind(DescribePattern(p).kind); });
}

const std::vector<Choice> AllChoices = {Choice::Highest, Choice::Lowest, Choice::MostWays, Choice::FewestPenalties};

// A change of the chart: a coarser pattern under one rule, or two lines listed as one.
struct Step {
    std::int64_t gain = std::numeric_limits<std::int64_t>::min();
    int saved = 0;        // lines
    std::size_t size = 0; // lines after it
    std::int64_t parent = -1;
    Choice choice = Choice::Highest;
    std::size_t i = 0, j = 0;
};

// ---- A coarser pattern's trial, mended deal by deal ------------------------------------

// A coarser pattern's trial sums, for each deal it fits, what the trial chart (the chart
// without the lines the pattern covers) gives the deal, against what the pattern itself gives
// under each rule, by the line that decides the deal in the trial chart. A prune step changes
// the figures of a few of its deals only: those are taken back and counted again, and the
// best place is found afresh from the sums by line, in the chart's order as it now stands.

// The trial chart of a coarser pattern.
struct CoarseChart {
    Work trial;
    std::vector<int> kept;           // a line of the chart -> its place in the trial, or -1
    std::vector<std::size_t> origin; // a place in the trial -> its line in the chart
    std::vector<char> member;        // the classes the pattern covers
    std::vector<int> classes;
    int merged = 0;
    std::size_t first = 0; // the place in the trial of the first line the pattern covers

    CoarseChart(const Work &w, std::int64_t p) : trial(w.u), kept(w.lines.size(), -1)
    {
        const Key coarse = DescribePattern(p);
        first = w.lines.size();
        for (std::size_t l = 0; l < w.lines.size(); ++l) {
            const ChartLine &line = w.lines[l];
            if (line.patterns.size() == 1 && Covers(coarse, DescribePattern(line.patterns[0]))) {
                first = std::min(first, trial.lines.size());
                ++merged;
            } else {
                kept[l] = int(trial.lines.size());
                origin.push_back(l);
                trial.lines.push_back(line);
            }
        }
        trial.IndexFrom(w, kept);
        member = w.Members(Single(p));
        for (std::size_t c = 0; c < member.size(); ++c)
            if (member[c])
                classes.push_back(int(c));
    }
};

// What the pattern gives deal k of the trial under each rule.
std::array<std::int64_t, 4> PatternValues(const Entry *const *fit, int n, const int *cards)
{
    const bool alike = Alike(fit, n);
    std::array<std::int64_t, 4> values;
    for (std::size_t c = 0; c < AllChoices.size(); ++c)
        values[c] = alike ? 24 * fit[0]->value : LineValue(fit, n, AllChoices[c], cards);
    return values;
}

// Counts deal k (the deal d, the pattern's holds of it `fit`) into the trial's sums.
void CountDeal(Trial &t, const CoarseChart &c, const Decisions &known, const std::vector<std::uint16_t> &names,
               std::size_t k, std::uint32_t d, const Entry *const *fit, int n)
{
    const Universe &u = c.trial.u;
    int line = c.kept[std::size_t(known.of[d].first)];
    std::int64_t now = known.of[d].value;
    if (line < 0)
        std::tie(line, now) = c.trial.Decide(d);
    const std::uint16_t id = names[c.origin[std::size_t(line)]];
    const std::array<std::int64_t, 4> values = PatternValues(fit, n, u.deals[d].cards);
    const std::int64_t weight = u.weight[d];
    t.reads[k] = id;
    t.now[k] = now;
    t.figure[k] = known.of[d].value;
    t.change += weight * (now - known.of[d].value);
    if (id >= t.byLine.size())
        t.byLine.resize(std::size_t(id) + 1, std::array<std::int64_t, 4>{});
    for (std::size_t r = 0; r < values.size(); ++r)
        t.byLine[id][r] += weight * (values[r] - now);
}

// A coarser pattern's trial, counted over every deal it fits.
Trial CoarseTrial(const Work &w, const Decisions &known, const std::vector<std::uint16_t> &names, std::int64_t p)
{
    const CoarseChart c(w, p);
    Trial t;
    t.mends = true;
    t.coarse = p;
    t.merged = c.merged;
    t.deals = w.DealsOf(c.member);
    t.reads.resize(t.deals.size());
    t.now.resize(t.deals.size());
    t.figure.resize(t.deals.size());
    t.isStale.assign(t.deals.size(), 0);
    std::size_t k = 0;
    w.ForEachFit(c.classes, 0, std::uint32_t(w.u.deals.size()),
                 [&](std::uint32_t d, const Entry *const *fit, int n) { CountDeal(t, c, known, names, k++, d, fit, n); });
    return t;
}

// Takes the stale deals' old parts back out of the sums and counts them again.
void Mend(Trial &t, const Work &w, const Decisions &known, const std::vector<std::uint16_t> &names)
{
    const CoarseChart c(w, t.coarse);
    const Universe &u = w.u;
    for (std::uint32_t k : t.stale) {
        const std::uint32_t d = t.deals[k];
        const Entry *fit[32];
        const int n = HoldsOf(u, d, c.member, fit);
        const std::array<std::int64_t, 4> values = PatternValues(fit, n, u.deals[d].cards);
        const std::int64_t weight = u.weight[d];
        t.change -= weight * (t.now[k] - t.figure[k]);
        for (std::size_t r = 0; r < values.size(); ++r)
            t.byLine[t.reads[k]][r] -= weight * (values[r] - t.now[k]);
        CountDeal(t, c, known, names, k, d, fit, n);
        t.isStale[k] = 0;
    }
    t.stale.clear();
}

// The trial's gains under each rule, the pattern at its best place in the chart as it stands:
// placed before a line, it decides the deals that line or one below it decides in the trial.
void Score(Trial &t, const Work &w, const std::vector<std::uint16_t> &names)
{
    const Key coarse = DescribePattern(t.coarse);
    std::array<std::int64_t, 4> running{};
    std::array<std::int64_t, 4> best;
    best.fill(std::numeric_limits<std::int64_t>::min());
    for (std::size_t l = w.lines.size(); l-- > 0;) {
        const ChartLine &line = w.lines[l];
        if (line.patterns.size() == 1 && Covers(coarse, DescribePattern(line.patterns[0])))
            continue;
        const std::uint16_t id = names[l];
        for (std::size_t r = 0; r < running.size(); ++r) {
            if (id < t.byLine.size())
                running[r] += t.byLine[id][r];
            best[r] = std::max(best[r], running[r]);
        }
    }
    for (std::size_t r = 0; r < running.size(); ++r)
        t.gain[r] = t.change + best[r];
}

// The chart with a coarser pattern under `choice` in place of the lines it covers, at the
// place where it gains most (of those, the nearest the first line it takes the place of).
std::vector<ChartLine> CoarserChart(const Work &w, const Decisions &known, std::int64_t p, Choice choice)
{
    const CoarseChart c(w, p);
    // A deal decided by a line the trial keeps is decided the same way there.
    const auto decided = [&](std::uint32_t d) -> std::pair<int, std::int64_t> {
        const int line = c.kept[std::size_t(known.of[d].first)];
        if (line >= 0)
            return {line, known.of[d].value};
        return c.trial.Decide(d);
    };
    ChartLine line = Single(p);
    line.choice = choice;
    const std::size_t at = c.trial.BestPlace(line, decided, c.first, 1).at;
    std::vector<ChartLine> lines = c.trial.lines;
    lines.insert(lines.begin() + std::ptrdiff_t(at), line);
    return lines;
}

// Lines i and j, both of made hands, listed as one at i: its gain, or with `lines` the chart.
// A deal decided above line i stays as it is. Every other deal either line fits has no line
// above i that fits it, so the joined line decides it, over its holds of either line.
Trial Joined(const Work &w, const Decisions &known, const std::vector<std::uint16_t> &names, std::size_t i,
             std::size_t j, std::vector<ChartLine> *lines = nullptr)
{
    Trial result;
    result.merged = 2;
    if (lines) {
        *lines = w.lines;
        ChartLine &joined = (*lines)[i];
        joined.patterns.insert(joined.patterns.end(), w.lines[j].patterns.begin(), w.lines[j].patterns.end());
        joined.choice = Choice::Highest;
        lines->erase(lines->begin() + std::ptrdiff_t(j));
        return result;
    }
    std::vector<char> member = w.Members(w.lines[i]);
    const std::vector<char> other = w.Members(w.lines[j]);
    std::vector<int> classes;
    for (std::size_t c = 0; c < member.size(); ++c) {
        member[c] |= other[c];
        if (member[c])
            classes.push_back(int(c));
    }
    result.deals = w.DealsOf(member);
    result.reads.resize(result.deals.size());
    for (std::size_t k = 0; k < result.deals.size(); ++k)
        result.reads[k] = names[std::size_t(known.of[result.deals[k]].first)];
    result.own = {names[i], names[j]};
    w.ForEachFit(classes, 0, std::uint32_t(w.u.deals.size()), [&](std::uint32_t d, const Entry *const *fit, int k) {
        if (known.of[d].first >= int(i))
            result.gain[0] += w.u.weight[d] * (LineValue(fit, k, Choice::Highest, w.u.deals[d].cards) - known.of[d].value);
    });
    return result;
}

// The chart after a step.
std::vector<ChartLine> Apply(const Work &w, const Decisions &known, const Memo &memo, const Step &step)
{
    std::vector<ChartLine> lines;
    if (step.parent >= 0)
        return CoarserChart(w, known, step.parent, step.choice);
    Joined(w, known, memo.Names(), step.i, step.j, &lines);
    return lines;
}

// The ways to change the chart other than removing a line: a coarser pattern in place of the
// lines it covers (placed and ruled where it gains most), and two lines of made hands listed
// as one. Each with its exact gain, in a fixed order; those the memo does not hold are worked
// out on all threads.
std::vector<Step> Changes(const Work &w, const Decisions &known, Memo &memo)
{
    std::vector<std::int64_t> parents;
    for (const ChartLine &line : w.lines)
        if (line.patterns.size() == 1)
            for (std::int64_t p : Parents(line.patterns[0]))
                parents.push_back(p);
    std::sort(parents.begin(), parents.end());
    parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    for (std::size_t i = 0; i + 1 < w.lines.size(); ++i)
        for (std::size_t j = i + 1; j + 1 < w.lines.size(); ++j)
            if (AllMade(w.lines[i]) && AllMade(w.lines[j]))
                pairs.push_back({i, j});

    memo.Follow(w.lines);
    const std::size_t count = parents.size() + pairs.size();
    std::vector<Memo::TrialKey> keys(count);
    std::vector<std::size_t> missing;
    std::vector<Trial *> mending;
    for (std::size_t k = 0; k < count; ++k) {
        if (k < parents.size()) {
            keys[k] = {1, parents[k]};
        } else {
            keys[k] = {2};
            Memo::Add(keys[k], w.lines[pairs[k - parents.size()].first]);
            Memo::Add(keys[k], w.lines[pairs[k - parents.size()].second]);
        }
        Trial *trial = memo.Find(keys[k]);
        if (!trial)
            missing.push_back(k);
        else if (!trial->stale.empty())
            mending.push_back(trial);
    }
    const std::vector<std::uint16_t> &names = memo.Names();
    std::vector<Trial> worked(missing.size());
    Parallel(w.u.threads, std::int64_t(missing.size() + mending.size()), [&](std::int64_t n) {
        if (std::size_t(n) >= missing.size()) {
            Mend(*mending[std::size_t(n) - missing.size()], w, known, names);
            return;
        }
        const std::size_t k = missing[std::size_t(n)];
        if (k < parents.size())
            worked[std::size_t(n)] = CoarseTrial(w, known, names, parents[k]);
        else
            worked[std::size_t(n)] =
                Joined(w, known, names, pairs[k - parents.size()].first, pairs[k - parents.size()].second);
    });
    for (std::size_t n = 0; n < missing.size(); ++n)
        memo.Keep(keys[missing[n]], std::move(worked[n]));
    for (std::size_t k = 0; k < parents.size(); ++k)
        Score(*memo.Find(keys[k]), w, names);

    std::vector<Step> steps;
    for (std::size_t k = 0; k < count; ++k) {
        const Trial &trial = *memo.Find(keys[k]);
        Step step;
        step.saved = trial.merged - 1;
        step.size = w.lines.size() - std::size_t(trial.merged) + 1;
        if (k < parents.size()) {
            step.parent = parents[k];
            for (std::size_t c = 0; c < AllChoices.size(); ++c) {
                step.gain = trial.gain[c];
                step.choice = AllChoices[c];
                steps.push_back(step);
            }
        } else {
            std::tie(step.i, step.j) = pairs[k - parents.size()];
            step.gain = trial.gain[0];
            steps.push_back(step);
        }
    }
    return steps;
}

// Cuts the chart to `most` lines: each step takes the removal or change that loses least per
// line saved; then changes that gain while the chart stays within `most` lines.
void Prune(Work &w, int most, Memo &memo, const std::function<void(double)> &progress)
{
    const std::size_t start = w.lines.size();
    Decisions known = w.Decided();
    while (int(w.lines.size()) > most) {
        if (progress && start > std::size_t(most))
            progress(0.4 + 0.5 * double(start - w.lines.size()) / double(start - std::size_t(most)));
        const std::vector<std::int64_t> gains = w.Gains(known);
        double bestCost = std::numeric_limits<double>::max();
        std::size_t removed = 0;
        for (std::size_t i = 0; i + 1 < w.lines.size(); ++i)
            if (double(gains[i]) < bestCost) {
                bestCost = double(gains[i]);
                removed = i;
            }
        const Step *best = nullptr;
        const std::vector<Step> steps = Changes(w, known, memo);
        for (const Step &step : steps)
            if (step.saved > 0 && -double(step.gain) / step.saved < bestCost) {
                bestCost = -double(step.gain) / step.saved;
                best = &step;
            }
        if (best)
            w.lines = Apply(w, known, memo, *best);
        else
            w.lines.erase(w.lines.begin() + std::ptrdiff_t(removed));
        w.Index();
        known = w.Decided();
        w.Settle(known, memo, 1);
    }
    for (int round = 0; round < 20; ++round) {
        const Step *best = nullptr;
        std::int64_t bestGain = 0;
        const std::vector<Step> steps = Changes(w, known, memo);
        for (const Step &step : steps)
            if (step.gain > bestGain && int(step.size) <= most) {
                bestGain = step.gain;
                best = &step;
            }
        if (!best)
            break;
        w.lines = Apply(w, known, memo, *best);
        w.Index();
        known = w.Decided();
        w.Settle(known, memo, 1);
    }
    w.ChooseRules();
    known = w.Decided();
    w.Settle(known, memo);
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
    Memo memo(u);
    FineChart(w, memo);
    DropIdle(w);
    w.ChooseRules();
    if (progress)
        progress(0.4);
    Prune(w, maxLines, memo, progress);
    DropIdle(w);
    Chart chart;
    chart.rules = rules;
    chart.lines = w.lines;
    Finish(chart, Several(w));
    if (progress)
        progress(1);
    return chart;
}

} // namespace odds
