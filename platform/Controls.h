#pragma once

#include <QColor>
#include <QWidget>

// The colour a label's or button's text is drawn in while enabled; disabled controls stay
// greyed by the style as usual.
void SetFontColor(QWidget *control, const QColor &colour);
QColor FontColor(const QWidget *control);
