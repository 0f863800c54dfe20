#include "ChartEngine.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

// A chart as text, for shipping one made beforehand: a line of text for each line of the
// chart, its patterns as numbers joined by '+', then its rule and whether it can fit several
// holds of one deal. The words are left out, as they follow from the patterns and the rules.
// Reading checks every number is a pattern and the last line is "Draw five".

namespace odds {

using namespace strategy;

std::string WriteChart(const Chart &chart)
{
    std::string text;
    for (const ChartLine &line : chart.lines) {
        for (std::size_t i = 0; i < line.patterns.size(); ++i)
            text += (i ? "+" : "") + std::to_string(line.patterns[i]);
        static const char *const Names[] = {" highest", " lowest", " ways", " penalties"};
        text += Names[int(line.choice)];
        text += line.several ? " several\n" : " one\n";
    }
    return text;
}

Chart ReadChart(std::string_view text, const Rules &rules)
{
    CheckRules(rules);
    Chart chart;
    chart.rules = rules;
    int number = 0;
    while (!text.empty()) {
        const std::size_t eol = text.find('\n');
        if (eol == std::string_view::npos)
            throw std::invalid_argument("a chart's text ends in a newline");
        std::string_view row = text.substr(0, eol);
        text.remove_prefix(eol + 1);
        ++number;
        const std::string where = "chart line " + std::to_string(number);
        const std::size_t space = row.find(' ');
        if (space == std::string_view::npos)
            throw std::invalid_argument(where + ": no rule");
        ChartLine line;
        std::string_view codes = row.substr(0, space);
        while (true) {
            const std::size_t plus = codes.find('+');
            const std::string_view item = codes.substr(0, plus);
            std::int64_t code = 0;
            const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), code);
            if (item.empty() || error != std::errc() || end != item.data() + item.size() || !ValidCode(code))
                throw std::invalid_argument(where + ": no pattern '" + std::string(item) + "'");
            line.patterns.push_back(code);
            if (plus == std::string_view::npos)
                break;
            codes.remove_prefix(plus + 1);
        }
        const std::string_view rule = row.substr(space + 1);
        static const std::string_view Rules[] = {"highest several", "lowest several", "ways several",
                                                 "penalties several", "highest one"};
        const auto known = std::find(std::begin(Rules), std::end(Rules), rule);
        if (known == std::end(Rules))
            throw std::invalid_argument(where + ": rule '" + std::string(rule) + "'");
        line.choice = known == std::end(Rules) - 1 ? Choice::Highest : Choice(known - std::begin(Rules));
        line.several = rule.ends_with("several");
        line.words = LineWords(rules, line);
        chart.lines.push_back(line);
    }
    if (chart.lines.empty() || chart.lines.back().patterns != std::vector<std::int64_t>{Key{DrawFive}.Code()})
        throw std::invalid_argument("a chart ends in Draw five");
    return chart;
}

} // namespace odds
