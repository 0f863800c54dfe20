#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

#include "Card.h"
#include "HandJudge.h"
#include "Record.h"
#include "Trump.h"

// The game's state and its steps, without a window: the table's handlers call a step and
// show what it left. One instance of each, for the whole run, GUI thread only.

constexpr int HandSize = 5;
constexpr int BetLimit = 10;

extern Trump Deck;
extern TCard Hand[HandSize];
extern int Bet;         // the stake of the hand, 0 while none is placed
extern bool FirstDeal;  // the next 配る deals a new hand (true) or draws the replacements
extern std::int32_t Score;
extern std::int32_t WinCount;
extern std::int32_t LoseCount;
extern std::int32_t HandCount[Categories];

// The prompts of the status line, by the step that shows them.
enum Prompt : int {
    PromptBet,       // waiting for a bet
    PromptRaise,     // after Bet: raise or deal
    PromptDeal,      // after MaxBet: deal
    PromptHold,      // cards out: hold, then draw
    Prompts
};
extern const QString PromptText[Prompts];
// The result of a judged hand, by category; the last one is the loss.
extern const QString ResultText[Categories + 1];

// The bet: one more unit up to the limit, straight to the limit, or back to none.
void RaiseBet();
void SetMaxBet();
void CancelBet();

// The first press of 配る starts a hand: every position free again, the whole deck to draw from.
void StartHand();
// Puts a fresh card into every position not held, in position order.
void DrawCards();
// The second press, once its cards are shown, ends the hand: the next press deals anew and
// every card goes back into the deck.
void EndHand();
// Keeps or frees a position for the draw; returns whether it is now held.
bool ToggleHold(int position);

// Judges the hand and settles it: a win adds its payout times the bet to the score and counts
// the category, a loss takes the bet away.
HandCategory SettleHand();

// The record as the save file holds it, and setting it whole (a read file, a fresh record).
RecordData CurrentRecord();
void SetRecord(const RecordData &record);

// What a card is called when it is read out: "Ace of Spades", "10 of Clubs", "Queen of Hearts".
QString CardName(const TCard &card);
// What the card back is called.
extern const QString CardBackName;

// Every picture the table reads: the card back first, then the faces in deck order.
QStringList PictureFileNames();
