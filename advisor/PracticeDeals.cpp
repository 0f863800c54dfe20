#include "PracticeDeals.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "Machine.h"

namespace practice {

namespace {

// A class's cards, suit by suit, each suit's numbers highest first.
odds::Hand Cards(const odds::engine::Deal &deal)
{
    odds::Hand hand{};
    int at = 0;
    for (int suit = 0; suit < odds::engine::Suits; ++suit)
        for (int number = odds::engine::Ranks; number >= 1; --number)
            if (deal.masks[suit] & (1u << (number - 1)))
                hand[std::size_t(at++)] = {suit, number};
    return hand;
}

} // namespace

LineDeals::LineDeals(const odds::Chart &chart) : Classes(chart.lines.size())
{
    namespace engine = odds::engine;
    const std::vector<engine::Deal> classes = engine::AllDeals();
    // Decided on every core, in chunks, each into its own places.
    const odds::Decider decide(chart);
    std::vector<int> decided(classes.size());
    const std::int64_t size = 4096;
    engine::Parallel(engine::Threads(0), std::int64_t(classes.size() + size - 1) / size, [&](std::int64_t chunk) {
        const std::size_t end = std::min(classes.size(), std::size_t(chunk + 1) * size);
        for (std::size_t i = std::size_t(chunk) * size; i < end; ++i)
            decided[i] = decide(Cards(classes[i])).line;
    });

    for (std::size_t i = 0; i < classes.size(); ++i) {
        Line &line = Classes.at(std::size_t(decided[i]));
        line.hands.push_back(Cards(classes[i]));
        line.upTo.push_back((line.upTo.empty() ? 0 : line.upTo.back()) + classes[i].weight);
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
    std::array<int, odds::engine::Suits> rename{0, 1, 2, 3};
    std::shuffle(rename.begin(), rename.end(), random);
    for (odds::Card &card : hand)
        card.suit = rename[std::size_t(card.suit)];
    std::shuffle(hand.begin(), hand.end(), random);
    return hand;
}

} // namespace practice
