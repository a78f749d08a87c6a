#pragma once
// What the looks' tests share: the colours they paint behind what they draw, the resource of the
// glyph strip, and the colour a brush or pen was made with.

#include "platform/afx/AfxWin.h"

// The look tests paint on paper, a green no look uses; a magenta background shows where nothing
// was drawn.
inline constexpr COLORREF paper = RGB(1, 100, 1);
inline constexpr COLORREF magenta = RGB(255, 0, 255);
inline constexpr COLORREF kBack = magenta;
inline constexpr UINT idbGlyphs = 16129;

inline COLORREF BrushColor(const CBrush& brush) {
    LOGBRUSH lb{};
    brush.GetLogBrush(&lb);
    return lb.lbColor;
}

inline COLORREF PenColor(const CPen& pen) {
    LOGPEN lp{};
    pen.GetLogPen(&lp);
    return lp.lopnColor;
}
