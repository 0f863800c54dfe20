#include <benchmark/benchmark.h>

#include "Practice.h"
#include "PracticeDeals.h"
#include "TronvaleChart.h"

namespace {

// The first practice deal of a run: every line's deals worked out from nothing (on one
// thread, as though the page's worker had not started before), then a line chosen and dealt.
void Practice_FirstDeal(benchmark::State &state)
{
    for (auto _ : state) {
        const practice::LineDeals deals(TronvaleChart().chart);
        practice::Drill drill(deals, {}, 1);
        benchmark::DoNotOptimize(drill.Next());
    }
}

// Each next deal: its line chosen by the rule over the whole record and a deal drawn from it.
void Practice_NextDeal(benchmark::State &state)
{
    static const practice::LineDeals deals(TronvaleChart().chart);
    practice::Drill drill(deals, {}, 1);
    // A record part way through: every line tried, some of them wrong.
    for (int i = 0; i < 200; ++i) {
        const practice::PracticeDeal &deal = drill.Next();
        drill.Check(i % 4 ? trainer::Analyse(deal.hand).Best().held : 0b11111, i);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(drill.Next());
}

} // namespace

BENCHMARK(Practice_FirstDeal)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Practice_NextDeal)->Unit(benchmark::kMicrosecond);
