#include "tests/support/ui/DockingTestFrame.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/PaintDC.h"
#include "platform/gdi/DC.h"

namespace dockingtest {

BEGIN_MESSAGE_MAP(CTestView, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

void CTestView::OnPaint() {
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(rect);
    dc.FillSolidRect(rect, RGB(255, 255, 255));
}

CTestDockFrame* CTestDockFrame::Make(const RECT& rect, DWORD dwDockAlign) {
    auto* pFrame = new CTestDockFrame;
    return CreateFrame(pFrame, rect, dwDockAlign) ? pFrame : nullptr;
}

BOOL CTestDockFrame::CreateFrame(CTestDockFrame* pFrame, const RECT& rect, DWORD dwDockAlign) {
    pFrame->m_dockManager.Create(pFrame);
    if (!pFrame->Create(nullptr, L"Docking", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, rect)) {
        delete pFrame;
        return FALSE;
    }
    pFrame->m_wndView.CreateEx(
        WS_EX_CLIENTEDGE, AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_WINDOW)), L"view",
        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 10, 10), pFrame, AFX_IDW_PANE_FIRST);
    if (dwDockAlign != 0)
        pFrame->m_dockManager.EnableDocking(dwDockAlign);
    pFrame->RecalcLayout();
    return TRUE;
}

void CTestDockFrame::AdjustDockingLayout(HDWP hdwp) {
    m_dockManager.AdjustDockingLayout(hdwp);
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
    if (m_bInRecalcLayout)
        return;
    m_bInRecalcLayout = TRUE;
    AdjustDockingLayout();
    m_bInRecalcLayout = FALSE;
}

BOOL CTestBar::CreateIn(CFrameWnd* pFrame, UINT nID, LPCWSTR lpszName, DWORD dwAlign,
                        DWORD dwControlBarStyle) {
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
    return ScreenRectOf(frame).TopLeft() + CPoint(rectCaption.left + 12, rectCaption.CenterPoint().y);
}

} // namespace dockingtest
