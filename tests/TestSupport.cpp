/*
 * Lets a test get past modal windows, which block the code that opens them. Timers started
 * beforehand fire inside the modal window's own event loop, read it and close it, so the blocked
 * call returns.
 */
#include "TestSupport.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>


void MeetModal(std::function<void(QWidget *)> read, int delayMs)
{
    QTimer::singleShot(delayMs, qApp, [read = std::move(read)] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) {
            ADD_FAILURE() << "no modal window to meet";
            return;
        }
        read(modal);
        modal->close();
    });
}

ErrorBoxSeen WatchErrorBoxes(const std::function<void()> &action)
{
    ErrorBoxSeen seen;
    QTimer poll;
    // A zero interval polls whenever the loop is idle, so a second box opened by the same action
    // is met too.
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        ++seen.count;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.stopIcon = box->icon() == QMessageBox::Critical;
        seen.buttons = int(box->buttons().size());
        box->close();
    });
    poll.start();
    action();
    // Stopped before returning, since the handler writes to the local result by reference.
    poll.stop();
    return seen;
}

QStringList LabelledBy(QObject *value)
{
    QStringList captions;
    for (const auto &[caption, relation] : QAccessible::queryAccessibleInterface(value)->relations(QAccessible::Label))
        captions << caption->text(QAccessible::Name);
    return captions;
}
