#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Odds.h"

// What tronvale-odds reads from a user: card codes, a paytable, a line count and the deal
// lines of --strategy -. Each reader takes any bytes and either gives a value or throws
// BadInput with the message the program prints; nothing else escapes.
namespace odds::input {

struct BadInput : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// "AS", "10h", "Td", "qd": a rank (A, 2-10 or T, J, Q, K) and a suit (S, H, C, D), in any case.
Card ParseCard(std::string_view word);
// The short code of a card, as ParseCard reads it: "AS", "10H".
std::string CardCode(const Card &card);

// A comma-separated list of whole numbers from 0 to MostPay.
std::vector<std::int64_t> ParsePays(std::string_view list);

// A chart's line limit, 1 to 100.
int ParseLines(std::string_view text);

// The value of `option`: a whole number from `least` to `most`.
std::int64_t ParseWhole(std::string_view option, std::string_view text, std::int64_t least, std::int64_t most);

// The machine a game name ("tronvale" or "jacks") and an optional paytable give; the second of
// the pair is true for this game's own paytable.
struct Machine {
    Rules rules;
    bool tronvale = false;
};
Machine MachineFor(std::string_view game, const std::optional<std::vector<std::int64_t>> &pays);

// One line of --strategy -: five card codes separated by spaces or tabs, any order, a carriage
// return before the line's end allowed. `words` receives the five codes as written.
Hand ParseDealLine(std::string_view line, std::vector<std::string_view> &words);

} // namespace odds::input
