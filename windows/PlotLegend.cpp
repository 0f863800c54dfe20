/*
 * Lays out a plot's legend and draws its entries. LayOutLegend places one key per name, flowing
 * left to right and wrapping; the drawing functions then take the same index k, which must be
 * below the number of names laid out, and a painter with the font that was measured.
 */
#include "PlotLegend.h"

namespace plot {

namespace {

void DrawLegendName(QPainter &painter, const Legend &legend, std::size_t k, const QString &name, const QColor &text)
{
    const QPoint key = legend.keys[k];
    painter.setPen(text);
    painter.drawText(QRect(key.x() + legend.sample + legend.pad, key.y(),
                           painter.fontMetrics().horizontalAdvance(name) + 2, legend.line),
                     Qt::AlignLeft | Qt::AlignVCenter, name);
}

} // namespace

Legend LayOutLegend(const QFontMetrics &metrics, const std::vector<QString> &names, int width)
{
    const int line = metrics.height();
    Legend legend{{}, 0, line, 2 * line, line / 3};
    QPoint at(line / 2, 0);
    for (const QString &name : names) {
        const int wide = legend.sample + legend.pad + metrics.horizontalAdvance(name);
        if (at.x() > line / 2 && at.x() + wide > width - line / 2)
            at = {line / 2, at.y() + line + line / 4};
        legend.keys.push_back(at);
        at.rx() += wide + line;
    }
    legend.height = at.y() + line + line / 2;
    return legend;
}

void DrawLegendEntry(QPainter &painter, const Legend &legend, std::size_t k, const QPen &pen, const QString &name,
                     const QColor &text)
{
    const QPoint key = legend.keys[k];
    const qreal middle = key.y() + legend.line / 2.0;
    // The sample is drawn before the name, which replaces the pen.
    painter.setPen(pen);
    painter.drawLine(QPointF(key.x(), middle), QPointF(key.x() + legend.sample, middle));
    DrawLegendName(painter, legend, k, name, text);
}

void DrawLegendSwatch(QPainter &painter, const Legend &legend, std::size_t k, const QColor &swatch, const QString &name,
                      const QColor &text)
{
    const QPoint key = legend.keys[k];
    painter.fillRect(QRectF(key.x(), key.y() + legend.line / 4.0, legend.sample, legend.line / 2.0), swatch);
    DrawLegendName(painter, legend, k, name, text);
}

} // namespace plot
