#pragma once

#include <QPainter>
#include <QPen>
#include <QWidget>

#include <vector>

#include "PlotScale.h"
#include "Trainer.h"

// A plot of the session's course: over the hands followed, the score as it went, the score had
// each draw brought exactly the average of the hold played (luck taken out), and the same for
// the best holds, over a band of the scores four sessions in five played with the same holds
// end within. Hand numbers across, points up. Painted in steps: the legend laid out above,
// the scale (PlotScale.h) fitted below it, then the axes, the series and the legend drawn.
class TSessionPlot : public QWidget {
    Q_OBJECT

public:
    explicit TSessionPlot(QWidget *parent = nullptr);

    void ShowCourse(const trainer::Session &session);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void DrawAxes(QPainter &painter, const plot::Scale &scale, const plot::Axis &across, const plot::Axis &up,
                  int top) const;
    void DrawSeries(QPainter &painter, const plot::Scale &scale, const std::vector<double> &points,
                    const QPen &pen) const;

    void DrawBand(QPainter &painter, const plot::Scale &scale) const;

    // The three lines' points, from hand 0 (all zero) to the last hand.
    std::vector<double> Score{0}, Yours{0}, Best{0};
    // The likely scores after each hand with your holds: the 10th and 90th percentiles.
    std::vector<double> BandLow{0}, BandHigh{0};
};
