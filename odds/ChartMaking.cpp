#include "ChartEngine.h"

#include <algorithm>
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
// deal keeps its line and worth. Trial changes are measured on all threads at once, each into
// its own place, and sums are integers, so the chart is the same whatever the thread count.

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
    std::vector<Key> keys;                      // dense class -> its pattern's parts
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

    // The dense classes: every code seen, in order.
    std::vector<std::vector<std::int64_t>> seen(static_cast<std::size_t>(chunks));
    Parallel(u.threads, chunks, [&](std::int64_t chunk) {
        std::vector<std::int64_t> &codes = seen[std::size_t(chunk)];
        for (const Raw &r : raw[std::size_t(chunk)])
            codes.push_back(r.code);
        std::sort(codes.begin(), codes.end());
        codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    });
    for (const auto &codes : seen)
        u.codes.insert(u.codes.end(), codes.begin(), codes.end());
    std::sort(u.codes.begin(), u.codes.end());
    u.codes.erase(std::unique(u.codes.begin(), u.codes.end()), u.codes.end());
    for (std::int64_t code : u.codes)
        u.keys.push_back(DescribePattern(code));

    // Each chunk's entries, then all of them in deal order.
    std::vector<std::vector<Entry>> made(static_cast<std::size_t>(chunks));
    Parallel(u.threads, chunks, [&](std::int64_t chunk) {
        const std::size_t end = std::min(deals.size(), std::size_t((chunk + 1) * size));
        const std::vector<Raw> &list = raw[std::size_t(chunk)];
        std::vector<Entry> &entries = made[std::size_t(chunk)];
        entries.reserve(list.size());
        for (std::size_t d = std::size_t(chunk * size); d < end; ++d) {
            const Universe::DealRow &row = u.deals[d];
            for (std::uint32_t i = row.begin; i < row.end; ++i)
                entries.push_back(MakeEntry(u.ClassOf(list[i].code), list[i].code, row.cards, list[i].held, list[i].value));
        }
    });
    std::size_t total = 0;
    for (const auto &entries : made)
        total += entries.size();
    u.entries.reserve(total);
    u.dealsOf.assign(u.codes.size(), {});
    for (std::int64_t chunk = 0; chunk < chunks; ++chunk) {
        const std::size_t end = std::min(deals.size(), std::size_t((chunk + 1) * size));
        const std::uint32_t offset = std::uint32_t(u.entries.size());
        u.entries.insert(u.entries.end(), made[std::size_t(chunk)].begin(), made[std::size_t(chunk)].end());
        for (std::size_t d = std::size_t(chunk * size); d < end; ++d) {
            Universe::DealRow &row = u.deals[d];
            row.begin += offset;
            row.end += offset;
            for (std::uint32_t i = row.begin; i < row.end; ++i) {
                std::vector<std::uint32_t> &where = u.dealsOf[std::size_t(u.entries[i].cls)];
                if (where.empty() || where.back() != d)
                    where.push_back(std::uint32_t(d));
            }
        }
    }
}

// ---- A chart over the universe ----------------------------------------------------------

// Every deal's deciding line and what it gives, times 24, under one chart.
struct Decisions {
    std::vector<int> first;
    std::vector<std::int64_t> value;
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
        for (std::int64_t p : line.patterns) {
            const Key pattern = DescribePattern(p);
            for (std::size_t c = 0; c < u.codes.size(); ++c)
                if (Covers(pattern, u.keys[c]))
                    member[c] = 1;
        }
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

    struct Placement {
        std::int64_t gain = std::numeric_limits<std::int64_t>::min();
        std::size_t at = 0;
    };

