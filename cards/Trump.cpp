#include "Trump.h"

#include "Card.h"
#include "Random.h"

Trump::Trump()
{
    static const char *const SuitLetters[Suits] = {"S", "H", "C", "D"};
    static const char *const NumberTexts[Ranks] = {"1", "2", "3", "4", "5", "6", "7",
                                                   "8", "9", "10", "J", "Q", "K"};
    for (int s = 0; s < Suits; ++s)
        for (int i = 0; i < Ranks; ++i)
            FileNames[s][i] = std::string(SuitLetters[s]) + NumberTexts[i] + ".jpg";
    ClearDealt();
}

void Trump::ClearDealt()
{
    for (auto &suit : Dealt)
        for (bool &dealt : suit)
            dealt = false;
}

void DrawCard(TCard &card, Trump &deck)
{
    int suit;
    int index;
    do {
        const int k = NextRandom() % Trump::Cards;
        suit = k / Trump::Ranks;
        index = k % Trump::Ranks;
    } while (deck.IsDealt(suit, index));
    deck.SetDealt(suit, index);
    card.SetCard(suit, index + 1, deck.GetFileName(suit, index));
}

int FreeCards(const Trump &deck)
{
    int free = 0;
    for (int s = 0; s < Trump::Suits; ++s)
        for (int i = 0; i < Trump::Ranks; ++i)
            free += deck.IsDealt(s, i) ? 0 : 1;
    return free;
}
