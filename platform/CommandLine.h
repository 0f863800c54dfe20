#pragma once

#include <QApplication>
#include <QString>
#include <QStringList>

#include <memory>

// The program's command line, read before any window or display is needed: what to do, and
// for the answers given in the terminal, the text and the exit status. Qt's own options
// (-platform, -style, -reverse, -qwindowgeometry ...) are taken as they are and left for
// QApplication.
struct CommandLine {
    enum class Action {
        Play,         // open the table
        StartUpError, // show `text` in the error box (the launcher could not start the game)
        Answer        // print `text` (standard output for status 0, else standard error) and end
    };
    Action action = Action::Play;
    QString text;
    int status = 0;
    bool platformNamed = false; // -platform given
};

// `version` is the package's ("1.0").
CommandLine ReadCommandLine(const QStringList &arguments, const QString &version);

// The application, where a window can be opened: a platform named (-platform or
// QT_QPA_PLATFORM) or an X or Wayland display set, and the display within reach. Otherwise
// one line on standard error and nothing, where QApplication itself would end the process
// with an abort. Qt's warnings from the attempt are passed on only when it succeeds.
std::unique_ptr<QApplication> OpenDisplay(const CommandLine &commandLine, int &argc, char **argv);
