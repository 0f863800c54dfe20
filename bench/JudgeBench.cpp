#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "HandJudge.h"

namespace {

constexpr std::int64_t AllHands = 2'598'960;

// The category of every five-card hand of one deck, each hand judged once.
void Judge_AllHands(benchmark::State &state)
{
    std::array<CardFace, 52> deck;
    for (int i = 0; i < 52; ++i)
        deck[i] = {i / 13, i % 13 + 1};

    std::int64_t counts[Loss + 1] = {};
    for (auto _ : state) {
        for (int a = 0; a < 48; ++a)
            for (int b = a + 1; b < 49; ++b)
                for (int c = b + 1; c < 50; ++c)
                    for (int d = c + 1; d < 51; ++d)
                        for (int e = d + 1; e < 52; ++e)
                            ++counts[JudgeCards({deck[a], deck[b], deck[c], deck[d], deck[e]})];
        benchmark::DoNotOptimize(counts);
        benchmark::ClobberMemory();
    }

    std::int64_t total = 0;
    for (std::int64_t n : counts)
        total += n;
    if (total != AllHands * state.iterations())
        state.SkipWithError("not every hand was judged");
    // Rate of hands per nanosecond, inverted: nanoseconds per hand.
    state.counters["ns_per_hand"] =
        benchmark::Counter(double(AllHands) / 1e9, benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(Judge_AllHands)->Unit(benchmark::kMillisecond);
