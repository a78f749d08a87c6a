// The draw manager's soft drop shadow, which can save what it drew and draw it back later.

#include "ui/foundation/DrawManager.h"

#include "platform/gdi/Image.h"
#include "ui/foundation/DibArea.h"

namespace {

// Darkens one pixel of the shadow area to a brightness percentage, tinted toward the base colour.
class ShadowPainter {
public:
    ShadowPainter(CQXVPDibArea& area, COLORREF base, BOOL rightShadow)
        : m_area(area), m_base(base), m_rightShadow(rightShadow) {}

    // x and y from the rectangle's top-left corner; mirrored for a shadow on the left.
    void SetShadowPixel(int x, int y, int brightness) {
        // A left shadow is the right one flipped within the area: in an area 104 wide, x = 100
        // lands in column 3 and x = 103 in column 0.
        if (!m_rightShadow)
            x = m_area.Width() - 1 - x;
        // For a rectangle smaller than the shadow is deep, the loops in DrawShadow run past the
        // area; those pixels are dropped here.
        if (x < 0 || y < 0 || x >= m_area.Width() || y >= m_area.Height())
            return;
        std::uint32_t& pixel = m_area.Row(y)[x];
        // The DIB pixel holds red in bits 16 to 23, a COLORREF in its low byte, hence the
        // unpacking here and the repacking below.
        COLORREF color = CQXVPDrawManager::ScaleColor(
            RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF), brightness);
        // A base of -1 means no tint. Otherwise three parts of the scaled colour mix with one part
        // of the base: 100 and 200 give 125.
        if (m_base != (COLORREF)-1) {
            color = RGB((3 * GetRValue(color) + GetRValue(m_base)) / 4,
                        (3 * GetGValue(color) + GetGValue(m_base)) / 4,
                        (3 * GetBValue(color) + GetBValue(m_base)) / 4);
        }
        pixel = (pixel & 0xFF000000u) | (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
    }

private:
    CQXVPDibArea& m_area;
    COLORREF m_base;
    BOOL m_rightShadow;
};

// Copies a strip of the DC into a new bitmap, one pixel wider or taller than the strip as the
// shadow's saved copies have always been.
void SaveStrip(CDC& dc, CBitmap& bitmap, int bitmapWidth, int bitmapHeight, int x, int y, int width,
               int height) {
    if (!bitmap.CreateCompatibleBitmap(&dc, bitmapWidth, bitmapHeight))
        return;
    CDC dcMem;
    if (!dcMem.CreateCompatibleDC(&dc))
        return;
    CBitmap* pOld = dcMem.SelectObject(&bitmap);
    dcMem.BitBlt(0, 0, width, height, &dc, x, y, SRCCOPY);
    dcMem.SelectObject(pOld);
}

} // namespace

BOOL CQXVPDrawManager::DrawShadow(CRect rect, int nDepth, int nOuterBrightness, int nInnerBrightness,
                                  CBitmap* pBmpSaveBottom, CBitmap* pBmpSaveRight, COLORREF clrBase,
                                  BOOL bRightShadow) {
    if (nDepth <= 0 || rect.IsRectEmpty())
        return TRUE;
    const int depth = nDepth;
    const int width = rect.Width();
    const int height = rect.Height();
    const int sideX = bRightShadow ? rect.right : rect.left - depth;
    const int areaX = bRightShadow ? rect.left : rect.left - depth;

    // Two filled bitmaps are drawn back in place of a new shadow. Their size and side are not
    // compared with this call's, so they must come from a call with the same rectangle size, depth
    // and side.
    if (pBmpSaveBottom != nullptr && pBmpSaveRight != nullptr && pBmpSaveBottom->GetSafeHandle() != nullptr &&
        pBmpSaveRight->GetSafeHandle() != nullptr) {
        m_dc.DrawState(CPoint(sideX, rect.top), CSize(depth, height + depth), (HBITMAP)*pBmpSaveRight,
                       DSS_NORMAL);
        m_dc.DrawState(CPoint(areaX, rect.bottom), CSize(width + depth, depth), (HBITMAP)*pBmpSaveBottom,
                       DSS_NORMAL);
        return TRUE;
    }

    CQXVPDibArea area(m_dc, CRect(areaX, rect.top, areaX + width + depth, rect.bottom + depth));
    if (!area.Load())
        return FALSE;

    ShadowPainter painter(area, clrBase, bRightShadow);
    // Whole-number division: from 100 down to 60 over a depth of 4 the step is 10, so edge runs
    // 100, 90, 80, 70 outwards and fade runs 60, 70, 80, 90.
    const int step = (nInnerBrightness - nOuterBrightness) / depth;
    for (int r = 0; r < depth; ++r) {
        const int edge = nInnerBrightness - r * step;
        const int fade = nInnerBrightness - (depth - r) * step;
        for (int y = 2 * depth - r; y <= height + r; ++y)
            painter.SetShadowPixel(width + r, y, edge);
        // Stops one pixel before the corner the column loop has painted, since painting scales
        // what is already there and a second pass would scale it twice.
        for (int x = 2 * depth - r; x <= width + r - 1; ++x)
            painter.SetShadowPixel(x, height + r, edge);
        // Fills the tapering end beside the edge loops without overlap: with a depth of 4, row
        // height + 1 fades over x = 4 to 6 and its edge starts at x = 7.
        for (int y = height; y <= height + depth - r - 1; ++y)
            painter.SetShadowPixel(depth + r, y, fade);
        for (int x = width; x <= width + depth - r - 1; ++x)
            painter.SetShadowPixel(x, depth + r, fade);
    }
    area.Store();

    // The strips are read back from the DC, so this has to follow Store.
    if (pBmpSaveBottom != nullptr && pBmpSaveRight != nullptr) {
        pBmpSaveRight->DeleteObject();
        pBmpSaveBottom->DeleteObject();
        SaveStrip(m_dc, *pBmpSaveRight, depth + 1, height + depth, sideX, rect.top, depth, height + depth);
        SaveStrip(m_dc, *pBmpSaveBottom, width + depth, depth + 1, areaX, rect.bottom, width + depth, depth);
    }
    return TRUE;
}
