// CDC: the framework's own drawing helpers.

#include "platform/gdi/DC.h"

namespace {

// An 8x8 checker, rows padded to 16 bits as monochrome bitmaps are.
constexpr BYTE kHalftoneRows[16] = {0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0};

std::unique_ptr<CBitmap> HalftonePattern() {
    auto pattern = std::make_unique<CBitmap>();
    pattern->CreateBitmap(8, 8, 1, 1, kHalftoneRows);
    return pattern;
}

// The frame of `thickness` inside `rect`, as a device-unit region (origins applied).
void SetFrameRgn(CRgn& frame, const RECT& rect, SIZE thickness, SIZE toDevice) {
    CRect outer(rect);
    outer.OffsetRect(toDevice.cx, toDevice.cy);
    CRect inner(outer);
    inner.InflateRect(-thickness.cx, -thickness.cy);
    ::IntersectRect(inner, inner, outer);
    CRgn hole;
    hole.CreateRectRgnIndirect(inner);
    frame.SetRectRgn(outer);
    frame.CombineRgn(&frame, &hole, RGN_XOR);
}

} // namespace

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr) {
    CRect area(lpRect);
    area.NormalizeRect();
    CBrush brush;
    if (brush.CreateSolidBrush(clr))
        ::FillRect(m_hDC, area, brush);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr) {
    const CRect area(x, y, x + cx, y + cy);
    FillSolidRect(area, clr);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight) {
    Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
               clrTopLeft, clrBottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight) {
    // The right and bottom lines own the corners they share with the top and left ones.
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    FillSolidRect(x + cx, y, -1, cy, clrBottomRight);
    FillSolidRect(x, y + cy, cx, -1, clrBottomRight);
}

void CDC::DrawDragRect(LPCRECT lpRect, SIZE size, LPCRECT lpRectLast, SIZE sizeLast, CBrush* pBrush,
                       CBrush* pBrushLast) {
    if (!pBrush)
        pBrush = GetHalftoneBrush();
    if (!pBrushLast)
        pBrushLast = pBrush;
    const CSize toDevice = GetViewportOrg() - GetWindowOrg();

    CRgn frame, lastFrame;
    frame.CreateRectRgn(0, 0, 0, 0);
    lastFrame.CreateRectRgn(0, 0, 0, 0);
    SetFrameRgn(frame, *lpRect, size, toDevice);
    if (lpRectLast)
        SetFrameRgn(lastFrame, *lpRectLast, sizeLast, toDevice);

    const auto invert = [this](CRgn& area, CBrush* brush) {
        const int saved = SaveDC();
        ::ExtSelectClipRgn(m_hDC, area, RGN_AND);
        CRect box;
        GetClipBox(box);
        CBrush* old = SelectObject(brush);
        PatBlt(box.left, box.top, box.Width(), box.Height(), PATINVERT);
        SelectObject(old);
        RestoreDC(saved);
    };
    if (lpRectLast && pBrushLast->m_hObject == pBrush->m_hObject) {
        // Pixels in both frames would be inverted twice: touch only those in one of them.
        frame.CombineRgn(&frame, &lastFrame, RGN_XOR);
    } else if (lpRectLast) {
        invert(lastFrame, pBrushLast);
    }
    invert(frame, pBrush);
}

CBrush* CDC::GetHalftoneBrush() {
    // Built in one expression, so that the object table it lives in outlasts it at exit.
    static CBrush halftone(HalftonePattern().get());
    return &halftone;
}
