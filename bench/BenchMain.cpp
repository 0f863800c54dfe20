#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstring>

#include "Application.h"
#include "Fonts.h"
#include "StartUpProbe.h"
#include "Ver.h"

namespace {

QtMessageHandler PreviousHandler = nullptr;

// The offscreen platform says at every window shown that it cannot pass size hints on, and
// Qt notes once that a bare environment has no runtime folder; those lines would bury the
// figures.
void QuietMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!message.contains(QLatin1String("propagateSizeHints")) && !message.contains(QLatin1String("XDG_RUNTIME_DIR")))
        PreviousHandler(type, context, message);
}

} // namespace

// The windows are measured on the offscreen platform: the same work as on a screen, without
// a display server's timing in the figures. The application is set up as the main routine
// sets it up.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    PreviousHandler = qInstallMessageHandler(QuietMessages);
    constexpr char Probe[] = "--start-up-probe=";
    if (argc == 2 && std::strncmp(argv[1], Probe, sizeof Probe - 1) == 0)
        RunStartUpProbe(argv[1] + sizeof Probe - 1, argc, argv);
    QApplication app(argc, argv);
    Application.Title = QStringLiteral("Tronvale");
    QApplication::setApplicationName(Application.Title);
    InstallFontSubstitutes();
    QApplication::setWindowIcon(TronvaleIcon());

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
