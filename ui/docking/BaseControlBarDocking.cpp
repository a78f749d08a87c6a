// The base bar's docking state, derived from its links each time it is asked, and the requests it
// hands to its dock site.

#include "ui/docking/BaseControlBar.h"

#include "platform/afx/AfxWin.h"
#include "platform/controls/ToolTipTypes.h"

namespace {

// A tooltip-text request that the owner left unanswered (no resource instance, no text) goes on to
// the default procedure, which gives the tooltip its empty text.
BOOL NeedsDefaultToolTipText(LPARAM lParam) {
    const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    if (pHeader == nullptr || (pHeader->code != TTN_NEEDTEXTA && pHeader->code != TTN_NEEDTEXTW))
        return FALSE;
    const auto* pInfo = reinterpret_cast<const NMTTDISPINFOW*>(lParam);
    return pInfo->hinst == nullptr && (pInfo->lpszText == nullptr || *pInfo->lpszText == 0) &&
           pInfo->szText[0] == 0;
}

} // namespace

BOOL CQXVPBaseControlBar::IsDocked() const {
    return TRUE;
}

BOOL CQXVPBaseControlBar::IsTabbed() const {
    return FALSE;
}

BOOL CQXVPBaseControlBar::IsVisible() const {
    return (GetStyle() & WS_VISIBLE) != 0;
}

BOOL CQXVPBaseControlBar::CanFloat() const {
    return (m_dwControlBarStyle & QXVP_CBRS_FLOAT) != 0;
}

int CQXVPBaseControlBar::GetDockMode() const {
    return m_nDockMode != 0 ? m_nDockMode : 2;
}

CFrameWnd* CQXVPBaseControlBar::GetDockSiteFrameWnd() const {
    return m_pDockSite;
}

CQXVPMiniFrameWnd* CQXVPBaseControlBar::GetParentMiniFrame(BOOL) const {
    return nullptr;
}

void CQXVPBaseControlBar::ShowControlBar(BOOL bShow, BOOL bDelay, BOOL) {
    ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    if (!bDelay)
        AdjustDockingLayout(nullptr);
}

void CQXVPBaseControlBar::AdjustDockingLayout(HDWP) {}

BOOL CQXVPBaseControlBar::AddControlBarToFrame(CQXVPBaseControlBar*) {
    return FALSE;
}

void CQXVPBaseControlBar::RemoveControlBarFromFrame(CQXVPBaseControlBar*, BOOL, BOOL, BOOL) {}

BOOL CQXVPBaseControlBar::HitTestFrameDockEdge(CPoint, DWORD&, BOOL&) {
    return FALSE;
}

CQXVPBaseControlBar* CQXVPBaseControlBar::FindDockTargetInFrame(CPoint, int, BOOL, CRuntimeClass*) {
    return nullptr;
}

BOOL CQXVPBaseControlBar::InsertControlBarInFrame(CQXVPBaseControlBar*, CQXVPBaseControlBar*, BOOL) {
    return FALSE;
}

void CQXVPBaseControlBar::DockControlBarInFrame(BOOL) {}

CQXVPBaseTabWnd* CQXVPBaseControlBar::GetTabWndInfo(HWND& hWndTab) const {
    hWndTab = m_hWnd;
    return nullptr;
}

CQXVPBaseTabbedBar* CQXVPBaseControlBar::GetParentTabbedBar() const {
    return nullptr;
}

void CQXVPBaseControlBar::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
}

LRESULT CQXVPBaseControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
    if (!(GetStyle() & WS_VISIBLE))
        return 0;
    CWnd* pTarget = GetOwner();
    if (pTarget == nullptr)
        pTarget = GetParent();
    CFrameWnd* pFrame =
        pTarget != nullptr && pTarget->IsFrameWnd() ? static_cast<CFrameWnd*>(pTarget) : GetTopLevelFrame();
    OnUpdateCmdUI(pFrame, static_cast<BOOL>(wParam));
    return 0;
}

LRESULT CQXVPBaseControlBar::OnSetIcon(WPARAM, LPARAM) {
    return Default();
}

LRESULT CQXVPBaseControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_COMPAREITEM: {
        // The bar's own map first; what it leaves belongs to the window that owns the bar.
        LRESULT lResult = 0;
        if (OnWndMsg(message, wParam, lParam, &lResult))
            return lResult;
        CWnd* pOwner = GetOwner();
        if (pOwner == nullptr)
            pOwner = GetParent();
        if (pOwner != nullptr)
            lResult = pOwner->SendMessage(message, wParam, lParam);
        if (message == WM_NOTIFY && NeedsDefaultToolTipText(lParam))
            return DefWindowProc(message, wParam, lParam);
        return lResult;
    }
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

BOOL CQXVPBaseControlBar::PreTranslateMessage(MSG* pMsg) {
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    CWnd* pOwner = GetOwner();
    if (pOwner == nullptr)
        pOwner = GetParent();
    const HWND hWndOwner = pOwner ? pOwner->GetSafeHwnd() : nullptr;
    if (pOwner != nullptr && pOwner->PreTranslateMessage(pMsg))
        return TRUE;
    // A handler above may have closed windows: each step checks that its window still exists.
    for (HWND hWnd = hWndOwner; hWnd != nullptr && ::IsWindow(hWnd);) {
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        CFrameWnd* pFrame = pWnd != nullptr ? pWnd->GetParentFrame() : nullptr;
        if (pFrame == nullptr)
            break;
        if (pFrame->PreTranslateMessage(pMsg))
            return TRUE;
        hWnd = pFrame->GetSafeHwnd();
    }
    return ::IsWindow(m_hWnd) && PreTranslateInput(pMsg);
}
