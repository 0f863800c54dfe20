#pragma once

#include <QColor>
#include <QWidget>

#include <initializer_list>

// The colour a label's or button's text is drawn in while enabled; disabled controls stay
// greyed by the style as usual.
void SetFontColor(QWidget *control, const QColor &colour);
QColor FontColor(const QWidget *control);

// The forms were laid out for a 12-pixel font whose lines are 12 pixels high; the fonts found
// here may need a pixel or two more below the baseline. Labels keep their place and width and
// grow just enough downwards that no descender is cut off.
void FitLabelHeights(QWidget *form);

// Controls that show only now and then keep their room in the layout while hidden, so that
// what lies around them holds still as they come and go.
void KeepRoomWhenHidden(std::initializer_list<QWidget *> controls);