    // For a line not in the chart, under each of the choices: the place where it gains most
    // (before line `at`; the last line stays last) and that gain. `decided(d)` is this chart's
    // Decide(d), known beforehand where it can be. With `figure`, `change` gets what this
    // chart gives against that figure over the deals the line fits.
    // Of the places that gain most, the one nearest `prefer`: lines stay where they stand, in
    // the order of their worth, unless a move gains.
    template <typename Decided>
    std::vector<Placement> Placements(const ChartLine &line, const std::vector<Choice> &choices, Decided decided,
                                      const std::vector<std::int64_t> *figure = nullptr,
                                      std::int64_t *change = nullptr, std::size_t prefer = 0, int threads = 1) const
    {
        const std::vector<char> member = Members(line);
        const std::size_t n = choices.size();
        const std::size_t width = n * (lines.size() + 1);
        const std::vector<std::uint32_t> deals = DealsOf(member);
        // In chunks of deals, on the threads given; sums of integers, the same in any order.
        const std::size_t size = 8192;
        const std::size_t chunks = (deals.size() + size - 1) / size;
        std::vector<std::vector<std::int64_t>> part(chunks);
        std::vector<std::int64_t> changed(chunks, 0);
        Parallel(chunks > 1 ? threads : 1, std::int64_t(chunks), [&](std::int64_t chunk) {
            std::vector<std::int64_t> &gainFrom = part[std::size_t(chunk)];
            gainFrom.assign(width, 0);
            const std::size_t end = std::min(deals.size(), std::size_t(chunk + 1) * size);
            for (std::size_t at = std::size_t(chunk) * size; at < end; ++at) {
                const std::uint32_t d = deals[at];
                const Universe::DealRow &row = u.deals[d];
                const Entry *fit[32];
                int k = 0;
                for (std::uint32_t i = row.begin; i < row.end; ++i)
                    if (member[std::size_t(u.entries[i].cls)])
                        fit[k++] = &u.entries[i];
                if (k == 0)
                    continue;
                const auto [first, now] = decided(d);
                if (figure)
                    changed[std::size_t(chunk)] += row.weight * (now - (*figure)[d]);
                for (std::size_t c = 0; c < n; ++c)
                    gainFrom[c * (lines.size() + 1) + std::size_t(first)] +=
                        row.weight * (LineValue(fit, k, choices[c], row.cards) - now);
            }
        });
        std::vector<std::int64_t> gainFrom(width, 0);
        for (std::size_t chunk = 0; chunk < chunks; ++chunk) {
            for (std::size_t g = 0; g < width; ++g)
                gainFrom[g] += part[chunk][g];
            if (figure)
                *change += changed[chunk];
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

    // Every deal's decision under the chart, worked out afresh.
    Decisions Decided() const
    {
        Decisions all;
        all.first.resize(u.deals.size());
        all.value.resize(u.deals.size());
        const std::int64_t size = 4096;
        const std::int64_t chunks = std::int64_t(u.deals.size() + size - 1) / size;
        Parallel(u.threads, chunks, [&](std::int64_t chunk) {
            const std::size_t end = std::min(u.deals.size(), std::size_t((chunk + 1) * size));
            for (std::size_t d = std::size_t(chunk * size); d < end; ++d)
                std::tie(all.first[d], all.value[d]) = Decide(std::uint32_t(d));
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
            const int first = known.first[d];
            if (first != gone)
                return {first - (first > gone), known.value[d]};
            return Decide(d);
        };
        const Placement best = Placements(line, {line.choice}, without, nullptr, nullptr, from, u.threads)[0];
        Insert(best.at, line);
        if (best.at != from) {
            // The deals the line fits are decided afresh; the others keep their line, which
            // may have moved.
            const int at = int(best.at);
            for (std::size_t d = 0; d < known.first.size(); ++d) {
                int &first = known.first[d];
                first -= first > gone;
                first += first >= at;
            }
            for (std::uint32_t d : DealsOf(Members(line)))
                std::tie(known.first[d], known.value[d]) = Decide(d);
        }
        return best;
    }

    // Moves every line to its best place, over and over, until no move gains.
    // `known` holds the chart's decisions, and is kept up to date.
    void Settle(Decisions &known, int rounds = 8)
    {
        for (int round = 0; round < rounds; ++round) {
            bool moved = false;
            for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
                const std::int64_t gainHere = Gain(int(i), &known);
                const Placement best = Move(i, known);
                if (best.gain > gainHere)
                    moved = true;
                else if (best.gain < gainHere && best.at != i) {
                    // Back where it was.
                    const ChartLine line = lines[best.at];
                    Erase(best.at);
                    Insert(i, line);
                    known = Decided();
                }
            }
            if (!moved)
                break;
        }
    }

    // What line i gains over the chart without it: the loss of taking it out. `known`, where
    // given, holds the chart's decisions.
    std::int64_t Gain(int i, const Decisions *known = nullptr) const
    {
        const std::vector<char> member = Members(lines[std::size_t(i)]);
        std::int64_t gain = 0;
        for (std::uint32_t d : DealsOf(member)) {
            const auto [first, now] = known ? std::pair{known->first[d], known->value[d]} : Decide(d);
            if (first != i)
                continue;
            gain += u.deals[d].weight * (now - Decide(d, i).second);
        }
        return gain;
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
                const int first = known.first[d];
                if (std::size_t(first) + 1 < lines.size())
                    gain[std::size_t(first)] +=
                        u.deals[d].weight * (known.value[d] - Decide(std::uint32_t(d), first).second);
            }
        });
        std::vector<std::int64_t> gain(lines.size(), 0);
        for (const std::vector<std::int64_t> &some : part)
            for (std::size_t l = 0; l < lines.size(); ++l)
                gain[l] += some[l];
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
    Decisions known = w.Decided();
    w.Settle(known);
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

struct Step {
    std::int64_t gain = std::numeric_limits<std::int64_t>::min();
    int saved = 0; // lines
    std::vector<ChartLine> lines;
};

// A coarser pattern in place of the lines it covers, placed where it gains most under each
// rule: four steps, each with its exact gain over the chart of `known`.
void Coarser(const Work &w, const Decisions &known, std::int64_t p, Step *steps)
{
    Work trial(w.u);
    int merged = 0;
    std::size_t first = w.lines.size();
    std::vector<int> kept(w.lines.size(), -1); // a line of w -> the same line in the trial
    const Key coarse = DescribePattern(p);
    for (std::size_t l = 0; l < w.lines.size(); ++l) {
        const ChartLine &line = w.lines[l];
        if (line.patterns.size() == 1 && Covers(coarse, DescribePattern(line.patterns[0]))) {
            first = std::min(first, trial.lines.size());
            ++merged;
        } else {
            kept[l] = int(trial.lines.size());
            trial.lines.push_back(line);
        }
    }
    trial.IndexFrom(w, kept);
    // A deal decided by a line the trial keeps is decided the same way there.
    const auto decided = [&](std::uint32_t d) -> std::pair<int, std::int64_t> {
        const int line = kept[std::size_t(known.first[d])];
        if (line >= 0)
            return {line, known.value[d]};
        return trial.Decide(d);
    };
    const std::vector<Choice> choices = {Choice::Highest, Choice::Lowest, Choice::MostWays, Choice::FewestPenalties};
    std::int64_t change = 0;
    const auto placements = trial.Placements(Single(p), choices, decided, &known.value, &change, first);
    for (std::size_t c = 0; c < choices.size(); ++c) {
        ChartLine line = Single(p);
        line.choice = choices[c];
        std::vector<ChartLine> lines = trial.lines;
        lines.insert(lines.begin() + std::ptrdiff_t(placements[c].at), line);
        steps[c] = {change + placements[c].gain, merged - 1, lines};
    }
}

// Lines i and j, both of made hands, listed as one at i.
Step Joined(const Work &w, const Decisions &known, std::size_t i, std::size_t j)
{
    Work trial(w.u);
    trial.lines = w.lines;
    ChartLine &joined = trial.lines[i];
    joined.patterns.insert(joined.patterns.end(), w.lines[j].patterns.begin(), w.lines[j].patterns.end());
    joined.choice = Choice::Highest;
    trial.lines.erase(trial.lines.begin() + std::ptrdiff_t(j));
    std::vector<int> kept(w.lines.size());
    for (std::size_t l = 0; l < w.lines.size(); ++l)
        kept[l] = l == j ? int(i) : int(l) - (l > j);
    trial.IndexFrom(w, kept);
    std::vector<char> member = w.Members(w.lines[i]);
    const std::vector<char> other = w.Members(w.lines[j]);
    for (std::size_t c = 0; c < member.size(); ++c)
        member[c] |= other[c];
    // A deal decided above line i stays as it is.
    std::int64_t delta = 0;
    for (std::uint32_t d : w.DealsOf(member))
        if (known.first[d] >= int(i))
            delta += w.u.deals[d].weight * (trial.Decide(d).second - known.value[d]);
    return {delta, 1, trial.lines};
}

// The ways to change the chart other than removing a line: a coarser pattern in place of the
// lines it covers (placed and ruled where it gains most), and two lines of made hands listed
// as one. Each with its exact gain, worked out on all threads, in a fixed order.
std::vector<Step> Changes(const Work &w, const Decisions &known)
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

