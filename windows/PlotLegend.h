#pragma once

#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QString>

#include <algorithm>
#include <vector>

// The plots' legend: its entries flowed in rows over the plot's width above it, each a short
// line in its series' pen (or a filled swatch) and the series' name.
namespace plot {

struct Legend {
    std::vector<QPoint> keys; // where each entry starts
    int height = 0;           // the rows' height, the space under them included
    int line = 0;             // the font's line height
    int sample = 0;           // the length of an entry's line
    int pad = 0;              // between the line and the name
};

// The radius of a series' dot on its points: at least 5 pixels across at 1x, whatever its line.
inline qreal MarkRadius(const QPen &pen)
{
    return std::max<qreal>(2.5, pen.widthF() * 1.3);
}

Legend LayOutLegend(const QFontMetrics &metrics, const std::vector<QString> &names, int width);

// Entry `k`: a line in `pen`, or with `swatch` a band filled with it, then `name` in `text`.
void DrawLegendEntry(QPainter &painter, const Legend &legend, std::size_t k, const QPen &pen, const QString &name,
                     const QColor &text);
void DrawLegendSwatch(QPainter &painter, const Legend &legend, std::size_t k, const QColor &swatch, const QString &name,
                      const QColor &text);

} // namespace plot
