// Any bytes as a chart's text, for either game (the first byte chooses): a chart read ends in
// Draw five, writes back as the same text, and decides a deal with a line of its own and a hold
// of the five; anything else is std::invalid_argument.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "OddsInput.h"
#include "Strategy.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    static const odds::Rules Rules[] = {odds::input::MachineFor("tronvale", {}).rules,
                                        odds::input::MachineFor("jacks", {}).rules};
    const odds::Rules &rules = Rules[data[0] & 1];
    const std::string_view text(reinterpret_cast<const char *>(data + 1), size - 1);
    odds::Chart chart;
    try {
        chart = odds::ReadChart(text, rules);
    } catch (const std::invalid_argument &) {
        return 0;
    }
    Check(!chart.lines.empty(), "chart_fuzzer", "a chart of no lines read");
    const std::string written = odds::WriteChart(chart);
    Check(odds::WriteChart(odds::ReadChart(written, rules)) == written, "chart_fuzzer",
          "a chart written does not read back the same");
    for (const odds::ChartLine &line : chart.lines)
        Check(!line.words.empty(), "chart_fuzzer", "a line without words");
    // Two deals: four to a royal beside a low card, and nothing at all.
    const odds::Hand hands[] = {{{{0, 1}, {0, 13}, {0, 12}, {0, 11}, {2, 3}}},
                                {{{0, 2}, {1, 4}, {2, 7}, {3, 9}, {0, 12}}}};
    for (const odds::Hand &hand : hands) {
        const odds::Decision decision = odds::Decide(chart, hand);
        Check(decision.line >= 0 && decision.line < int(chart.lines.size()) && decision.held < 32, "chart_fuzzer",
              "a decision out of range");
    }
    return 0;
}
