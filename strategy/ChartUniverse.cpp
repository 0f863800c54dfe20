#include "ChartUniverse.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

// Every deal and its named holds. The machine's tables give each of the 134,459 deals the
// exact worth of its 32 holds; each hold a pattern names becomes an entry of 16 bytes (its
// worth times the common denominator of all draws, its dense class, its height, ways and
// penalty cards, the cards held), the entries of a deal side by side. The search reads them
// two ways: a deal's holds together (deciding a deal under a chart), and a class's holds
// together, in deal order (a trial of a line streams its own holds); so the entries are kept
// twice, the second time class by class, where an entry holds its deal in place of its
// class. Each class also lists the deals it turns up in. Every stage runs on all threads,
// each chunk of deals into its own place.
namespace odds::strategy {

namespace {

// A hold a pattern names, as first found: its pattern code, the cards held, its worth.
struct Raw {
    std::int64_t code;
    unsigned held;
    std::int64_t value;
};

// The deals in chunks of this many, each chunk's work into its own place.
constexpr std::int64_t ChunkSize = 2048;

std::int64_t Chunks(const Universe &u)
{
    return std::int64_t(u.deals.size() + ChunkSize - 1) / ChunkSize;
}

// The deals of a chunk: from..to-1.
std::pair<std::size_t, std::size_t> DealsIn(const Universe &u, std::int64_t chunk)
{
    return {std::size_t(chunk * ChunkSize), std::min(u.deals.size(), std::size_t((chunk + 1) * ChunkSize))};
}

// Each deal's cards, weight and best worth, and each chunk's holds by pattern code; a deal's
// begin and end are places in its chunk's list.
std::vector<std::vector<Raw>> FindHolds(Universe &u, const Tables &tables, const std::vector<Deal> &deals)
{
    std::vector<std::vector<Raw>> raw(static_cast<std::size_t>(Chunks(u)));
    Parallel(u.threads, Chunks(u), [&](std::int64_t chunk) {
        const auto [from, to] = DealsIn(u, chunk);
        std::vector<Raw> &list = raw[std::size_t(chunk)];
        for (std::size_t d = from; d < to; ++d) {
            Universe::DealRow &row = u.deals[d];
            row.weight = deals[d].weight;
            u.weight[d] = std::uint8_t(deals[d].weight);
            DealCards(deals[d], row.cards);
            std::uint16_t key[32];
            std::int64_t total[32];
            HoldTotals(tables, row.cards, key, total);
            row.best = std::numeric_limits<std::int64_t>::min();
            row.begin = std::uint32_t(list.size());
            for (unsigned h = 0; h < 32; ++h) {
                const std::int64_t value = total[h] * u.scale.scale[5 - __builtin_popcount(h)];
                row.best = std::max(row.best, value);
                const std::int64_t code = Classify(u.rules, row.cards, h);
                if (code >= 0)
                    list.push_back({code, h, value});
            }
            row.end = std::uint32_t(list.size());
        }
    });
    return raw;
}

// The dense classes: every code seen, in order, and each taken apart.
void NameClasses(Universe &u, const std::vector<std::vector<Raw>> &raw)
{
    std::vector<std::vector<std::int64_t>> seen(raw.size());
    Parallel(u.threads, Chunks(u), [&](std::int64_t chunk) {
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
}

// All entries in deal order, each chunk's written in its own place; returns each chunk's
// count of entries of each class.
std::vector<std::vector<std::uint32_t>> PlaceEntries(Universe &u, const std::vector<std::vector<Raw>> &raw)
{
    const std::size_t classes = u.codes.size();
    std::vector<std::uint32_t> offset(raw.size() + 1, 0);
    for (std::size_t chunk = 0; chunk < raw.size(); ++chunk)
        offset[chunk + 1] = offset[chunk] + std::uint32_t(raw[chunk].size());
    u.entries.resize(offset.back());
    std::vector<std::vector<std::uint32_t>> counts(raw.size());
    Parallel(u.threads, Chunks(u), [&](std::int64_t chunk) {
        const auto [from, to] = DealsIn(u, chunk);
        const std::vector<Raw> &list = raw[std::size_t(chunk)];
        std::vector<std::uint32_t> &count = counts[std::size_t(chunk)];
        count.assign(classes, 0);
        const std::uint32_t base = offset[std::size_t(chunk)];
        for (std::size_t d = from; d < to; ++d) {
            Universe::DealRow &row = u.deals[d];
            for (std::uint32_t i = row.begin; i < row.end; ++i) {
                const int cls = u.ClassOf(list[i].code);
                u.entries[base + i] = MakeEntry(cls, list[i].code, row.cards, list[i].held, list[i].value);
                ++count[std::size_t(cls)];
            }
            row.begin += base;
            row.end += base;
        }
    });
    return counts;
}

// The entries again class by class, each class's in deal order, each holding its deal: each
// chunk's share of a class has its place after the earlier chunks' shares.
void SortByClass(Universe &u, std::vector<std::vector<std::uint32_t>> counts)
{
    const std::size_t classes = u.codes.size();
    u.classBegin.assign(classes + 1, 0);
    std::uint32_t placed = 0;
    for (std::size_t c = 0; c < classes; ++c) {
        u.classBegin[c] = placed;
        for (std::vector<std::uint32_t> &count : counts) {
            const std::uint32_t n = count[c];
            count[c] = placed; // now where the chunk's share starts
            placed += n;
        }
    }
    u.classBegin[classes] = placed;
    u.byClass.resize(u.entries.size());
    Parallel(u.threads, Chunks(u), [&](std::int64_t chunk) {
        const auto [from, to] = DealsIn(u, chunk);
        std::vector<std::uint32_t> &next = counts[std::size_t(chunk)];
        for (std::size_t d = from; d < to; ++d)
            for (std::uint32_t i = u.deals[d].begin; i < u.deals[d].end; ++i) {
                Entry e = u.entries[i];
                const std::size_t c = std::size_t(e.cls);
                e.deal = std::uint32_t(d);
                u.byClass[next[c]++] = e;
            }
    });
}

// Each class's deals, from its run of entries.
void ListDealsOf(Universe &u)
{
    const std::size_t classes = u.codes.size();
    u.dealsOf.assign(classes, {});
    Parallel(u.threads, std::int64_t(classes), [&](std::int64_t c) {
        std::vector<std::uint32_t> &where = u.dealsOf[std::size_t(c)];
        for (std::uint32_t i = u.classBegin[std::size_t(c)]; i < u.classBegin[std::size_t(c) + 1]; ++i)
            if (where.empty() || where.back() != u.byClass[i].deal)
                where.push_back(u.byClass[i].deal);
    });
}

} // namespace

void Gather(Universe &u, const std::function<void(double)> &progress)
{
    Tables tables;
    Build(u.rules, tables);
    if (progress)
        progress(0.1);
    const std::vector<Deal> deals = AllDeals();
    u.deals.resize(deals.size());
    u.weight.resize(deals.size());
    std::vector<std::vector<Raw>> raw = FindHolds(u, tables, deals);
    NameClasses(u, raw);
    std::vector<std::vector<std::uint32_t>> counts = PlaceEntries(u, raw);
    // The holds as first found are as large as the entries: let them go before the second copy.
    std::vector<std::vector<Raw>>().swap(raw);
    SortByClass(u, std::move(counts));
    ListDealsOf(u);
}

std::vector<char> MembersOf(const Universe &u, const ChartLine &line)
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

bool SameLine(const ChartLine &a, const ChartLine &b)
{
    return a.choice == b.choice && a.patterns == b.patterns;
}

} // namespace odds::strategy
