#include "ChartIndex.h"

#include <stdexcept>
#include <tuple>

#include "ChartMemo.h"
#include "Machine.h"

// How the index follows the chart. Put in afresh, it takes each line's patterns apart once
// and gives each class the first line that covers it. A line put in takes the classes it
// covers whose line stood at or below its place, and the lines below move down one; a line
// taken out hands its classes to the next line down that covers them, found by walking the
// lines below it, and the lines below move up one. A deal's decision reads its holds once:
// the holds of the highest line seen so far, started afresh where a higher one fits.
namespace odds::strategy {

ChartLine Single(std::int64_t code)
{
    ChartLine line;
    line.patterns = {code};
    return line;
}

std::vector<int> LinesKept(const std::vector<ChartLine> &before, const std::vector<ChartLine> &after)
{
    std::vector<int> to(before.size(), -1);
    for (std::size_t o = 0, n = 0; o < before.size(); ++o) {
        std::size_t k = n;
        while (k < after.size() && !SameLine(before[o], after[k]))
            ++k;
        if (k < after.size()) {
            to[o] = int(k);
            n = k + 1;
        }
    }
    return to;
}

bool AllMade(const ChartLine &line)
{
    return std::all_of(line.patterns.begin(), line.patterns.end(),
                       [](std::int64_t p) { return MadeKind(DescribePattern(p).kind); });
}

std::vector<int> ClassesOf(const std::vector<char> &member)
{
    std::vector<int> classes;
    for (std::size_t c = 0; c < member.size(); ++c)
        if (member[c])
            classes.push_back(int(c));
    return classes;
}

int HoldsOf(const Universe &u, std::uint32_t d, const std::vector<char> &member, const Entry *(&fit)[32])
{
    const Universe::DealRow &row = u.deals[d];
    int n = 0;
    for (const Entry *e = row.holds, *end = e + row.count; e != end; ++e)
        if (member[std::size_t(e->cls)])
            fit[n++] = e;
    return n;
}

void ChartIndex::Index()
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

void ChartIndex::IndexFrom(const ChartIndex &other, const std::vector<int> &kept)
{
    lineOf.assign(u.codes.size(), Never);
    for (std::size_t c = 0; c < lineOf.size(); ++c) {
        const int line = other.lineOf[c];
        if (line == Never)
            continue;
        lineOf[c] = kept[std::size_t(line)] >= 0 ? kept[std::size_t(line)] : FirstFitting(c, 0);
    }
}

int ChartIndex::FirstFitting(std::size_t c, std::size_t from) const
{
    for (std::size_t l = from; l < lines.size(); ++l)
        for (std::int64_t p : lines[l].patterns)
            if (Covers(DescribePattern(p), u.keys[c]))
                return int(l);
    return Never;
}

void ChartIndex::Erase(std::size_t at)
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

void ChartIndex::Insert(std::size_t at, const ChartLine &line)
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

std::pair<int, std::int64_t> ChartIndex::DecideDeal(std::uint32_t d, int skip) const
{
    // One pass: the holds of the first line seen so far, started afresh where one fits higher.
    const Universe::DealRow &row = u.deals[d];
    const Entry *fit[32];
    int n = 0;
    int first = Never;
    for (const Entry *e = row.holds, *end = e + row.count; e != end; ++e) {
        const int l = lineOf[std::size_t(e->cls)];
        if (l == skip || l > first)
            continue;
        if (l < first) {
            first = l;
            n = 0;
        }
        fit[n++] = e;
    }
    return {first, LineValue(fit, n, lines[std::size_t(first)].choice, row.cards)};
}

Decisions::Of ChartIndex::Decide(std::uint32_t d) const
{
    // One pass, as DecideDeal, keeping the holds of the two highest lines that fit.
    const Universe::DealRow &row = u.deals[d];
    const Entry *fitA[32], *fitB[32];
    const Entry **fit = fitA, **next = fitB;
    int n = 0, m = 0;
    int first = Never, second = Never;
    for (const Entry *e = row.holds, *end = e + row.count; e != end; ++e) {
        const int l = lineOf[std::size_t(e->cls)];
        if (l < first) {
            std::swap(fit, next);
            m = first == Never ? 0 : n;
            second = first;
            first = l;
            n = 0;
            fit[n++] = e;
        } else if (l == first) {
            fit[n++] = e;
        } else if (l < second) {
            second = l;
            m = 0;
            next[m++] = e;
        } else if (l == second) {
            next[m++] = e;
        }
    }
    Decisions::Of of;
    of.first = first;
    of.value = LineValue(fit, n, lines[std::size_t(first)].choice, row.cards);
    of.next = second;
    of.left = second == Never ? 0 : LineValue(next, m, lines[std::size_t(second)].choice, row.cards);
    return of;
}

Decisions ChartIndex::DecideAll() const
{
    Decisions all;
    DecideAll(all);
    return all;
}

void ChartIndex::DecideAll(Decisions &all) const
{
    all.of.resize(u.deals.size());
    ParallelRuns(u.threads, u.deals.size(), 1024, [&](std::size_t d) { all.of[d] = Decide(std::uint32_t(d)); });
}

Decisions ChartIndex::DecideFrom(Decisions known, const std::vector<int> &before, const std::vector<int> &to) const
{
    // For each deal with a hold of a class whose line is not the same, the highest place of
    // such a line, before and after (Far where none). A deal keeps its two highest lines, and
    // what they give, where no such line is at or above the lower of them, before or after.
    constexpr std::uint16_t Far = 0xFFFF;
    if (lines.size() >= Far || before.size() != lineOf.size())
        throw std::logic_error("a chart too long to follow");
    std::vector<std::uint16_t> highestBefore(u.deals.size(), Far), highestAfter(u.deals.size(), Far);
    const auto place = [](int line) { return line == Never ? Far : std::uint16_t(line); };
    for (std::size_t c = 0; c < lineOf.size(); ++c) {
        const int was = before[c];
        if (was == Never ? lineOf[c] == Never : to[std::size_t(was)] == lineOf[c])
            continue;
        const std::uint16_t b = place(was), a = place(lineOf[c]);
        u.ForEachDealOf(c, [&](std::uint32_t d) {
            highestBefore[d] = std::min(highestBefore[d], b);
            highestAfter[d] = std::min(highestAfter[d], a);
        });
    }
    ParallelRuns(u.threads, u.deals.size(), 1024, [&](std::size_t d) {
        Decisions::Of &of = known.of[d];
        const bool reached = highestBefore[d] != Far || highestAfter[d] != Far;
        // The next line gone or changed is itself at or above it before.
        if (reached && (of.next == Never || highestBefore[d] <= of.next || highestAfter[d] <= to[std::size_t(of.next)])) {
            of = Decide(std::uint32_t(d));
            return;
        }
        // Every hold at or above the next line keeps its line, and every other stays below.
        of.first = to[std::size_t(of.first)];
        if (of.next != Never)
            of.next = to[std::size_t(of.next)];
    });
    return known;
}

std::vector<std::int64_t> ChartIndex::Gains(const Decisions &known) const
{
    const std::int64_t size = 4096;
    const std::int64_t chunks = std::int64_t(u.deals.size() + size - 1) / size;
    std::vector<std::vector<std::int64_t>> part(static_cast<std::size_t>(chunks));
    Parallel(u.threads, chunks, [&](std::int64_t chunk) {
        std::vector<std::int64_t> &gain = part[std::size_t(chunk)];
        gain.assign(lines.size(), 0);
        const std::size_t end = std::min(u.deals.size(), std::size_t((chunk + 1) * size));
        for (std::size_t d = std::size_t(chunk * size); d < end; ++d) {
            const Decisions::Of &of = known.of[d];
            if (std::size_t(of.first) + 1 < lines.size())
                gain[std::size_t(of.first)] += u.weight[d] * (of.value - of.left);
        }
    });
    std::vector<std::int64_t> gain(lines.size(), 0);
    for (const std::vector<std::int64_t> &some : part)
        for (std::size_t l = 0; l < lines.size(); ++l)
            gain[l] += some[l];
    return gain;
}

namespace {

// A bit for each deal with a hold of the classes marked in `member`, into `marked`; how many.
template <typename Words>
std::size_t MarkDeals(const Universe &u, const std::vector<char> &member, Words &marked)
{
    marked.assign((u.deals.size() + 63) / 64, 0);
    std::size_t count = 0;
    for (std::size_t c = 0; c < member.size(); ++c)
        if (member[c])
            for (std::uint32_t i = u.classBegin[c]; i < u.classBegin[c + 1]; ++i) {
                const std::uint32_t d = Universe::DealOf(u.byClass[i]);
                count += !(marked[d >> 6] >> (d & 63) & 1);
                marked[d >> 6] |= std::uint64_t(1) << (d & 63);
            }
    return count;
}

} // namespace

template <typename List>
void ChartIndex::DealsOf(const std::vector<char> &member, List &all) const
{
    const std::vector<int> classes = ClassesOf(member);
    all.clear();
    const auto add = [&](std::uint32_t d) { all.push_back(d); };
    if (classes.size() == 1) {
        // Counted first, so that the list is made at its size.
        std::size_t count = 0;
        u.ForEachDealOf(std::size_t(classes[0]), [&](std::uint32_t) { ++count; });
        all.reserve(count);
        u.ForEachDealOf(std::size_t(classes[0]), add);
        return;
    }
    std::size_t total = 0;
    for (int c : classes)
        total += u.classBegin[std::size_t(c) + 1] - u.classBegin[std::size_t(c)];
    if (total < u.deals.size() / 16) {
        // A few deals: their lists together, in order, once each.
        for (int c : classes)
            u.ForEachDealOf(std::size_t(c), add);
        std::sort(all.begin(), all.end());
        all.erase(std::unique(all.begin(), all.end()), all.end());
        return;
    }
    // Many: a bit for each deal, read a word at a time.
    std::vector<std::uint64_t> marked;
    all.reserve(MarkDeals(u, member, marked));
    ForEachBit(marked, add);
}

void ChartIndex::DealsOf(const std::vector<char> &member, DealSet &all) const
{
    std::size_t holds = 0; // as many as the deals at least
    for (std::size_t c = 0; c < member.size(); ++c)
        if (member[c])
            holds += u.classBegin[c + 1] - u.classBegin[c];
    if (!DealSet::AsBits(holds, u.deals.size())) {
        TrialList<std::uint32_t> list;
        DealsOf(member, list);
        all.TakeList(std::move(list));
        return;
    }
    TrialList<std::uint64_t> marked;
    const std::size_t count = MarkDeals(u, member, marked);
    if (DealSet::AsBits(count, u.deals.size())) {
        all.TakeBits(std::move(marked));
        return;
    }
    TrialList<std::uint32_t> list;
    list.reserve(count);
    ForEachBit(marked, [&](std::uint32_t d) { list.push_back(d); });
    all.TakeList(std::move(list));
}

template void ChartIndex::DealsOf(const std::vector<char> &, std::vector<std::uint32_t> &) const;
template void ChartIndex::DealsOf(const std::vector<char> &, TrialList<std::uint32_t> &) const;

} // namespace odds::strategy
