#include "ChartEngine.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "Machine.h"

// A chart's exact measure: every deal, up to a renaming of suits, played literally by the
// chart's own lines (ChartPlay.cpp), apart from the data the chart was made from. Each deal's
// holds are worth what the machine's tables say; the line that decides the deal gets its
// share of deals and what it gives away against the best hold. Sums are integers over the
// common denominator of all draws, so the return comes out as an exact fraction.

namespace odds {

using namespace strategy;

namespace {

// The deals from..to-1 played by the chart, into `s`.
void PlayDeals(const Chart &chart, const Tables &tables, const CommonScale &scale, const std::vector<Deal> &deals,
               std::size_t from, std::size_t to, MeasureSums &s)
{
    const ByKind index(chart);
    ByCode<int> known;
    Fitting f;
    for (std::size_t d = from; d < to; ++d) {
        int cards[5];
        DealCards(deals[d], cards);
        std::uint16_t key[32];
        std::int64_t values[32];
        HoldTotals(tables, cards, key, values);
        std::int64_t best = std::numeric_limits<std::int64_t>::min();
        for (unsigned h = 0; h < 32; ++h) {
            values[h] *= scale.scale[5 - Bits(h)];
            best = std::max(best, values[h]);
        }
        Fit(chart, index, cards, values, f, &known);
        const std::int64_t value = LineValue(f.fit, f.count, chart.lines[std::size_t(f.line)].choice, f.cards);
        s.Count(std::size_t(f.line), deals[d].weight, value, 24 * best, f.cards);
    }
}

} // namespace

namespace strategy {

void MeasureSums::Add(const MeasureSums &s)
{
    chart += s.chart;
    best += s.best;
    for (std::size_t l = 0; l < deals.size(); ++l) {
        deals[l] += s.deals[l];
        lost[l] += s.lost[l];
        if (!example[l])
            example[l] = s.example[l];
    }
}

ChartMeasure MeasureOf(const Chart &chart, const CommonScale &scale, const MeasureSums &all)
{
    const std::int64_t denominator = 24 * scale.common * DealCount;
    const Fraction one = chart.rules.counting == Counting::Game ? Fraction{1, 1} : Fraction{0, 1};
    ChartMeasure m;
    m.returned = Fraction{all.chart, denominator}.Reduced() + one;
    m.best = Fraction{all.best, denominator}.Reduced() + one;
    for (std::size_t l = 0; l < chart.lines.size(); ++l) {
        LineMeasure line;
        line.share = Fraction{all.deals[l], DealCount}.Reduced();
        line.givenAway = Fraction{all.lost[l], denominator}.Reduced();
        if (all.example[l])
            for (std::size_t i = 0; i < 5; ++i) {
                const int card = (*all.example[l])[i];
                line.example[i] = {card / Ranks, card % Ranks + 1};
            }
        m.lines.push_back(line);
    }
    return m;
}

} // namespace strategy

ChartMeasure MeasureChart(const Chart &chart, int threads)
{
    // The chart is played deal by deal from its own lines, apart from the generator's data.
    if (chart.lines.empty() || chart.lines.back().patterns != std::vector<std::int64_t>{Key{DrawFive}.Code()})
        throw std::invalid_argument("a chart ends in Draw five");
    CheckRules(chart.rules);
    threads = Threads(threads);
    Tables tables;
    Build(chart.rules, tables);
    const std::vector<Deal> deals = AllDeals();
    const CommonScale scale;
    const MeasureSums all = SumDeals(threads, deals.size(), chart.lines.size(), [&](std::size_t from, std::size_t to,
                                                                                    MeasureSums &s) {
        PlayDeals(chart, tables, scale, deals, from, to, s);
    });
    return MeasureOf(chart, scale, all);
}

} // namespace odds
