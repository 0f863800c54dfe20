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

const char *RankLetter(int number)
{
    static const char *const Letters[13] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    return Letters[(number - 1) % 13];
}

std::string RankLetters(unsigned mask)
{
    std::string text;
    for (int number : {1, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2})
        if (mask & (1u << (number - 1))) {
            if (!text.empty())
                text += ' ';
            text += RankLetter(number);
        }
    return text;
}
