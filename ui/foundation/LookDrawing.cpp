/*
 * Places glyphs of the shared glyph set and paints the plain lines and frames of bars. Both glyph
 * calls take their size from GlyphSize, which loads the set first, so measuring and drawing agree.
 * The border pair reads the same CBRS_BORDER_* bits: one paints a pixel line per side, the other
 * takes that pixel off the rectangle.
 */
#include "ui/foundation/LookDrawing.h"

#include "platform/afx/BarStyles.h"
#include "platform/gdi/DC.h"
#include "ui/foundation/GlyphImages.h"

namespace qxvlook {

CSize GlyphSize() {
    CQXVPGlyphImages::Load();
    const CSize size = CQXVPGlyphImages::GetImageSize();
    return size.cx > 0 ? size : CSize(9, 9);
}

// A 20 x 16 area at (0, 0) puts a 9 x 9 glyph at (5, 3). An area 6 wide gives (6 - 9) / 2 = -1, so
// the glyph sticks out one pixel left and two right.
CRect CenteredGlyphRect(const CRect& area) {
    const CSize size = GlyphSize();
    const CPoint topLeft(area.left + (area.Width() - size.cx) / 2, area.top + (area.Height() - size.cy) / 2);
    return CRect(topLeft, size);
}

void DrawGlyphCentered(CDC* pDC, int id, const CRect& area, int state) {
    CQXVPGlyphImages::Draw(pDC, id, CenteredGlyphRect(area), state);
}

void DrawGlyphAt(CDC* pDC, int id, CPoint topLeft, int state) {
    CQXVPGlyphImages::Draw(pDC, id, CRect(topLeft, GlyphSize()), state);
}

void LineThroughMiddle(CDC* pDC, const CRect& rect, CPen* pPen) {
    CPen* pOld = pDC->SelectObject(pPen);
    const int y = rect.CenterPoint().y;
    // LineTo leaves out its end point, so the last pixel drawn is at right - 1, inside the
    // rectangle.
    pDC->MoveTo(rect.left, y);
    pDC->LineTo(rect.right, y);
    pDC->SelectObject(pOld);
}

void FrameSolid(CDC* pDC, const CRect& rect, COLORREF color) {
    pDC->Draw3dRect(&rect, color, color);
}

void FillBarBorderLines(CDC* pDC, const CRect& rect, DWORD style, COLORREF light, COLORREF dark,
                        int nBottomWidth) {
    const COLORREF oldBk = pDC->GetBkColor();
    const int width = rect.Width();
    const int height = rect.Height();
    // The light lines stop one pixel short, leaving the bottom-left and top-right corners to the
    // dark ones.
    if (style & CBRS_BORDER_LEFT)
        pDC->FillSolidRect(rect.left, rect.top, 1, height - 1, light);
    if (style & CBRS_BORDER_TOP)
        pDC->FillSolidRect(rect.left, rect.top, width - 1, 1, light);
    if (style & CBRS_BORDER_RIGHT)
        pDC->FillSolidRect(rect.right - 1, rect.top, 1, height, dark);
    if (style & CBRS_BORDER_BOTTOM)
        pDC->FillSolidRect(rect.left, rect.bottom - 1, nBottomWidth, 1, dark);
    pDC->SetBkColor(oldBk);
}

void DeflateByBarBorder(CRect& rect, DWORD style) {
    if (style & CBRS_BORDER_LEFT)
        ++rect.left;
    if (style & CBRS_BORDER_TOP)
        ++rect.top;
    if (style & CBRS_BORDER_RIGHT)
        --rect.right;
    if (style & CBRS_BORDER_BOTTOM)
        --rect.bottom;
}

} // namespace qxvlook
