#pragma once
// Small drawing steps every look shares.

#include "platform/base/Rect.h"
#include "platform/base/Size.h"
#include "platform/base/WinTypes.h"

class CDC;

namespace qxvlook {

// Glyph states of the glyph set.
constexpr int GlyphBlack = 0;
constexpr int GlyphGray = 1;
constexpr int GlyphWhite = 3;

// The size of one glyph of the glyph set.
CSize GlyphSize();
// Where a glyph lies when it is centred in the area.
CRect CenteredGlyphRect(const CRect& area);
// Draws glyph id centred in the area, in the state's colour.
void DrawGlyphCentered(CDC* pDC, int id, const CRect& area, int state);

// A one-pixel frame in one colour.
void FrameSolid(CDC* pDC, const CRect& rect, COLORREF color);

} // namespace qxvlook
