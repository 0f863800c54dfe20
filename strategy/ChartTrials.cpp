#include "ChartTrials.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

// How a trial is measured. A trial visits the deals its own lines fit, and reads of each only
// the top of the chart's lines that fit it: the line deciding it without the lines tried.
// Its sums are by that line (the memo's name of it): placed above a line q, the line tried
// decides the deals whose line without it is q or below, so one pass over the deals and a
// running sum from the bottom give the gain at every place. Each kind keeps, for each deal,
// what it read there and, where they cannot be told from the chart's figure, its parts of
// the sums; each has a Reading that counts one deal in and takes it back out, and one code
// path weighs (counts every deal, streamed class by class) and mends (takes the stale deals
// back out and counts them again) all three kinds. The trial chart of a coarser pattern is the
// chart without the lines it covers; a deal decided there by a line the chart keeps is
// decided as it was.
namespace odds::strategy {

namespace {

// Whether holds are alike in worth: then they are worth the same whichever a rule keeps.
bool Alike(const Entry *const *fit, int n)
{
    for (int f = 1; f < n; ++f)
        if (fit[f]->Value() != fit[0]->Value())
            return false;
    return true;
}

} // namespace

std::int64_t RuleValue(const Entry *const *fit, int n, Choice choice, const std::uint8_t *cards)
{
    return Alike(fit, n) ? 24 * fit[0]->Value() : LineValue(fit, n, choice, cards);
}

Placement BestOf(const std::vector<std::int64_t> &gainFrom, std::size_t prefer)
{
    // Placing before line q wins the deals decided at q or later.
    Placement best;
    std::vector<std::int64_t> gainAt(gainFrom.size());
    std::int64_t running = 0;
    for (std::size_t q = gainFrom.size(); q-- > 0;) {
        running += gainFrom[q];
        gainAt[q] = running;
        best.gain = std::max(best.gain, running);
    }
    std::size_t far = gainFrom.size();
    for (std::size_t q = 0; q < gainFrom.size(); ++q) {
        const std::size_t distance = q > prefer ? q - prefer : prefer - q;
        if (gainAt[q] == best.gain && distance < far) {
            far = distance;
            best.at = q;
        }
    }
    return best;
}

namespace {

// Whether line `line` is one the coarser pattern takes the place of.
bool CoveredBy(const Key &coarse, const ChartLine &line)
{
    return line.patterns.size() == 1 && Covers(coarse, DescribePattern(line.patterns[0]));
}

void GrowByLine(Trial &t, std::uint16_t id)
{
    if (id >= t.byLine.size())
        t.byLine.resize(std::size_t(id) + 1, std::array<std::int64_t, 4>{});
}

// ---- A line where it stands -------------------------------------------------------------
// A line's trial sums, for each deal it fits, what the chart without it gives the deal
// against what the line gives, by the line deciding the deal without it; and for the deals it
// decides, what taking it out loses (its gain where it stands, the chart as it is without the
// line's holds). `figure` holds that loss; the line read there is the one deciding the deal
// without it, which is what its sums are by. Where the line decides a deal, the chart
// without it decides by the deal's next line, whose figure the chart's decisions already
// hold: no other line fits the line's classes (the fine chart has a line for each class, and
// a coarser pattern takes the place of every line it meets; CoarserChart makes sure).

struct LineReading {
    const ChartState &now;
    std::size_t from;
    std::vector<char> member;
    std::vector<int> classes;

    LineReading(const ChartState &state, std::size_t line)
        : now(state), from(line), member(state.chart.Members(state.chart.lines[line])), classes(ClassesOf(member))
    {
    }

    void Start(Trial &t) const
    {
        t.own = {now.names[from]};
        t.outlivesMoves = true;
    }

    std::int64_t Value(std::uint32_t d, const Entry *const *fit, int n) const
    {
        return RuleValue(fit, n, now.chart.lines[from].choice, now.chart.u.deals[d].cards);
    }

