#pragma once

#include <QColor>
#include <QWidget>

// The colour a label's or button's text is drawn in while enabled; disabled controls stay
// greyed by the style as usual.
void SetFontColor(QWidget *control, const QColor &colour);
QColor FontColor(const QWidget *control);

// The forms were laid out for a 12-pixel font whose lines are 12 pixels high; the fonts found
// here may need a pixel or two more below the baseline. Labels keep their place and width and
// grow just enough downwards that no descender is cut off.
void FitLabelHeights(QWidget *form);
