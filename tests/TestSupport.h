#pragma once

#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

class QWidget;

// A fresh working folder holding a copy of the card pictures; the process works in it
// while the object lives, so no test ever writes into the source tree.
class TableFolder {
public:
    explicit TableFolder(bool withPictures = true);
    ~TableFolder();

    QString Path(const QString &name) const { return Dir.filePath(name); }
    void Remove(const QString &name) const;
    void Write(const QString &name, const QByteArray &bytes) const;
    QByteArray Read(const QString &name) const;
    void CopyPicture(const QString &name) const;

private:
    QTemporaryDir Dir;
    QString Previous;
};


// Meets the next modal window (the error box, a dialog) from a single-shot timer: hands it to
// `read`, then closes it.
void MeetModal(std::function<void(QWidget *)> read, int delayMs = 0);

// What the error boxes met showed: how many, and the last one's caption, text, icon, buttons.
struct ErrorBoxSeen {
    int count = 0;
    QString title;
    QString text;
    bool stopIcon = false;
    int buttons = 0;
};

// Closes every error box that opens while `action` runs and records the last one.
ErrorBoxSeen WatchErrorBoxes(const std::function<void()> &action);
