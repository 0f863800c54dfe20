#include <QApplication>

#include <benchmark/benchmark.h>

#include "Application.h"
#include "Fonts.h"
#include "Ver.h"

namespace {

QtMessageHandler PreviousHandler = nullptr;

// The offscreen platform says at every window shown that it cannot pass size hints on;
// that line would bury the figures.
void QuietMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!message.contains(QLatin1String("propagateSizeHints")))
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
