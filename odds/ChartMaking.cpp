#include "ChartEngine.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <stdexcept>

#include "Machine.h"

// Strategy charts. Every hold of every deal gets a fine class: a pattern a player can name
// ("Four to a Flash", "Three to a Straight Flash, 2 ways", "Unsuited K Q J"), decided by the
// held cards alone. A chart line is one pattern (a fine one, or a coarser one that leaves a
// detail open) or a few made hands listed together. The generator works on the 134,459
// deals up to a renaming of suits, each with the exact worth of its 32 holds from the
// machine's tables:
//   1. every fine class is a line, and lines move to the place that gains most until none
//      does (each move measured exactly over the deals the line fits);
//   2. the line whose removal, or the merge of lines into a coarser pattern, costs least per
//      line saved goes, until the chart is short enough; moves again after each step.
// Figures are integers: a hold's worth times the common denominator of all draws, times 24
// so that deals where the suit rule decides can be counted over all 24 renamings of suits.

namespace odds {

using namespace strategy;

namespace {

// ---- Every deal and its named holds -----------------------------------------------------

constexpr int Never = std::numeric_limits<int>::max();

struct Universe {
    Rules rules;
    int threads = 1;
    CommonScale scale;
    std::vector<std::int64_t> codes;            // dense class -> pattern code
    struct DealRow {
        int weight;
        int cards[5];
        std::int64_t best; // the best hold's value
        std::uint32_t begin, end;
    };
    std::vector<DealRow> deals;
    std::vector<Entry> entries;
    std::vector<std::vector<std::uint32_t>> dealsOf; // class -> deals with a hold of it

    int ClassOf(std::int64_t code) const
    {
        const auto it = std::lower_bound(codes.begin(), codes.end(), code);
        return it != codes.end() && *it == code ? int(it - codes.begin()) : -1;
    }
};

void Gather(Universe &u, const std::function<void(double)> &progress)
{
    Tables tables;
    Build(u.rules, u.threads, tables);
    if (progress)
        progress(0.1);
    const std::vector<Deal> deals = AllDeals();
    u.deals.resize(deals.size());

    // Each chunk's holds by pattern code; codes turn into dense classes once all are known.
    struct Raw {
        std::int64_t code;
        unsigned held;
        std::int64_t value;
    };
    const std::int64_t size = 2048;
    const std::int64_t chunks = std::int64_t(deals.size() + size - 1) / size;
    std::vector<std::vector<Raw>> raw(static_cast<std::size_t>(chunks));
    Parallel(u.threads, chunks, [&](std::int64_t chunk) {
        const std::size_t end = std::min(deals.size(), std::size_t((chunk + 1) * size));
        for (std::size_t d = std::size_t(chunk * size); d < end; ++d) {
            Universe::DealRow &row = u.deals[d];
            row.weight = deals[d].weight;
            DealCards(deals[d], row.cards);
            std::int64_t rank[32];
            std::int64_t total[32];
            HoldTotals(tables, row.cards, rank, total);
            row.best = std::numeric_limits<std::int64_t>::min();
            row.begin = std::uint32_t(raw[std::size_t(chunk)].size());
            for (unsigned h = 0; h < 32; ++h) {
                const std::int64_t value = total[h] * u.scale.scale[5 - __builtin_popcount(h)];
                row.best = std::max(row.best, value);
                const std::int64_t code = Classify(u.rules, row.cards, h);
                if (code >= 0)
                    raw[std::size_t(chunk)].push_back({code, h, value});
            }
            row.end = std::uint32_t(raw[std::size_t(chunk)].size());
        }
    });

    for (const auto &list : raw)
        for (const Raw &r : list)
            u.codes.push_back(r.code);
    std::sort(u.codes.begin(), u.codes.end());
    u.codes.erase(std::unique(u.codes.begin(), u.codes.end()), u.codes.end());
    u.dealsOf.assign(u.codes.size(), {});
    for (std::int64_t chunk = 0; chunk < chunks; ++chunk) {
        const std::size_t end = std::min(deals.size(), std::size_t((chunk + 1) * size));
        const std::vector<Raw> &list = raw[std::size_t(chunk)];
        for (std::size_t d = std::size_t(chunk * size); d < end; ++d) {
            Universe::DealRow &row = u.deals[d];
            const std::uint32_t from = row.begin;
            row.begin = std::uint32_t(u.entries.size());
            for (std::uint32_t i = from; i < row.end; ++i) {
                const int cls = u.ClassOf(list[i].code);
                u.entries.push_back(MakeEntry(cls, list[i].code, row.cards, list[i].held, list[i].value));
                std::vector<std::uint32_t> &where = u.dealsOf[std::size_t(cls)];
                if (where.empty() || where.back() != d)
                    where.push_back(std::uint32_t(d));
            }
            row.end = std::uint32_t(u.entries.size());
        }
    }
}

// ---- A chart over the universe ----------------------------------------------------------

struct Work {
    const Universe &u;
    std::vector<ChartLine> lines;
    std::vector<int> lineOf; // class -> the first line that fits it, or Never

