#pragma once

// The forms name their fonts as they were designed ("ＭＳ Ｐゴシック", "ＭＳ 明朝",
// "Times New Roman"); this maps those names onto metric-compatible fonts found here.
void InstallFontSubstitutes();
