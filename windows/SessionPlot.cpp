#include "SessionPlot.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

struct Line {
    const std::vector<double> *points;
    QColor colour;
    Qt::PenStyle style;
    const char *name;
};

double Value(const odds::Fraction &f)
{
    return double(f.num) / double(f.den);
}

// A step of 1, 2 or 5 times a power of ten giving at most `most` steps over `span`.
double NiceStep(double span, int most)
{
    const double rough = std::max(span, 1e-9) / most;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= rough)
            return m * power;
    return 10 * power;
}

QString TickText(double value, double step)
{
    const int places = step >= 1 ? 0 : int(std::ceil(-std::log10(step)));
    return QString::number(value, 'f', places);
}

} // namespace

TSessionPlot::TSessionPlot(QWidget *parent) : QWidget(parent)
{
    setAccessibleDescription(tr("A plot over the hands followed: the score as it went, the score had each draw "
                                "brought exactly the average of your hold, and the same for the best holds. Hand "
                                "numbers across, points up."));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TSessionPlot::ShowCourse(const trainer::Course &course)
{
    Score.assign(1, 0);
    Yours.assign(1, 0);
    Best.assign(1, 0);
    for (const trainer::Totals &t : course.after) {
        Score.push_back(Value(t.score));
        Yours.push_back(Value(t.yours));
        Best.push_back(Value(t.best));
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
    const QPalette &colours = palette();
    painter.fillRect(rect(), colours.color(QPalette::Base));
    const QFontMetrics metrics = fontMetrics();
    const int line = metrics.height();

    const Line lines[] = {
        {&Best, QColor(200, 130, 0), Qt::DotLine, QT_TR_NOOP("Best holds' average")},
        {&Yours, QColor(20, 84, 196), Qt::DashLine, QT_TR_NOOP("Your holds' average")},
        {&Score, colours.color(QPalette::Text), Qt::SolidLine, QT_TR_NOOP("Score")},
    };

    // The range: every point and zero, a little room above and below.
    double low = 0, high = 0;
    for (const Line &l : lines)
        for (const double v : *l.points) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
    const double yStep = NiceStep(high - low, 6);
    low = std::floor(low / yStep) * yStep;
    high = std::max(low + yStep, std::ceil(high / yStep) * yStep);
    const int hands = int(Score.size()) - 1;
    const double xStep = std::max(1.0, NiceStep(std::max(hands, 1), 8));
    const double xHigh = std::max(1.0, std::ceil(hands / xStep) * xStep);

    // The legend at the top, in as many rows as the width needs; the axis titles, the tick
    // labels at the left and below.
    const int sample = 2 * line, pad = line / 3;
    std::vector<QPoint> keys; // where each legend entry starts
    QPoint at(line / 2, 0);
    for (const Line &l : lines) {
        const int wide = sample + pad + metrics.horizontalAdvance(tr(l.name));
        if (at.x() > line / 2 && at.x() + wide > width() - line / 2)
            at = {line / 2, at.y() + line + line / 4};
        keys.push_back(at);
        at.rx() += wide + line;
    }
    const int legendHeight = at.y() + line + line / 2;
    int widest = metrics.horizontalAdvance(tr("Points"));
    for (double v = low; v <= high + yStep / 2; v += yStep)
        widest = std::max(widest, metrics.horizontalAdvance(TickText(v, yStep)));
    const QRect area = rect().adjusted(widest + line / 2, legendHeight + line + line / 2, -line, -2 * line - line / 2);
    if (area.width() < 10 || area.height() < 10)
        return;
    const auto x = [&](double hand) { return area.left() + area.width() * hand / xHigh; };
    const auto y = [&](double points) { return area.bottom() - area.height() * (points - low) / (high - low); };

    const QColor text = colours.color(QPalette::Text);
    const QColor grid = colours.color(QPalette::Mid);
    painter.setPen(text);
    painter.drawText(QRect(0, legendHeight, area.left() + line, line), Qt::AlignLeft | Qt::AlignVCenter, tr("Points"));
    painter.drawText(QRect(area.left(), area.bottom() + line + line / 4, area.width(), line), Qt::AlignRight,
                     tr("Hand"));
    for (double v = low; v <= high + yStep / 2; v += yStep) {
        const double at = y(v);
        painter.setPen(QPen(grid, std::abs(v) < yStep / 2 ? 1.5 : 0.5));
        painter.drawLine(QPointF(area.left(), at), QPointF(area.right(), at));
        painter.setPen(text);
        painter.drawText(QRectF(0, at - line / 2.0, area.left() - line / 4.0, line), Qt::AlignRight | Qt::AlignVCenter,
                         TickText(std::abs(v) < yStep / 2 ? 0 : v, yStep));
    }
    for (double h = 0; h <= xHigh + xStep / 2; h += xStep) {
        const double at = x(h);
        painter.setPen(QPen(grid, 0.5));
        painter.drawLine(QPointF(at, area.top()), QPointF(at, area.bottom() + line / 4.0));
        painter.setPen(text);
        painter.drawText(QRectF(at - 2 * line, area.bottom() + line / 4.0, 4 * line, line), Qt::AlignHCenter | Qt::AlignTop,
                         QString::number(int(h)));
    }
    painter.setPen(QPen(text, 1));
    painter.drawLine(area.bottomLeft(), area.topLeft());

    const qreal stroke = std::max(2.0, line / 7.0);
    for (std::size_t k = 0; k < std::size(lines); ++k) {
        const Line &l = lines[k];
        QPen pen(l.colour, stroke, l.style, Qt::FlatCap, Qt::RoundJoin);
        painter.setPen(pen);
        QPainterPath path;
        for (int i = 0; i < int(l.points->size()); ++i) {
            const QPointF p(x(i), y((*l.points)[std::size_t(i)]));
            if (i == 0)
                path.moveTo(p);
            else
                path.lineTo(p);
        }
        painter.drawPath(path);
        // A dot on each hand where there are few, so that one hand shows as more than a corner.
        if (hands <= 40) {
            painter.setBrush(l.colour);
            painter.setPen(Qt::NoPen);
            for (int i = 1; i < int(l.points->size()); ++i)
                painter.drawEllipse(QPointF(x(i), y((*l.points)[std::size_t(i)])), stroke * 1.3, stroke * 1.3);
            painter.setBrush(Qt::NoBrush);
        }

        const QString name = tr(l.name);
        const QPoint key = keys[k];
        painter.setPen(pen);
        const qreal middle = key.y() + line / 2.0;
        painter.drawLine(QPointF(key.x(), middle), QPointF(key.x() + sample, middle));
        painter.setPen(text);
        painter.drawText(QRect(key.x() + sample + pad, key.y(), metrics.horizontalAdvance(name) + 2, line),
                         Qt::AlignLeft | Qt::AlignVCenter, name);
    }
}
