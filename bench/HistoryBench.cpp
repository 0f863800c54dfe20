#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "History.h"
#include "MistakesPage.h"
#include "ProgressPage.h"
#include "Trainer.h"
#include "TronvaleChart.h"

namespace {

constexpr std::int64_t Now = 1'700'000'000'000;

// A history at its bounds: 1,000 runs kept and older ones summed, 200 mistakes, and 200
// lines (this chart's and another's), from real deals played at every bet.
const history::History &Full()
{
    static const history::History full = [] {
        const odds::Chart &chart = TronvaleChart().chart;
        std::vector<std::pair<trainer::JudgedHand, std::string>> hands;
        for (int i = 0; i < 24; ++i) {
            const odds::Hand deal{{{i % 4, 1 + i % 13}, {(i + 1) % 4, 1 + (i + 3) % 13}, {(i + 2) % 4, 1 + (i + 7) % 13},
                                   {(i + 3) % 4, 1 + (i + 5) % 13}, {i % 4, 1 + (i + 9) % 13}}};
            const trainer::Deal analysed = trainer::Analyse(deal);
            const unsigned held = analysed.holds[std::size_t(i % 2 ? 0 : 1 + i % 31)].held;
            hands.emplace_back(trainer::Played(analysed, held, 1 + i % 10, deal),
                               chart.lines[std::size_t(odds::Decide(chart, deal).line)].words);
        }
        history::History h;
        for (int line = 0; line < 200; ++line)
            h.Add(hands[0].first, "Another chart's line " + std::to_string(line) + ", kept by its words", 0, 0);
        for (int run = 0; run < 1100; ++run)
            for (int hand = 0; hand < 5; ++hand) {
                const auto &[judged, words] = hands[std::size_t(run * 5 + hand) % hands.size()];
                h.Add(judged, words, Now - 1100 * 60000 + run * 60000, Now - 1100 * 60000 + run * 60000 + hand);
            }
        return h;
    }();
    return full;
}

// The Advisor made with a full history: the file read and checked, then the Progress page
// (its plot's points, its words, the lines that cost most at the table and in practice) and
// the Mistakes page (200 rows under their runs' headings) filled and painted once each.
void History_ReadAndDraw(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(history::HistoryFileName);
    if (!folder.isValid() || history::WriteHistory(file, Full()) != kept::Trouble::None) {
        state.SkipWithError("cannot write the history");
        return;
    }
    TProgressPage progress;
    TMistakesPage mistakes;
    for (QWidget *page : {static_cast<QWidget *>(&progress), static_cast<QWidget *>(&mistakes)}) {
        page->resize(600, 560);
        page->show();
    }
    QApplication::processEvents();
    QImage image(QSize(600, 560), QImage::Format_ARGB32_Premultiplied);
    const practice::Record practised;
    for (auto _ : state) {
        const history::LoadedHistory loaded = history::ReadHistory(file, Now);
        if (loaded.keeping != history::Keeping::Kept || loaded.history.sessions.size() != history::MostSessions)
            state.SkipWithError("the history did not read whole");
        progress.ShowHistory(loaded.history, practised);
        mistakes.ShowMistakes(loaded.history.mistakes, Now);
        progress.render(&image);
        mistakes.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// After each hand: the hand added and the whole file written through a temporary file.
void History_WriteAfterHand(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(history::HistoryFileName);
    history::History h = Full();
    const history::MistakeEntry &last = h.mistakes.back();
    trainer::JudgedHand hand = trainer::Played(trainer::Analyse(last.deal), *last.held, *last.bet, last.deal);
    for (auto _ : state) {
        h.Add(hand, "Four to a Flash", Now, Now);
        if (history::WriteHistory(file, h) != kept::Trouble::None)
            state.SkipWithError("cannot write the history");
    }
}

} // namespace

BENCHMARK(History_ReadAndDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(History_WriteAfterHand)->Unit(benchmark::kMillisecond);
