/*
 * Turns kept mistakes back into judged hands, and ranks chart lines by what they gave away,
 * summing the history's entry and the practice record for each line before sorting and cutting the
 * list.
 */
#include "Progress.h"

#include <algorithm>

namespace history {

std::optional<trainer::JudgedHand> MistakeHand(const MistakeEntry &mistake)
{
    // Tests presence, not value: a hold of 0, drawing five, passes.
    if (!mistake.held || !mistake.bestHeld || !mistake.bet || !mistake.cost)
        return std::nullopt;
    // Only what MistakeText reads is filled in; worth, odds and paid are not, so Session::Add must
    // not get this hand.
    trainer::JudgedHand hand;
    hand.deal = mistake.deal;
    hand.held = *mistake.held;
    hand.bestHeld = *mistake.bestHeld;
    hand.bet = *mistake.bet;
    hand.cost = *mistake.cost;
    return hand;
}

std::vector<LineCost> CostliestLines(const History &history, const practice::Record &practice, const odds::Chart &chart,
                                     std::size_t most)
{
    std::vector<LineCost> costs;
    for (std::size_t l = 0; l < chart.lines.size(); ++l) {
        LineCost cost{int(l)};
        // At the table, known by the line's words: another chart's lines are not this one's.
        const auto atTable = std::find_if(history.lines.begin(), history.lines.end(),
                                          [&](const LineEntry &e) { return e.words == chart.lines[l].words; });
        if (atTable != history.lines.end()) {
            cost.met = atTable->met;
            cost.missed += atTable->missed.value_or(0);
            if (atTable->givenAway)
                cost.givenAway = cost.givenAway + *atTable->givenAway;
        }
        // Practice lines match by index, so the record must belong to this chart.
        if (l < practice.lines.size()) {
            const practice::LineRecord &practised = practice.lines[l];
            // missedAtTable stays out, since table misses come from the history.
            cost.missed += practised.tries - practised.right;
            cost.givenAway = cost.givenAway + practised.givenAway;
        }
        if (cost.givenAway.num > 0)
            costs.push_back(cost);
    }
    // Compared across, in 128 bits: the sums' denominators are large.
    std::stable_sort(costs.begin(), costs.end(), [](const LineCost &a, const LineCost &b) {
        // 1/3 precedes 1/4 as 1 x 4 > 1 x 3; this needs positive denominators. Ties keep chart
        // order.
        return __int128(a.givenAway.num) * b.givenAway.den > __int128(b.givenAway.num) * a.givenAway.den;
    });
    if (costs.size() > most)
        costs.resize(most);
    return costs;
}

} // namespace history