    // Counts the deal in; its two figures where they are to be kept.
    std::optional<std::array<std::int64_t, 2>> Count(Trial &t, std::size_t k, std::uint32_t d, const Entry *const *fit,
                                                     int n) const
    {
        const std::int64_t weight = now.chart.u.weight[d];
        const Decisions::Of &known = now.known.of[d];
        int first = known.first;
        std::int64_t value = known.value;
        std::int64_t here = 0;
        if (first == int(from)) {
            first = known.next;
            value = known.left;
            here = weight * (known.value - known.left);
        }
        const std::uint16_t id = now.names[std::size_t(first)];
        t.reads[k] = id;
        t.change += here;
        GrowByLine(t, id);
        t.byLine[id][0] += weight * (Value(d, fit, n) - value);
        if (value != known.value || here != 0)
            return std::array<std::int64_t, 2>{value, here};
        return std::nullopt;
    }

    // `counted`: the chart's figure for the deal when it was counted; `apart`: the figures kept
    // for it, or nullptr.
    void Uncount(Trial &t, std::size_t k, std::int64_t counted, const std::array<std::int64_t, 2> *apart,
                 std::uint32_t d, const Entry *const *fit, int n) const
    {
        const std::int64_t was = apart ? (*apart)[0] : counted;
        t.change -= apart ? (*apart)[1] : 0;
        t.byLine[t.reads[k]][0] -= now.chart.u.weight[d] * (Value(d, fit, n) - was);
    }
};

// ---- A coarser pattern in place of the lines it covers ----------------------------------
// A coarser pattern's trial sums, for each deal it fits, what the trial chart (the chart
// without the lines the pattern covers) gives the deal, against what the pattern itself gives
// under each rule, by the line that decides the deal in the trial chart. `figure` holds what
// the chart gives the deal.

// The trial chart of a coarser pattern.
struct CoarseChart {
    ChartIndex trial;
    std::vector<int> kept;           // a line of the chart -> its place in the trial, or -1
    std::vector<std::size_t> origin; // a place in the trial -> its line in the chart
    int merged = 0;
    std::size_t first = 0; // the place in the trial of the first line the pattern covers

    CoarseChart(const ChartIndex &chart, std::int64_t p) : trial(chart.u), kept(chart.lines.size(), -1)
    {
        const Key coarse = DescribePattern(p);
        first = chart.lines.size();
        for (std::size_t l = 0; l < chart.lines.size(); ++l) {
            const ChartLine &line = chart.lines[l];
            if (CoveredBy(coarse, line)) {
                first = std::min(first, trial.lines.size());
                ++merged;
            } else {
                kept[l] = int(trial.lines.size());
                origin.push_back(l);
                trial.lines.push_back(line);
            }
        }
        trial.IndexFrom(chart, kept);
    }

    // A deal's decision in the trial chart, from its decision in the chart.
    std::pair<int, std::int64_t> Decided(const Decisions &known, std::uint32_t d) const
    {
        const int line = kept[std::size_t(known.of[d].first)];
        if (line >= 0)
            return {line, known.of[d].value};
        return trial.DecideDeal(d);
    }
};

struct CoarserReading {
    const ChartState &now;
    std::int64_t pattern;
    CoarseChart c;
    std::vector<char> member; // the classes the pattern covers
    std::vector<int> classes;

    CoarserReading(const ChartState &state, std::int64_t p)
        : now(state), pattern(p), c(state.chart, p), member(state.chart.Members(Single(p))), classes(ClassesOf(member))
    {
    }

    void Start(Trial &t) const
    {
        t.coarse = pattern;
        t.merged = c.merged;
    }

    // What the pattern gives the deal under each rule.
    std::array<std::int64_t, 4> Values(std::uint32_t d, const Entry *const *fit, int n) const
    {
        std::array<std::int64_t, 4> values;
        if (Alike(fit, n))
            values.fill(24 * fit[0]->Value());
        else
            LineValues(fit, n, AllChoices.data(), int(AllChoices.size()), now.chart.u.deals[d].cards, values.data());
        return values;
    }

