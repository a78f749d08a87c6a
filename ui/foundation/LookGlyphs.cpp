#include "ui/foundation/LookGlyphs.h"

#include "ui/foundation/GlyphImages.h"

CSize LookGlyphSize() {
    CQXVPGlyphImages::Load();
    const CSize size = CQXVPGlyphImages::GetImageSize();
    // Measures still come out right while the set cannot load; it then draws nothing.
    return size.cx > 0 ? size : CSize(9, 9);
}

void DrawLookGlyph(CDC* pDC, int nGlyph, const CRect& rect, int nState) {
    const CSize size = LookGlyphSize();
    DrawLookGlyphAt(
        pDC, nGlyph,
        CPoint(rect.left + (rect.Width() - size.cx) / 2, rect.top + (rect.Height() - size.cy) / 2), nState);
}

void DrawLookGlyphAt(CDC* pDC, int nGlyph, CPoint ptTopLeft, int nState) {
    CQXVPGlyphImages::Draw(pDC, nGlyph, CRect(ptTopLeft, LookGlyphSize()), nState);
}
