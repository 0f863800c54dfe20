#include <algorithm>
#include <numeric>
#include <vector>

#include "Engine.h"
#include "Machine.h"
#include "Odds.h"

// The whole machine. For every set X of up to five cards, the tables hold how many of the
// 2,598,960 final hands contain X, by category. The draws of a hold H that throws away D are
// the final hands containing H and no card of D; by inclusion and exclusion over the subsets
// of D their count is the alternating sum of the table entries of H plus each subset of D.
// So a deal's 32 holds cost 32 table reads and one signed sum over the subsets of its five
// cards, and deals that differ only by a renaming of the suits are done once, with their
// number as weight: 134,459 deals instead of 2,598,960. The tables are kept by the ranks and
// the one-suit mark of a set (Machine.h), so they are small enough to stay in the cache and
// are made from a few thousand sets; the deals are made as they are visited, never listed.

namespace odds {

using namespace engine;

namespace {

// C(r + j, j + 1): the part of a multiset's index that the j-th lowest rank r adds.
struct MultisetPlaces {
    std::uint16_t at[5][Ranks]{};
    constexpr MultisetPlaces()
    {
        for (int j = 0; j < 5; ++j)
            for (int r = 0; r < Ranks; ++r)
                at[j][r] = std::uint16_t(Choose.c[r + j][j + 1]);
    }
};
constexpr MultisetPlaces Place;

// A set of cards that stands for each key of k cards: its ranks, lowest first, and its suits.
// Ranks repeat up to four times; a rank's copies take suits 0, 1, ...; where all ranks differ
// the set is of one suit, or of two with its last card moved to suit 1.
template <typename Visit> void ForEachKeySet(int k, Visit visit)
{
    int cards[5];
    int ranks[5];
    auto walk = [&](auto &self, int at, int low) -> void {
        if (at == k) {
            bool distinct = true;
            for (int i = 0; i < k; ++i) {
                int copy = 0;
                for (int j = 0; j < i; ++j)
                    copy += ranks[j] == ranks[i];
                distinct = distinct && copy == 0;
                cards[i] = copy * Ranks + ranks[i];
            }
            visit(cards);
            if (distinct && k >= 2) {
                cards[k - 1] += Ranks;
                visit(cards);
            }
            return;
        }
        for (int r = low; r < Ranks; ++r) {
            int same = 0;
            for (int j = 0; j < at; ++j)
                same += ranks[j] == r;
            if (same == 4)
                continue;
            ranks[at] = r;
            self(self, at + 1, r);
        }
    };
    walk(walk, 0, 0);
}

void AddDeals(Deal &deal, int suit, int left, unsigned most, const std::function<void(const Deal &)> &visit);

// The masks of each size below 2^13, in rising order.
struct MasksBySize {
    std::vector<unsigned> of[6];
    MasksBySize()
    {
        for (unsigned m = 0; m < (1u << Ranks); ++m)
            if (__builtin_popcount(m) <= 5)
                of[__builtin_popcount(m)].push_back(m);
    }
};
const MasksBySize &BySize()
{
    static const MasksBySize masks;
    return masks;
}

// The deals from the given suit on, the suits before it set in `deal`.
void AddDeals(Deal &deal, int suit, int left, unsigned most, const std::function<void(const Deal &)> &visit)
{
    if (suit == Suits) {
        if (left)
            return;
        // Suits with the same mask can be swapped without making another deal.
        int weight = 24;
        for (int i = 0; i < Suits;) {
            int j = i;
            while (j < Suits && deal.masks[j] == deal.masks[i])
                ++j;
            for (int f = 2; f <= j - i; ++f)
                weight /= f;
            i = j;
        }
        deal.weight = weight;
        visit(deal);
        return;
    }
    for (int size = suit == Suits - 1 ? left : 0; size <= left; ++size)
        for (unsigned m : BySize().of[size]) {
            if (m > most)
                break;
            deal.masks[suit] = m;
            AddDeals(deal, suit + 1, left - size, m, visit);
        }
}

} // namespace

int engine::SetKey(const int *cards, int n)
{
    int ranks[5];
    unsigned suits = 0;
    for (int i = 0; i < n; ++i) {
        int r = cards[i] % Ranks;
        int j = i;
        for (; j > 0 && ranks[j - 1] > r; --j)
            ranks[j] = ranks[j - 1];
        ranks[j] = r;
        suits |= 1u << (cards[i] / Ranks);
    }
    int index = 0;
    for (int j = 0; j < n; ++j)
        index += Place.at[j][ranks[j]];
    return 2 * index + ((suits & (suits - 1)) == 0);
}

void engine::Build(const Rules &rules, Tables &t)
{
    for (int c = 0; c < CategoryCount; ++c)
        t.pay[c] = rules.Value(Category(c));

    t.hand.assign(std::size_t(KeyCount[5]), std::uint8_t(Nothing));
    ForEachKeySet(5, [&](const int *cards) {
        int count[Ranks] = {};
        unsigned suits = 0;
        for (int i = 0; i < 5; ++i) {
            ++count[cards[i] % Ranks];
            suits |= 1u << (cards[i] / Ranks);
        }
        t.hand[std::size_t(SetKey(cards, 5))] = std::uint8_t(FromCounts(rules, count, (suits & (suits - 1)) == 0));
    });

    // A k-set's hands, each counted once for every one of its 5 - k other cards.
    for (int k = 4; k >= 0; --k) {
        t.sets[k].assign(std::size_t(KeyCount[k]), Counts{});
        t.value[k].assign(std::size_t(KeyCount[k]), 0);
        ForEachKeySet(k, [&](const int *set) {
            int cards[5];
            std::copy(set, set + k, cards);
            Counts sum{};
            for (int y = 0; y < Cards; ++y) {
                if (std::find(set, set + k, y) != set + k)
                    continue;
                cards[k] = y;
                const std::size_t with = std::size_t(SetKey(cards, k + 1));
                if (k == 4) {
                    ++sum[t.hand[with]];
                } else {
                    const Counts &more = t.sets[k + 1][with];
                    for (int c = 0; c < CategoryCount; ++c)
                        sum[c] += more[c];
                }
            }
            std::int64_t value = 0;
            for (int c = 0; c < CategoryCount; ++c) {
                sum[c] /= std::uint32_t(5 - k);
                value += std::int64_t(sum[c]) * t.pay[c];
            }
            const std::size_t key = std::size_t(SetKey(set, k));
            t.sets[k][key] = sum;
            t.value[k][key] = value;
        });
    }
}

const std::vector<unsigned> &engine::FirstMasks()
{
    static const std::vector<unsigned> firsts = [] {
        std::vector<unsigned> masks;
        for (int size = 0; size <= 5; ++size)
            masks.insert(masks.end(), BySize().of[size].begin(), BySize().of[size].end());
        return masks;
    }();
    return firsts;
}

void engine::DealsFrom(unsigned first, const std::function<void(const Deal &)> &visit)
{
    Deal deal{};
    deal.masks[0] = first;
    AddDeals(deal, 1, 5 - __builtin_popcount(first), first, visit);
}

std::vector<Deal> engine::AllDeals()
{
    std::vector<Deal> deals;
    deals.reserve(134'459);
    for (unsigned first : FirstMasks())
        DealsFrom(first, [&](const Deal &deal) { deals.push_back(deal); });
    return deals;
}

void engine::DealCards(const Deal &deal, int (&cards)[5])
{
    int n = 0;
    for (int s = 0; s < Suits; ++s)
        for (unsigned m = deal.masks[s]; m; m &= m - 1)
            cards[n++] = s * Ranks + __builtin_ctz(m);
}

void engine::HoldTotals(const Tables &t, const int (&cards)[5], std::uint16_t (&key)[32], std::int64_t (&total)[32])
{
    // The cards in order of rank (a stable sort of five), so that each subset's ranks, taken
    // by its bits from the lowest, come lowest first: its multiset index then grows by one
    // place for each card added above the others.
    int order[5] = {0, 1, 2, 3, 4};
    for (int i = 1; i < 5; ++i)
        for (int j = i; j > 0 && cards[order[j - 1]] % Ranks > cards[order[j]] % Ranks; --j)
            std::swap(order[j - 1], order[j]);
    std::uint16_t index[32];
    std::uint8_t suits[32];
    std::uint8_t held[32];
    index[0] = 0;
    suits[0] = 0;
    held[0] = 0;
    for (unsigned y = 1; y < 32; ++y) {
        const int top = 31 - __builtin_clz(y);
        const unsigned rest = y ^ (1u << top);
        const int card = cards[order[top]];
        index[y] = std::uint16_t(index[rest] + Place.at[HeldCount[rest]][card % Ranks]);
        suits[y] = std::uint8_t(suits[rest] | 1u << (card / Ranks));
        held[y] = std::uint8_t(held[rest] | 1u << order[top]);
    }
    for (unsigned y = 0; y < 32; ++y)
        key[held[y]] = std::uint16_t(2 * index[y] + ((suits[y] & (suits[y] - 1)) == 0));

    for (unsigned x = 0; x < 31; ++x)
        total[x] = t.value[HeldCount[x]][key[x]];
    total[31] = t.pay[t.hand[key[31]]];
    // Each subset's entry, then the signed sums over supersets: for each card, every subset
    // without it takes away its twin with it, in runs of `step` side by side.
    for (unsigned step = 1; step < 32; step <<= 1)
        for (unsigned base = 0; base < 32; base += 2 * step)
            for (unsigned x = base; x < base + step; ++x)
                total[x] -= total[x + step];
}

engine::CommonScale::CommonScale()
{
    for (int n = 0; n <= 5; ++n)
        common = std::lcm(common, Choose.c[47][n]);
    for (int n = 0; n <= 5; ++n)
        scale[n] = common / Choose.c[47][n];
}

namespace {

// What the deals played the best way add up to: the best holds' values, and how often each
// final category comes, over the common denominator, each deal by its weight.
struct MachineSums {
    std::int64_t best = 0;
    std::array<std::int64_t, CategoryCount> categories{};
};

// The best of a deal's 32 holds, from their totals: the order of Better, without making a
// HoldOdds of each.
unsigned BestHold(const std::int64_t (&total)[32])
{
    unsigned best = 0;
    for (unsigned h = 1; h < 32; ++h) {
        const __int128 left = __int128(total[h]) * Choose.c[47][5 - HeldCount[best]];
        const __int128 right = __int128(total[best]) * Choose.c[47][5 - HeldCount[h]];
        if (left != right ? left > right
                          : HeldCount[h] != HeldCount[best] ? HeldCount[h] > HeldCount[best]
                                                            : ((h ^ best) & h & -(h ^ best)) != 0)
            best = h;
    }
    return best;
}

// One deal played the best way, into `sums`: the final hands its best hold's draws make are
// the signed sums over the held cards' supersets.
void AddBestPlay(const Tables &t, const CommonScale &scale, const Deal &deal, MachineSums &sums)
{
    int cards[5];
    DealCards(deal, cards);
    std::uint16_t key[32];
    std::int64_t total[32];
    HoldTotals(t, cards, key, total);
    const unsigned best = BestHold(total);

    const int kept = HeldCount[best];
    const std::int64_t weight = deal.weight * scale.scale[5 - kept];
    sums.best += weight * total[best];
    std::int64_t counts[CategoryCount] = {};
    for (unsigned x = best; x < 31; x = (x + 1) | best) {
        const int k = HeldCount[x];
        const Counts &c = t.sets[k][key[x]];
        if ((k - kept) % 2)
            for (int i = 0; i < CategoryCount; ++i)
                counts[i] -= std::int64_t(c[i]);
        else
            for (int i = 0; i < CategoryCount; ++i)
                counts[i] += std::int64_t(c[i]);
    }
    counts[t.hand[key[31]]] += (5 - kept) % 2 ? -1 : 1;
    for (int i = 0; i < CategoryCount; ++i)
        sums.categories[i] += weight * counts[i];
}

// The machine's figures from the sums over every deal.
MachineOdds MachineFromSums(const Rules &rules, const MachineSums &all, std::int64_t denominator)
{
    MachineOdds odds;
    odds.expectation = Fraction{all.best, denominator}.Reduced();
    odds.returned = rules.counting == Counting::Game ? odds.expectation + Fraction{1, 1} : odds.expectation;
    for (int i = 0; i < CategoryCount; ++i)
        odds.categories[i] = Fraction{all.categories[i], denominator}.Reduced();

    // One hand's variance, (T * sum n v^2 - (sum n v)^2) / T^2 for counts n over T: within
    // 128 bits, as the counts stay below 2^45 and the values below 2^17.
    __int128 first = 0;
    __int128 second = 0;
    for (int i = 0; i < CategoryCount; ++i) {
        const __int128 v = rules.Value(Category(i));
        first += all.categories[i] * v;
        second += all.categories[i] * v * v;
    }
    odds.variance = WideFraction{__int128(denominator) * second - first * first,
                                 __int128(denominator) * denominator}.Reduced();
    return odds;
}

} // namespace

MachineOdds AnalyseMachine(const Rules &rules, int threads, const std::function<void(double)> &progress)
{
    CheckRules(rules);
    threads = Threads(threads);
    if (progress)
        progress(0);

    Tables t;
    Build(rules, t);
    const CommonScale scale;

    // The deals by their first suit's mask, a chunk each, on the threads; each chunk adds into
    // sums of its own on its stack and then once into the whole. Integers: the same in any order.
    const std::vector<unsigned> &firsts = FirstMasks();
    const std::int64_t chunks = std::int64_t(firsts.size());
    MachineSums all;
    std::mutex lock;
    Parallel(
        threads, chunks,
        [&](std::int64_t chunk) {
            MachineSums some;
            DealsFrom(firsts[std::size_t(chunk)], [&](const Deal &deal) { AddBestPlay(t, scale, deal, some); });
            const std::lock_guard<std::mutex> hold(lock);
            all.best += some.best;
            for (int i = 0; i < CategoryCount; ++i)
                all.categories[i] += some.categories[i];
        },
        [&](std::int64_t done) {
            if (progress)
                progress(double(done) / double(chunks));
        });
    return MachineFromSums(rules, all, scale.common * DealCount);
}

} // namespace odds
