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
// number as weight: 134,459 deals instead of 2,598,960.

namespace odds {

using namespace engine;

namespace {

// The set of colex rank `rank` among the k-sets, sorted.
void Unrank(std::int64_t rank, int k, int *cards)
{
    for (int i = k - 1; i >= 0; --i) {
        int x = i;
        while (Choose.c[x + 1][i + 1] <= rank)
            ++x;
        cards[i] = x;
        rank -= Choose.c[x][i + 1];
    }
}

// The next k-set in colex order; false after the last.
bool Next(int *cards, int k)
{
    for (int i = 0; i < k; ++i) {
        const int limit = i + 1 < k ? cards[i + 1] : Cards;
        if (cards[i] + 1 < limit) {
            ++cards[i];
            for (int j = 0; j < i; ++j)
                cards[j] = j;
            return true;
        }
    }
    return false;
}

// Every k-set of the deck in colex order, cut into chunks for Parallel.
template <typename Visit> void ForEachSet(int k, int threads, Visit visit)
{
    const std::int64_t sets = Choose.c[Cards][k];
    const std::int64_t size = 4096;
    Parallel(threads, (sets + size - 1) / size, [&](std::int64_t chunk) {
        int cards[5];
        std::int64_t rank = chunk * size;
        const std::int64_t end = std::min(sets, rank + size);
        Unrank(rank, k, cards);
        for (; rank < end; ++rank) {
            visit(cards, rank);
            Next(cards, k);
        }
    });
}

} // namespace

int engine::Threads(int requested)
{
    return requested > 0 ? requested : int(std::max(1u, std::thread::hardware_concurrency()));
}

void engine::Build(const Rules &rules, int threads, Tables &t)
{
    std::int64_t categoryValue[CategoryCount];
    for (int c = 0; c < CategoryCount; ++c)
        categoryValue[c] = rules.Value(Category(c));

    t.hand.resize(std::size_t(DealCount));
    t.value[5].resize(std::size_t(DealCount));
    ForEachSet(5, threads, [&](const int *cards, std::int64_t rank) {
        int count[Ranks] = {};
        unsigned suits = 0;
        for (int i = 0; i < 5; ++i) {
            ++count[cards[i] % Ranks];
            suits |= 1u << (cards[i] / Ranks);
        }
        const Category c = FromCounts(rules, count, (suits & (suits - 1)) == 0);
        t.hand[std::size_t(rank)] = std::uint8_t(c);
        t.value[5][std::size_t(rank)] = categoryValue[c];
    });

    // A k-set's hands, each counted once for every one of its 5 - k other cards.
    for (int k = 4; k >= 0; --k) {
        t.sets[k].resize(std::size_t(Choose.c[Cards][k]));
        t.value[k].resize(t.sets[k].size());
        ForEachSet(k, threads, [&](const int *cards, std::int64_t rank) {
            // Ranks of the (k+1)-sets: the cards below the added one keep their place, those
            // above it move up one.
            std::int64_t low[6] = {0};
            std::int64_t high[6] = {0};
            for (int i = 0; i < k; ++i)
                low[i + 1] = low[i] + Choose.c[cards[i]][i + 1];
            for (int i = k - 1; i >= 0; --i)
                high[i] = high[i + 1] + Choose.c[cards[i]][i + 2];
            Counts sum{};
            int below = 0;
            for (int y = 0; y < Cards; ++y) {
                if (below < k && cards[below] == y) {
                    ++below;
                    continue;
                }
                const std::size_t with = std::size_t(low[below] + Choose.c[y][below + 1] + high[below]);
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
                value += std::int64_t(sum[c]) * categoryValue[c];
            }
            t.sets[k][std::size_t(rank)] = sum;
            t.value[k][std::size_t(rank)] = value;
        });
    }
}

std::vector<Deal> engine::AllDeals()
{
    std::vector<Deal> deals;
    deals.reserve(134'459);
    std::vector<unsigned> bySize[6];
    for (unsigned m = 0; m < (1u << Ranks); ++m)
        if (__builtin_popcount(m) <= 5)
            bySize[__builtin_popcount(m)].push_back(m);
    Deal deal{};
    auto place = [&](auto &self, int suit, int left, unsigned most) -> void {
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
            deals.push_back(deal);
            return;
        }
        for (int size = suit == Suits - 1 ? left : 0; size <= left; ++size)
            for (unsigned m : bySize[size]) {
                if (m > most)
                    break;
                deal.masks[suit] = m;
                self(self, suit + 1, left - size, m);
            }
    };
    place(place, 0, 5, ~0u);
    return deals;
}

void engine::DealCards(const Deal &deal, int (&cards)[5])
{
    int n = 0;
    for (int s = 0; s < Suits; ++s)
        for (unsigned m = deal.masks[s]; m; m &= m - 1)
            cards[n++] = s * Ranks + __builtin_ctz(m);
}

void engine::HoldTotals(const Tables &t, const int (&cards)[5], std::int64_t (&rank)[32], std::int64_t (&total)[32])
{
    // Each subset's table entry, then the signed sums over supersets.
    for (unsigned x = 0; x < 32; ++x) {
        int sub[5];
        int k = 0;
        for (int i = 0; i < 5; ++i)
            if (x & (1u << i))
                sub[k++] = cards[i];
        rank[x] = Rank(sub, k);
        total[x] = t.value[k][std::size_t(rank[x])];
    }
    for (unsigned bit = 1; bit < 32; bit <<= 1)
        for (unsigned x = 0; x < 32; ++x)
            if (!(x & bit))
                total[x] -= total[x | bit];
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

// The best of a deal's 32 holds, from their totals.
HoldOdds BestHold(const std::int64_t (&total)[32])
{
    HoldOdds best;
    best.total = total[0];
    best.draws = Choose.c[47][5];
    for (unsigned h = 1; h < 32; ++h) {
        HoldOdds hold;
        hold.held = h;
        hold.total = total[h];
        hold.draws = Choose.c[47][5 - __builtin_popcount(h)];
        if (Better(hold, best))
            best = hold;
    }
    return best;
}

// One deal played the best way, into `sums`: the final hands its best hold's draws make are
// the signed sums over the held cards' supersets.
void AddBestPlay(const Tables &t, const CommonScale &scale, const Deal &deal, MachineSums &sums)
{
    int cards[5];
    DealCards(deal, cards);
    std::int64_t rank[32];
    std::int64_t total[32];
    HoldTotals(t, cards, rank, total);
    const HoldOdds best = BestHold(total);

    const int drawn = 5 - best.Kept();
    sums.best += deal.weight * best.total * scale.scale[drawn];
    std::array<std::int64_t, CategoryCount> counts{};
    for (unsigned x = best.held; x < 32; x = (x + 1) | best.held) {
        const int k = __builtin_popcount(x);
        const int sign = (k - best.Kept()) % 2 ? -1 : 1;
        if (k == 5) {
            counts[t.hand[std::size_t(rank[x])]] += sign;
        } else {
            const Counts &c = t.sets[k][std::size_t(rank[x])];
            for (int i = 0; i < CategoryCount; ++i)
                counts[i] += sign * std::int64_t(c[i]);
        }
    }
    for (int i = 0; i < CategoryCount; ++i)
        sums.categories[i] += deal.weight * counts[i] * scale.scale[drawn];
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
    Build(rules, threads, t);
    const std::vector<Deal> deals = AllDeals();
    const CommonScale scale;

    // In chunks of deals on the threads, each into its own sums; integers, the same in any order.
    const std::int64_t size = 1024;
    const std::int64_t chunks = std::int64_t(deals.size() + size - 1) / size;
    std::vector<MachineSums> partial(static_cast<std::size_t>(chunks));
    Parallel(
        threads, chunks,
        [&](std::int64_t chunk) {
            const std::size_t end = std::min(deals.size(), std::size_t((chunk + 1) * size));
            for (std::size_t d = std::size_t(chunk * size); d < end; ++d)
                AddBestPlay(t, scale, deals[d], partial[std::size_t(chunk)]);
        },
        [&](std::int64_t done) {
            if (progress)
                progress(double(done) / double(chunks));
        });

    MachineSums all;
    for (const MachineSums &s : partial) {
        all.best += s.best;
        for (int i = 0; i < CategoryCount; ++i)
            all.categories[i] += s.categories[i];
    }
    return MachineFromSums(rules, all, scale.common * DealCount);
}

} // namespace odds
