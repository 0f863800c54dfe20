// The game's steps without a window: the bet, the deal and draw, the settling of a hand and
// the record, on the program-wide state the table's handlers show.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Game.h"
#include "Random.h"

namespace {

class Game : public ::testing::Test {
protected:
    void SetUp() override
    {
        Bet = 0;
        FirstDeal = true;
        Deck.ClearDealt();
        for (TCard &card : Hand)
            card = TCard();
        SetRecord(FreshRecord());
    }
};

std::vector<std::string> Faces()
{
    std::vector<std::string> names;
    for (const TCard &card : Hand)
        names.push_back(card.GetFileName());
    return names;
}

// Puts the given cards into the hand: suit index and number per position.
void Lay(std::initializer_list<std::pair<int, int>> cards)
{
    int i = 0;
    for (const auto &[suit, number] : cards) {
        Hand[i++].SetCard(suit, number, Deck.GetFileName(suit, number - 1));
    }
}

} // namespace

TEST_F(Game, BetStaysWithinOneToTheLimit)
{
    for (int i = 1; i <= BetLimit + 3; ++i)
        RaiseBet();
    EXPECT_EQ(Bet, 10);
    CancelBet();
    EXPECT_EQ(Bet, 0);
    RaiseBet();
    RaiseBet();
    RaiseBet();
    SetMaxBet();
    EXPECT_EQ(Bet, 10) << "MaxBet sets the limit, it does not add to the bet";
}

TEST_F(Game, DealAndDrawFromOneDeck)
{
    // A hand left held from before is free again when the next one is dealt.
    Hand[2].SetHold();
    SeedRandom(0);
    StartHand();
    DrawCards();
    EXPECT_EQ(Faces(), (std::vector<std::string>{"C9.jpg", "DQ.jpg", "D2.jpg", "H8.jpg", "H10.jpg"}));

    EXPECT_TRUE(ToggleHold(1));
    EXPECT_TRUE(ToggleHold(3));
    EXPECT_FALSE(ToggleHold(3));
    const std::vector<std::string> first = Faces();
    DrawCards();
    const std::vector<std::string> second = Faces();
    EXPECT_EQ(second[1], "DQ.jpg");
    for (int i : {0, 2, 3, 4})
        EXPECT_EQ(std::count(first.begin(), first.end(), second[i]), 0) << "a thrown-away card came back";
    EXPECT_EQ(std::set<std::string>(second.begin(), second.end()).size(), 5u);

    EndHand();
    EXPECT_TRUE(FirstDeal);
    EXPECT_EQ(FreeCards(Deck), Trump::Cards);
}

TEST_F(Game, HoldingAllFiveDrawsNothing)
{
    SeedRandom(42);
    StartHand();
    DrawCards();
    const std::vector<std::string> dealt = Faces();
    for (int i = 0; i < HandSize; ++i)
        ToggleHold(i);
    DrawCards();
    EXPECT_EQ(Faces(), dealt);
    const int next = NextRandom();

    // The random sequence is untouched: the same deal without the held draw goes on alike.
    SeedRandom(42);
    StartHand();
    DrawCards();
    EXPECT_EQ(NextRandom(), next);
}

TEST_F(Game, RepeatedFailedDrawsNeverRunTheDeckDry)
{
    // Presses whose pictures failed to show leave their cards out; the draw still finds cards.
    SeedRandom(3);
    StartHand();
    for (int press = 0; press < 40; ++press)
        DrawCards();
    ToggleHold(0);
    const std::string held = Hand[0].GetFileName();
    for (int press = 0; press < 40; ++press)
        DrawCards();
    const std::vector<std::string> faces = Faces();
    EXPECT_EQ(faces[0], held);
    EXPECT_EQ(std::set<std::string>(faces.begin(), faces.end()).size(), 5u);
}

TEST_F(Game, SettlingPaysOrChargesTheBet)
{
    const struct {
        const char *name;
        std::initializer_list<std::pair<int, int>> cards;
        int bet;
        HandCategory category;
        std::int32_t score;
    } cases[] = {
        {"royal flush at 10", {{0, 10}, {0, 11}, {0, 12}, {0, 13}, {0, 1}}, 10, RoyalStraightFlash, 30 + 990},
        {"full house at 3", {{0, 13}, {1, 13}, {2, 13}, {0, 4}, {3, 4}}, 3, FullHouse, 30 + 60},
        {"two pair at 1", {{0, 7}, {1, 7}, {2, 2}, {3, 2}, {0, 12}}, 1, TwoPair, 30 + 2},
        {"a pair of aces loses", {{0, 1}, {1, 1}, {2, 3}, {3, 8}, {0, 12}}, 10, Loss, 30 - 10},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SetRecord(FreshRecord());
        Bet = c.bet;
        Lay(c.cards);
        EXPECT_EQ(SettleHand(), c.category);
        EXPECT_EQ(Score, c.score);
        EXPECT_EQ(WinCount, c.category == Loss ? 0 : 1);
        EXPECT_EQ(LoseCount, c.category == Loss ? 1 : 0);
        for (int k = 0; k < Categories; ++k)
            EXPECT_EQ(HandCount[k], k == c.category ? 1 : 0) << "count " << k;
    }
}

TEST_F(Game, CountsAtTheEndOfTheRangeWrap)
{
    // Only an edited save file holds such values; the next hand wraps them as 32-bit sums do.
    SetRecord({INT32_MIN + 3, INT32_MAX, INT32_MAX, 0, 0, 0, 0, 0, 0, 0, INT32_MAX});
    Bet = 10;
    Lay({{0, 1}, {1, 1}, {2, 3}, {3, 8}, {0, 12}});
    EXPECT_EQ(SettleHand(), Loss);
    EXPECT_EQ(Score, INT32_MAX - 6);
    EXPECT_EQ(LoseCount, INT32_MIN);
    Lay({{0, 7}, {1, 7}, {2, 2}, {3, 2}, {0, 12}});
    EXPECT_EQ(SettleHand(), TwoPair);
    EXPECT_EQ(WinCount, INT32_MIN);
    EXPECT_EQ(HandCount[TwoPair], INT32_MIN);
    EXPECT_EQ(Score, INT32_MIN + 13);
}

TEST_F(Game, RecordInSaveFileOrder)
{
    const RecordData record{-5, 3, 9, 0, 1, 0, 2, 0, 0, 0, 1};
    SetRecord(record);
    EXPECT_EQ(Score, -5);
    EXPECT_EQ(WinCount, 3);
    EXPECT_EQ(LoseCount, 9);
    EXPECT_EQ(HandCount[StraightFlash], 1);
    EXPECT_EQ(HandCount[FullHouse], 2);
    EXPECT_EQ(HandCount[TwoPair], 1);
    EXPECT_EQ(CurrentRecord(), record);
    SetRecord(FreshRecord());
    EXPECT_EQ(CurrentRecord(), (RecordData{30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}
