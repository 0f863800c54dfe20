#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

#include "EveryDraw.h"
#include "HandJudge.h"
#include "Odds.h"
#include "Strategy.h"
#include "TronvaleChart.h"

namespace {

// A spread of deals: a pair, four to a straight flush round the corner, three of a suit,
// nothing, a dealt royal, a full house, a four-card straight, two pair.
const std::vector<odds::Hand> &Deals()
{
    static const std::vector<odds::Hand> deals = {
        {{{1, 11}, {0, 11}, {2, 2}, {3, 5}, {1, 9}}},  {{{1, 11}, {1, 12}, {1, 13}, {1, 1}, {2, 2}}},
        {{{3, 3}, {3, 7}, {3, 9}, {0, 13}, {2, 4}}},   {{{0, 2}, {1, 7}, {2, 9}, {3, 11}, {0, 13}}},
        {{{0, 10}, {0, 11}, {0, 12}, {0, 13}, {0, 1}}}, {{{2, 5}, {3, 5}, {1, 5}, {0, 9}, {3, 9}}},
        {{{1, 2}, {0, 3}, {3, 4}, {2, 5}, {1, 8}}},    {{{0, 6}, {1, 6}, {2, 12}, {3, 12}, {0, 1}}},
    };
    return deals;
}

// One deal's 32 holds through the engine; each iteration takes the next deal.
void Odds_Hand(benchmark::State &state)
{
    const odds::Rules rules = TronvaleRules();
    std::size_t next = 0;
    for (auto _ : state) {
        auto holds = odds::AnalyseHand(Deals()[next++ % Deals().size()], rules);
        benchmark::DoNotOptimize(holds);
    }
}

// What it replaces: every draw of every hold dealt out and judged by the game's own judge,
// about 2.6 million judgements a deal.
void Odds_HandByJudge(benchmark::State &state)
{
    std::size_t next = 0;
    for (auto _ : state) {
        const odds::Hand &deal = Deals()[next++ % Deals().size()];
        std::int64_t counts[32][Loss + 1] = {};
        for (unsigned held = 0; held < 32; ++held)
            ForEveryDraw(deal, held, [&](HandCategory category) { ++counts[held][category]; });
        benchmark::DoNotOptimize(counts);
    }
}

// The whole machine's return with best play, on one thread and on two; wall time.
void Odds_Machine(benchmark::State &state)
{
    const odds::Rules rules = TronvaleRules();
    for (auto _ : state) {
        odds::MachineOdds machine = odds::AnalyseMachine(rules, int(state.range(0)));
        benchmark::DoNotOptimize(machine);
    }
}

// A 40-line chart made from nothing for a paytable: this machine's and 9/6 Jacks or Better's;
// wall time on every core, once each (bench/run.sh runs it apart from the repetitions).
void Strategy_Make(benchmark::State &state)
{
    const odds::Rules rules = state.range(0) ? odds::JacksOrBetter({800, 50, 25, 9, 6, 4, 3, 2, 1}) : TronvaleRules();
    for (auto _ : state) {
        odds::Chart chart = odds::MakeChart(rules, 40);
        benchmark::DoNotOptimize(chart);
    }
}

// The shipped chart's exact return over every deal; wall time on every core.
void Strategy_Measure(benchmark::State &state)
{
    for (auto _ : state) {
        odds::ChartMeasure measure = odds::MeasureChart(TronvaleChart().chart);
        benchmark::DoNotOptimize(measure);
    }
}

// One deal decided by the shipped chart, made ready once; each iteration takes the next deal.
void Strategy_Decide(benchmark::State &state)
{
    const odds::Decider decide(TronvaleChart().chart);
    std::size_t next = 0;
    for (auto _ : state) {
        odds::Decision decision = decide(Deals()[next++ % Deals().size()]);
        benchmark::DoNotOptimize(decision);
    }
}

} // namespace

BENCHMARK(Strategy_Make)->Arg(0)->Arg(1)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(Strategy_Measure)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Strategy_Decide)->Unit(benchmark::kMicrosecond);
BENCHMARK(Odds_Hand)->Unit(benchmark::kMicrosecond);
BENCHMARK(Odds_HandByJudge)->Unit(benchmark::kMillisecond);
BENCHMARK(Odds_Machine)->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMillisecond);
