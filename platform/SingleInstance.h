#pragma once

#include <QString>

#include <functional>
#include <memory>

class QSocketNotifier;
class QWidget;

// One running copy per working folder. The first copy in a folder locks a file in it
// ("Tronvale.lock", so that every way of reaching the folder meets the lock) and listens on a
// local socket named after the folder's canonical path, written in the lock file; a later copy
// connects, the first brings its window to the front and answers, and the later one ends. Nothing can go stale: a socket left by a
// copy that was killed answers no connection, and the next start replaces it.
class SingleInstance {
public:
    // Claims `folder` for this process, before any window exists. When a copy that holds the
    // folder answers, it has run its `toFront` and AnotherCopyRaised() is true: this copy has
    // nothing to do. Throws Exception (NotAnsweringText) when a copy holds the folder but does
    // not answer in time. When no socket can be made at all, this copy runs unguarded, as the
    // game always could.
    SingleInstance(const QString &folder, std::function<void()> toFront);
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    bool AnotherCopyRaised() const { return Raised; }

    static QString NotAnsweringText();
    // The lock file in the folder, held by the copy that plays there.
    static const QString LockFileName;

private:
    QString Path;
    int LockFd = -1;   // the folder's lock, held for this copy's life
    int ServerFd = -1; // listening while this copy holds the folder
    std::unique_ptr<QSocketNotifier> Notifier;
    bool Raised = false;
};

// Restored if minimised (a maximised window stays maximised), raised and given the keyboard;
// a modal window open over it comes to the front as well. Nothing for a window not yet shown.
void BringToFront(QWidget *window);