    explicit Work(const Universe &universe) : u(universe) {}

    void Index()
    {
        lineOf.assign(u.codes.size(), Never);
        for (std::size_t c = 0; c < u.codes.size(); ++c) {
            const Key fine = DescribePattern(u.codes[c]);
            for (std::size_t l = 0; l < lines.size() && lineOf[c] == Never; ++l)
                for (std::int64_t p : lines[l].patterns)
                    if (Covers(DescribePattern(p), fine)) {
                        lineOf[c] = int(l);
                        break;
                    }
        }
    }

    // The deal's deciding line (skipping line `skip`) and what it gives, times 24.
    std::pair<int, std::int64_t> Decide(std::uint32_t d, int skip = -1) const
    {
        const Universe::DealRow &row = u.deals[d];
        int first = Never;
        for (std::uint32_t i = row.begin; i < row.end; ++i) {
            const int l = lineOf[std::size_t(u.entries[i].cls)];
            if (l != skip && l < first)
                first = l;
        }
        return {first, ValueOn(d, first)};
    }

    std::int64_t ValueOn(std::uint32_t d, int line) const
    {
        const Universe::DealRow &row = u.deals[d];
        const Entry *fit[32];
        int n = 0;
        for (std::uint32_t i = row.begin; i < row.end; ++i)
            if (lineOf[std::size_t(u.entries[i].cls)] == line)
                fit[n++] = &u.entries[i];
        return LineValue(fit, n, lines[std::size_t(line)].choice, row.cards);
    }

    std::vector<char> Members(const ChartLine &line) const
    {
        std::vector<char> member(u.codes.size(), 0);
        for (std::size_t c = 0; c < u.codes.size(); ++c)
            for (std::int64_t p : line.patterns)
                if (Covers(DescribePattern(p), DescribePattern(u.codes[c])))
                    member[c] = 1;
        return member;
    }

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

    std::int64_t Total() const
    {
        const std::int64_t size = 4096;
        const std::int64_t chunks = std::int64_t(u.deals.size() + size - 1) / size;
        std::vector<std::int64_t> part(std::size_t(chunks), 0);
        Parallel(u.threads, chunks, [&](std::int64_t chunk) {
            const std::size_t end = std::min(u.deals.size(), std::size_t((chunk + 1) * size));
            std::int64_t sum = 0;
            for (std::size_t d = std::size_t(chunk * size); d < end; ++d)
                sum += u.deals[d].weight * Decide(std::uint32_t(d)).second;
            part[std::size_t(chunk)] = sum;
        });
        return std::accumulate(part.begin(), part.end(), std::int64_t(0));
    }

    struct Placement {
        std::int64_t gain = std::numeric_limits<std::int64_t>::min();
        std::size_t at = 0;
    };

    // For a line not in the chart, under each of the choices: the place where it gains most
    // (before line `at`; the last line stays last) and that gain. With `figure`, `change`
    // gets what this chart gives against that figure over the deals the line fits.
    // Of the places that gain most, the one nearest `prefer`: lines stay where they stand, in
    // the order of their worth, unless a move gains.
    std::vector<Placement> Placements(const ChartLine &line, const std::vector<Choice> &choices,
                                      const std::vector<std::int64_t> *figure = nullptr,
                                      std::int64_t *change = nullptr, std::size_t prefer = 0) const
    {
        const std::vector<char> member = Members(line);
        const std::size_t n = choices.size();
        std::vector<std::int64_t> gainFrom(n * (lines.size() + 1), 0);
        for (std::uint32_t d : DealsOf(member)) {
            const Universe::DealRow &row = u.deals[d];
            const Entry *fit[32];
            int k = 0;
            for (std::uint32_t i = row.begin; i < row.end; ++i)
                if (member[std::size_t(u.entries[i].cls)])
                    fit[k++] = &u.entries[i];
            if (k == 0)
                continue;
            const auto [first, now] = Decide(d);
            if (figure)
                *change += row.weight * (now - (*figure)[d]);
            for (std::size_t c = 0; c < n; ++c)
                gainFrom[c * (lines.size() + 1) + std::size_t(first)] +=
                    row.weight * (LineValue(fit, k, choices[c], row.cards) - now);
        }
        // Placing before line q wins the deals decided at q or later.
        std::vector<Placement> best(n);
        std::vector<std::int64_t> gainAt(lines.size());
        for (std::size_t c = 0; c < n; ++c) {
            std::int64_t running = 0;
            for (std::size_t q = lines.size(); q-- > 0;) {
                running += gainFrom[c * (lines.size() + 1) + q];
                gainAt[q] = running;
                best[c].gain = std::max(best[c].gain, running);
            }
            std::size_t far = lines.size();
            for (std::size_t q = 0; q < lines.size(); ++q) {
                const std::size_t distance = q > prefer ? q - prefer : prefer - q;
                if (gainAt[q] == best[c].gain && distance < far) {
                    far = distance;
                    best[c].at = q;
                }
            }
        }
        return best;
    }

