#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

#include "EveryDraw.h"
#include "HandJudge.h"
#include "Odds.h"
#include "TronvaleRules.h"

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

} // namespace

BENCHMARK(Odds_Hand)->Unit(benchmark::kMicrosecond);
BENCHMARK(Odds_HandByJudge)->Unit(benchmark::kMillisecond);
BENCHMARK(Odds_Machine)->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMillisecond);
