/*
 * Makes the chart, measures it and sets WriteChart's text and two exact returns into C++ source,
 * so a program built with that source needs only ReadChart, without searching or measuring again.
 */
#include "ShippedChartSource.h"

#include "Strategy.h"
#include "TronvaleChart.h"

std::string ShippedChartSource()
{
    const odds::Chart chart = odds::MakeChart(TronvaleRules(), 40);
    const odds::ChartMeasure measure = odds::MeasureChart(chart);
    auto fraction = [](const odds::Fraction &f) {
        const odds::Fraction r = f.Reduced();
        return "{" + std::to_string(r.num) + ", " + std::to_string(r.den) + "}";
    };
    std::string text = WriteChart(chart);
    std::string lines;
    // Takes only text that ends in a newline. Nothing is escaped, so the chart text must hold no
    // quote or backslash.
    for (std::size_t start = 0, eol; (eol = text.find('\n', start)) != std::string::npos; start = eol + 1)
        lines += "    \"" + text.substr(start, eol - start) + "\\n\"\n";
    // The closing empty literal keeps the Lines initialiser valid even when there are no chart
    // lines.
    return "// Made by tronvale-chart from the odds engine; the strategy test makes it again and compares.\n"
           "// Regenerate: build/strategy/tronvale-chart > strategy/TronvaleChart.cpp\n"
           "#include \"TronvaleChart.h\"\n"
           "\n"
           "namespace {\n"
           "\n"
           "constexpr char Lines[] =\n" +
           lines +
           "    \"\";\n"
           "\n"
           "} // namespace\n"
           "\n"
           "const ShippedChart &TronvaleChart()\n"
           "{\n"
           "    static const ShippedChart shipped{odds::ReadChart(Lines, TronvaleRules()), " +
           fraction(measure.returned) + ", " + fraction(measure.best) +
           "};\n"
           "    return shipped;\n"
           "}\n";
}
