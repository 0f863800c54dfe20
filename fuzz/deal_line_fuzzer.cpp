// Any bytes as standard input of tronvale-odds --strategy -: each line is five different cards
// or BadInput, and the hold the shipped chart picks names cards of the line as written.

#include <cstdint>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "OddsInput.h"
#include "Strategy.h"
#include "TronvaleChart.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const odds::Decider decide(TronvaleChart().chart);
    std::string_view text(reinterpret_cast<const char *>(data), size);
    std::vector<std::string_view> words;
    while (!text.empty()) {
        const std::size_t eol = text.find('\n');
        const std::string_view line = text.substr(0, eol);
        text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
        odds::Hand hand;
        try {
            hand = odds::input::ParseDealLine(line, words);
        } catch (const odds::input::BadInput &) {
            continue;
        }
        Check(words.size() == 5, "deal_line_fuzzer", "a deal read without its five words");
        for (std::size_t i = 0; i < 5; ++i) {
            Check(odds::input::ParseCard(words[i]) == hand[i], "deal_line_fuzzer", "a word and its card differ");
            for (std::size_t k = 0; k < i; ++k)
                Check(!(hand[k] == hand[i]), "deal_line_fuzzer", "the same card twice read");
        }
        const odds::Decision decision = decide(hand);
        Check(decision.held < 32 && decision.line >= 0 &&
                  decision.line < int(TronvaleChart().chart.lines.size()),
              "deal_line_fuzzer", "a decision out of range");
    }
    return 0;
}