    // Takes line `from` out and puts `line` (it, or another) in the place where it gains most
    // over the chart without it; returns the gain over leaving it out.
    std::int64_t Place(const ChartLine &line, int from = -1)
    {
        if (from >= 0) {
            lines.erase(lines.begin() + from);
            Index();
        }
        const Placement best = Placements(line, {line.choice}, nullptr, nullptr, from >= 0 ? std::size_t(from) : 0)[0];
        lines.insert(lines.begin() + std::ptrdiff_t(best.at), line);
        Index();
        return best.gain;
    }

    // Moves every line to its best place, over and over, until no move gains.
    void Settle(int rounds = 8)
    {
        for (int round = 0; round < rounds; ++round) {
            bool moved = false;
            for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
                const ChartLine line = lines[i];
                const std::vector<ChartLine> before = lines;
                const std::int64_t gainHere = Gain(int(i));
                const std::int64_t gain = Place(line, int(i));
                if (gain > gainHere)
                    moved = true;
                else if (gain < gainHere) {
                    lines = before;
                    Index();
                }
            }
            if (!moved)
                break;
        }
    }

    // What line i gains over the chart without it: the loss of taking it out.
    std::int64_t Gain(int i) const
    {
        const std::vector<char> member = Members(lines[std::size_t(i)]);
        std::int64_t gain = 0;
        for (std::uint32_t d : DealsOf(member)) {
            const auto [first, now] = Decide(d);
            if (first != i)
                continue;
            gain += u.deals[d].weight * (now - Decide(d, i).second);
        }
        return gain;
    }

    // Every line's gain at once.
    std::vector<std::int64_t> Gains() const
    {
        std::vector<std::int64_t> gain(lines.size(), 0);
        for (std::uint32_t d = 0; d < u.deals.size(); ++d) {
            const auto [first, now] = Decide(d);
            if (std::size_t(first) + 1 < lines.size())
                gain[std::size_t(first)] += u.deals[d].weight * (now - Decide(d, first).second);
        }
        return gain;
    }

    // Tries each line's other rule for several fitting holds; keeps the better.
    void ChooseRules()
    {
        for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
            Choice best = lines[i].choice;
            std::int64_t bestGain = Gain(int(i));
            for (Choice c : {Choice::Highest, Choice::Lowest, Choice::MostWays, Choice::FewestPenalties}) {
                lines[i].choice = c;
                const std::int64_t gain = Gain(int(i));
                if (gain > bestGain) {
                    bestGain = gain;
                    best = c;
                }
            }
            lines[i].choice = best;
        }
    }
};

ChartLine Single(std::int64_t code)
{
    ChartLine line;
    line.patterns = {code};
    return line;
}

// The chart of every fine class, each where it gains most.
void FineChart(Work &w)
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
    w.Settle();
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

// Every deal's figure under the chart, for measuring changes over the deals they touch.
std::vector<std::int64_t> Figures(const Work &w)
{
    std::vector<std::int64_t> figure(w.u.deals.size());
    const std::int64_t size = 4096;
    const std::int64_t chunks = std::int64_t(figure.size() + size - 1) / size;
    Parallel(w.u.threads, chunks, [&](std::int64_t chunk) {
        const std::size_t end = std::min(figure.size(), std::size_t((chunk + 1) * size));
        for (std::size_t d = std::size_t(chunk * size); d < end; ++d)
            figure[d] = w.Decide(std::uint32_t(d)).second;
    });
    return figure;
}

// What `trial` gains over the chart of `figure` on the given deals (all the deals it changes).
std::int64_t Delta(const Work &trial, const std::vector<std::int64_t> &figure, const std::vector<std::uint32_t> &deals)
{
    std::int64_t delta = 0;
    for (std::uint32_t d : deals)
        delta += trial.u.deals[d].weight * (trial.Decide(d).second - figure[d]);
    return delta;
}

bool AllMade(const ChartLine &line)
{
    return std::all_of(line.patterns.begin(), line.patterns.end(),
                       [](std::int64_t p) { return MadeKind(DescribePattern(p).kind); });
}

