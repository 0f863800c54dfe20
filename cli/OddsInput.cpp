/*
 * Turns words from the command line and standard input into cards, numbers and a machine's rules.
 * Every reader throws BadInput as soon as something does not fit, with the offending text or count
 * in the message. ParseDealLine cuts a line into words and gives each to ParseCard, while
 * MachineFor takes a list that ParsePays has already checked for range and looks only at its
 * length. The readers keep no state between calls.
 */
#include "OddsInput.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

#include "Card.h"
#include "TronvaleRules.h"

namespace odds::input {

namespace {

// A letter's place is its suit number: S 0, H 1, C 2, D 3. ParseCard searches the string and
// CardCode indexes it, so a new order would change both, and Card.h's suit numbering must still
// agree.
constexpr std::string_view SuitCodes = "SHCD";

} // namespace

Card ParseCard(std::string_view word)
{
    // Named with the form a card takes, so that the line says how to write it.
    auto unknown = [&] {
        return BadInput("unknown card '" + std::string(word)
                        + "': a card is a rank A 2-10 J Q K or T and a suit S H C D, as in 10H or TH");
    };
    // The length test comes first because back() must not be called on an empty view. The last
    // byte is the suit and what precedes it the rank: "10h" gives "10" and H.
    if (word.size() < 2 || word.size() > 3)
        throw unknown();
    // toupper is undefined for negative values, which bytes above 127 become where char is signed,
    // hence the cast.
    const char suitCode = char(std::toupper(static_cast<unsigned char>(word.back())));
    const std::size_t suit = SuitCodes.find(suitCode);
    if (suit == std::string_view::npos)
        throw unknown();
    std::string rank(word.substr(0, word.size() - 1));
    for (char &c : rank)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    // T is accepted only when reading. RankLetter spells the rank "10", so the loop below would
    // not find it.
    if (rank == "T")
        return {int(suit), 10};
    for (int n = 0; n < 13; ++n)
        if (rank == RankLetter(n + 1))
            return {int(suit), n + 1};
    throw unknown();
}

std::string CardCode(const Card &card)
{
    return std::string(RankLetter(card.number)) + SuitCodes[std::size_t(card.suit)];
}

std::vector<std::int64_t> ParsePays(std::string_view list)
{
    std::vector<std::int64_t> pays;
    while (true) {
        const std::size_t comma = list.find(',');
        const std::string_view item = list.substr(0, comma);
        std::int64_t pay = 0;
        // from_chars takes neither a leading space nor a plus sign and stops at the first byte
        // that does not fit. "12x" therefore ends early and is refused, as are a number too large
        // for 64 bits and the empty item in "9,,6".
        const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), pay);
        if (item.empty() || error != std::errc() || end != item.data() + item.size())
            throw BadInput("--pays: '" + std::string(item) + "' is not a whole number");
        if (pay < 0)
            throw BadInput("--pays: a pay cannot be negative (" + std::string(item) + ")");
        if (pay > MostPay)
            throw BadInput("--pays: a pay above " + std::to_string(MostPay) + " (" + std::string(item) + ")");
        pays.push_back(pay);
        if (comma == std::string_view::npos)
            return pays;
        list.remove_prefix(comma + 1);
    }
}

int ParseLines(std::string_view text)
{
    int lines = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), lines);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || lines < 1 || lines > 100)
        throw BadInput("--lines: '" + std::string(text) + "' is not a whole number from 1 to 100");
    return lines;
}

namespace {

// 10000 as "10,000".
std::string Grouped(std::int64_t n)
{
    std::string digits = std::to_string(n);
    // Works from the right, so the places still to come do not move: 1000000 becomes 1000,000 at
    // place 4, then 1,000,000 at place 1.
    for (std::size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, 1, ',');
    return digits;
}

} // namespace

std::int64_t ParseWhole(std::string_view option, std::string_view text, std::int64_t least, std::int64_t most)
{
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < least || value > most)
        throw BadInput(std::string(option) + ": '" + std::string(text) + "' is not a whole number from " +
                       Grouped(least) + " to " + Grouped(most));
    return value;
}

Machine MachineFor(std::string_view game, const std::optional<std::vector<std::int64_t>> &pays)
{
    Machine machine;
    if (game == "jacks") {
        std::array<std::int64_t, 9> table{800, 50, 25, 9, 6, 4, 3, 2, 1};
        if (pays) {
            if (pays->size() != table.size())
                throw BadInput("--pays: jacks has 9 pays, royal flush to jacks or better; " +
                               std::to_string(pays->size()) + " given");
            std::copy(pays->begin(), pays->end(), table.begin());
        }
        machine.rules = JacksOrBetter(table);
    } else if (game == "tronvale") {
        machine.rules = TronvaleRules();
        // Depends on whether a list was given, not on its figures: the machine's own pays typed
        // out after --pays still give false.
        machine.tronvale = !pays;
        if (pays) {
            if (pays->size() != 8)
                throw BadInput("--pays: tronvale has 8 pays, Royal Straight Flash to Two Pair; " +
                               std::to_string(pays->size()) + " given");
            std::copy(pays->begin(), pays->end(), machine.rules.pays.begin());
        }
    } else {
        throw BadInput("unknown game '" + std::string(game) + "' (tronvale or jacks)");
    }
    return machine;
}

Hand ParseDealLine(std::string_view line, std::vector<std::string_view> &words)
{
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    words.clear();
    std::size_t count = 0; // words beyond five are counted for the message, not kept
    for (std::size_t i = 0; i < line.size();) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t')
            ++j;
        // Blanks at the line's end leave an empty word, which is not counted. Seven words give a
        // count of 7 with five kept.
        if (j > i && count++ < 5)
            words.push_back(line.substr(i, j - i));
        i = j;
    }
    if (count != 5)
        throw BadInput("five cards needed, " + std::to_string(count) + " given");
    Hand hand;
    for (std::size_t i = 0; i < 5; ++i) {
        hand[i] = ParseCard(words[i]);
        // Compares cards, not spelling, so "TH" and "10h" in one line are the same card twice.
        for (std::size_t k = 0; k < i; ++k)
            if (hand[k] == hand[i])
                throw BadInput("the same card twice: " + CardName(hand[i]));
    }
    return hand;
}

} // namespace odds::input
