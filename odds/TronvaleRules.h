#pragma once

#include "Odds.h"

// This game's own machine as rules for the odds engine: the pays of the game's paytable,
// straights round the corner, any pair a loss, a win adding pay x bet and a loss taking the
// bet. The category names are the table's own.
odds::Rules TronvaleRules();
