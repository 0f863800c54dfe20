#pragma once

#include <QDialog>
#include <QKeyEvent>
#include <QShowEvent>

// A secondary window of the game: shown modally over the main window, yet centred on the
// screen each time it opens, and deaf to Escape, since neither window has a cancel button.
// The title bar's close box still closes it.
class TModalForm : public QDialog {
    Q_OBJECT

public:
    using QDialog::QDialog;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

