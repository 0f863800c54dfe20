/*
 * Pins down the random sequence, the deck's dealt marks and the cards drawn from them. The
 * generator is shared by the whole program, so a test that expects exact cards calls SeedRandom
 * just before it draws. DrawCard fills a TCard and marks that card as dealt in the Trump it came
 * from. The marks last until ClearDealt, and the tests use them to show that no card comes out
 * twice.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Card.h"
#include "Random.h"
#include "Trump.h"

namespace {

// Fills the caller's hand and returns the file names in draw order. It neither seeds nor clears,
// so the result depends on the generator and the deck as the caller left them.
std::vector<std::string> FirstDeal(Trump &deck, TCard (&hand)[5])
{
    std::vector<std::string> names;
    for (TCard &card : hand) {
        DrawCard(card, deck);
        names.push_back(card.GetFileName());
    }
    return names;
}

} // namespace

TEST(Random, SeededSequencesAreExact)
{
    SeedRandom(0);
    EXPECT_EQ(NextRandom(), 346);
    EXPECT_EQ(NextRandom(), 13854878);
    EXPECT_EQ(NextRandom(), 1621890440);
    EXPECT_EQ(NextRandom(), 816282396);
    EXPECT_EQ(NextRandom(), 1778554774);

    // The seed step works on the low 32 bits alone: the largest seed wraps there, and the
    // high half starts at zero.
    SeedRandom(0xFFFFFFFFu);
    EXPECT_EQ(NextRandom(), 737319811);
}

TEST(Deck, FileNamesAndFlags)
{
    Trump deck;
    // The deck counts both indices from 0, so (3, 9) is the ten of diamonds. The ace is written as
    // 1, and letters start at index 10 with J.
    EXPECT_EQ(deck.GetFileName(0, 0), "S1.jpg");
    EXPECT_EQ(deck.GetFileName(3, 9), "D10.jpg");
    EXPECT_EQ(deck.GetFileName(1, 10), "HJ.jpg");
    EXPECT_EQ(deck.GetFileName(2, 12), "CK.jpg");
    std::set<std::string> names;
    for (int s = 0; s < 4; ++s)
        for (int i = 0; i < 13; ++i) {
            names.insert(deck.GetFileName(s, i));
            EXPECT_FALSE(deck.IsDealt(s, i));
        }
    // The set drops duplicates, so 52 entries mean that no two cards share a picture file.
    EXPECT_EQ(names.size(), 52u);

    deck.SetDealt(2, 8);
    EXPECT_TRUE(deck.IsDealt(2, 8));
    EXPECT_EQ(FreeCards(deck), 51);
    deck.ClearDealt();
    EXPECT_EQ(FreeCards(deck), 52);
}

TEST(Deck, SeededDealsAreExact)
{
    struct Case {
        std::uint32_t seed;
        std::vector<std::string> deal;
    };
    const Case cases[] = {
        {0, {"C9.jpg", "DQ.jpg", "D2.jpg", "H8.jpg", "H10.jpg"}},
        // The fifth draw meets the ten of hearts again and is drawn anew.
        {15, {"H10.jpg", "H5.jpg", "S10.jpg", "S3.jpg", "H3.jpg"}},
    };
    for (const Case &c : cases) {
        Trump deck;
        TCard hand[5];
        SeedRandom(c.seed);
        EXPECT_EQ(FirstDeal(deck, hand), c.deal) << "seed " << c.seed;
        // 52 less 5: a draw that is repeated takes no extra card from the deck.
        EXPECT_EQ(FreeCards(deck), 47);
    }
    TCard card;
    Trump deck;
    SeedRandom(0);
    DrawCard(card, deck);
    // Seed 0 gives C9 first. A card's number counts from 1, so it reads 9 here where the deck's
    // index is 8.
    EXPECT_EQ(card.GetSuit(), 2);
    EXPECT_EQ(card.GetNumber(), 9);
}

TEST(Deck, NoCardTwiceInAHandAndThrownCardsStayOut)
{
    for (std::uint32_t seed = 0; seed < 2000; ++seed) {
        Trump deck;
        TCard hand[5];
        // The low five bits of the seed choose the holds, so 2000 seeds go through all 32 patterns
        // at least 62 times. Seed 5 (00101) holds positions 0 and 2 and redraws 1, 3 and 4.
        SeedRandom(seed * 7919u);
        FirstDeal(deck, hand);
        std::set<std::string> out;
        for (const TCard &card : hand)
            out.insert(card.GetFileName());
        // Hold positions by the seed's bits, replace the rest.
        for (int i = 0; i < 5; ++i)
            if (seed & (1u << i))
                hand[i].SetHold();
        // The deck is not cleared before the second draw, so the thrown cards are still marked as
        // dealt.
        for (TCard &card : hand)
            if (!card.IsHold())
                DrawCard(card, deck);
        std::set<std::string> final;
        for (int i = 0; i < 5; ++i) {
            final.insert(hand[i].GetFileName());
            if (!(seed & (1u << i))) {
                EXPECT_EQ(out.count(hand[i].GetFileName()), 0u) << "a thrown-away card came back, seed " << seed;
            }
        }
        EXPECT_EQ(final.size(), 5u) << "seed " << seed;
    }
}

TEST(Card, SetCardClearsHold)
{
    TCard card;
    EXPECT_EQ(card.GetFileName(), "");
    card.SetHold();
    card.SetCard(1, 12, "HQ.jpg");
    EXPECT_FALSE(card.IsHold());
    EXPECT_EQ(card.GetSuit(), 1);
    EXPECT_EQ(card.GetNumber(), 12);
    EXPECT_EQ(card.GetFileName(), "HQ.jpg");
}

TEST(Deck, EveryCardDrawableAfterClear)
{
    Trump deck;
    TCard card;
    SeedRandom(7);
    std::set<std::string> seen;
    // Stops at 52, when no free card is left to draw.
    for (int i = 0; i < 52; ++i) {
        DrawCard(card, deck);
        seen.insert(card.GetFileName());
    }
    EXPECT_EQ(seen.size(), 52u);
    EXPECT_EQ(FreeCards(deck), 0);
    deck.ClearDealt();
    seen.clear();
    for (int i = 0; i < 52; ++i) {
        DrawCard(card, deck);
        seen.insert(card.GetFileName());
    }
    EXPECT_EQ(seen.size(), 52u);
}
