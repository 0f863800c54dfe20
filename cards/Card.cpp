#include "Card.h"

void TCard::SetCard(int suit, int number, const std::string &fileName)
{
    Suit = suit;
    Number = number;
    FileName = fileName;
    Hold = false;
}
