#pragma once

#include <QString>

#include "Odds.h"
#include "Strategy.h"

// The Advisor's words for what the odds engine hands over, in the language the windows speak:
// a card, the cards held, a line of a strategy chart. In English they are the engine's own words (tronvale-odds prints
// those); the category names are the machine's and stay as the machine names them.
namespace words {

// "Queen of Hearts"; in Japanese "ハートのQ".
QString Card(const odds::Card &card);
// The held cards in hand order, or "draw five" where none is held.
QString Held(const odds::Hand &hand, unsigned held);

// A chart line from its patterns, its rule for several holds and whether it needs one:
// "Four to a Flash", "Three to a Straight Flash, 2 ways (if several: the most ways, then the
// fewest penalty cards, then the highest)"; in Japanese "Flashまであと1枚".
QString ChartLine(const odds::Rules &rules, const odds::ChartLine &line);

// The chart's closing sentence, how it breaks a tie between holds of the same ranks.
QString TieBySuits();

} // namespace words
