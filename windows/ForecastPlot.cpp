/*
 * Turns a forecast's list of chances into columns and axes, and paints them as a bar picture.
 * ShowExpectation has DistributionOf do all the arithmetic once and keeps the result; paintEvent
 * only maps that result to pixels, so a resize or repaint computes no chances again. Both share
 * the rule that a column is given by its start and its height per point, so its area stands for
 * its chance.
 */
#include "ForecastPlot.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace plot {

// chances[i] is the chance of the change lowest + i * bet. With no chances the result has no
// columns, but still gets axes that can be drawn.
Distribution DistributionOf(const trainer::Expectation &e, int columns)
{
    Distribution d;
    d.bandLow = double(e.low);
    d.bandHigh = double(e.high);
    // The changes shown: from the 0.1th percentile to the 99.9th, so that a royal flush's far
    // tail does not squeeze the rest into a line.
    double sum = 0;
    // These starting values also serve when a threshold is not reached: the picture then begins at
    // the first chance or runs to the final one.
    std::size_t first = 0, last = e.chances.empty() ? 0 : e.chances.size() - 1;
    bool firstFound = false;
    for (std::size_t i = 0; i < e.chances.size(); ++i) {
        sum += e.chances[i];
        if (!firstFound && sum >= 0.001) {
            first = i;
            firstFound = true;
        }
        if (sum >= 0.999) {
            last = i;
            break;
        }
    }
    const double bet = double(e.bet);
    const double from = double(e.lowest) + bet * double(first);
    // The extra bet gives the last outcome a full step of its own, so from and to enclose last -
    // first + 1 steps.
    const double to = double(e.lowest) + bet * double(last) + bet;
    // Columns of whole multiples of the bet.
    const double per = std::max(1.0, std::ceil((to - from) / bet / columns));
    d.width = per * bet;
    // The inner loop moves i on. For example, 200 outcomes at a bet of 5 with 80 columns: 200 / 80
    // = 2.5, rounded up to 3 outcomes a column, so the width is 15 points. A mass of 0.03 then
    // gives a height of 0.03 / 15 * 100 = 0.2 % a point.
    for (std::size_t i = first; i <= last && i < e.chances.size();) {
        const double start = double(e.lowest) + bet * double(i);
        double mass = 0;
        for (std::size_t k = 0; k < std::size_t(per) && i < e.chances.size() && i <= last; ++k, ++i)
            mass += e.chances[i];
        d.starts.push_back(start);
        d.heights.push_back(mass / d.width * 100);
    }
    // The last column may reach past `to`, since it is drawn at full width; the axis has to cover
    // it.
    const double end = d.starts.empty() ? to : d.starts.back() + d.width;
    // Zero is kept within the axis even when every change shown is a gain or every one a loss, so
    // that its line can be marked.
    d.across = ValueAxis(std::min(from, 0.0), std::max(end, 0.0));
    d.up = ValueAxis(0, d.heights.empty() ? 1 : *std::max_element(d.heights.begin(), d.heights.end()), 4);
    return d;
}

} // namespace plot

namespace {

const QColor Fill(20, 84, 196, 70);
const QColor BandFill(20, 84, 196, 150);

} // namespace

TForecastPlot::TForecastPlot(QWidget *parent) : QWidget(parent)
{
    setAccessibleDescription(tr("A picture of the chances of each change of the score after the hands forecast, "
                                "played the best way: the change across, its chance a point up, the band where eight "
                                "sessions in ten end shaded darker."));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TForecastPlot::ShowExpectation(const trainer::Expectation &expectation)
{
    // The column count is left at its default, whatever the widget's width.
    Shown = plot::DistributionOf(expectation);
    Any = true;
    update();
}

QSize TForecastPlot::sizeHint() const
{
    return {400, 160};
}

QSize TForecastPlot::minimumSizeHint() const
{
    // Measured in text lines, so the least size grows with the font that the labels need.
    const int line = fontMetrics().height();
    return {10 * line, 5 * line};
}

void TForecastPlot::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    // Until the first forecast arrives there is just the background.
    if (!Any)
        return;
    const QFontMetrics metrics = fontMetrics();
    const int line = metrics.height();
    const plot::Distribution &d = Shown;
    // The left margin follows the widest label of the upward axis, so the plot area must be worked
    // out after the ticks are known.
    int widest = metrics.horizontalAdvance(tr("% a point"));
    for (const double v : d.up.Ticks())
        widest = std::max(widest, metrics.horizontalAdvance(d.up.TickText(v)));
    const QRect area = rect().adjusted(widest + line / 2, line + line / 2, -line, -2 * line - line / 2);
    if (area.width() < 10 || area.height() < 10)
        return;
    const plot::Scale scale(d.across, d.up, area);
    const QColor text = palette().color(QPalette::Text);
    const QColor grid = palette().color(QPalette::Mid);

    // The columns, those within the band darker.
    painter.setPen(Qt::NoPen);
    for (std::size_t i = 0; i < d.starts.size(); ++i) {
        // A column is dark if it overlaps the band at all. With a width of 15 and a band from 15
        // to 60, the column at 0 stays light, as it ends where the band begins, while the one
        // starting at 60 is dark.
        const bool inBand = d.starts[i] <= d.bandHigh && d.starts[i] + d.width > d.bandLow;
        painter.setBrush(inBand ? BandFill : Fill);
        painter.drawRect(QRectF(QPointF(scale.X(d.starts[i]), scale.Y(d.heights[i])),
                                QPointF(scale.X(d.starts[i] + d.width), scale.Y(0))));
    }
    painter.setBrush(Qt::NoBrush);

    // The columns were drawn without a pen, and text needs one.
    painter.setPen(text);
    painter.drawText(QRect(0, 0, area.left() + 4 * line, line), Qt::AlignLeft | Qt::AlignVCenter, tr("% a point"));
    painter.drawText(QRect(area.left(), area.bottom() + line + line / 4, area.width(), line), Qt::AlignRight,
                     tr("Change of the score"));
    for (const double v : d.up.Ticks()) {
        const double at = scale.Y(v);
        painter.setPen(QPen(grid, 0.5));
        painter.drawLine(QPointF(area.left(), at), QPointF(area.right(), at));
        painter.setPen(text);
        painter.drawText(QRectF(0, at - line / 2.0, area.left() - line / 4.0, line), Qt::AlignRight | Qt::AlignVCenter,
                         d.up.TickText(v));
    }
    // A tick counts as zero when it is nearer than half a step, as a sum of fractional steps may
    // miss 0 by a rounding error.
    for (const double x : d.across.Ticks()) {
        const double at = scale.X(x);
        // Zero drawn heavier: to its right the session ends ahead.
        painter.setPen(QPen(std::abs(x) < d.across.step / 2 ? text : grid, std::abs(x) < d.across.step / 2 ? 1.5 : 0.5));
        painter.drawLine(QPointF(at, area.top()), QPointF(at, area.bottom() + line / 4.0));
        painter.setPen(text);
        painter.drawText(QRectF(at - 2 * line, area.bottom() + line / 4.0, 4 * line, line), Qt::AlignHCenter | Qt::AlignTop,
                         d.across.TickText(x));
    }
    // Drawn last, so the base line lies over the columns and the grid.
    painter.setPen(QPen(text, 1));
    painter.drawLine(area.bottomLeft(), area.bottomRight());
}