    // Counts the deal in; its two figures where they are to be kept.
    std::optional<std::array<std::int64_t, 2>> Count(Trial &t, std::size_t k, std::uint32_t d, const Entry *const *fit,
                                                     int n) const
    {
        const auto [line, value] = c.Decided(now.known, d);
        const std::uint16_t id = now.names[c.origin[std::size_t(line)]];
        const std::array<std::int64_t, 4> values = Values(d, fit, n);
        const std::int64_t weight = now.chart.u.weight[d];
        t.reads[k] = id;
        const std::int64_t figure = now.known.of[d].value;
        t.change += weight * (value - figure);
        GrowByLine(t, id);
        for (std::size_t r = 0; r < values.size(); ++r)
            t.byLine[id][r] += weight * (values[r] - value);
        if (value != figure)
            return std::array<std::int64_t, 2>{value, figure};
        return std::nullopt;
    }

    // `counted`: the chart's figure for the deal when it was counted; `apart`: the figures kept
    // for it, or nullptr.
    void Uncount(Trial &t, std::size_t k, std::int64_t counted, const std::array<std::int64_t, 2> *apart,
                 std::uint32_t d, const Entry *const *fit, int n) const
    {
        const std::array<std::int64_t, 4> values = Values(d, fit, n);
        const std::int64_t weight = now.chart.u.weight[d];
        const std::int64_t was = apart ? (*apart)[0] : counted;
        const std::int64_t figure = apart ? (*apart)[1] : counted;
        t.change -= weight * (was - figure);
        for (std::size_t r = 0; r < values.size(); ++r)
            t.byLine[t.reads[k]][r] -= weight * (values[r] - was);
    }
};

// ---- Weighing and mending, one path for both kinds ---------------------------------------

// A trial being weighed: its reading, and the trial counted over every deal the reading's
// classes fit, streamed class by class. Where it is split, its deals are counted in runs of
// places, each run into a trial of its own, and the runs added in order: sums of integers,
// the kept figures in the order of places, so the trial is the same however it is counted.
template <typename Reading>
struct Weighing {
    Reading reading;
    Trial t;
    std::size_t run = 0;              // the places of a run
    std::vector<std::uint32_t> first; // where split: each run's first deal, then the end
    std::vector<Trial> part;          // and each run's sums

    template <typename... Args>
    Weighing(const ChartIndex &chart, Args &&...args) : reading(std::forward<Args>(args)...)
    {
        t.mends = true;
        chart.DealsOf(reading.member, t.deals);
        const std::size_t count = t.deals.size();
        t.reads.resize(count);
        t.staleBits.assign((count + 63) / 64, 0);
        reading.Start(t);
    }

    // Splits the trial into runs of `places` where it has more.
    void Split(const ChartIndex &chart, std::size_t places)
    {
        const std::size_t count = t.deals.size();
        if (count <= places)
            return;
        run = places;
        const std::size_t runs = (count + run - 1) / run;
        first.assign(runs + 1, std::uint32_t(chart.u.deals.size()));
        t.deals.ForEach([&](std::size_t k, std::uint32_t d) {
            if (k % run == 0)
                first[k / run] = d;
            return true;
        });
        part.resize(runs);
    }

    std::size_t Runs() const { return part.empty() ? 1 : part.size(); }

    // Counts run r (the whole trial where it is not split).
    void Count(const ChartIndex &chart, std::size_t r)
    {
        if (part.empty()) {
            CountDeals(chart, t, 0, 0, std::uint32_t(chart.u.deals.size()));
            return;
        }
        Trial &p = part[r];
        const std::size_t k0 = r * run;
        const std::size_t length = std::min(run, t.deals.size() - k0);
        p.reads.resize(length);
        CountDeals(chart, p, k0, first[r], first[r + 1]);
    }

