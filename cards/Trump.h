#pragma once

#include <string>

class TCard;

// The one 52-card deck: the face picture names and which cards are out in the current hand.
// Suit index 0..3 is spade, heart, club, diamond; card index 0..12 is ace to king.
class Trump {
public:
    static constexpr int Suits = 4;
    static constexpr int Ranks = 13;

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

// How many of the 52 cards are still free to be drawn.
int FreeCards(const Trump &deck);
