#pragma once

#include <QString>
#include <QStringList>

#include <functional>

#include "TestFolder.h"

class QWidget;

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

// The names of the controls that assistive technology reads as labelling `value`.
QStringList LabelledBy(QObject *value);
