#include "ChartMemo.h"

#include <algorithm>
#include <stdexcept>

// How the memo follows the chart: the lines that changed since it last looked (new, gone, or
// in another order against another line), then for each deal the highest place of a changed
// line that fits it, before and after; a trial loses a deal where that place is at or above
// the lowest line it read there.
namespace odds::strategy {

namespace {

// How the chart's lines changed: each memo name's place before and after (-1 where it is not
// in the chart), whether the line changed (new, gone, twice in a chart, or now in another
// order against another line), and whether it changed otherwise than in order.
struct LineChanges {
    std::vector<int> before, after;
    std::vector<char> changed, replaced;
};

LineChanges Compare(const std::vector<std::uint16_t> &names, const std::vector<std::uint16_t> &now, std::size_t count)
{
    LineChanges c{std::vector<int>(count, -1), std::vector<int>(count, -1), std::vector<char>(count, 0), {}};
    for (std::size_t b = 0; b < names.size(); ++b) {
        c.changed[names[b]] |= c.before[names[b]] != -1; // twice in a chart: no order to speak of
        c.before[names[b]] = int(b);
    }
    for (std::size_t n = 0; n < now.size(); ++n) {
        c.changed[now[n]] |= c.after[now[n]] != -1;
        c.after[now[n]] = int(n);
    }
    std::vector<std::uint16_t> kept; // in the order before
    for (std::size_t id = 0; id < count; ++id)
        if ((c.before[id] == -1) != (c.after[id] == -1))
            c.changed[id] = 1;
    c.replaced = c.changed;
    for (std::uint16_t id : names)
        if (c.after[id] != -1 && c.before[id] != -1)
            kept.push_back(id);
    // Of the lines in both, those of a longest run that keeps its order stand; the others
    // moved. Two lines in another order against each other have one that moved among them,
    // and a deal whose figures the new order changes is one such a moved line fits above the
    // line read there, before or after (the lines that stand keep their order against the
    // line read).
    std::vector<std::size_t> tails, from(kept.size(), kept.size()); // patience sorting
    for (std::size_t a = 0; a < kept.size(); ++a) {
        const auto at = std::lower_bound(tails.begin(), tails.end(), a, [&](std::size_t t, std::size_t x) {
            return c.after[kept[t]] < c.after[kept[x]];
        });
        if (at != tails.begin())
            from[a] = *(at - 1);
        if (at == tails.end())
            tails.push_back(a);
        else
            *at = a;
    }
    std::vector<char> stands(kept.size(), 0);
    for (std::size_t a = tails.empty() ? kept.size() : tails.back(); a < kept.size(); a = from[a])
        stands[a] = 1;
    for (std::size_t a = 0; a < kept.size(); ++a)
        if (!stands[a])
            c.changed[kept[a]] = 1;
    return c;
}

} // namespace

// Where the changes reach: for each deal, the highest place of a changed line that fits it,
// before and after. Kept from one look to the next, and cleared where the last one wrote.
struct Memo::Reach {
    struct Highest {
        int before = Never, after = Never;
    };
    std::vector<Highest> highest; // side by side: a trial's look reads both of a deal
    std::vector<std::uint32_t> deals; // the deals some changed line fits, in order
    std::vector<std::uint64_t> marked; // the same as bits, small enough to stay in cache
};

namespace {

void ReachOf(const Universe &u, const LineChanges &c, const std::vector<std::vector<int>> &classesOf, Memo::Reach &r)
{
    if (r.marked.empty()) {
        r.highest.assign(u.deals.size(), {});
        r.marked.assign((u.deals.size() + 63) / 64, 0);
    }
    // In chunks of deals on all threads, each chunk's deals (a whole number of words) its own:
    // the last look's marks cleared, then the holds of the changed lines' classes in the chunk.
    const std::size_t size = 4096;
    const std::size_t chunks = (u.deals.size() + size - 1) / size;
    Parallel(u.threads, std::int64_t(chunks), [&](std::int64_t chunk) {
        const std::uint32_t from = std::uint32_t(std::size_t(chunk) * size);
        const std::uint32_t to = std::uint32_t(std::min(u.deals.size(), std::size_t(chunk + 1) * size));
        const auto old = std::lower_bound(r.deals.begin(), r.deals.end(), from);
        for (auto d = old; d != r.deals.end() && *d < to; ++d) {
            r.highest[*d] = {};
            r.marked[*d >> 6] = 0;
        }
        for (std::size_t id = 0; id < c.changed.size(); ++id) {
            if (!c.changed[id] || (c.before[id] == -1 && c.after[id] == -1))
                continue;
            const int before = c.before[id] == -1 ? Never : c.before[id];
            const int after = c.after[id] == -1 ? Never : c.after[id];
            for (int cls : classesOf[id]) {
                const std::uint32_t *begin = u.byClass.data() + u.classBegin[std::size_t(cls)];
                const std::uint32_t *end = u.byClass.data() + u.classBegin[std::size_t(cls) + 1];
                begin = std::lower_bound(begin, end, Universe::Ref(from, 0));
                end = std::lower_bound(begin, end, Universe::Ref(to, 0));
                for (const std::uint32_t *ref = begin; ref != end; ++ref) {
                    const std::uint32_t d = Universe::DealOf(*ref);
                    r.marked[d >> 6] |= std::uint64_t(1) << (d & 63);
                    Memo::Reach::Highest &h = r.highest[d];
                    h.before = std::min(h.before, before);
                    h.after = std::min(h.after, after);
                }
            }
        }
    });
    r.deals.clear();
    // In order: read off the bits.
    ForEachBit(r.marked, [&](std::uint32_t d) { r.deals.push_back(d); });
}

// The places in a trial's deals of the deals a change reaches, in order, while `visit`
// returns true. A deal no changed line fits is never reached: the line a trial read there
// fits it. Where the changes reach few deals, they are looked up in the trial's; otherwise
// the trial's deals are checked against a bit for each deal.
template <typename Visit>
void ForEachReached(const Trial &trial, const Memo::Reach &r, Visit visit)
{
    if (16 * r.deals.size() < trial.deals.size()) {
        std::size_t from = 0;
        for (std::uint32_t d : r.deals)
            if (const std::int64_t k = trial.deals.Find(d, from); k >= 0 && !visit(std::size_t(k), d))
                return;
        return;
    }
    trial.deals.ForEachMarked(r.marked, visit);
}

} // namespace

void Memo::Follow(const std::vector<ChartLine> &lines, const Decisions &known)
{
    if (forgetAll)
        trials.clear();
    const auto look = [&] {
        seenFigure.resize(known.of.size());
        ParallelRuns(u.threads, known.of.size(), 8192, [&](std::size_t d) { seenFigure[d] = known.of[d].value; });
    };
    if (seenFigure.empty())
        look();
    if (lines.size() == seen.size() && std::equal(lines.begin(), lines.end(), seen.begin(), SameLine))
        return;
    std::vector<std::uint16_t> now(lines.size());
    for (std::size_t n = 0; n < lines.size(); ++n)
        now[n] = Name(lines[n]);
    const LineChanges c = Compare(names, now, named.size());
    ReachOf(u, c, namedClasses, *reach);
    const Reach &r = *reach;
    // A deal the trial read there that a change reaches.
    const auto reaches = [&](const Trial &trial, std::size_t k, std::uint32_t d) {
        const std::uint16_t read = trial.reads[k];
        const Reach::Highest h = r.highest[d];
        return c.changed[read] || h.before <= c.before[read] || h.after <= c.after[read];
    };
    // The trial's own lines changed. A coarser pattern's trial outlives a change of the lines
    // it covers: its trial chart leaves them out whatever they are, and the chart's figures
    // they change are those of deals they fit above the line read there, which are marked.
    // A line's trial outlives its line's move: the chart without the line is the same
    // wherever it stands, and the deals whose decision the move changes are those the line
    // fits above the line read there.
    const auto ownChanged = [&](const Trial &trial) {
        const std::vector<char> &lost = trial.outlivesMoves ? c.replaced : c.changed;
        return std::any_of(trial.own.begin(), trial.own.end(), [&](std::uint16_t id) { return lost[id] != 0; });
    };
    // Each trial on its own, on all threads, the largest first; then the forgotten ones erased.
    std::vector<Trial *> all;
    for (auto &[key, trial] : trials)
        all.push_back(&trial);
    std::vector<std::size_t> order(all.size());
    for (std::size_t t = 0; t < order.size(); ++t)
        order[t] = t;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return all[a]->deals.size() > all[b]->deals.size(); });
    std::vector<char> forget(all.size(), 0);
    Parallel(u.threads, std::int64_t(all.size()), [&](std::int64_t i) {
        const std::size_t t = order[std::size_t(i)];
        Trial &trial = *all[t];
        bool whole = ownChanged(trial);
        if (!whole && !trial.mends) {
            ForEachReached(trial, r, [&](std::size_t k, std::uint32_t d) { return !(whole = reaches(trial, k, d)); });
        } else if (!whole) {
            // A trial mended deal by deal: forgotten only where its own lines change or it
            // would work out again more than a quarter of its deals.
            ForEachReached(trial, r, [&](std::size_t k, std::uint32_t d) {
                if (!trial.IsStale(k) && reaches(trial, k, d)) {
                    trial.MarkStale(k, true);
                    trial.stale.push_back(std::uint32_t(k));
                    trial.staleDeal.push_back(d);
                    trial.staleFigure.push_back(seenFigure[d]);
                    whole = 4 * trial.stale.size() > trial.deals.size();
                }
                return !whole;
            });
        }
        forget[t] = whole;
    });
    std::size_t t = 0;
    for (auto it = trials.begin(); it != trials.end(); ++t)
        it = forget[t] ? trials.erase(it) : std::next(it);
    seen = lines;
    names = std::move(now);
    look();
}

Memo::Memo(const Universe &universe, bool forgetting)
    : u(universe), forgetAll(forgetting), reach(std::make_unique<Reach>())
{
}

Memo::~Memo() = default;

void DealSet::TakeBits(TrialList<std::uint64_t> &&marked)
{
    bits = std::move(marked);
    places.resize(bits.size());
    count = 0;
    for (std::size_t w = 0; w < bits.size(); ++w) {
        places[w] = std::uint32_t(count);
        count += std::size_t(Bits64(bits[w]));
    }
}

std::uint16_t Memo::Name(const ChartLine &line)
{
    TrialKey key;
    Add(key, line);
    const auto [it, added] = ids.try_emplace(std::move(key), named.size());
    if (added) {
        if (named.size() > 0xFFFF)
            throw std::logic_error("more chart lines tried than the memo can name");
        named.push_back(line);
        namedClasses.push_back(ClassesOf(MembersOf(u, line)));
    }
    return std::uint16_t(it->second);
}

} // namespace odds::strategy
