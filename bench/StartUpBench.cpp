#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

#include <benchmark/benchmark.h>

#include <memory>

#include "BenchFolder.h"
#include "PlainJpeg.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Ver.h"
#include "ui_Unit1.h"
#include "ui_Unit2.h"
#include "ui_Ver.h"

namespace {

// The floor's five card backs, by libjpeg alone.
bool DecodeFiveBacks()
{
    bool ok = true;
    for (int i = 0; i < HandSize; ++i)
        ok = PlainJpeg::DecodeFile("Cover.jpg") && ok;
    return ok;
}

// Start-up as the main routine does it: the three windows created (the table's FormCreate shows
// the five card backs and reads the record; the results window and the About box stay hidden),
// the table centred, shown and painted once. Taking the windows down again is not timed.
void StartUp_Windows(benchmark::State &state)
{
    BenchFolder folder;
    if (!folder.IsReady()) {
        state.SkipWithError("no working folder with the pictures");
        return;
    }
    for (auto _ : state) {
        auto form1 = std::make_unique<TForm1>();
        Form1 = form1.get();
        Form2 = new TForm2(Form1);
        AboutBox = new TAboutBox(Form1);
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            Form1->adjustSize();
            Form1->move(screen->availableGeometry().center() - Form1->rect().center());
        }
        Form1->show();
        QApplication::processEvents();

        state.PauseTiming();
        Form1 = nullptr;
        Form2 = nullptr;
        AboutBox = nullptr;
        form1.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

// Floor: an empty main window with the same menu bar and client size, shown and painted once,
// and the five card backs decoded by libjpeg alone.
void StartUp_WindowsFloor(benchmark::State &state)
{
    BenchFolder folder;
    if (!folder.IsReady()) {
        state.SkipWithError("no working folder with the pictures");
        return;
    }
    for (auto _ : state) {
        auto window = std::make_unique<QMainWindow>();
        window->setWindowTitle(QStringLiteral("Tronvale"));
        QMenu *game = window->menuBar()->addMenu(QStringLiteral("Game"));
        game->addAction(QStringLiteral("成績(&t)"));
        game->addSeparator();
        game->addAction(QStringLiteral("Exit(&x)"));
        window->menuBar()->addAction(QStringLiteral("About(&a)"));
        auto *client = new QWidget(window.get());
        client->setFixedSize(632, 434);
        window->setCentralWidget(client);
        window->show();
        QApplication::processEvents();
        if (!DecodeFiveBacks()) {
            state.SkipWithError("the decoder gave up");
            break;
        }

        state.PauseTiming();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

// For reference, no target: the three forms exactly as designed (every control in place, the
// application's default font, no game code at all), shown and painted the same way, plus the
// floor's five decodes. The least any table made of one widget per control could cost.
void StartUp_DesignedFormsOnly(benchmark::State &state)
{
    BenchFolder folder;
    if (!folder.IsReady()) {
        state.SkipWithError("no working folder with the pictures");
        return;
    }
    for (auto _ : state) {
        auto table = std::make_unique<QMainWindow>();
        Ui::TForm1 tableForm;
        tableForm.setupUi(table.get());
        Ui::TForm2 resultsForm;
        resultsForm.setupUi(new QDialog(table.get()));
        Ui::TAboutBox aboutForm;
        aboutForm.setupUi(new QDialog(table.get()));
        table->show();
        QApplication::processEvents();
        if (!DecodeFiveBacks()) {
            state.SkipWithError("the decoder gave up");
            break;
        }

        state.PauseTiming();
        table.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(StartUp_Windows)->Unit(benchmark::kMillisecond);
BENCHMARK(StartUp_WindowsFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(StartUp_DesignedFormsOnly)->Unit(benchmark::kMillisecond);
