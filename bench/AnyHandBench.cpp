#include <QApplication>

#include <benchmark/benchmark.h>

#include "AnyHand.h"
#include "HoldsPage.h"
#include "Trainer.h"

namespace {

// A hand typed in the Holds page's field and shown in full: read, every hold worked out, the
// 32 rows, the chart line and the best hold's draws.
void Advisor_AnyHandShown(benchmark::State &state)
{
    THoldsPage page;
    page.resize(440, 620);
    page.show();
    QApplication::processEvents();
    page.edtAnyHand->setText(QStringLiteral("AS 10h qd 5C 5s"));
    for (auto _ : state) {
        page.AskFromField();
        benchmark::DoNotOptimize(page.lstHolds->count());
    }
}

// The one-card changes of a hold that throws all five cards away: 235 changed deals, the most
// there can be, on one core.
void Advisor_OneCardChanges(benchmark::State &state)
{
    const odds::Hand dealt{{{2, 9}, {3, 12}, {3, 2}, {1, 8}, {1, 10}}};
    for (auto _ : state)
        benchmark::DoNotOptimize(trainer::OneCardChanges(dealt, 0));
}

} // namespace

BENCHMARK(Advisor_AnyHandShown)->Unit(benchmark::kMillisecond);
BENCHMARK(Advisor_OneCardChanges)->Unit(benchmark::kMillisecond);
