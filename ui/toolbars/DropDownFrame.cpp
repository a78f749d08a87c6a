// The drop-down frame: its window, placement on the screen, painting, and how it closes.

#include "ui/toolbars/DropDownFrame.h"

#include "platform/afx/PaintDC.h"
#include "platform/user/SystemApi.h"
#include "platform/user/WindowApi.h"
#include "ui/foundation/GlobalData.h"
#include "ui/toolbars/DropDownToolbarButton.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CQXVPDropDownFrame, CMiniFrameWnd)

BEGIN_MESSAGE_MAP(CQXVPDropDownFrame, CMiniFrameWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_CLOSE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_MOUSEACTIVATE()
ON_WM_ACTIVATEAPP()
END_MESSAGE_MAP()

CString CQXVPDropDownFrame::s_strClassName;

namespace {

// The control id of the toolbar in the frame.
constexpr UINT kToolBarId = 1;
// The frame's double border on each side, and the room around the toolbar it leaves.
constexpr int kBorder = 2;
// Added once to the width and once to the height, not on each side: a bar of 120 × 60 gives a
// frame of 126 × 66.
constexpr int kMargin = 6;

} // namespace

CQXVPDropDownFrame::CQXVPDropDownFrame() {
    m_wndToolBar.m_pFrame = this;
}

LPCTSTR CQXVPDropDownFrame::WindowClass() {
    // The class is registered on first use and its name kept for later frames. Windows expects a
    // system colour used as a class brush to be given as its index plus one.
    if (s_strClassName.IsEmpty())
        s_strClassName =
            AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW),
                                reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
    return s_strClassName;
}

CQXVPToolBar* CQXVPDropDownFrame::GetParentToolBar() const {
    return DYNAMIC_DOWNCAST(CQXVPToolBar, m_pWndParent);
}

// ---- Creation ----

BOOL CQXVPDropDownFrame::Create(CWnd* pWndParent, int x, int y, CQXVPDropDownToolBar* pToolBar) {
    // Both are stored before the window is made, because OnCreate runs inside CreateEx and fails
    // without a source toolbar.
    m_pSrcToolBar = pToolBar;
    m_pWndParent = pWndParent;
    const BOOL bParent = pWndParent != nullptr && pWndParent->GetSafeHwnd() != nullptr;
    // -1, -1 stands for no position: the frame then opens 5 pixels inside the parent's client
    // area, at (205, 105) for a client corner at (200, 100), or at the screen origin without a
    // parent window.
    if (x == -1 && y == -1) {
        CPoint point(0, 0);
        if (bParent) {
            pWndParent->ClientToScreen(&point);
            point += CPoint(5, 5);
        }
        x = point.x;
        y = point.y;
    }
    // The asked point is kept apart from the final place, so each later layout starts from it
    // again and the frame does not wander.
    m_x = x;
    m_y = y;
    CWnd* pOwner = nullptr;
    if (bParent) {
        pOwner = pWndParent->GetOwner();
        if (pOwner == nullptr)
            pOwner = pWndParent->GetParent();
        if (pOwner == nullptr)
            pOwner = pWndParent;
    }
    // PostNcDestroy sets this flag through m_pbDeleted. When OnCreate fails, the window's
    // destruction deletes the object before CreateEx returns, and members may not be touched after
    // that. When no window came up the object still exists and is deleted here. After FALSE the
    // caller's pointer is invalid either way.
    BOOL bDeleted = FALSE;
    m_pbDeleted = &bDeleted;
    if (!CMiniFrameWnd::CreateEx(0, WindowClass(), m_strCaption, WS_POPUP, CRect(x, y, x, y), pOwner, 0)) {
        // A window that came up and failed took its object with it.
        if (!bDeleted)
            delete this;
        return FALSE;
    }
    // The flag lives on this call's stack, so the pointer has to go before the call ends;
    // otherwise PostNcDestroy would later write into a dead frame.
    m_pbDeleted = nullptr;
    // The window was created without any size, so it is measured and placed before it is shown.
    RecalcLayout();
    ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return TRUE;
}

int CQXVPDropDownFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CMiniFrameWnd::OnCreate(lpCreateStruct) == -1 || m_pSrcToolBar == nullptr)
        return -1;
    // The buttons are taken over before the toolbar's window is made, and the layout below then
    // measures them.
    m_wndToolBar.TakeFrom(*m_pSrcToolBar);
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(1, 1, 1, 1),
                               kToolBarId))
        return -1;
    m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() & ~CBRS_GRIPPER);
    // The borders were measured with the gripper.
    m_wndToolBar.SetWindowPos(nullptr, 0, 0, 0, 0,
                              SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // Gives the bar here the owner of the source toolbar, or its parent when it has none, instead
    // of leaving the frame as owner.
    CWnd* pOwner = m_pSrcToolBar->GetOwner();
    m_wndToolBar.SetOwner(pOwner != nullptr ? pOwner : m_pSrcToolBar->GetParent());
    m_wndToolBar.RecalcLayout();
    ::SetCapture(m_wndToolBar.GetSafeHwnd());
    return 0;
}

// ---- Placement ----

