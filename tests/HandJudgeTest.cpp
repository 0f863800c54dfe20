/*
 * Checks JudgeCards in two ways, against a table of written-out hands and against counts worked
 * out for the whole deck. The table test has Cards turn text into suit and number pairs and judges
 * each hand in two orders. The deck test builds its cards from ids 0 to 51 and so does not depend
 * on that parser. Together they fix the house rules: a run may pass over the king to the two, and
 * a single pair is a loss.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "HandJudge.h"

namespace {

// "10S JS QS KS 1S": number then suit letter; the ace is 1.
std::array<CardFace, 5> Cards(const std::string &text)
{
    std::array<CardFace, 5> cards{};
    std::size_t at = 0;
    for (CardFace &card : cards) {
        // At the fifth word find returns npos, so substr takes the rest of the text and at wraps
        // round to 0, which is not read again.
        const std::size_t end = text.find(' ', at);
        const std::string word = text.substr(at, end - at);
        at = end + 1;
        const std::string rank = word.substr(0, word.size() - 1);
        // The position in SHCD is the suit number, S 0 to D 3, so 10S becomes suit 0, number 10.
        card.suit = int(std::string("SHCD").find(word.back()));
        card.number = rank == "J" ? 11 : rank == "Q" ? 12 : rank == "K" ? 13 : std::stoi(rank);
    }
    return cards;
}

} // namespace

TEST(Judge, Categories)
{
    const struct {
        const char *cards;
        HandCategory expected;
    } cases[] = {
        {"10S JS QS KS 1S", RoyalStraightFlash},
        {"1H KH QH JH 10H", RoyalStraightFlash},
        {"10S JH QS KS 1S", Straight},
        {"1D 2D 3D 4D 5D", StraightFlash},
        {"1D 2S 3D 4D 5D", Straight},
        {"JC QC KC 1C 2C", StraightFlash},
        {"QC KC 1C 2C 3C", StraightFlash},
        {"KC 1C 2C 3C 4C", StraightFlash},
        {"JC QH KC 1C 2C", Straight},
        {"QC KC 1H 2C 3C", Straight},
        {"KC 1C 2C 3S 4C", Straight},
        {"9S 10S JS QS KS", StraightFlash},
        {"2S 3H 4S 5S 6S", Straight},
        {"10S JH QS KS 2S", Loss},
        {"1S 2H 3S 4S 6S", Loss},
        {"1S 3S 5S 7S 9S", Flash},
        {"KS KH KC 4S 4D", FullHouse},
        {"KS KH KC 4S 9D", ThreeCard},
        {"7S 7H 7C 7D 2S", FourCard},
        {"7S 7H 2C 2D QS", TwoPair},
        {"1S 1H 3C 8D QS", Loss},
        {"2S 5H 8C JD KS", Loss},
        {"2H 4H 6H 8H 10H", Flash},
    };
    for (const auto &c : cases) {
        auto cards = Cards(c.cards);
        EXPECT_EQ(JudgeCards(cards), c.expected) << c.cards;
        // The positions of the cards do not matter.
        std::reverse(cards.begin(), cards.end());
        // Reversed and then turned by two, positions 0 1 2 3 4 come out as 2 1 0 4 3.
        std::rotate(cards.begin(), cards.begin() + 2, cards.end());
        EXPECT_EQ(JudgeCards(cards), c.expected) << c.cards << " reordered";
    }
}

TEST(Judge, EveryHandOfTheDeck)
{
    // Categories index this array, so Loss has to be the highest of them.
    std::array<long, Loss + 1> totals{};
    std::array<CardFace, 5> hand{};
    // Strictly rising ids give a set of five cards once, not once per order.
    for (int a = 0; a < 52; ++a)
        for (int b = a + 1; b < 52; ++b)
            for (int c = b + 1; c < 52; ++c)
                for (int d = c + 1; d < 52; ++d)
                    for (int e = d + 1; e < 52; ++e) {
                        const int ids[5] = {a, b, c, d, e};
                        // Id 13 is suit 1, number 1, and id 51 is suit 3, number 13.
                        for (int i = 0; i < 5; ++i)
                            hand[i] = {ids[i] / 13, ids[i] % 13 + 1};
                        ++totals[JudgeCards(hand)];
                    }
    // Thirteen runs (the three over the king to the two included), four suits each.
    const long straightFlushes = 13 * 4;
    EXPECT_EQ(totals[RoyalStraightFlash], 4);
    EXPECT_EQ(totals[StraightFlash], straightFlushes - 4);
    EXPECT_EQ(totals[FourCard], 13 * 48);
    EXPECT_EQ(totals[FullHouse], 13 * 4 * 12 * 6);
    EXPECT_EQ(totals[Flash], 4 * 1287 - straightFlushes);          // 1287 = C(13,5)
    EXPECT_EQ(totals[Straight], 13 * (1024 - 4));                    // 4^5 suit choices less the flushes
    EXPECT_EQ(totals[ThreeCard], 13 * 4 * 66 * 16);                  // 66 = C(12,2)
    EXPECT_EQ(totals[TwoPair], 78 * 36 * 44);                        // 78 = C(13,2), 6 * 6 suit pairs
    long all = 0;
    for (long t : totals)
        all += t;
    EXPECT_EQ(all, 2598960);
    // 201240 is the sum of the eight winning counts above.
    EXPECT_EQ(totals[Loss], 2598960 - 201240);
}
