// CDC: lines, figures, pixels and blits.

#include "platform/gdi/DC.h"

#include "platform/gdi/Image.h"

using platform::gdi::HandleOf;

namespace {

// The low bits of DrawState's flags say what the data is; the overloads say it themselves.
constexpr UINT kImageKind = 0x000F;

} // namespace

namespace {

// Lets the blits take a null source DC, which raster operations that read no source can do
// without, instead of dereferencing it.
HDC DcHandle(const CDC* pDC) {
    return pDC ? pDC->m_hDC : nullptr;
}

} // namespace

// Returns the position before the move, so a caller can go back to it. The call's own result is
// dropped, so failure is not reported.
CPoint CDC::MoveTo(int x, int y) {
    CPoint previous;
    ::MoveToEx(m_hDC, x, y, &previous);
    return previous;
}

// Asks the attribute DC, as the other state queries do.
CPoint CDC::GetCurrentPosition() const {
    CPoint position;
    ::GetCurrentPositionEx(m_hAttribDC, &position);
    return position;
}

// Draws from the current position, so MoveTo normally comes first.
BOOL CDC::LineTo(int x, int y) {
    return ::LineTo(m_hDC, x, y);
}

BOOL CDC::Polyline(const POINT* lpPoints, int nCount) {
    return ::Polyline(m_hDC, lpPoints, nCount);
}

// Unlike Polyline, joins the last point to the first and fills the figure with the selected brush.
BOOL CDC::Polygon(const POINT* lpPoints, int nCount) {
    return ::Polygon(m_hDC, lpPoints, nCount);
}

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2) {
    return ::Rectangle(m_hDC, x1, y1, x2, y2);
}

// Unpacks the rectangle for the overload above, so it must not be null.
BOOL CDC::Rectangle(LPCRECT lpRect) {
    return Rectangle(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3) {
    return ::RoundRect(m_hDC, x1, y1, x2, y2, x3, y3);
}

// The point is the width and height of the ellipse that rounds the corners, not a position.
BOOL CDC::RoundRect(LPCRECT lpRect, POINT point) {
    return RoundRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, point.x, point.y);
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2) {
    return ::Ellipse(m_hDC, x1, y1, x2, y2);
}

BOOL CDC::Ellipse(LPCRECT lpRect) {
    return Ellipse(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

// Paints with the brush passed in; the one selected into the DC is neither used nor replaced.
void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush) {
    ::FillRect(m_hDC, lpRect, HandleOf<HBRUSH>(pBrush));
}

void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush) {
    ::FrameRect(m_hDC, lpRect, HandleOf<HBRUSH>(pBrush));
}

void CDC::InvertRect(LPCRECT lpRect) {
    ::InvertRect(m_hDC, lpRect);
}

// Region and brush are both passed as handles, and the DC's selection stays as it was.
BOOL CDC::FillRgn(CRgn* pRgn, CBrush* pBrush) {
    return ::FillRgn(m_hDC, HandleOf<HRGN>(pRgn), HandleOf<HBRUSH>(pBrush));
}

BOOL CDC::FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight) {
    return ::FrameRgn(m_hDC, HandleOf<HRGN>(pRgn), HandleOf<HBRUSH>(pBrush), nWidth, nHeight);
}

// The rectangle is not const because BF_ADJUST in nFlags shrinks it to the area inside the edge.
BOOL CDC::DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags) {
    return ::DrawEdge(m_hDC, lpRect, nEdge, nFlags);
}

void CDC::DrawFocusRect(LPCRECT lpRect) {
    ::DrawFocusRect(m_hDC, lpRect);
}

BOOL CDC::DrawFrameControl(LPRECT lpRect, UINT nType, UINT nState) {
    return ::DrawFrameControl(m_hDC, lpRect, nType, nState);
}

BOOL CDC::DrawIcon(int x, int y, HICON hIcon) {
    return ::DrawIcon(m_hDC, x, y, hIcon);
}

// The kind bits are cleared before DST_ICON is added, so a kind the caller left in nFlags cannot
// mix with it: 0x0024 becomes 0x0020 and then 0x0023. The icon handle travels as the LPARAM, and
// the null is the unused drawing callback.
BOOL CDC::DrawState(CPoint pt, CSize size, HICON hIcon, UINT nFlags, HBRUSH hBrush) {
    return ::DrawStateW(m_hDC, hBrush, nullptr, reinterpret_cast<LPARAM>(hIcon), 0, pt.x, pt.y, size.cx,
                        size.cy, (nFlags & ~kImageKind) | DST_ICON);
}

// Same path as the icon overload, with the bitmap handle as the data and DST_BITMAP as the kind.
BOOL CDC::DrawState(CPoint pt, CSize size, HBITMAP hBitmap, UINT nFlags, HBRUSH hBrush) {
    return ::DrawStateW(m_hDC, hBrush, nullptr, reinterpret_cast<LPARAM>(hBitmap), 0, pt.x, pt.y, size.cx,
                        size.cy, (nFlags & ~kImageKind) | DST_BITMAP);
}

// Reads from m_hDC, the surface drawn on, although it is a query.
COLORREF CDC::GetPixel(int x, int y) const {
    return ::GetPixel(m_hDC, x, y);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF crColor) {
    return ::SetPixel(m_hDC, x, y, crColor);
}

// Has no source DC: the raster operation combines the selected brush with the destination.
BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop) {
    return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop);
}

// pSrcDC may be null only for a dwRop that reads no source; see DcHandle.
BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop) {
    return ::BitBlt(m_hDC, x, y, nWidth, nHeight, DcHandle(pSrcDC), xSrc, ySrc, dwRop);
}

// Takes a source size besides the destination's, and the image is scaled from one to the other.
BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                     int nSrcHeight, DWORD dwRop) {
    return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, DcHandle(pSrcDC), xSrc, ySrc, nSrcWidth, nSrcHeight,
                        dwRop);
}

// The blend settings are passed by value: a constant alpha for the whole source and whether its
// own alpha counts.
BOOL CDC::AlphaBlend(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                     int nSrcWidth, int nSrcHeight, BLENDFUNCTION blend) {
    return ::AlphaBlend(m_hDC, xDest, yDest, nDestWidth, nDestHeight, DcHandle(pSrcDC), xSrc, ySrc, nSrcWidth,
                        nSrcHeight, blend);
}

// Source pixels of the colour clrTransparent are skipped, leaving the destination there as it was.
BOOL CDC::TransparentBlt(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc,
                         int ySrc, int nSrcWidth, int nSrcHeight, UINT clrTransparent) {
    return ::TransparentBlt(m_hDC, xDest, yDest, nDestWidth, nDestHeight, DcHandle(pSrcDC), xSrc, ySrc,
                            nSrcWidth, nSrcHeight, clrTransparent);
}
