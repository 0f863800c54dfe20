#include "PracticeDeals.h"

#include <algorithm>
#include <array>
#include <bit>
#include <stdexcept>

namespace practice {

namespace {

constexpr int Suits = 4;
constexpr int Numbers = 13;

// A deal as the numbers it has in each suit (bit n - 1: number n). Renaming suits only
// reorders the four sets, so the class is the sets sorted, largest first.
using SuitSets = std::array<unsigned, Suits>;

int Renamings(const SuitSets &sets)
{
    // 24 orders of the suits over the orders that leave equal sets where they were.
    int same = 1;
    for (int i = 0, run = 1; i < Suits; ++i) {
        run = i > 0 && sets[i] == sets[i - 1] ? run + 1 : 1;
        same *= run;
    }
    return 24 / same;
}

odds::Hand Cards(const SuitSets &sets)
{
    odds::Hand hand{};
    int at = 0;
    for (int suit = 0; suit < Suits; ++suit)
        for (int number = Numbers; number >= 1; --number)
            if (sets[suit] & (1u << (number - 1)))
                hand[at++] = {suit, number};
    return hand;
}

// Sets of at most five numbers, largest first.
std::vector<unsigned> SmallSets()
{
    std::vector<unsigned> sets;
    for (unsigned set = (1u << Numbers) - 1;; --set) {
        if (std::popcount(set) <= 5)
            sets.push_back(set);
        if (set == 0)
            break;
    }
    return sets;
}

void Classes(const std::vector<unsigned> &small, SuitSets &sets, int suit, std::size_t from, int left,
             std::vector<DealClass> &out)
{
    if (suit == Suits - 1) {
        // The last set takes what is left: the first one from `from` on of that size.
        for (std::size_t i = from; i < small.size(); ++i)
            if (std::popcount(small[i]) == left) {
                sets[suit] = small[i];
                out.push_back({Cards(sets), Renamings(sets)});
            }
        return;
    }
    for (std::size_t i = from; i < small.size(); ++i) {
        const int size = std::popcount(small[i]);
        if (size > left)
            continue;
        sets[suit] = small[i];
        Classes(small, sets, suit + 1, i, left - size, out);
    }
}

} // namespace

std::vector<DealClass> DealClasses()
{
    const std::vector<unsigned> small = SmallSets();
    std::vector<DealClass> classes;
    classes.reserve(134459);
    SuitSets sets{};
    Classes(small, sets, 0, 0, 5, classes);
    return classes;
}

LineDeals::LineDeals(const odds::Chart &chart) : Classes(chart.lines.size())
{
    const odds::Decider decide(chart);
    for (const DealClass &dealClass : DealClasses()) {
        Line &line = Classes.at(std::size_t(decide(dealClass.hand).line));
        line.hands.push_back(dealClass.hand);
        line.upTo.push_back((line.upTo.empty() ? 0 : line.upTo.back()) + dealClass.deals);
    }
}

std::int64_t LineDeals::Count(int line) const
{
    const Line &deals = Classes.at(std::size_t(line));
    return deals.upTo.empty() ? 0 : deals.upTo.back();
}

odds::Hand LineDeals::Draw(int line, std::mt19937_64 &random) const
{
    const Line &deals = Classes.at(std::size_t(line));
    if (deals.upTo.empty())
        throw std::out_of_range("the line decides no deal");
    const std::int64_t pick = std::uniform_int_distribution<std::int64_t>(0, deals.upTo.back() - 1)(random);
    const auto at = std::upper_bound(deals.upTo.begin(), deals.upTo.end(), pick) - deals.upTo.begin();
    odds::Hand hand = deals.hands[std::size_t(at)];

    // Every renaming of the suits equally likely gives each deal of the class equally often;
    // then every order of the five cards.
    std::array<int, Suits> rename{0, 1, 2, 3};
    std::shuffle(rename.begin(), rename.end(), random);
    for (odds::Card &card : hand)
        card.suit = rename[std::size_t(card.suit)];
    std::shuffle(hand.begin(), hand.end(), random);
    return hand;
}

} // namespace practice