struct Step {
    std::int64_t gain = std::numeric_limits<std::int64_t>::min();
    int saved = 0; // lines
    std::vector<ChartLine> lines;
};

// The ways to change the chart other than removing a line: a coarser pattern in place of the
// lines it covers (placed and ruled where it gains most), and two lines of made hands listed
// as one. Each with its exact gain.
std::vector<Step> Changes(const Work &w, const std::vector<std::int64_t> &figure)
{
    std::vector<Step> steps;
    std::vector<std::int64_t> parents;
    for (const ChartLine &line : w.lines)
        if (line.patterns.size() == 1)
            for (std::int64_t p : Parents(line.patterns[0]))
                parents.push_back(p);
    std::sort(parents.begin(), parents.end());
    parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
    for (std::int64_t p : parents) {
        Work trial(w.u);
        int merged = 0;
        std::size_t first = w.lines.size();
        for (const ChartLine &line : w.lines) {
            if (line.patterns.size() == 1 && Covers(DescribePattern(p), DescribePattern(line.patterns[0]))) {
                first = std::min(first, trial.lines.size());
                ++merged;
            } else {
                trial.lines.push_back(line);
            }
        }
        trial.Index();
        const std::vector<Choice> choices = {Choice::Highest, Choice::Lowest, Choice::MostWays, Choice::FewestPenalties};
        std::int64_t change = 0;
        const auto placements = trial.Placements(Single(p), choices, &figure, &change, first);
        for (std::size_t c = 0; c < choices.size(); ++c) {
            ChartLine line = Single(p);
            line.choice = choices[c];
            std::vector<ChartLine> lines = trial.lines;
            lines.insert(lines.begin() + std::ptrdiff_t(placements[c].at), line);
            steps.push_back({change + placements[c].gain, merged - 1, lines});
        }
    }
    for (std::size_t i = 0; i + 1 < w.lines.size(); ++i)
        for (std::size_t j = i + 1; j + 1 < w.lines.size(); ++j) {
            if (!AllMade(w.lines[i]) || !AllMade(w.lines[j]))
                continue;
            Work trial(w.u);
            trial.lines = w.lines;
            ChartLine &joined = trial.lines[i];
            joined.patterns.insert(joined.patterns.end(), w.lines[j].patterns.begin(), w.lines[j].patterns.end());
            joined.choice = Choice::Highest;
            trial.lines.erase(trial.lines.begin() + std::ptrdiff_t(j));
            trial.Index();
            std::vector<char> member = w.Members(w.lines[i]);
            const std::vector<char> other = w.Members(w.lines[j]);
            for (std::size_t c = 0; c < member.size(); ++c)
                member[c] |= other[c];
            steps.push_back({Delta(trial, figure, w.DealsOf(member)), 1, trial.lines});
        }
    return steps;
}

// Cuts the chart to `most` lines: each step takes the removal or change that loses least per
// line saved; then changes that gain while the chart stays within `most` lines.
void Prune(Work &w, int most, const std::function<void(double)> &progress)
{
    const std::size_t start = w.lines.size();
    while (int(w.lines.size()) > most) {
        if (progress && start > std::size_t(most))
            progress(0.4 + 0.5 * double(start - w.lines.size()) / double(start - std::size_t(most)));
        const std::vector<std::int64_t> figure = Figures(w);
        const std::vector<std::int64_t> gains = w.Gains();
        double bestCost = std::numeric_limits<double>::max();
        std::vector<ChartLine> bestLines;
        for (std::size_t i = 0; i + 1 < w.lines.size(); ++i)
            if (double(gains[i]) < bestCost) {
                bestCost = double(gains[i]);
                bestLines = w.lines;
                bestLines.erase(bestLines.begin() + std::ptrdiff_t(i));
            }
        for (const Step &step : Changes(w, figure))
            if (step.saved > 0 && -double(step.gain) / step.saved < bestCost) {
                bestCost = -double(step.gain) / step.saved;
                bestLines = step.lines;
            }
        w.lines = bestLines;
        w.Index();
        w.Settle(1);
    }
    for (int round = 0; round < 20; ++round) {
        const std::vector<std::int64_t> figure = Figures(w);
        Step best;
        best.gain = 0;
        for (Step &step : Changes(w, figure))
            if (step.gain > best.gain && int(step.lines.size()) <= most)
                best = std::move(step);
        if (best.lines.empty())
            break;
        w.lines = best.lines;
        w.Index();
        w.Settle(1);
    }
    w.ChooseRules();
    w.Settle();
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
    FineChart(w);
    DropIdle(w);
    w.ChooseRules();
    if (progress)
        progress(0.4);
    Prune(w, maxLines, progress);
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
