#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QStyledItemDelegate>

#include <benchmark/benchmark.h>

#include "HoldsPage.h"
#include "Trainer.h"

namespace {

// 9♣ Q♦ 2♦ 8♥ 10♥, the first deal of seed 0, the eight of hearts and the queen held.
const odds::Hand Dealt{{{2, 9}, {3, 12}, {3, 2}, {1, 8}, {1, 10}}};

// The Holds page with a deal's 32 rows, painted whole at the given device pixel ratio. With
// `asText`, the rows as words, as the page painted them before it drew cards: the floor.
void PaintHolds(benchmark::State &state, bool asText)
{
    const qreal ratio = qreal(state.range(0));
    THoldsPage page;
    const trainer::Deal deal = trainer::Analyse(Dealt);
    page.ShowDeal(deal, 0b01010);
    if (asText)
        page.lstHolds->setItemDelegate(new QStyledItemDelegate(page.lstHolds));
    page.resize(440, 434);
    page.show();
    QApplication::processEvents();
    QImage image(page.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    for (auto _ : state) {
        page.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void Advisor_HoldsPaint(benchmark::State &state)
{
    PaintHolds(state, false);
}

void Advisor_HoldsPaintFloor(benchmark::State &state)
{
    PaintHolds(state, true);
}

// A row of the Holds page selected: its hold's draws by final hand worked out and listed, as
// each press of an arrow key in the list asks.
void Advisor_DrawsOfSelectedRow(benchmark::State &state)
{
    THoldsPage page;
    page.ShowDeal(trainer::Analyse(Dealt), 0b01010);
    page.resize(440, 620);
    page.show();
    QApplication::processEvents();
    int row = 0;
    for (auto _ : state) {
        row = (row + 1) % 32;
        page.lstHolds->setCurrentRow(row);
        benchmark::DoNotOptimize(page.lstDraws->count());
    }
}

// Finding a deal for each line of the chart, done once when the Strategy page is made.
void Advisor_ChartExamples(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(trainer::ChartExamples(TronvaleChart().chart));
}

} // namespace

BENCHMARK(Advisor_HoldsPaint)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(Advisor_HoldsPaintFloor)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(Advisor_ChartExamples)->Unit(benchmark::kMillisecond);
BENCHMARK(Advisor_DrawsOfSelectedRow)->Unit(benchmark::kMicrosecond);
