#pragma once

#include <QWidget>

#include <vector>

#include "Expectation.h"
#include "PlotScale.h"

namespace plot {

// What the forecast's picture shows, without painting: the session's chances gathered into
// columns of whole points (a multiple of the bet, so that each column holds as many possible
// changes as the next), each column's chance per point, over the changes from the 0.1th to
// the 99.9th percentile; the band is the 10th to the 90th.
struct Distribution {
    Axis across;                // the score's change
    Axis up;                    // chance per point, in percent
    double width = 1;           // points a column
    std::vector<double> starts; // where each column starts
    std::vector<double> heights; // its chance per point, in percent
    double bandLow = 0, bandHigh = 0;
};
// At most `columns` columns.
Distribution DistributionOf(const trainer::Expectation &expectation, int columns = 80);

} // namespace plot

// The picture of what to expect: the chance of each change of the score after the hands
// forecast, the band where eight sessions in ten end shaded, zero marked.
class TForecastPlot : public QWidget {
    Q_OBJECT

public:
    explicit TForecastPlot(QWidget *parent = nullptr);

    void ShowExpectation(const trainer::Expectation &expectation);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    plot::Distribution Shown;
    bool Any = false;
};
