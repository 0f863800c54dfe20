#pragma once

#include <array>

#include "HandJudge.h"
#include "Odds.h"

// The plain way to know a hold: every draw from the 47 unseen cards dealt out in turn and
// judged by the game's own judge. `judged` is called with each draw's category.
template <typename Judged> void ForEveryDraw(const odds::Hand &hand, unsigned held, Judged judged)
{
    bool dealt[4][14] = {};
    for (const odds::Card &card : hand)
        dealt[card.suit][card.number] = true;
    CardFace unseen[47];
    int n = 0;
    for (int s = 0; s < 4; ++s)
        for (int r = 1; r <= 13; ++r)
            if (!dealt[s][r])
                unseen[n++] = {s, r};

    std::array<CardFace, 5> final;
    int open[5];
    int drawn = 0;
    for (int i = 0; i < 5; ++i) {
        final[i] = {hand[i].suit, hand[i].number};
        if (!(held & (1u << i)))
            open[drawn++] = i;
    }
    // Every set of `drawn` unseen cards, as increasing indices.
    int pick[5] = {0, 1, 2, 3, 4};
    while (true) {
        for (int i = 0; i < drawn; ++i)
            final[open[i]] = unseen[pick[i]];
        judged(JudgeCards(final));
        int i = drawn - 1;
        while (i >= 0 && pick[i] == 47 - drawn + i)
            --i;
        if (i < 0)
            return;
        ++pick[i];
        for (int j = i + 1; j < drawn; ++j)
            pick[j] = pick[j - 1] + 1;
    }
}
