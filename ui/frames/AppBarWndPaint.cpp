// The application bar's frame: its sizing border on the inner edge (all round when floating), the
// caption strip along its top, and the look's drawing of both.

#include "ui/frames/AppBarWnd.h"

#include "ui/docking/NcPaintBuffer.h"
#include "ui/foundation/VisualManager.h"
#include "ui/frames/AppBarWndMath.h"

#include <algorithm>

// Follows m_nSide at once, while the window's real frame changes only when it is next calculated;
// a change of side therefore needs SWP_FRAMECHANGED.
void CQXVPAppBarWnd::GetBorderSize(CRect& rect) {
    rect =
        qxvappbar::BorderSize(m_nSide, CSize(::GetSystemMetrics(SM_CXFRAME), ::GetSystemMetrics(SM_CYFRAME)));
}

// Painting and hit testing both take the strip from here, so what is drawn as caption is also what
// drags.
void CQXVPAppBarWnd::GetCaptionRect(CRect& rect) {
    CRect rectWindow, rectBorder;
    GetWindowRect(rectWindow);
    GetBorderSize(rectBorder);
    rect = qxvappbar::CaptionRect(rectWindow.Size(), rectBorder, m_nCaptionHeight);
}

CString CQXVPAppBarWnd::GetCaptionText() {
    CString strText;
    // The handle is not owned and its window may be gone, in which case the fixed text below
    // serves.
    if (m_hwndCaption != nullptr && ::IsWindow(m_hwndCaption)) {
        CWnd::FromHandle(m_hwndCaption)->GetWindowText(strText);
        return strText;
    }
    return L"SideBar";
}

void CQXVPAppBarWnd::OnNcCalcSize(BOOL /*bCalcValidRects*/, NCCALCSIZE_PARAMS* lpncsp) {
    CRect rectBorder;
    GetBorderSize(rectBorder);
    // The first rectangle is the proposed window in both forms of the message, so the flag need
    // not be looked at.
    RECT& rect = lpncsp->rgrc[0];
    rect.left += rectBorder.left;
    rect.top += rectBorder.top + m_nCaptionHeight;
    rect.right -= rectBorder.right;
    rect.bottom -= rectBorder.bottom;
    // A window smaller than its frame gets an empty client area, not an inverted one.
    rect.right = std::max(rect.left, rect.right);
    rect.bottom = std::max(rect.top, rect.bottom);
}

void CQXVPAppBarWnd::OnNcPaint() {
    CQXVPNcPaintBuffer buffer(this);
    CDC* pDC = buffer.GetDC();
    // Keeps the frame's drawing off the client area.
    pDC->ExcludeClipRect(buffer.GetClientRect());
    OnDrawBorder(pDC);
    OnDrawCaption(pDC);
}

void CQXVPAppBarWnd::OnDrawBorder(CDC* pDC) {
    CRect rectWindow, rectBorderSize;
    GetWindowRect(rectWindow);
    GetBorderSize(rectBorderSize);
    VisualManagerInstance()->OnDrawAppBarBorder(pDC, this, CRect(CPoint(0, 0), rectWindow.Size()),
                                                rectBorderSize);
}

void CQXVPAppBarWnd::OnDrawCaption(CDC* pDC) {
    CRect rectCaption;
    GetCaptionRect(rectCaption);
    VisualManagerInstance()->OnDrawAppBarCaption(pDC, this, rectCaption, GetCaptionText());
}