    // The trial, its runs added in order.
    Trial Done()
    {
        std::size_t apart = 0;
        for (const Trial &p : part)
            apart += p.apartAt.size();
        t.apartAt.reserve(apart);
        t.apartFigures.reserve(apart);
        for (std::size_t r = 0; r < part.size(); ++r) {
            const Trial &p = part[r];
            std::copy(p.reads.begin(), p.reads.end(), t.reads.begin() + std::ptrdiff_t(r * run));
            t.apartAt.insert(t.apartAt.end(), p.apartAt.begin(), p.apartAt.end());
            t.apartFigures.insert(t.apartFigures.end(), p.apartFigures.begin(), p.apartFigures.end());
            if (p.byLine.size() > t.byLine.size())
                t.byLine.resize(p.byLine.size(), std::array<std::int64_t, 4>{});
            for (std::size_t id = 0; id < p.byLine.size(); ++id)
                for (std::size_t c = 0; c < 4; ++c)
                    t.byLine[id][c] += p.byLine[id][c];
            t.change += p.change;
            for (std::size_t c = 0; c < 4; ++c)
                t.gain[c] += p.gain[c];
        }
        part.clear();
        return std::move(t);
    }

private:
    // The deals from..to-1 counted into `into`, whose first place is k0 of the trial's.
    void CountDeals(const ChartIndex &chart, Trial &into, std::size_t k0, std::uint32_t from, std::uint32_t to)
    {
        std::size_t k = 0;
        chart.ForEachFit(reading.member, reading.classes, from, to, [&](std::uint32_t d, const Entry *const *fit, int n) {
            if (const auto apart = reading.Count(into, k, d, fit, n)) {
                into.apartAt.push_back(std::uint32_t(k0 + k));
                into.apartFigures.push_back(*apart);
            }
            ++k;
        });
    }
};

// Takes the stale deals' old parts back out of the sums and counts them again.
template <typename Reading>
void MendWith(Trial &t, const Reading &reading, const Universe &u)
{
    // The stale deals in order, each with its deal and the chart's figure when it was counted.
    struct Stale {
        std::uint32_t k, d;
        std::int64_t counted;
        bool operator<(const Stale &o) const { return k < o.k; }
    };
    std::vector<Stale> stale(t.stale.size());
    for (std::size_t i = 0; i < stale.size(); ++i)
        stale[i] = {t.stale[i], t.staleDeal[i], t.staleFigure[i]};
    std::sort(stale.begin(), stale.end());
    // A deal counted again whose figures were kept and are kept again has them replaced in
    // place; the others' come and go in one pass at the end, where there are any.
    std::vector<std::pair<std::uint32_t, std::array<std::int64_t, 2>>> fresh; // not kept before
    std::vector<std::uint32_t> gone;                                          // kept no more
    auto from = t.apartAt.begin();
    for (std::size_t s = 0; s < stale.size(); ++s) {
        const auto &[k, d, counted] = stale[s];
        // The deals are scattered over the universe: rows, holds and decisions asked for ahead.
        if (s + 8 < stale.size()) {
            __builtin_prefetch(&u.deals[stale[s + 8].d]);
            __builtin_prefetch(&reading.now.known.of[stale[s + 8].d]);
            __builtin_prefetch(u.deals[stale[s + 4].d].holds);
        }
        const Entry *fit[32];
        const int n = HoldsOf(u, d, reading.member, fit);
        if (n == 0)
            throw std::logic_error("a trial's deal without a hold of its lines");
        // The deal's kept figures, found on from the last deal's.
        from = std::lower_bound(from, t.apartAt.end(), k);
        const bool kept = from != t.apartAt.end() && *from == k;
        reading.Uncount(t, k, counted, kept ? &t.apartFigures[std::size_t(from - t.apartAt.begin())] : nullptr, d, fit, n);
        const auto apart = reading.Count(t, k, d, fit, n);
        if (apart && kept)
            t.apartFigures[std::size_t(from - t.apartAt.begin())] = *apart;
        else if (apart)
            fresh.push_back({k, *apart});
        else if (kept)
            gone.push_back(k);
        t.MarkStale(k, false);
    }
    t.stale.clear();
    t.staleDeal.clear();
    t.staleFigure.clear();
    if (fresh.empty() && gone.empty())
        return;
    // The figures kept: those of the deals still kept, and the new ones, in order.
    TrialList<std::uint32_t> at;
    TrialList<std::array<std::int64_t, 2>> figures;
    at.reserve(t.apartAt.size() + fresh.size() - gone.size());
    figures.reserve(at.capacity());
    std::size_t g = 0, f = 0;
    for (std::size_t i = 0;; ++i) {
        const bool more = i < t.apartAt.size();
        const std::uint32_t k = more ? t.apartAt[i] : ~0u;
        for (; f < fresh.size() && (!more || fresh[f].first < k); ++f) {
            at.push_back(fresh[f].first);
            figures.push_back(fresh[f].second);
        }
        if (!more)
            break;
        if (g < gone.size() && gone[g] == k) {
            ++g;
            continue;
        }
        at.push_back(k);
        figures.push_back(t.apartFigures[i]);
    }
    t.apartAt = std::move(at);
    t.apartFigures = std::move(figures);
}

// ---- Two lines listed as one --------------------------------------------------------------
// Lines i and j, both of made hands, listed as one at i. A deal decided above line i stays as
// it is. Every other deal either line fits has no line above i that fits it, so the joined
// line decides it, over its holds of either line. The trial sums what that gains over the
// deals decided at i or below; a deal decided above i is kept apart (with no figures), as
// one it did not count.

struct JoinedReading {
    const ChartState &now;
    std::size_t i, j;
    std::vector<char> member; // the classes either line covers
    std::vector<int> classes;

