#pragma once

#include <QPainter>
#include <QWidget>

#include <optional>
#include <vector>

#include "History.h"
#include "PlotScale.h"

// A plot of the player's progress across the runs kept: for each run, oldest first, the points
// given away per 100 units bet (skill: lower is better) on the left axis, and the share of
// hands played the best way on the right axis, 0 to 100 %. A run with a figure unknown leaves
// a gap in that line.
class TProgressPlot : public QWidget {
    Q_OBJECT

public:
    explicit TProgressPlot(QWidget *parent = nullptr);

    void ShowProgress(const std::vector<history::ProgressPoint> &points);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void DrawGrid(QPainter &painter, const plot::Scale &given, const plot::Axis &across, const plot::Axis &up) const;
    void DrawShareAxis(QPainter &painter, const QRect &area) const;
    void DrawLine(QPainter &painter, const plot::Scale &scale, const std::vector<std::optional<double>> &points,
                  const QPen &pen) const;

    std::vector<std::optional<double>> GivenAway; // per 100 units bet
    std::vector<std::optional<double>> Best;      // percent
};
