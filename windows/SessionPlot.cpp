#include "SessionPlot.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "PlotLegend.h"
#include "PlotScale.h"

namespace {

struct Series {
    const std::vector<double> *points;
    QColor colour;
    Qt::PenStyle style;
    const char *name;
};

// The band of likely scores: your holds' blue, light, so the lines stay clear over it.
const QColor BandColour(20, 84, 196, 40);

double Value(const odds::Fraction &f)
{
    return double(f.num) / double(f.den);
}

QPen SeriesPen(const Series &series, qreal stroke)
{
    return QPen(series.colour, stroke, series.style, Qt::FlatCap, Qt::RoundJoin);
}

} // namespace

TSessionPlot::TSessionPlot(QWidget *parent) : QWidget(parent)
{
    setAccessibleDescription(tr("A plot over the hands followed: the score as it went, the score had each draw "
                                "brought exactly the average of your hold, and the same for the best holds, over a "
                                "shaded band where four sessions in five played with your holds would stand. Hand "
                                "numbers across, points up."));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TSessionPlot::ShowCourse(const trainer::Session &session)
{
    Score.assign(1, 0);
    Yours.assign(1, 0);
    Best.assign(1, 0);
    for (const trainer::Totals &t : session.after) {
        Score.push_back(Value(t.score));
        Yours.push_back(Value(t.yours));
        Best.push_back(Value(t.best));
    }
    BandLow.clear();
    BandHigh.clear();
    for (const trainer::SessionOdds::Band &band : session.luck.Bands()) {
        BandLow.push_back(double(band.low));
        BandHigh.push_back(double(band.high));
    }
    update();
}

QSize TSessionPlot::sizeHint() const
{
    return {400, 300};
}

QSize TSessionPlot::minimumSizeHint() const
{
    const int line = fontMetrics().height();
    return {16 * line, 12 * line};
}

void TSessionPlot::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    const QFontMetrics metrics = fontMetrics();
    const int line = metrics.height();

    const std::vector<Series> series = {
        {&Best, QColor(200, 130, 0), Qt::DotLine, QT_TR_NOOP("Best holds' average")},
        {&Yours, QColor(20, 84, 196), Qt::DashLine, QT_TR_NOOP("Your holds' average")},
        {&Score, palette().color(QPalette::Text), Qt::SolidLine, QT_TR_NOOP("Score")},
    };
    std::vector<QString> names;
    double low = 0, high = 0;
    for (const std::vector<double> *points : {&Best, &Yours, &Score, &BandLow, &BandHigh})
        for (const double v : *points) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
    for (const Series &s : series)
        names.push_back(tr(s.name));
    names.push_back(tr("Four sessions in five with your holds"));
    const plot::Legend legend = plot::LayOutLegend(metrics, names, width());

    // The axes, the room their labels take at the left and below, the plot in what is left.
    const plot::Axis up = plot::ValueAxis(low, high);
    const plot::Axis across = plot::CountAxis(int(Score.size()) - 1);
    int widest = metrics.horizontalAdvance(tr("Points"));
    for (const double v : up.Ticks())
        widest = std::max(widest, metrics.horizontalAdvance(up.TickText(v)));
    const QRect area = rect().adjusted(widest + line / 2, legend.height + line + line / 2, -line, -2 * line - line / 2);
    if (area.width() < 10 || area.height() < 10)
        return;
    const plot::Scale scale(across, up, area);

    DrawAxes(painter, scale, across, up, legend.height);
    DrawBand(painter, scale);
    const qreal stroke = std::max(2.0, line / 7.0);
    for (const Series &s : series)
        DrawSeries(painter, scale, *s.points, SeriesPen(s, stroke));
    const QColor text = palette().color(QPalette::Text);
    for (std::size_t k = 0; k < series.size(); ++k)
        plot::DrawLegendEntry(painter, legend, k, SeriesPen(series[k], stroke), names[k], text);
    plot::DrawLegendSwatch(painter, legend, series.size(), BandColour, names.back(), text);
}

void TSessionPlot::DrawBand(QPainter &painter, const plot::Scale &scale) const
{
    // Up the 90th percentiles, back down the 10th: one shape, filled under the lines.
    QPolygonF band;
    for (std::size_t i = 0; i < BandHigh.size(); ++i)
        band << QPointF(scale.X(double(i)), scale.Y(BandHigh[i]));
    for (std::size_t i = BandLow.size(); i-- > 0;)
        band << QPointF(scale.X(double(i)), scale.Y(BandLow[i]));
    painter.setPen(Qt::NoPen);
    painter.setBrush(BandColour);
    painter.drawPolygon(band);
    painter.setBrush(Qt::NoBrush);
}

void TSessionPlot::DrawAxes(QPainter &painter, const plot::Scale &scale, const plot::Axis &across,
                            const plot::Axis &up, int top) const
{
    const QRect &area = scale.Plot();
    const int line = fontMetrics().height();
    const QColor text = palette().color(QPalette::Text);
    const QColor grid = palette().color(QPalette::Mid);
    painter.setPen(text);
    painter.drawText(QRect(0, top, area.left() + line, line), Qt::AlignLeft | Qt::AlignVCenter, tr("Points"));
    painter.drawText(QRect(area.left(), area.bottom() + line + line / 4, area.width(), line), Qt::AlignRight,
                     tr("Hand"));
    for (const double v : up.Ticks()) {
        const double at = scale.Y(v);
        // The zero line drawn heavier: above it the session is ahead.
        painter.setPen(QPen(grid, std::abs(v) < up.step / 2 ? 1.5 : 0.5));
        painter.drawLine(QPointF(area.left(), at), QPointF(area.right(), at));
        painter.setPen(text);
        painter.drawText(QRectF(0, at - line / 2.0, area.left() - line / 4.0, line), Qt::AlignRight | Qt::AlignVCenter,
                         up.TickText(v));
    }
    for (const double h : across.Ticks()) {
        const double at = scale.X(h);
        painter.setPen(QPen(grid, 0.5));
        painter.drawLine(QPointF(at, area.top()), QPointF(at, area.bottom() + line / 4.0));
        painter.setPen(text);
        painter.drawText(QRectF(at - 2 * line, area.bottom() + line / 4.0, 4 * line, line), Qt::AlignHCenter | Qt::AlignTop,
                         across.TickText(h));
    }
    painter.setPen(QPen(text, 1));
    painter.drawLine(area.bottomLeft(), area.topLeft());
}

void TSessionPlot::DrawSeries(QPainter &painter, const plot::Scale &scale, const std::vector<double> &points,
                              const QPen &pen) const
{
    painter.setPen(pen);
    QPainterPath path;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const QPointF p(scale.X(double(i)), scale.Y(points[i]));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    painter.drawPath(path);
    // A dot on each hand where there are few, so that one hand shows as more than a corner.
    if (points.size() <= 41) {
        const qreal radius = plot::MarkRadius(pen);
        painter.setBrush(pen.color());
        painter.setPen(Qt::NoPen);
        for (std::size_t i = 1; i < points.size(); ++i)
            painter.drawEllipse(QPointF(scale.X(double(i)), scale.Y(points[i])), radius, radius);
        painter.setBrush(Qt::NoBrush);
    }
}
