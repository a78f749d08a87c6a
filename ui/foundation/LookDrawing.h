#pragma once
// Small drawing steps every look shares: a glyph of the glyph set placed in a rectangle or at a
// point, one-colour frames and the lines of a docked bar's border.

#include "platform/base/Rect.h"
#include "platform/base/Size.h"
#include "platform/base/WinTypes.h"

class CDC;
class CPen;

namespace qxvlook {

// Glyph states of the glyph set: 0 black, 1 grey, 2 face, 3 white, 4 dark grey.
constexpr int GlyphBlack = 0;
constexpr int GlyphGray = 1;
constexpr int GlyphWhite = 3;

// The size of one glyph of the loaded set (9 x 9); measures come out right even while the set
// cannot load, which then draws nothing.
CSize GlyphSize();
// Where a glyph lies when it is centred in the area (integer halving, so odd remainders go right
// and down).
CRect CenteredGlyphRect(const CRect& area);
// Draws glyph id centred in the area, in the state's colour.
void DrawGlyphCentered(CDC* pDC, int id, const CRect& area, int state);
// Draws glyph id with its top-left corner at the point.
void DrawGlyphAt(CDC* pDC, int id, CPoint topLeft, int state);

// A line with the pen across the rectangle at its vertical middle (a separator).
void LineThroughMiddle(CDC* pDC, const CRect& rect, CPen* pPen);

// A one-pixel frame in one colour.
void FrameSolid(CDC* pDC, const CRect& rect, COLORREF color);

// The one-pixel lines of a docked bar's border on the sides its CBRS_BORDER_* style names: the left
// and top in the light colour, the right and bottom in the dark one, the bottom line
// nBottomWidth long. The caller's background colour is kept.
void FillBarBorderLines(CDC* pDC, const CRect& rect, DWORD style, COLORREF light, COLORREF dark,
                        int nBottomWidth);
// Takes the border's sides off the rectangle.
void DeflateByBarBorder(CRect& rect, DWORD style);

} // namespace qxvlook
