#include "ui/foundation/LookDrawing.h"

#include "platform/gdi/DC.h"
#include "ui/foundation/GlyphImages.h"

namespace qxvlook {

CSize GlyphSize() {
    CQXVPGlyphImages::Load();
    const CSize size = CQXVPGlyphImages::GetImageSize();
    return size.cx > 0 ? size : CSize(9, 9);
}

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
    pDC->MoveTo(rect.left, y);
    pDC->LineTo(rect.right, y);
    pDC->SelectObject(pOld);
}

void FrameSolid(CDC* pDC, const CRect& rect, COLORREF color) {
    pDC->Draw3dRect(&rect, color, color);
}

} // namespace qxvlook
