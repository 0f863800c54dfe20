#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "Changes.h"
#include "Odds.h"
#include "Strategy.h"

// A hand the player asks about, read from what they type, and the words for what the Advisor
// says of any hand: the chart line deciding it and the one-card changes that make a hold right.
namespace trainer {

// Five cards as tronvale-odds reads them ("AS 10h Td qd 5C"), spaces or commas between, or why
// they are not: an unknown card, a card twice, not five.
struct AskedHand {
    std::optional<odds::Hand> hand;
    QString trouble; // one line, empty where the hand was read
};
AskedHand ReadHand(const QString &text);
// A card's code as the field takes it: "AS", "10H".
QString CardCode(const odds::Card &card);
// "9♥": the rank and the suit's sign.
QString ShortCard(const odds::Card &card);

// "Chart line 6: Pair", `line` counting from 0.
QString ChartLineCaption(const odds::Chart &chart, int line);

// The changes of one thrown card under which a hold is a best one, best margin first, said in
// a line: "Your hold would be the best with 9♥ in place of 2♣", at most three named, then "and
// 5 more"; none: "No single card changes this: ...". `spoken`: cards by name, for a screen
// reader.
QString OneCardText(const odds::Hand &hand, const std::vector<odds::CardChange> &changes, bool spoken);
// The same changes worked out for this game's machine.
std::vector<odds::CardChange> OneCardChanges(const odds::Hand &hand, unsigned held);

} // namespace trainer
