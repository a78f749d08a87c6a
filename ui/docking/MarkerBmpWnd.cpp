/*
 * Paints a borrowed bitmap in a popup window from fields that Create fills before the window
 * exists. SetBitmap swaps the handle and invalidates, and the next OnPaint draws it, so the bitmap
 * must stay valid as long as it is shown.
 */
#include "ui/docking/MarkerBmpWnd.h"

#include "platform/afx/PaintDC.h"
#include "platform/user/WindowApi.h"

BEGIN_MESSAGE_MAP(CQXVPMarkerBmpWnd, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CQXVPMarkerBmpWnd::Create(const CRect& rect, HBITMAP hBitmap, HRGN hRegion, int x, int y,
                               CWnd* pParent) {
    m_hBitmap = hBitmap;
    m_nOffsetX = x;
    m_nOffsetY = y;
    m_nWidth = rect.Width();
    m_nHeight = rect.Height();
    static const CString strClass = AfxRegisterWndClass(CS_SAVEBITS | CS_OWNDC);
    if (!CWnd::CreateEx(0, strClass, L"", WS_POPUP, rect, pParent, 0))
        return FALSE;
    // Once set, the region belongs to the system; the caller must not delete it.
    if (hRegion != nullptr)
        ::SetWindowRgn(m_hWnd, hRegion, FALSE);
    return TRUE;
}

void CQXVPMarkerBmpWnd::SetBitmap(HBITMAP hBitmap, BOOL bErase) {
    if (hBitmap != nullptr)
        m_hBitmap = hBitmap;
    if (m_hWnd != nullptr)
        ::InvalidateRect(m_hWnd, nullptr, bErase);
}

void CQXVPMarkerBmpWnd::OnPaint() {
    CPaintDC dc(this);
    if (m_hBitmap != nullptr)
        dc.DrawState(CPoint(m_nOffsetX, m_nOffsetY), CSize(m_nWidth, m_nHeight), m_hBitmap, DST_BITMAP);
}
