// Any bytes as a card code of tronvale-odds: a card comes back only for a rank and a suit in
// any case (a ten also as T), and its own code reads back as the same card; anything else is
// BadInput.

#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "OddsInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view word(reinterpret_cast<const char *>(data), size);
    odds::Card card;
    try {
        card = odds::input::ParseCard(word);
    } catch (const odds::input::BadInput &) {
        return 0;
    }
    Check(card.suit >= 0 && card.suit < 4 && card.number >= 1 && card.number <= 13, "card_fuzzer",
          "a card out of range");
    const std::string code = odds::input::CardCode(card);
    std::string upper;
    for (char c : word)
        upper += char(std::toupper(static_cast<unsigned char>(c)));
    // The ten's other form: T for 10.
    if (upper.size() == 2 && upper[0] == 'T')
        upper = "10" + upper.substr(1);
    Check(upper == code, "card_fuzzer", "a card read from other text than its code in some case");
    Check(odds::input::ParseCard(code) == card, "card_fuzzer", "a card's code reads back as another card");
    return 0;
}
