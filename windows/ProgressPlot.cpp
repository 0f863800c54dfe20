#include "ProgressPlot.h"

#include <QLineF>
#include <QVector>

#include <algorithm>
#include <cmath>

#include "PlotLegend.h"

namespace {

const QColor GivenColour(200, 60, 30);
const QColor ShareColour(20, 84, 196);

double ToDouble(const odds::Fraction &f)
{
    return double(f.num) / double(f.den);
}

} // namespace

TProgressPlot::TProgressPlot(QWidget *parent) : QWidget(parent)
{
    setAccessibleDescription(tr("A plot over the runs kept, oldest first: the points given away per 100 units bet "
                                "(lower is better) and the share of hands played the best way."));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TProgressPlot::ShowProgress(const std::vector<history::ProgressPoint> &points)
{
    GivenAway.clear();
    Best.clear();
    for (const history::ProgressPoint &p : points) {
        GivenAway.push_back(p.givenAwayPer100 ? std::optional(ToDouble(*p.givenAwayPer100)) : std::nullopt);
        Best.push_back(p.playedBestShare ? std::optional(100 * ToDouble(*p.playedBestShare)) : std::nullopt);
    }
    update();
}

QSize TProgressPlot::sizeHint() const
{
    return {400, 240};
}

QSize TProgressPlot::minimumSizeHint() const
{
    const int line = fontMetrics().height();
    return {16 * line, 10 * line};
}

void TProgressPlot::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    const QFontMetrics metrics = fontMetrics();
    const int line = metrics.height();

    const std::vector<QString> names = {tr("Given away per 100 units bet"), tr("Played the best way (right axis)")};
    // Both lines solid (a dashed one is stroked as a whole); the share's is thinner instead.
    const QPen pens[] = {QPen(GivenColour, std::max(2.0, line / 7.0)), QPen(ShareColour, std::max(1.0, line / 12.0))};
    const plot::Legend legend = plot::LayOutLegend(metrics, names, width());
    for (std::size_t k = 0; k < names.size(); ++k)
        plot::DrawLegendEntry(painter, legend, k, pens[k], names[k], palette().color(QPalette::Text));

    double high = 0;
    for (const std::optional<double> &v : GivenAway)
        if (v)
            high = std::max(high, *v);
    const plot::Axis up = plot::ValueAxis(0, high);
    // Runs count from 1, with room after the last so that its dot stands clear of the edge.
    const plot::Axis across = plot::CountAxis(int(GivenAway.size()) + 1);
    int widest = 0;
    for (const double v : up.Ticks())
        widest = std::max(widest, metrics.horizontalAdvance(up.TickText(v)));
    const int shareWidth = metrics.horizontalAdvance(QStringLiteral("100 %"));
    const QRect area = rect().adjusted(widest + line / 2, legend.height + line, -shareWidth - line / 2, -2 * line - line / 2);
    if (area.width() < 10 || area.height() < 10)
        return;
    const plot::Scale given(across, up, area);
    const plot::Scale share(across, plot::Axis{0, 100, 25}, area);
    DrawGrid(painter, given, across, up);
    DrawShareAxis(painter, area);
    // Runs count from 1 across: the first run at 1.
    std::vector<std::optional<double>> given1(1), best1(1);
    given1.insert(given1.end(), GivenAway.begin(), GivenAway.end());
    best1.insert(best1.end(), Best.begin(), Best.end());
    DrawLine(painter, given, given1, pens[0]);
    DrawLine(painter, share, best1, pens[1]);
}

void TProgressPlot::DrawGrid(QPainter &painter, const plot::Scale &given, const plot::Axis &across,
                             const plot::Axis &up) const
{
    const QRect &area = given.Plot();
    const int line = fontMetrics().height();
    const QColor text = palette().color(QPalette::Text);
    const QColor grid = palette().color(QPalette::Mid);
    for (const double v : up.Ticks()) {
        const double at = given.Y(v);
        painter.setPen(QPen(grid, 0.5));
        painter.drawLine(QPointF(area.left(), at), QPointF(area.right(), at));
        painter.setPen(text);
        painter.drawText(QRectF(0, at - line / 2.0, area.left() - line / 4.0, line), Qt::AlignRight | Qt::AlignVCenter,
                         up.TickText(v));
    }
    for (const double h : across.Ticks()) {
        if (h < 1)
            continue;
        const double at = given.X(h);
        painter.setPen(QPen(grid, 0.5));
        painter.drawLine(QPointF(at, area.top()), QPointF(at, area.bottom() + line / 4.0));
        painter.setPen(text);
        painter.drawText(QRectF(at - 2 * line, area.bottom() + line / 4.0, 4 * line, line), Qt::AlignHCenter | Qt::AlignTop,
                         across.TickText(h));
    }
    painter.drawText(QRect(area.left(), area.bottom() + line + line / 4, area.width(), line), Qt::AlignRight, tr("Run"));
    painter.setPen(QPen(text, 1));
    painter.drawLine(area.bottomLeft(), area.topLeft());
}

void TProgressPlot::DrawShareAxis(QPainter &painter, const QRect &area) const
{
    const int line = fontMetrics().height();
    painter.setPen(palette().color(QPalette::Text));
    for (int percent = 0; percent <= 100; percent += 25) {
        const double at = area.bottom() - area.height() * percent / 100.0;
        painter.drawText(QRectF(area.right() + line / 4.0, at - line / 2.0, width() - area.right(), line),
                         Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("%1 %").arg(percent));
    }
    painter.drawLine(area.bottomRight(), area.topRight());
}

void TProgressPlot::DrawLine(QPainter &painter, const plot::Scale &scale, const std::vector<std::optional<double>> &points,
                             const QPen &pen) const
{
    // Runs joined where both are known, as separate segments: a path or a polyline of a
    // thousand runs is stroked as one outline, forty times slower. A dot on each run where
    // there are few, so a run between gaps still shows.
    painter.setPen(pen);
    QVector<QLineF> segments;
    for (std::size_t i = 2; i < points.size(); ++i)
        if (points[i - 1] && points[i])
            segments << QLineF(scale.X(double(i - 1)), scale.Y(*points[i - 1]), scale.X(double(i)), scale.Y(*points[i]));
    painter.drawLines(segments);
    if (points.size() <= 61) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(pen.color());
        for (std::size_t i = 1; i < points.size(); ++i)
            if (points[i])
                painter.drawEllipse(QPointF(scale.X(double(i)), scale.Y(*points[i])), plot::MarkRadius(pen), plot::MarkRadius(pen));
        painter.setBrush(Qt::NoBrush);
    }
}
