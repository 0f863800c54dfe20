#include "ChartEngine.h"

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>

// A chart played on one deal. Each hold of the deal is classed (Patterns.cpp) and looked up
// among the chart's patterns of its kind, so the first line that fits some hold decides.
// Where that line fits several holds, its rule picks by standing: the highest or lowest
// cards, the most ways or the fewest penalty cards, then the highest cards. Holds of the same
// standing and ranks differ in suits only; the suit order (TieBySuits) keeps one, and in the
// chart's figures, where such holds differ in worth, the deal counts under all 24 renamings
// of suits, as the deals it stands for do.

namespace odds {
namespace strategy {

namespace {

// The held cards' suits, highest card first and, within a rank, in the renamed suit order:
// the smaller sequence comes first in the order spades, hearts, clubs, diamonds.
std::uint32_t SuitSequence(const std::uint8_t *cards, unsigned held, const int (&rename)[Suits])
{
    std::pair<int, int> c[5];
    int n = 0;
    for (int i = 0; i < 5; ++i)
        if (held & (1u << i)) {
            const int r = cards[i] % Ranks;
            c[n++] = {-(r == 0 ? 14 : r + 1), rename[cards[i] / Ranks]};
        }
    for (int i = 1; i < n; ++i)
        for (int j = i; j > 0 && c[j] < c[j - 1]; --j)
            std::swap(c[j - 1], c[j]);
    std::uint32_t seq = 0;
    for (int i = 0; i < n; ++i)
        seq = seq << 2 | std::uint32_t(c[i].second);
    return seq;
}

// The held cards' suits as masks, one per held rank from the highest down; the number of ranks.
int SuitGroups(const std::uint8_t *cards, unsigned held, std::uint8_t (&masks)[5])
{
    std::uint8_t byValue[15] = {};
    for (int i = 0; i < 5; ++i)
        if (held & (1u << i)) {
            const int r = cards[i] % Ranks;
            byValue[r == 0 ? 14 : r + 1] |= std::uint8_t(1u << (cards[i] / Ranks));
        }
    int groups = 0;
    for (int v = 14; v >= 2; --v)
        if (byValue[v])
            masks[groups++] = byValue[v];
    return groups;
}

// A hold's standing under a line's choice: the larger is kept.
std::uint64_t StandingOf(const Entry &e, Choice choice, std::uint64_t key)
{
    switch (choice) {
    case Choice::Lowest: return ~key & 0xFFFFFFFFu;
    case Choice::MostWays: return std::uint64_t(e.ways) << 40 | std::uint64_t(7 - e.pen) << 32 | key;
    case Choice::FewestPenalties: return std::uint64_t(7 - e.pen) << 40 | std::uint64_t(e.ways) << 32 | key;
    default: return key;
    }
}

std::uint64_t Standing(const Entry &e, Choice choice, const std::uint8_t *cards)
{
    return StandingOf(e, choice, HeightKey(cards, unsigned(e.held)));
}

// For each of the 24 renamings of suits, each set of suits renamed, as its new suits in
// rising order, two bits each: a tied hold's suit sequence is then a lookup per rank.
struct RenamedSuits {
    std::uint8_t seq[24][16] = {};
    RenamedSuits()
    {
        int rename[Suits] = {0, 1, 2, 3};
        int p = 0;
        do {
            for (unsigned m = 1; m < 16; ++m) {
                unsigned renamed = 0;
                for (int s = 0; s < Suits; ++s)
                    if (m & (1u << s))
                        renamed |= 1u << rename[s];
                std::uint8_t in = 0;
                for (int s = 0; s < Suits; ++s)
                    if (renamed & (1u << s))
                        in = std::uint8_t(in << 2 | s);
                seq[p][m] = in;
            }
            ++p;
        } while (std::next_permutation(rename, rename + Suits));
    }
};
const RenamedSuits &Renamings()
{
    static const RenamedSuits table;
    return table;
}

} // namespace

std::uint32_t HeightKey(const std::uint8_t *cards, unsigned held)
{
    // Each card's value (2..14), 0 where it is thrown, sorted by a network of nine
    // exchanges without a branch; the thrown cards' zeros end up last.
    static constexpr auto Values = [] {
        std::array<std::uint8_t, Suits * Ranks> v{};
        for (int c = 0; c < Suits * Ranks; ++c)
            v[std::size_t(c)] = std::uint8_t(c % Ranks == 0 ? 14 : c % Ranks + 1);
        return v;
    }();
    unsigned v[5];
    for (int i = 0; i < 5; ++i)
        v[i] = Values[cards[i]] & (0u - (held >> i & 1));
    const auto exchange = [&](int a, int b) {
        const unsigned hi = std::max(v[a], v[b]), lo = std::min(v[a], v[b]);
        v[a] = hi;
        v[b] = lo;
    };
    exchange(0, 1), exchange(3, 4), exchange(2, 4), exchange(2, 3), exchange(0, 3);
    exchange(0, 2), exchange(1, 4), exchange(1, 3), exchange(1, 2);
    return v[0] << 16 | v[1] << 12 | v[2] << 8 | v[3] << 4 | v[4];
}

Entry MakeEntry(int cls, std::int64_t code, unsigned held, std::int64_t value)
{
    const Key k = DescribePattern(code);
    Entry e;
    if (value >= EntryValueLimit || value < -EntryValueLimit)
        throw std::overflow_error("a hold's worth beyond what a chart's entry holds");
    e.SetValue(value);
    e.cls = std::uint64_t(cls);
    e.held = held;
    e.ways = unsigned(k.ways);
    e.pen = unsigned(k.pen);
    return e;
}

// The hold a line keeps among `fit` (non-empty, all fitting the line), for the deal as dealt.
const Entry *Pick(const Entry *const *fit, int n, Choice choice, const std::uint8_t *cards)
{
    const Entry *best = fit[0];
    static constexpr int Identity[Suits] = {0, 1, 2, 3};
    for (int i = 1; i < n; ++i) {
        const Entry *e = fit[i];
        const std::uint64_t a = Standing(*e, choice, cards);
        const std::uint64_t b = Standing(*best, choice, cards);
        if (a != b) {
            if (a > b)
                best = e;
        } else if (SuitSequence(cards, e->held, Identity) < SuitSequence(cards, best->held, Identity)) {
            best = e;
        }
    }
    return best;
}

// What a line gives a deal of the classes, times 24: where the suit rule decides between
// holds of equal height, the sum over the 24 renamings of suits, so that the figure is that
// of all the deals the class stands for.
namespace {

// LineValue, each hold's standing given.
std::int64_t ValueByStanding(const Entry *const *fit, int n, const std::uint64_t *standing, const std::uint8_t *cards)
{
    const Entry *best = fit[0];
    std::uint64_t top = standing[0];
    int tied = 1;
    for (int i = 1; i < n; ++i) {
        if (standing[i] == top)
            ++tied;
        else if (standing[i] > top) {
            best = fit[i];
            top = standing[i];
            tied = 1;
        }
    }
    if (tied == 1)
        return 24 * best->Value();
    // Holds alike in worth need no renaming of suits.
    bool alike = true;
    for (int i = 0; i < n && alike; ++i)
        alike = standing[i] != top || fit[i]->Value() == best->Value();
    if (alike)
        return 24 * best->Value();
    // Tied holds keep the same ranks: each one's suits are taken rank by rank once, so that
    // a renaming of suits is a lookup per rank rather than a sort per hold.
    const Entry *ties[32];
    std::uint8_t masks[32][5];
    int count = 0;
    int groups = 0;
    for (int i = 0; i < n; ++i)
        if (standing[i] == top) {
            ties[count] = fit[i];
            groups = SuitGroups(cards, fit[i]->held, masks[count]);
            ++count;
        }
    // Every group of tied holds has the same size, as the holds keep the same ranks.
    int shift[5];
    for (int g = 0; g < groups; ++g)
        shift[g] = 2 * Bits(masks[0][g]);
    std::int64_t sum = 0;
    for (const auto &renamed : Renamings().seq) {
        const Entry *first = nullptr;
        std::uint32_t firstSeq = 0;
        for (int t = 0; t < count; ++t) {
            std::uint32_t seq = 0;
            for (int g = 0; g < groups; ++g)
                seq = seq << shift[g] | renamed[masks[t][g]];
            if (!first || seq < firstSeq) {
                first = ties[t];
                firstSeq = seq;
            }
        }
        sum += first->Value();
    }
    return sum;
}

} // namespace

std::int64_t LineValue(const Entry *const *fit, int n, Choice choice, const std::uint8_t *cards)
{
    if (n == 1)
        return 24 * fit[0]->Value();
    // Each hold's standing once.
    std::uint64_t standing[32];
    for (int i = 0; i < n; ++i)
        standing[i] = Standing(*fit[i], choice, cards);
    return ValueByStanding(fit, n, standing, cards);
}

void LineValues(const Entry *const *fit, int n, const Choice *choices, int count, const std::uint8_t *cards,
                std::int64_t *values)
{
    if (n == 1) {
        for (int c = 0; c < count; ++c)
            values[c] = 24 * fit[0]->Value();
        return;
    }
    // Each hold's height once, for every rule.
    std::uint64_t key[32], standing[32];
    for (int i = 0; i < n; ++i)
        key[i] = HeightKey(cards, unsigned(fit[i]->held));
    for (int c = 0; c < count; ++c) {
        for (int i = 0; i < n; ++i)
            standing[i] = StandingOf(*fit[i], choices[c], key[i]);
        values[c] = ValueByStanding(fit, n, standing, cards);
    }
}

ByKind::ByKind(const Chart &chart)
{
    for (std::size_t l = 0; l < chart.lines.size(); ++l)
        for (std::int64_t p : chart.lines[l].patterns)
            items.push_back({int(l), DescribePattern(p)});
    std::stable_sort(items.begin(), items.end(),
                     [](const auto &a, const auto &b) { return a.second.kind < b.second.kind; });
    std::size_t i = 0;
    for (int kind = 0; kind <= KindEnd; ++kind) {
        while (i < items.size() && int(items[i].second.kind) < kind)
            ++i;
        begin[kind] = int(i);
    }
}

namespace {

// The first line, down to line `most`, that fits the fine class; the line count where none does.
int FirstLineOf(const Chart &chart, const ByKind &index, const Key &fine, int most)
{
    for (int i = index.begin[int(fine.kind)]; i < index.begin[int(fine.kind) + 1]; ++i) {
        const auto &[line, pattern] = index.items[std::size_t(i)];
        if (line > most)
            break;
        if (Covers(pattern, fine))
            return line;
    }
    return int(chart.lines.size());
}

} // namespace

void Fit(const Chart &chart, const ByKind &index, const int (&cards)[5], const std::int64_t *values, Fitting &f,
         ByCode<int> *known)
{
    const int lineCount = int(chart.lines.size());
    int lineOf[32];
    int first = lineCount;
    int n = 0;
    for (int i = 0; i < 5; ++i)
        f.cards[i] = std::uint8_t(cards[i]);
    std::int64_t codes[32];
    ClassifyAll(chart.rules, DealParts(cards), codes);
    for (unsigned h = 0; h < 32; ++h) {
        const std::int64_t code = codes[h];
        if (code < 0)
            continue;
        // The first line that fits the pattern: looked up in what is known, or found among
        // the lines down to the best found so far.
        const int l = known ? known->Get(code, [&] { return FirstLineOf(chart, index, DescribePattern(code), lineCount); })
                            : FirstLineOf(chart, index, DescribePattern(code), first);
        if (l == lineCount || l > first)
            continue;
        first = std::min(first, l);
        f.entries[n] = MakeEntry(0, code, h, values ? values[h] : 0);
        lineOf[n++] = l;
    }
    if (first == lineCount)
        throw std::invalid_argument("a chart whose last line does not fit every deal");
    f.line = first;
    f.count = 0;
    for (int i = 0; i < n; ++i)
        if (lineOf[i] == first)
            f.fit[f.count++] = &f.entries[i];
}

} // namespace strategy

using namespace strategy;

namespace {

void DealOf(const Hand &hand, int (&cards)[5])
{
    unsigned seen[Suits] = {};
    for (int i = 0; i < 5; ++i) {
        const Card &card = hand[std::size_t(i)];
        if (card.suit < 0 || card.suit >= Suits || card.number < 1 || card.number > Ranks)
            throw std::invalid_argument("no such card");
        const unsigned bit = 1u << (card.number - 1);
        if (seen[card.suit] & bit)
            throw std::invalid_argument("the same card twice: " + CardName(card));
        seen[card.suit] |= bit;
        cards[i] = card.suit * Ranks + card.number - 1;
    }
}

Decision DecideWith(const Chart &chart, const ByKind &index, const Hand &hand)
{
    int cards[5];
    DealOf(hand, cards);
    Fitting f;
    Fit(chart, index, cards, nullptr, f);
    return {f.line, unsigned(Pick(f.fit, f.count, chart.lines[std::size_t(f.line)].choice, f.cards)->held)};
}

} // namespace

struct Decider::Index : ByKind {
    using ByKind::ByKind;
};

Decider::Decider(const Chart &chart) : chart(chart), index(std::make_unique<Index>(chart)) {}

Decider::~Decider() = default;

Decision Decider::operator()(const Hand &hand) const
{
    return DecideWith(chart, *index, hand);
}

Decision Decide(const Chart &chart, const Hand &hand)
{
    return DecideWith(chart, ByKind(chart), hand);
}

} // namespace odds
