#pragma once

#include <string>

// One position of the player's hand.
class TCard {
public:
    void SetCard(int suit, int number, const std::string &fileName);
    std::string GetFileName() const { return FileName; }
    bool IsHold() const { return Hold; }
    void SetHold() { Hold = true; }
    void ResetHold() { Hold = false; }
    int GetSuit() const { return Suit; }
    int GetNumber() const { return Number; }

private:
    // Defined from the start, so a position never read before its first deal is still harmless.
    bool Hold = false;
    int Suit = 0;
    int Number = 0;
    std::string FileName;
};

// A rank as the cards show it: "A", "2" .. "10", "J", "Q", "K"; number 1..13, the ace is 1.
const char *RankLetter(int number);
// The ranks in `mask` (bit n - 1: number n), highest first, the ace above the king: "A K 7".
std::string RankLetters(unsigned mask);

// What a card is called when it is read out: "Ace of Spades", "10 of Clubs", "Queen of Hearts".
// Suit 0..3 is spade, heart, club, diamond; number 1..13, the ace is 1.
std::string FaceName(int suit, int number);
