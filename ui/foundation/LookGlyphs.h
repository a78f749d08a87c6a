#pragma once
// The looks' way to put one glyph of the glyph set into a rectangle.

#include "platform/base/Rect.h"

class CDC;

// The size of a glyph of the loaded set (9 x 9).
CSize LookGlyphSize();
// Draws the glyph centred in the rectangle (integer halving, so odd remainders go right and down)
// in the colour of the state: 0 black, 1 grey, 2 face, 3 white, 4 dark grey.
void DrawLookGlyph(CDC* pDC, int nGlyph, const CRect& rect, int nState);
// Draws the glyph with its top-left corner at the point.
void DrawLookGlyphAt(CDC* pDC, int nGlyph, CPoint ptTopLeft, int nState);