    JoinedReading(const ChartState &state, std::size_t first, std::size_t second)
        : now(state), i(first), j(second), member(state.chart.Members(state.chart.lines[first]))
    {
        const std::vector<char> other = state.chart.Members(state.chart.lines[second]);
        for (std::size_t c = 0; c < member.size(); ++c)
            member[c] |= other[c];
        classes = ClassesOf(member);
    }

    void Start(Trial &t) const
    {
        t.own = {now.names[i], now.names[j]};
        t.merged = 2;
    }

    std::int64_t Value(std::uint32_t d, const Entry *const *fit, int n) const
    {
        return LineValue(fit, n, Choice::Highest, now.chart.u.deals[d].cards);
    }

    // Counts the deal in where line i or one below decides it; kept apart where not.
    std::optional<std::array<std::int64_t, 2>> Count(Trial &t, std::size_t k, std::uint32_t d, const Entry *const *fit,
                                                     int n) const
    {
        const Decisions::Of &known = now.known.of[d];
        t.reads[k] = now.names[std::size_t(known.first)];
        if (known.first < int(i))
            return std::array<std::int64_t, 2>{};
        t.gain[0] += now.chart.u.weight[d] * (Value(d, fit, n) - known.value);
        return std::nullopt;
    }

    // `counted`: the chart's figure for the deal when it was counted; `apart`: the figures kept
    // for it, or nullptr.
    void Uncount(Trial &t, std::size_t, std::int64_t counted, const std::array<std::int64_t, 2> *apart,
                 std::uint32_t d, const Entry *const *fit, int n) const
    {
        if (!apart)
            t.gain[0] -= now.chart.u.weight[d] * (Value(d, fit, n) - counted);
    }
};

std::vector<ChartLine> JoinedChart(const ChartIndex &chart, std::size_t i, std::size_t j)
{
    std::vector<ChartLine> lines = chart.lines;
    ChartLine &joined = lines[i];
    joined.patterns.insert(joined.patterns.end(), chart.lines[j].patterns.begin(), chart.lines[j].patterns.end());
    joined.choice = Choice::Highest;
    lines.erase(lines.begin() + std::ptrdiff_t(j));
    return lines;
}

// The chart with a coarser pattern under `choice` in place of the lines it covers, at the
// place where it gains most (of those, the nearest the first line it takes the place of).
std::vector<ChartLine> CoarserChart(const ChartIndex &chart, const Decisions &known, std::int64_t p, Choice choice)
{
    const CoarseChart c(chart, p);
    // No line the pattern leaves fits a class of it: a pattern's coarser ones nest, so the
    // lines it meets are those it takes the place of, and every class keeps one line at most
    // (which a line's trial relies on).
    const std::vector<char> member = chart.Members(Single(p));
    for (std::size_t cls = 0; cls < member.size(); ++cls)
        if (member[cls] && c.trial.lineOf[cls] != Never)
            throw std::logic_error("a coarser pattern meets a line it does not take the place of");
    ChartLine line = Single(p);
    line.choice = choice;
    const auto decided = [&](std::uint32_t d) { return c.Decided(known, d); };
    const std::size_t at = BestPlace(c.trial, line, decided, c.first, chart.u.threads).at;
    std::vector<ChartLine> lines = c.trial.lines;
    lines.insert(lines.begin() + std::ptrdiff_t(at), line);
    return lines;
}

} // namespace

Memo::TrialKey KeyOf(const ChartIndex &chart, const TrialOf &of)
{
    Memo::TrialKey key = Memo::KeyOf(of.kind);
    switch (of.kind) {
    case TrialKind::LineWhereItStands: Memo::Add(key, chart.lines[of.line]); break;
    case TrialKind::CoarserPattern: key.push_back(of.pattern); break;
    case TrialKind::JoinedLines:
        Memo::Add(key, chart.lines[of.line]);
        Memo::Add(key, chart.lines[of.other]);
        break;
    }
    return key;
}

namespace {

using AnyWeighing = std::variant<std::monostate, Weighing<LineReading>, Weighing<CoarserReading>, Weighing<JoinedReading>>;

// visit(weighing) where w holds one.
template <typename Visit>
void WithWeighing(AnyWeighing &w, Visit visit)
{
    std::visit([&](auto &one) {
        if constexpr (!std::is_same_v<std::decay_t<decltype(one)>, std::monostate>)
            visit(one);
    }, w);
}

// The trials tried[from..to-1] into out[from..to-1].
void WeighSome(const ChartState &now, const std::vector<TrialOf> &tried, std::size_t from, std::size_t to,
               std::vector<Trial> &out)
{
    const ChartIndex &chart = now.chart;
    const int threads = chart.u.threads;
    std::vector<AnyWeighing> weighing(to - from);
    std::vector<std::size_t> size(weighing.size()); // each trial's deals
    Parallel(threads, std::int64_t(weighing.size()), [&](std::int64_t n) {
        const TrialOf &of = tried[from + std::size_t(n)];
        AnyWeighing &w = weighing[std::size_t(n)];
        switch (of.kind) {
        case TrialKind::LineWhereItStands: w.emplace<Weighing<LineReading>>(chart, now, of.line); break;
        case TrialKind::CoarserPattern: w.emplace<Weighing<CoarserReading>>(chart, now, of.pattern); break;
        case TrialKind::JoinedLines: w.emplace<Weighing<JoinedReading>>(chart, now, of.line, of.other); break;
        default: throw std::logic_error("a trial of no kind");
        }
        WithWeighing(w, [&](auto &one) { size[std::size_t(n)] = one.t.deals.size(); });
    });
    // Every trial's runs in one go, the largest trials' first, so that no thread is left with
    // a large one at the end. On more than one thread, a trial of more than a sixteenth of a
    // thread's share is split into runs of that size (2,048 deals at least).
    std::vector<std::size_t> order(weighing.size());
    for (std::size_t n = 0; n < order.size(); ++n)
        order[n] = n;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return size[a] > size[b]; });
    std::size_t total = 0;
    for (const std::size_t deals : size)
        total += deals;
    const std::size_t places = std::max<std::size_t>(2048, total / (16 * std::size_t(threads)));
    if (threads > 1)
        Parallel(threads, std::int64_t(weighing.size()), [&](std::int64_t n) {
            WithWeighing(weighing[std::size_t(n)], [&](auto &one) { one.Split(chart, places); });
        });
    std::vector<std::pair<std::size_t, std::size_t>> runs; // (trial, run)
    for (const std::size_t n : order)
        WithWeighing(weighing[n], [&](auto &one) {
            for (std::size_t r = 0; r < one.Runs(); ++r)
                runs.push_back({n, r});
        });
    Parallel(threads, std::int64_t(runs.size()), [&](std::int64_t i) {
        const std::size_t run = runs[std::size_t(i)].second;
        WithWeighing(weighing[runs[std::size_t(i)].first], [&](auto &one) { one.Count(chart, run); });
    });
    // Each trial's runs added up, again the largest first.
    Parallel(threads, std::int64_t(weighing.size()), [&](std::int64_t i) {
        const std::size_t n = order[std::size_t(i)];
        WithWeighing(weighing[n], [&](auto &one) { out[from + n] = one.Done(); });
        weighing[n].emplace<std::monostate>();
    });
}

} // namespace

