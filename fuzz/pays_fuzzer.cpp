// Any bytes as tronvale-odds' --pays list, for either game (the first byte chooses): a list
// read is whole numbers from 0 to the engine's most, and a machine made from it analyses a
// hand with every sum in range (UBSan stops on any overflow). Anything else is BadInput.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "OddsInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view game = data[0] & 1 ? "jacks" : "tronvale";
    const std::string_view list(reinterpret_cast<const char *>(data + 1), size - 1);
    odds::input::Machine machine;
    try {
        const std::vector<std::int64_t> pays = odds::input::ParsePays(list);
        for (std::int64_t pay : pays)
            Check(pay >= 0 && pay <= odds::MostPay, "pays_fuzzer", "a pay out of range read");
        machine = odds::input::MachineFor(game, pays);
    } catch (const odds::input::BadInput &) {
        return 0;
    }
    // A deal that can still become every category: a royal draw beside a pair.
    const odds::Hand hand{{{0, 1}, {0, 13}, {0, 12}, {0, 11}, {1, 13}}};
    const std::vector<odds::HoldOdds> holds = odds::AnalyseHand(hand, machine.rules);
    Check(holds.size() == 32, "pays_fuzzer", "a hand without its 32 holds");
    return 0;
}
