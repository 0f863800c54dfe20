#include <algorithm>
#include <stdexcept>

#include "Engine.h"
#include "Odds.h"

// One dealt hand, every hold. The draws of a hold are counted by their ranks: each way the
// drawn cards can fall on the thirteen ranks is one case, weighted by the number of ways to
// pick those cards from the unseen ones, and judged by ranks alone. Only flushes depend on the
// suits; they are counted apart, per suit, where the held cards allow one, and moved from the
// category their ranks gave them. A few tens of thousands of cases in all, against the 2.6
// million draws of the 32 holds.

namespace odds {

using namespace engine;

namespace {

struct Dealt {
    int available[Ranks] = {}; // unseen cards of each rank
    unsigned unseen[Suits] = {}; // unseen ranks of each suit
};

class HoldCounter {
public:
    HoldCounter(const Rules &rules, const Dealt &dealt, const int (&held)[engine::Ranks],
                std::array<std::int64_t, CategoryCount> &counts)
        : rules(rules), dealt(dealt), counts(counts)
    {
        std::copy(std::begin(held), std::end(held), final);
    }

    // Every way the drawn cards fall on the ranks from `rank` on. Kept out of line: unrolled
    // into itself it grows a hundredfold in code and gains nothing.
    [[gnu::noinline]] void Fall(int rank, int left, std::int64_t ways)
    {
        if (left == 0) {
            counts[FromCounts(rules, final, false)] += ways;
            return;
        }
        if (rank == engine::Ranks)
            return;
        Fall(rank + 1, left, ways);
        const int most = std::min(left, dealt.available[rank]);
        for (int k = 1; k <= most; ++k) {
            final[rank] += 1;
            Fall(rank + 1, left - k, ways * Choose.c[dealt.available[rank]][k]);
        }
        final[rank] -= most;
    }

private:
    const Rules &rules;
    const Dealt &dealt;
    std::array<std::int64_t, CategoryCount> &counts;
    int final[engine::Ranks];
};

// The draws that complete a flush in `suit` with the held ranks (all of that suit): each was
// counted by its ranks as a straight or nothing, and is moved to its flush category.
void CountFlushes(const Rules &rules, unsigned heldRanks, unsigned unseen, int drawn,
                  std::array<std::int64_t, CategoryCount> &counts)
{
    for (unsigned pick = unseen;; pick = (pick - 1) & unseen) {
        if (__builtin_popcount(pick) == drawn) {
            const unsigned ranks = heldRanks | pick;
            --counts[DistinctRanks(rules, ranks, false)];
            ++counts[DistinctRanks(rules, ranks, true)];
        }
        if (pick == 0)
            break;
    }
}

} // namespace

std::vector<HoldOdds> AnalyseHand(const Hand &hand, const Rules &rules)
{
    CheckRules(rules);
    Dealt dealt;
    std::fill(std::begin(dealt.available), std::end(dealt.available), Suits);
    std::fill(std::begin(dealt.unseen), std::end(dealt.unseen), (1u << engine::Ranks) - 1);
    for (const Card &card : hand) {
        if (card.suit < 0 || card.suit >= Suits || card.number < 1 || card.number > engine::Ranks)
            throw std::invalid_argument("no such card");
        const unsigned bit = 1u << (card.number - 1);
        if (!(dealt.unseen[card.suit] & bit))
            throw std::invalid_argument("the same card twice: " + CardName(card));
        dealt.unseen[card.suit] &= ~bit;
        --dealt.available[card.number - 1];
    }

    std::vector<HoldOdds> holds(32);
    for (unsigned held = 0; held < 32; ++held) {
        HoldOdds &odds = holds[held];
        odds.held = held;
        int heldCount[engine::Ranks] = {};
        unsigned heldRanks = 0;
        unsigned heldSuits = 0;
        for (int i = 0; i < 5; ++i)
            if (held & (1u << i)) {
                ++heldCount[hand[i].number - 1];
                heldRanks |= 1u << (hand[i].number - 1);
                heldSuits |= 1u << hand[i].suit;
            }
        const int drawn = 5 - odds.Kept();
        odds.draws = Choose.c[47][drawn];

        HoldCounter counter(rules, dealt, heldCount, odds.counts);
        counter.Fall(0, drawn, 1);
        // A flush needs every held card in its suit.
        for (int s = 0; s < Suits; ++s)
            if ((heldSuits & ~(1u << s)) == 0)
                CountFlushes(rules, heldRanks, dealt.unseen[s], drawn, odds.counts);

        for (int c = 0; c < CategoryCount; ++c)
            odds.total += odds.counts[c] * rules.Value(Category(c));
    }
    std::sort(holds.begin(), holds.end(), Better);
    return holds;
}

} // namespace odds