std::vector<Trial> WeighAll(const ChartState &now, const std::vector<TrialOf> &tried)
{
    // Some at a time: a coarser pattern's reading holds a chart of its own while its trial is
    // weighed.
    const std::size_t batch = 2 * std::size_t(now.chart.u.threads);
    std::vector<Trial> trials(tried.size());
    for (std::size_t from = 0; from < tried.size(); from += batch)
        WeighSome(now, tried, from, std::min(tried.size(), from + batch), trials);
    return trials;
}

void Mend(Trial &trial, const ChartState &now, const TrialOf &of)
{
    if (trial.stale.empty())
        return;
    switch (of.kind) {
    case TrialKind::LineWhereItStands: MendWith(trial, LineReading(now, of.line), now.chart.u); return;
    case TrialKind::CoarserPattern: MendWith(trial, CoarserReading(now, of.pattern), now.chart.u); return;
    case TrialKind::JoinedLines: MendWith(trial, JoinedReading(now, of.line, of.other), now.chart.u); return;
    }
    throw std::logic_error("a trial of no kind mended");
}

void MendAll(const ChartState &now, std::vector<std::pair<Trial *, TrialOf>> mending)
{
    std::stable_sort(mending.begin(), mending.end(),
                     [](const auto &a, const auto &b) { return a.first->stale.size() > b.first->stale.size(); });
    Parallel(now.chart.u.threads, std::int64_t(mending.size()), [&](std::int64_t n) {
        Mend(*mending[std::size_t(n)].first, now, mending[std::size_t(n)].second);
    });
}

