#include <benchmark/benchmark.h>

#include <string>

#include "Expectation.h"
#include "Forecast.h"
#include "Projection.h"
#include "TronvaleChart.h"
#include "TronvaleRules.h"

namespace {

// This machine's best play, worked out once: the forecast starts from it.
const odds::HandSpread &BestPlay()
{
    static const odds::HandSpread hand = odds::BestPlayHand(TronvaleRules(), odds::AnalyseMachine(TronvaleRules()));
    return hand;
}

// The session's chances after N hands at bet 10, and the memory they took.
void Forecast_Hands(benchmark::State &state)
{
    std::size_t bytes = 0;
    for (auto _ : state) {
        const odds::Forecast forecast(BestPlay(), int(state.range(0)), 10);
        benchmark::DoNotOptimize(forecast.Quantile(0.5));
        bytes = forecast.PeakBytes();
    }
    state.counters["bytes"] = benchmark::Counter(double(bytes), benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
}

// A stop-loss and a goal too far to meet: play is followed hand by hand over the widest range.
void Forecast_StopLossAndGoal(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(odds::StopFirst(BestPlay(), int(state.range(0)), 1, 100000, 100000));
}

// The player's return projected from a full history: 200 lines kept, every chart line among
// them, the chart's shares measured beforehand as the page has them.
void Forecast_Projection(benchmark::State &state)
{
    const ShippedChart &shipped = TronvaleChart();
    const std::vector<odds::Fraction> &shares = trainer::ChartShares();
    history::History kept;
    for (std::size_t i = 0; i < history::MostLines; ++i) {
        // The chart's lines last, so that each is looked for past every other.
        const std::size_t chart = history::MostLines - shipped.chart.lines.size();
        const std::string words = i >= chart ? shipped.chart.lines[i - chart].words : "another chart's line " + std::to_string(i);
        kept.lines.push_back({words, 1000 + std::int64_t(i), std::int64_t(i), odds::Fraction{std::int64_t(i) * 7, 47}, 5000});
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(history::Project(kept, shipped.chart, shares, shipped.best));
}

} // namespace

BENCHMARK(Forecast_Projection)->Unit(benchmark::kMicrosecond);
BENCHMARK(Forecast_Hands)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(Forecast_StopLossAndGoal)->Arg(1000)->Unit(benchmark::kMillisecond);
