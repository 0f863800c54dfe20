#pragma once

#include <QWidget>

#include <vector>

#include "Trainer.h"

// A plot of the session's course: over the hands followed, the score as it went, the score had
// each draw brought exactly the average of the hold played (luck taken out), and the same for
// the best holds. Hand numbers across, points up.
class TSessionPlot : public QWidget {
    Q_OBJECT

public:
    explicit TSessionPlot(QWidget *parent = nullptr);

    void ShowCourse(const trainer::Course &course);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The three lines' points, from hand 0 (all zero) to the last hand.
    std::vector<double> Score{0}, Yours{0}, Best{0};
};