    std::vector<Step> steps(4 * parents.size() + pairs.size());
    Parallel(w.u.threads, std::int64_t(parents.size() + pairs.size()), [&](std::int64_t n) {
        const std::size_t k = std::size_t(n);
        if (k < parents.size())
            Coarser(w, known, parents[k], &steps[4 * k]);
        else
            steps[4 * parents.size() + k - parents.size()] =
                Joined(w, known, pairs[k - parents.size()].first, pairs[k - parents.size()].second);
    });
    return steps;
}

// Cuts the chart to `most` lines: each step takes the removal or change that loses least per
// line saved; then changes that gain while the chart stays within `most` lines.
void Prune(Work &w, int most, const std::function<void(double)> &progress)
{
    const std::size_t start = w.lines.size();
    Decisions known = w.Decided();
    while (int(w.lines.size()) > most) {
        if (progress && start > std::size_t(most))
            progress(0.4 + 0.5 * double(start - w.lines.size()) / double(start - std::size_t(most)));
        const std::vector<std::int64_t> gains = w.Gains(known);
        double bestCost = std::numeric_limits<double>::max();
        std::vector<ChartLine> bestLines;
        for (std::size_t i = 0; i + 1 < w.lines.size(); ++i)
            if (double(gains[i]) < bestCost) {
                bestCost = double(gains[i]);
                bestLines = w.lines;
                bestLines.erase(bestLines.begin() + std::ptrdiff_t(i));
            }
        for (const Step &step : Changes(w, known))
            if (step.saved > 0 && -double(step.gain) / step.saved < bestCost) {
                bestCost = -double(step.gain) / step.saved;
                bestLines = step.lines;
            }
        w.lines = bestLines;
        w.Index();
        known = w.Decided();
        w.Settle(known, 1);
    }
    for (int round = 0; round < 20; ++round) {
        Step best;
        best.gain = 0;
        for (Step &step : Changes(w, known))
            if (step.gain > best.gain && int(step.lines.size()) <= most)
                best = std::move(step);
        if (best.lines.empty())
            break;
        w.lines = best.lines;
        w.Index();
        known = w.Decided();
        w.Settle(known, 1);
    }
    w.ChooseRules();
    known = w.Decided();
    w.Settle(known);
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
