#include "Card.h"

void TCard::SetCard(int suit, int number, const std::string &fileName)
{
    Suit = suit;
    Number = number;
    FileName = fileName;
    Hold = false;
}

std::string FaceName(int suit, int number)
{
    static const char *const Suits[] = {"Spades", "Hearts", "Clubs", "Diamonds"};
    static const char *const Faces[] = {"Ace", "Jack", "Queen", "King"};
    const std::string rank = number == 1 ? Faces[0] : number > 10 ? Faces[number - 10] : std::to_string(number);
    return rank + " of " + Suits[suit];
}