CRect CQXVPDropDownFrame::PlaceInWorkArea(CPoint ptAsked, CSize size, const CRect& rectWork,
                                          BOOL bVerticalParent, const CRect& rectParentBar,
                                          int nButtonHeight) {
    // With a work area ending at 1920, a frame 100 wide asked at x = 1850 moves to 1819; beside a
    // vertical bar it goes to the bar's left. Below, a frame 200 high asked at y = 1000 with the
    // area ending at 1040 flips above its button: 1000 - 200 - (22 + 4) = 774 for a button 22
    // high. A negative button height means there is none to clear.
    CPoint point = ptAsked;
    if (point.x + size.cx > rectWork.right)
        point.x = bVerticalParent ? rectParentBar.left - size.cx : rectWork.right - size.cx - 1;
    if (point.y + size.cy > rectWork.bottom) {
        point.y -= size.cy;
        if (nButtonHeight >= 0)
            point.y -= nButtonHeight + 4;
        else
            point.y = std::max(0, static_cast<int>(point.y));
    }
    return CRect(point, size);
}

void CQXVPDropDownFrame::RecalcLayout(BOOL) {
    // A layout may be asked for while the windows are still being made; until both exist there is
    // nothing to measure.
    if (GetSafeHwnd() == nullptr || m_wndToolBar.GetSafeHwnd() == nullptr)
        return;
    const CSize sizeBar = m_wndToolBar.CalcFixedLayout(FALSE, TRUE);
    const CSize size(sizeBar.cx + kMargin, sizeBar.cy + kMargin);
    const CPoint ptAsked(m_x, m_y);
    CRect rectWork;
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    // The monitor nearest to the asked point decides, so a frame opened on a second screen stays
    // there. The primary screen's work area serves if the query fails.
    if (::GetMonitorInfoW(::MonitorFromPoint(ptAsked, MONITOR_DEFAULTTONEAREST), &info))
        rectWork = info.rcWork;
    else
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rectWork, 0);
    CQXVPToolBar* pParentBar = GetParentToolBar();
    CRect rectParentBar;
    if (pParentBar != nullptr)
        pParentBar->GetWindowRect(rectParentBar);
    const int nButtonHeight = m_pParentBtn != nullptr ? m_pParentBtn->Rect().Height() : -1;
    const CRect rect =
        PlaceInWorkArea(ptAsked, size, rectWork, pParentBar != nullptr && !pParentBar->IsHorizontal(),
                        rectParentBar, nButtonHeight);
    SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    // The bar may have sized the frame to itself already, and then no WM_SIZE follows.
    PlaceToolBar();
}

// Clamped at zero because the client area may still be smaller than the two borders while the
// frame has no real size.
void CQXVPDropDownFrame::PlaceToolBar() {
    if (m_wndToolBar.GetSafeHwnd() == nullptr)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    m_wndToolBar.SetWindowPos(nullptr, kBorder, kBorder, std::max(0, rectClient.Width() - 2 * kBorder),
                              std::max(0, rectClient.Height() - 2 * kBorder), SWP_NOZORDER | SWP_NOACTIVATE);
}

void CQXVPDropDownFrame::OnSize(UINT nType, int cx, int cy) {
    CMiniFrameWnd::OnSize(nType, cx, cy);
    PlaceToolBar();
}

// ---- Painting ----

void CQXVPDropDownFrame::OnPaint() {
    CPaintDC dc(this);
    const QXVGlobalData& data = GlobalDataInstance();
    CRect rect;
    GetClientRect(rect);
    // Two nested outlines of one pixel each fill the kBorder that PlaceToolBar leaves free.
    dc.Draw3dRect(rect, data.colorBtnLight, data.colorBtnDarkShadow);
    rect.DeflateRect(1, 1);
    dc.Draw3dRect(rect, data.colorBtnHighlight, data.colorBtnShadow);
}

BOOL CQXVPDropDownFrame::OnEraseBkgnd(CDC* pDC) {
    CRect rect;
    GetClientRect(rect);
    pDC->FillRect(rect, &GlobalDataInstance().brushBarFace);
    return TRUE;
}

int CQXVPDropDownFrame::OnMouseActivate(CWnd*, UINT, UINT) {
    // The click still reaches the frame, but the window that was active stays active.
    return MA_NOACTIVATE;
}

// ---- Closing ----

void CQXVPDropDownFrame::Close() {
    // Posted, so a handler of the toolbar inside can close the frame and return before the window
    // and its objects go.
    PostMessage(WM_CLOSE);
}

void CQXVPDropDownFrame::OnActivateApp(BOOL bActive, DWORD) {
    // Customize mode keeps the frame open when another application comes to the front.
    if (!bActive && !CQXVPToolBar::IsCustomizeMode())
        Close();
}

void CQXVPDropDownFrame::OnClose() {
    DestroyWindow();
}

void CQXVPDropDownFrame::OnDestroy() {
    if (CQXVPDropDownToolbarButton* pButton = m_pParentBtn) {
        // The button forgets the frame before WM_CANCELMODE is sent, because that message is
        // handled at once and must not find a frame that is going.
        pButton->m_pPopupMenu = nullptr;
        pButton->m_nStyle &= ~TBBS_PRESSED;
        // The toolbar lets go of the button without running it: what ran was chosen here.
        CQXVPToolBar* pParentBar = GetParentToolBar();
        if (m_bAutoDestroyParent && pParentBar != nullptr && ::IsWindow(pParentBar->GetSafeHwnd()))
            pParentBar->SendMessage(WM_CANCELMODE);
    }
    CMiniFrameWnd::OnDestroy();
}

void CQXVPDropDownFrame::PostNcDestroy() {
    // Everything that needs members comes before the base call, which deletes the object.
    if (CQXVPDropDownToolbarButton* pButton = m_pParentBtn)
        pButton->OnCancelMode();
    if (m_pbDeleted != nullptr)
        *m_pbDeleted = TRUE;
    CMiniFrameWnd::PostNcDestroy();
}