Verdict VerdictOf(const Trial &trial, std::size_t from, const ChartState &now)
{
    Verdict v;
    v.here = trial.change;
    v.best = std::numeric_limits<std::int64_t>::min();
    std::int64_t running = 0;
    std::int64_t atFrom = 0;
    for (std::size_t q = now.chart.lines.size(); q-- > 0;) {
        if (q == from)
            continue;
        const std::uint16_t id = now.names[q];
        if (id < trial.byLine.size())
            running += trial.byLine[id][0];
        v.best = std::max(v.best, running);
        if (q == from + 1)
            atFrom = running;
    }
    v.stays = atFrom == v.best;
    return v;
}

void ScoreCoarser(Trial &trial, const ChartIndex &chart, const std::vector<std::uint16_t> &names)
{
    // Placed before a line, the pattern decides the deals that line or one below it decides
    // in the trial chart.
    const Key coarse = DescribePattern(trial.coarse);
    std::array<std::int64_t, 4> running{};
    std::array<std::int64_t, 4> best;
    best.fill(std::numeric_limits<std::int64_t>::min());
    trial.merged = 0;
    for (std::size_t l = chart.lines.size(); l-- > 0;) {
        if (CoveredBy(coarse, chart.lines[l])) {
            ++trial.merged;
            continue;
        }
        const std::uint16_t id = names[l];
        for (std::size_t r = 0; r < running.size(); ++r) {
            if (id < trial.byLine.size())
                running[r] += trial.byLine[id][r];
            best[r] = std::max(best[r], running[r]);
        }
    }
    for (std::size_t r = 0; r < running.size(); ++r)
        trial.gain[r] = trial.change + best[r];
}

std::vector<ChartLine> ChartAfter(const ChartIndex &chart, const Decisions &known, const TrialOf &of, Choice choice)
{
    switch (of.kind) {
    case TrialKind::CoarserPattern: return CoarserChart(chart, known, of.pattern, choice);
    case TrialKind::JoinedLines: return JoinedChart(chart, of.line, of.other);
    case TrialKind::LineWhereItStands: break;
    }
    throw std::logic_error("a line where it stands changes no chart");
}

} // namespace odds::strategy
