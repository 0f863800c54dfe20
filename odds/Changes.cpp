#include "Changes.h"

#include <algorithm>

namespace odds {

std::vector<CardChange> ChangesMakingBest(const Hand &hand, unsigned held, const Rules &rules)
{
    // The deal itself first: it checks the cards and the rules once for every change below.
    AnalyseHand(hand, rules);
    std::vector<CardChange> changes;
    for (int position = 0; position < 5; ++position) {
        if (held & (1u << position))
            continue;
        for (int suit = 0; suit < 4; ++suit)
            for (int number = 1; number <= 13; ++number) {
                const Card card{suit, number};
                if (std::find(hand.begin(), hand.end(), card) != hand.end())
                    continue;
                Hand changed = hand;
                changed[std::size_t(position)] = card;
                const std::vector<HoldOdds> holds = AnalyseHand(changed, rules);
                // The best other hold is the first listed that is not this one.
                const HoldOdds &other = holds[holds.front().held == held ? 1 : 0];
                const HoldOdds &mine = *std::find_if(holds.begin(), holds.end(),
                                                     [held](const HoldOdds &h) { return h.held == held; });
                const Fraction margin = mine.Expectation() - other.Expectation();
                if (margin.num >= 0)
                    changes.push_back({position, card, margin});
            }
    }
    // Built in place and card order already; a stable sort keeps that order within a margin.
    std::stable_sort(changes.begin(), changes.end(), [](const CardChange &a, const CardChange &b) {
        return __int128(a.margin.num) * b.margin.den > __int128(b.margin.num) * a.margin.den;
    });
    return changes;
}

} // namespace odds
