#include "ModalForm.h"

#include <QFont>
#include <QGuiApplication>
#include <QScreen>

void TModalForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window restored from the task bar stays where the player left it.
    if (event->spontaneous())
        return;
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

void TModalForm::keyPressEvent(QKeyEvent *event)
{
    // QDialog would reject on Escape; here it is swallowed so it reaches no one else either.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

