/*
 * Shows a popup over the place where a bar would dock. ShowAt and ShowTabbedAt skip a request for
 * what is already shown; otherwise they hide the window, set its shape, remember the rectangles
 * and let ShowWindowAt place and paint it. OnPaint either fills the window, with the alpha set in
 * Create making it see-through, or inverts the pixels beneath.
 */
#include "ui/docking/SDPlaceMarkerWnd.h"

#include "platform/afx/PaintDC.h"
#include "platform/user/PaintApi.h"
#include "platform/user/WindowApi.h"
#include "ui/foundation/DrawManager.h"
#include "ui/foundation/GlobalData.h"

BEGIN_MESSAGE_MAP(CQXVPSDPlaceMarkerWnd, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

// Alpha of the see-through highlight, of 255.
constexpr BYTE kPlaceAlpha = 100;

} // namespace

BOOL SmartDockingTranslucentPlace() {
    const QXVGlobalData& data = GlobalDataInstance();
    return data.pfnSetLayeredWindowAttributes != nullptr && data.bitsPerPixel > 8;
}

BOOL CQXVPSDPlaceMarkerWnd::Create(CWnd* pDockSite) {
    m_pDockSite = pDockSite;
    static const CString strClass = AfxRegisterWndClass(0);
    const BOOL bLayered = SmartDockingTranslucentPlace();
    // Starts empty and hidden; ShowWindowAt gives it a size later.
    if (!CWnd::CreateEx(bLayered ? WS_EX_LAYERED : 0, strClass, L"", WS_POPUP, CRect(0, 0, 0, 0), pDockSite,
                        0))
        return FALSE;
    if (bLayered)
        GlobalDataInstance().SetLayeredAttrib(m_hWnd, 0, kPlaceAlpha, LWA_ALPHA);
    return TRUE;
}

void CQXVPSDPlaceMarkerWnd::ShowWindowAt(const CRect& rect) {
    // Right under the dragged frame: the user keeps seeing what is being dragged over the place.
    const HWND hDragged = m_pDraggedWnd != nullptr ? m_pDraggedWnd->GetSafeHwnd() : nullptr;
    ::SetWindowPos(m_hWnd, hDragged != nullptr ? hDragged : HWND_TOP, rect.left, rect.top, rect.Width(), rect.Height(),
                   SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOREDRAW);
    // Set before the redraw, because OnPaint draws nothing while it is FALSE.
    m_bShown = TRUE;
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CQXVPSDPlaceMarkerWnd::ShowAt(const CRect& rect) {
    if (m_hWnd == nullptr || (!m_bTabbed && m_bShown && rect == m_rectLast))
        return;
    // Comes before the rectangles are stored, since Hide empties them.
    Hide();
    // The region of an earlier tabbed highlight would still clip the plain rectangle.
    if (m_bTabbed) {
        ::SetWindowRgn(m_hWnd, nullptr, FALSE);
        m_bTabbed = FALSE;
    }
    m_rectLast = rect;
    ShowWindowAt(rect);
}

void CQXVPSDPlaceMarkerWnd::ShowTabbedAt(const CRect& rectBody, const CRect& rectTab) {
    if (m_hWnd == nullptr || (m_bTabbed && m_bShown && rectBody == m_rectLast && rectTab == m_rectTab))
        return;
    Hide();
    // Both regions are relative to the window. The system owns the joined one once it is set, so
    // only the tab's is deleted here.
    HRGN hRgn = ::CreateRectRgn(0, 0, rectBody.Width(), rectBody.Height());
    HRGN hTab = ::CreateRectRgnIndirect(rectTab);
    ::CombineRgn(hRgn, hRgn, hTab, RGN_OR);
    ::DeleteObject(hTab);
    ::SetWindowRgn(m_hWnd, hRgn, FALSE);
    m_rectLast = rectBody;
    m_rectTab = rectTab;
    m_bTabbed = TRUE;
    // A body of 200 by 100 with a tab 20 high needs a window of 200 by 120.
    ShowWindowAt(CRect(rectBody.left, rectBody.top, rectBody.right, rectBody.bottom + rectTab.Height()));
}

void CQXVPSDPlaceMarkerWnd::Hide() {
    if (!m_bShown)
        return;
    ShowWindow(SW_HIDE);
    m_bShown = FALSE;
    // Has the uncovered windows repaint at once, so the next highlight is not laid over remains of
    // this one.
    for (CWnd* pWnd : {m_pDockSite, m_pDraggedWnd}) {
        if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr)
            ::UpdateWindow(pWnd->GetSafeHwnd());
    }
    m_rectLast.SetRectEmpty();
    m_rectTab.SetRectEmpty();
}

void CQXVPSDPlaceMarkerWnd::OnPaint() {
    CPaintDC dc(this);
    if (!m_bShown)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    const COLORREF clrCaption = GlobalDataInstance().colorActiveCaption;
    if (SmartDockingTranslucentPlace()) {
        dc.FillSolidRect(rectClient, CQXVPDrawManager::ScaleColor(clrCaption, 105));
        return;
    }
    // A caption colour of (0, 120, 215) gives (255, 135, 40).
    const COLORREF clrInverted =
        RGB(255 - GetRValue(clrCaption), 255 - GetGValue(clrCaption), 255 - GetBValue(clrCaption));
    CBrush brush(CQXVPDrawManager::ScaleColor(clrInverted, 50));
    CBrush* pOld = dc.SelectObject(&brush);
    // PATINVERT combines the brush with the pixels already there by exclusive or, which is why
    // OnEraseBkgnd leaves the background untouched.
    dc.PatBlt(rectClient.left, rectClient.top, rectClient.Width(), rectClient.Height(), PATINVERT);
    // The brush has to leave the DC before its destructor deletes it.
    dc.SelectObject(pOld);
}
