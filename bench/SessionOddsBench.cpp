#include <benchmark/benchmark.h>

#include <vector>

#include "SessionOdds.h"
#include "Trainer.h"

namespace {

// A session's holds: deals of every kind held the best way, one drawn five, at bets from 1 to
// 10 in an order that meets each deal at each bet.
struct Holds {
    std::vector<odds::HoldOdds> holds;
    std::vector<int> bets{1, 10, 3, 5, 2, 10, 7, 4, 8};

    Holds()
    {
        const odds::Hand deals[] = {
            {{{2, 9}, {3, 12}, {3, 2}, {1, 8}, {1, 10}}},  // nothing: two to a straight flush
            {{{0, 10}, {0, 11}, {0, 12}, {0, 13}, {1, 3}}}, // four to a royal flush
            {{{3, 7}, {2, 7}, {1, 13}, {0, 4}, {2, 2}}},    // a low pair
            {{{1, 2}, {1, 5}, {1, 9}, {1, 11}, {2, 4}}},    // four to a flush
            {{{0, 1}, {3, 1}, {1, 1}, {2, 1}, {0, 9}}},     // four aces
        };
        for (const odds::Hand &deal : deals)
            holds.push_back(trainer::Analyse(deal).Best());
        holds.push_back(trainer::Analyse(deals[0]).Odds(0)); // drawing five
    }
    trainer::SessionOdds Follow(int hands) const
    {
        trainer::SessionOdds odds;
        for (int h = 0; h < hands; ++h)
            Add(odds, h);
        return odds;
    }
    void Add(trainer::SessionOdds &odds, int hand) const
    {
        odds.Add(holds[std::size_t(hand) % holds.size()], bets[std::size_t(hand) % bets.size()]);
    }
};

// One more hand after 1,000 followed, as the Advisor adds each hand to the session's odds.
void SessionOdds_Add(benchmark::State &state)
{
    const Holds session;
    const trainer::SessionOdds followed = session.Follow(1000);
    trainer::SessionOdds odds = followed;
    for (auto _ : state) {
        state.PauseTiming();
        odds = followed;
        state.ResumeTiming();
        session.Add(odds, 1000);
        benchmark::DoNotOptimize(odds.Bands().back());
    }
    state.counters["scores"] = double(followed.Highest() - followed.Lowest() + 1);
}

// A whole session of 10,000 hands from nothing, and the memory its odds hold at the end.
void SessionOdds_Memory(benchmark::State &state)
{
    const Holds session;
    std::size_t bytes = 0;
    std::int64_t scores = 0;
    for (auto _ : state) {
        const trainer::SessionOdds odds = session.Follow(10000);
        bytes = odds.Bytes();
        scores = odds.Highest() - odds.Lowest() + 1;
    }
    state.counters["bytes"] = benchmark::Counter(double(bytes), benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
    state.counters["scores"] = double(scores);
}

} // namespace

BENCHMARK(SessionOdds_Add)->Unit(benchmark::kMicrosecond);
BENCHMARK(SessionOdds_Memory)->Iterations(1)->Unit(benchmark::kMillisecond);
