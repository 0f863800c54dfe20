#include "PlotScale.h"

#include <algorithm>
#include <cmath>

namespace plot {

double NiceStep(double span, int most)
{
    const double rough = std::max(span, 1e-9) / most;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= rough)
            return m * power;
    return 10 * power;
}

std::vector<double> Axis::Ticks() const
{
    // Walked by adding the step, the last tick let in half a step past the end: the sums'
    // rounding never drops the top tick.
    std::vector<double> ticks;
    for (double v = low; v <= high + step / 2; v += step)
        ticks.push_back(v);
    return ticks;
}

QString Axis::TickText(double value) const
{
    const int places = step >= 1 ? 0 : int(std::ceil(-std::log10(step)));
    return QString::number(std::abs(value) < step / 2 ? 0 : value, 'f', places);
}

Axis ValueAxis(double low, double high, int most)
{
    low = std::min(low, 0.0);
    high = std::max(high, 0.0);
    const double step = NiceStep(high - low, most);
    low = std::floor(low / step) * step;
    high = std::max(low + step, std::ceil(high / step) * step);
    return {low, high, step};
}

Axis CountAxis(int count, int most)
{
    const double step = std::max(1.0, NiceStep(std::max(count, 1), most));
    return {0, std::max(1.0, std::ceil(count / step) * step), step};
}

} // namespace plot
