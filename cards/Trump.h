#pragma once

#include <string>

class TCard;

// The picture shown for a card lying face down.
inline constexpr char CardBackFileName[] = "Cover.jpg";

// The one deck of 52 cards: the face picture names and which cards are out in the current hand.
// Suit index 0..3 is spade, heart, club, diamond; card index 0..12 is ace to king.
class Trump {
public:
    static constexpr int Suits = 4;
    static constexpr int Ranks = 13;
    static constexpr int Cards = Suits * Ranks;

    Trump();

    bool IsDealt(int suit, int index) const { return Dealt[suit][index]; }
    void SetDealt(int suit, int index) { Dealt[suit][index] = true; }
    std::string GetFileName(int suit, int index) const { return FileNames[suit][index]; }
    void ClearDealt();

private:
    std::string FileNames[Suits][Ranks];
    bool Dealt[Suits][Ranks];
};

// Puts one card that is not yet out into the given position and marks it dealt.
// The caller makes sure at least one card is still free: the draw tries until it finds one.
void DrawCard(TCard &card, Trump &deck);

// How many of the deck's cards are still free to be drawn.
int FreeCards(const Trump &deck);
