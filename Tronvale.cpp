#include <QApplication>
#include <QDir>
#include <QStringList>

#include <cstdio>

#include "Application.h"
#include "CommandLine.h"
#include "Language.h"
#include "SingleInstance.h"
#include "StartUp.h"
#include "Unit1.h"

namespace {

// The launcher could not start the game and has said why on standard error; a player who
// started it from the menu sees the same in the game's error box. A platform that shows
// nothing to anyone (offscreen, minimal) gets no box.
void ShowStartUpError(const QString &message)
{
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("offscreen") && platform != QLatin1String("minimal")) {
        SetUpApplication();
        Application.ShowException(message);
    }
}

QStringList Arguments(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

} // namespace

int main(int argc, char *argv[])
{
    // --help and --version are answered, and a wrong option refused, before any display is
    // needed.
    const CommandLine commandLine = ReadCommandLine(Arguments(argc, argv), QStringLiteral(TRONVALE_VERSION));
    if (commandLine.action == CommandLine::Action::Answer) {
        std::fputs(qPrintable(commandLine.text), commandLine.status == 0 ? stdout : stderr);
        return commandLine.status;
    }
    const std::unique_ptr<QApplication> app = OpenDisplay(commandLine, argc, argv);
    if (!app)
        return 1;
    // The installed translations lie at a fixed place relative to the program; in the build
    // folder, beside it.
    const QString here = QApplication::applicationDirPath();
    UseLanguage(QLocale::system(), {here + QStringLiteral("/" TRONVALE_PROGRAM_TO_TRANSLATIONS),
                                    here + QStringLiteral("/translations")});
    if (commandLine.action == CommandLine::Action::StartUpError) {
        ShowStartUpError(commandLine.text);
        return 1;
    }
    try {
        SetUpApplication();
        // One game per folder: a second copy here brings the first to the front and ends, so
        // two games never write one record.
        const SingleInstance instance(QDir::currentPath(), [] { BringToFront(Form1); });
        if (instance.AnotherCopyRaised())
            return 0;
        CreateForms();
        Form1->show();
        ReopenAdvisor();
        app->exec();
    } catch (const Exception &e) {
        Application.ShowException(e.Message());
    }
    return 0;
}
