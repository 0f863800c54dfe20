#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include "Application.h"
#include "BenchFolder.h"
#include "Fonts.h"
#include "PlainJpeg.h"
#include "StartUp.h"
#include "StartUpProbe.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Ver.h"
#include "ui_Unit1.h"
#include "ui_Unit2.h"
#include "ui_Ver.h"

namespace {

// The floor's window: empty, with the table's menu bar and client size.
QMainWindow *FloorWindow()
{
    auto *window = new QMainWindow;
    window->setWindowTitle(QStringLiteral("Tronvale"));
    QMenu *game = window->menuBar()->addMenu(QStringLiteral("Game"));
    game->addAction(QStringLiteral("成績(&t)"));
    game->addSeparator();
    game->addAction(QStringLiteral("Exit(&x)"));
    window->menuBar()->addAction(QStringLiteral("About(&a)"));
    auto *client = new QWidget(window);
    client->setFixedSize(632, 434);
    window->setCentralWidget(client);
    return window;
}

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
    if (!folder.ReadyFor(state))
        return;
    for (auto _ : state) {
        CreateForms();
        std::unique_ptr<TForm1> form1(Form1);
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
    if (!folder.ReadyFor(state))
        return;
    for (auto _ : state) {
        std::unique_ptr<QMainWindow> window(FloorWindow());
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
    if (!folder.ReadyFor(state))
        return;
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

// Start-up as a player meets it, for reference: a whole process from exec to its window
// painted once, then ended on the spot. The game's side runs the main routine's steps; the
// floor's side the floor's window and decodes. Timed by the child's own CPU time.
void StartUp_Process(benchmark::State &state, const char *which)
{
    BenchFolder folder;
    if (!folder.ReadyFor(state))
        return;
    const std::string option = std::string("--start-up-probe=") + which;
    char *const args[] = {const_cast<char *>("tronvale_bench"), const_cast<char *>(option.c_str()), nullptr};
    // The probe's own chatter (Qt's notes on a bare environment) stays out of the figures.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t child = 0;
        if (posix_spawn(&child, "/proc/self/exe", &quiet, nullptr, args, environ) != 0) {
            state.SkipWithError("cannot start the probe");
            break;
        }
        int status = 0;
        rusage usage{};
        if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the probe failed");
            break;
        }
        const auto seconds = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
        state.SetIterationTime(seconds(usage.ru_utime) + seconds(usage.ru_stime));
    }
    posix_spawn_file_actions_destroy(&quiet);
}

} // namespace

void RunStartUpProbe(const char *which, int argc, char **argv)
{
    const bool game = std::strcmp(which, "game") == 0;
    QApplication app(argc, argv);
    if (game) {
        SetUpApplication();
        CreateForms();
        Form1->show();
        ReopenAdvisor();
        QApplication::processEvents();
    } else {
        FloorWindow()->show();
        QApplication::processEvents();
        if (!DecodeFiveBacks())
            std::_Exit(1);
    }
    // Start-up is over: leave without taking anything down.
    std::fflush(nullptr);
    std::_Exit(0);
}

BENCHMARK(StartUp_Windows)->Unit(benchmark::kMillisecond);
BENCHMARK(StartUp_WindowsFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(StartUp_DesignedFormsOnly)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StartUp_Process, game, "game")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StartUp_Process, floor, "floor")->UseManualTime()->Unit(benchmark::kMillisecond);
