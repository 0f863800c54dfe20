#include "CommandLine.h"

#include <QCommandLineParser>
#include <QList>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// Qt's own options, as QGuiApplication and QApplication read them; each takes a value or not.
struct QtOption {
    const char *name;
    bool takesValue;
};
constexpr QtOption QtOptions[] = {
    {"platform", true},   {"platformpluginpath", true}, {"platformtheme", true}, {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowicon", true},   {"qwindowtitle", true},  {"geometry", true},
    {"title", true},      {"display", true},            {"name", true},          {"session", true},
    {"style", true},      {"stylesheet", true},         {"qmljsdebugger", true}, {"reverse", false},
    {"widgetcount", false}, {"nograb", false},          {"dograb", false},       {"sync", false},
};

QString Usage(const QString &name)
{
    return QStringLiteral(
               "Usage: %1 [OPTION]...\n"
               "Five-card draw poker against a fixed payout table, played like a poker machine.\n"
               "\n"
               "  -h, --help      show this help and end\n"
               "  -v, --version   show the version and end\n"
               "Qt's own options (-platform, -style, -reverse, -qwindowgeometry ...) are taken too.\n"
               "\n"
               "Files, in the folder the game runs in (the launcher's data folder,\n"
               "${XDG_DATA_HOME:-~/.local/share}/tronvale):\n"
               "  Poker.sav       the score and the record, written after each hand\n"
               "  Advisor.ini     the Advisor's warning before a costly draw\n"
               "  *.jpg           the card pictures\n"
               "\n"
               "The Advisor speaks Japanese on a Japanese desktop (LANGUAGE=ja), English otherwise.\n")
        .arg(name);
}

// Qt's warnings while the display is opened, held until it is known whether it opened.
QList<std::pair<QtMsgType, QString>> Held;

void HoldMessage(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtFatalMsg) {
        Held.append({type, message});
        return;
    }
    // Qt gives up on the platform with a fatal message and would abort: a core dump for what
    // is only a missing display.
    std::fputs("tronvale: no display could be reached; start it from a desktop session.\n", stderr);
    std::_Exit(1);
}

} // namespace

CommandLine ReadCommandLine(const QStringList &arguments, const QString &version)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption showVersion(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption startUpError(QStringLiteral("startup-error"), QString(), QStringLiteral("message"));
    parser.addOptions({help, showVersion, startUpError});
    for (const QtOption &option : QtOptions)
        parser.addOption(QCommandLineOption(QString::fromLatin1(option.name), QString(),
                                            option.takesValue ? QStringLiteral("value") : QString()));

    const QString name = QStringLiteral("tronvale");
    if (!parser.parse(arguments) || !parser.positionalArguments().isEmpty()) {
        const QString why = parser.errorText().isEmpty()
                                ? QStringLiteral("unexpected argument '%1'.").arg(parser.positionalArguments().front())
                                : parser.errorText();
        return {CommandLine::Action::Answer,
                QStringLiteral("%1: %2\n%3").arg(name, why, Usage(name)), 2};
    }
    if (parser.isSet(help))
        return {CommandLine::Action::Answer, Usage(name), 0};
    if (parser.isSet(showVersion))
        return {CommandLine::Action::Answer, QStringLiteral("%1 %2\n").arg(name, version), 0};
    CommandLine line;
    line.platformNamed = parser.isSet(QStringLiteral("platform"));
    if (parser.isSet(startUpError)) {
        line.action = CommandLine::Action::StartUpError;
        line.text = parser.value(startUpError);
    }
    return line;
}

std::unique_ptr<QApplication> OpenDisplay(const CommandLine &commandLine, int &argc, char **argv)
{
    const bool named = commandLine.platformNamed || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
                       !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (!named) {
        std::fputs("tronvale: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); start it from a desktop "
                   "session.\n",
                   stderr);
        return nullptr;
    }
    const QtMessageHandler previous = qInstallMessageHandler(HoldMessage);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    for (const auto &[type, message] : std::exchange(Held, {}))
        qt_message_output(type, QMessageLogContext(), message);
    return app;
}
