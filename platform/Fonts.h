#pragma once

#include <QFont>
#include <QString>

// The forms name their fonts as they were designed ("ＭＳ Ｐゴシック", "ＭＳ 明朝",
// "Times New Roman"); this maps those names onto metric-compatible fonts found here.
void InstallFontSubstitutes();

// A font by its design name and its height in pixels.
QFont PixelFont(const QString &family, int pixels, bool bold = false);

// The forms' own font, "ＭＳ Ｐゴシック" 12 pixels high. Set on a form before its controls
// are made, so they take it from the start instead of each being told of a change.
QFont FormFont();
