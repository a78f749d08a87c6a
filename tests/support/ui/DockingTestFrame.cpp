/*
 * Gives the docking tests a working frame, a plain bar and the screen points to drag them by. A
 * layout goes through RecalcLayout to the dock manager, which places the bars, and the view then
 * gets the client area they leave.
 */
#include "tests/support/ui/DockingTestFrame.h"

#include "platform/gdi/DC.h"

namespace dockingtest {

BOOL CTestDockFrame::CreateTitled(const RECT& rect, DWORD dwDockAlign, LPCWSTR lpszTitle, DWORD dwStyle,
                                  DWORD dwViewExStyle) {
    // The layout methods hand their work to the manager unchecked, so it is set up before the
    // window exists.
    m_dockManager.Create(this);
    if (!Create(nullptr, lpszTitle, dwStyle, rect))
        return FALSE;
    uitest::CreateView(m_wndView, this, dwViewExStyle, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
    if (dwDockAlign != 0)
        m_dockManager.EnableDocking(dwDockAlign);
    return TRUE;
}

void CTestDockFrame::AdjustDockingLayout(HDWP hdwp) {
    m_dockManager.AdjustDockingLayout(hdwp);
    // The view has no window yet between Create and CreateView in CreateTitled.
    if (m_wndView.GetSafeHwnd() != nullptr) {
        const CRect rectView = m_dockManager.GetClientAreaBounds();
        m_wndView.SetWindowPos(nullptr, rectView.left, rectView.top, rectView.Width(), rectView.Height(),
                               SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

BOOL CTestDockFrame::OnMoveMiniFrame(CQXVPMiniFrameWnd* pMiniFrame) {
    return m_dockManager.OnMoveMiniFrame(pMiniFrame);
}

void CTestDockFrame::RecalcLayout(BOOL) {
    // Turns away a call that arrives while a layout is under way, which would otherwise recurse.
    if (m_bInRecalcLayout)
        return;
    m_bInRecalcLayout = TRUE;
    AdjustDockingLayout();
    m_bInRecalcLayout = FALSE;
}

BOOL CTestBar::CreateIn(CFrameWnd* pFrame, UINT nID, LPCWSTR lpszName, DWORD dwAlign,
                        DWORD dwControlBarStyle) {
    // The side decides the first size: a bar of 100 by 30 starts so at the top or bottom, and as
    // 30 by 100 at the left or right.
    const CSize size = CalcFixedLayout(FALSE, (dwAlign & CBRS_ORIENT_HORZ) != 0);
    if (!Create(nullptr, WS_CHILD | WS_VISIBLE | dwAlign | CBRS_GRIPPER, CRect(CPoint(0, 0), size), pFrame,
                nID, dwControlBarStyle))
        return FALSE;
    SetWindowText(lpszName);
    EnableDocking(CBRS_ALIGN_ANY);
    return TRUE;
}

CSize CTestBar::CalcFixedLayout(BOOL, BOOL bHorz) {
    return bHorz ? m_size : CSize(m_size.cy, m_size.cx);
}

void CTestBar::DoPaint(CDC* pDC) {
    CRect rect;
    GetClientRect(rect);
    pDC->FillSolidRect(rect, m_color);
    CString strName;
    GetWindowText(strName);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(RGB(255, 255, 255));
    pDC->DrawText(strName, rect, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
}

CRect ScreenRectOf(const CWnd& wnd) {
    return ScreenRectOf(wnd.GetSafeHwnd());
}

CRect ScreenRectOf(HWND hWnd) {
    CRect rect;
    ::GetWindowRect(hWnd, rect);
    return rect;
}

CPoint CaptionOf(const CQXVPMiniFrameWnd& frame) {
    CRect rectCaption;
    frame.GetCaptionRect(rectCaption);
    // The caption's rectangle counts from the window's corner. With the window at (200, 100) and a
    // caption from 4 across and from 4 to 24 down, the point is (216, 114).
    return ScreenRectOf(frame).TopLeft() + CPoint(rectCaption.left + 12, rectCaption.CenterPoint().y);
}

} // namespace dockingtest
