#pragma once

#include <QRect>
#include <QString>

#include <vector>

// The plots' scale without any painting: a data range widened to whole steps of 1, 2 or 5
// times a power of ten, its ticks, and where a value lands in pixels. Kept apart from the
// painters so that what a plot shows can be checked with numbers alone.
namespace plot {

// A step of 1, 2 or 5 times a power of ten giving at most `most` steps over `span`.
double NiceStep(double span, int most);

// One axis: from `low` to `high` in whole `step`s.
struct Axis {
    double low = 0;
    double high = 1;
    double step = 1;

    // low, low + step, ... up to high, as the painter walks them.
    std::vector<double> Ticks() const;
    // A tick's label, with as many decimals as the step needs; a tick at zero reads "0".
    QString TickText(double value) const;
};

// The points axis over `low`..`high` (zero always in it), at most `most` steps.
Axis ValueAxis(double low, double high, int most = 6);
// The hands axis from 0 to `hands` (at least 1), at most `most` whole steps.
Axis CountAxis(int count, int most = 8);

// Data to pixels over `area`: x from the left edge, y from the bottom edge up.
class Scale {
public:
    Scale(const Axis &across, const Axis &up, const QRect &area) : Across(across), Up(up), Area(area) {}

    double X(double value) const { return Area.left() + Area.width() * (value - Across.low) / (Across.high - Across.low); }
    double Y(double value) const { return Area.bottom() - Area.height() * (value - Up.low) / (Up.high - Up.low); }
    const QRect &Plot() const { return Area; }

private:
    Axis Across, Up;
    QRect Area;
};

} // namespace plot
