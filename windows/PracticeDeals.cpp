#include "PracticeDeals.h"

#include <algorithm>
#include <array>
#include <bit>
#include <stdexcept>
#include <thread>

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

// Sets of at most five numbers, largest first, and for each size the places of the sets of
// that size in that order.
struct SmallSets {
    std::vector<unsigned> sets;
    std::array<std::vector<std::size_t>, 6> bySize;
};

SmallSets MakeSmallSets()
{
    SmallSets small;
    for (unsigned set = (1u << Numbers) - 1;; --set) {
        if (const int size = std::popcount(set); size <= 5) {
            small.bySize[std::size_t(size)].push_back(small.sets.size());
            small.sets.push_back(set);
        }
        if (set == 0)
            break;
    }
    return small;
}

// The suits from `suit` on take `left` numbers, each set no larger than the one before (at
// `from` or after it); the last suit takes exactly what is left.
void Classes(const SmallSets &small, SuitSets &sets, int suit, std::size_t from, int left, std::vector<DealClass> &out)
{
    for (int size = suit == Suits - 1 ? left : 0; size <= left; ++size) {
        const std::vector<std::size_t> &places = small.bySize[std::size_t(size)];
        for (auto at = std::lower_bound(places.begin(), places.end(), from); at != places.end(); ++at) {
            sets[std::size_t(suit)] = small.sets[*at];
            if (suit == Suits - 1)
                out.push_back({Cards(sets), Renamings(sets)});
            else
                Classes(small, sets, suit + 1, *at, left - size, out);
        }
    }
}

} // namespace

std::vector<DealClass> DealClasses()
{
    const SmallSets small = MakeSmallSets();
    std::vector<DealClass> classes;
    classes.reserve(134459);
    SuitSets sets{};
    Classes(small, sets, 0, 0, 5, classes);
    return classes;
}

LineDeals::LineDeals(const odds::Chart &chart) : Classes(chart.lines.size())
{
    const std::vector<DealClass> classes = DealClasses();
    // Decided on every core, each thread its own share.
    const odds::Decider decide(chart);
    std::vector<int> decided(classes.size());
    const std::size_t threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> workers;
    for (std::size_t t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            for (std::size_t i = t; i < classes.size(); i += threads)
                decided[i] = decide(classes[i].hand).line;
        });
    for (std::thread &worker : workers)
        worker.join();

    for (std::size_t i = 0; i < classes.size(); ++i) {
        Line &line = Classes.at(std::size_t(decided[i]));
        line.hands.push_back(classes[i].hand);
        line.upTo.push_back((line.upTo.empty() ? 0 : line.upTo.back()) + classes[i].deals);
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
