// The base bar's docking state, derived from its links each time it is asked, and the requests it
// hands to its dock site.

#include "ui/docking/BaseControlBar.h"

#include "platform/afx/AfxWin.h"
#include "platform/controls/ToolTipTypes.h"
#include "ui/docking/BaseTabbedBar.h"
#include "ui/docking/ControlBar.h"
#include "ui/docking/DockBar.h"
#include "ui/docking/DockBarRow.h"
#include "ui/docking/DockManager.h"
#include "ui/docking/DockSiteFrame.h"
#include "ui/docking/DockingCBWrapper.h"
#include "ui/docking/GlobalUtils.h"
#include "ui/docking/MiniFrameWnd.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/RegisteredMessages.h"

namespace {

// A tooltip-text request that the owner left unanswered (no resource instance, no text) goes on to
// the default procedure, which gives the tooltip its empty text.
BOOL NeedsDefaultToolTipText(LPARAM lParam) {
    // A WM_NOTIFY structure begins with an NMHDR, so the code is read through that first, and the
    // longer tooltip structure is looked at once the code has matched.
    const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    if (pHeader == nullptr || (pHeader->code != TTN_NEEDTEXTA && pHeader->code != TTN_NEEDTEXTW))
        return FALSE;
    const auto* pInfo = reinterpret_cast<const NMTTDISPINFOW*>(lParam);
    return pInfo->hinst == nullptr && (pInfo->lpszText == nullptr || *pInfo->lpszText == 0) &&
           pInfo->szText[0] == 0;
}

} // namespace

namespace {

// The dock-site frame as the docking code talks to it; null for a window that docks no bars.
CQXVPDockSiteFrame* DockSiteOf(CFrameWnd* pFrame) {
    return dynamic_cast<CQXVPDockSiteFrame*>(pFrame);
}

// A null frame is allowed: the dynamic_cast in DockSiteOf turns null into null, so callers pass on
// the result of GetDockSiteFrameWnd without testing it.
CQXVPDockManager* DockManagerOf(CFrameWnd* pFrame) {
    CQXVPDockSiteFrame* pSite = DockSiteOf(pFrame);
    return pSite != nullptr ? pSite->GetDockManager() : nullptr;
}

} // namespace

BOOL CQXVPBaseControlBar::IsDocked() const {
    // A bar in a floating frame with other bars is docked in that frame's own group.
    CQXVPMiniFrameWnd* pMiniFrame = GetParentMiniFrame();
    // With no floating frame above it the bar counts as docked. Inside one, a count of 1 means it
    // floats alone and gives FALSE, while a count of 3 gives TRUE.
    return pMiniFrame == nullptr || pMiniFrame->GetControlBarCount() != 1;
}

BOOL CQXVPBaseControlBar::IsTabbed() const {
    HWND hWndTab = nullptr;
    // The lookup also fills in a window handle, which is not needed here; a null tab window is the
    // whole answer.
    return GetTabWndInfo(hWndTab) != nullptr;
}

BOOL CQXVPBaseControlBar::IsVisible() const {
    // While a layout is being restored the recorded flag answers, not the window style, so a bar
    // that has not been shown yet still reports its recorded state.
    if (CQXVPDockManager::s_restoringLayout)
        return m_bRecentVisibleState;
    // This is the bar's own style bit. Unlike IsWindowVisible it ignores the parents, so a bar in
    // a hidden frame can still answer TRUE.
    return (GetStyle() & WS_VISIBLE) != 0;
}

BOOL CQXVPBaseControlBar::CanFloat() const {
    return (m_dwControlBarStyle & QXVP_CBRS_FLOAT) != 0;
}

int CQXVPBaseControlBar::GetDockMode() const {
    // Zero means that the bar has no mode of its own and follows the one shared through the dock
    // manager.
    return m_nDockMode != 0 ? m_nDockMode : CQXVPDockManager::s_dockMode;
}

// Gives the stored dock site or null. The null path has a side effect that others depend on: a
// dialog as parent is noted in the shared m_bDialogMet flag, which HitTestFrameDockEdge and
// InsertControlBarInFrame use as their answer when there is no dock manager.
CFrameWnd* CQXVPBaseControlBar::GetDockSiteFrameWnd() const {
    if (m_pDockSite != nullptr)
        return m_pDockSite;
    CWnd* pParent = GetParent();
    if (pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CDialog)))
        GlobalUtilsInstance().m_bDialogMet = TRUE;
    return nullptr;
}

// Climbs the whole parent chain, so a bar nested in a tab window or a tabbed bar still finds the
// floating frame around them.
CQXVPMiniFrameWnd* CQXVPBaseControlBar::GetParentMiniFrame(BOOL) const {
    for (CWnd* pParent = GetParent(); pParent != nullptr; pParent = pParent->GetParent()) {
        if (auto* pMiniFrame = DYNAMIC_DOWNCAST(CQXVPMiniFrameWnd, pParent))
            return pMiniFrame;
    }
    return nullptr;
}

// Takes one of three routes: a bar floating on its own carries its frame along, a bar in a dock
// bar leaves the work to that dock bar, and the rest show or hide their own window. The row's
// rectangles are brought up to date last, after the visibility has changed.
void CQXVPBaseControlBar::ShowControlBar(BOOL bShow, BOOL bDelay, BOOL) {
    const int nShowCommand = bShow ? SW_SHOWNOACTIVATE : SW_HIDE;
    // A tabbed bar is kept out of this branch because the frame is shown or hidden together with
    // the bar, which would take the other pages with it.
    if (IsFloating() && !IsTabbed()) {
        ShowWindow(nShowCommand);
        if (CQXVPMiniFrameWnd* pMiniFrame = GetParentMiniFrame()) {
            pMiniFrame->ShowWindow(nShowCommand);
            // An emptied floating frame closes itself once the current message is done.
            pMiniFrame->PostMessage(QXVPMSG_CHECKEMPTYMINIFRAME);
        }
    } else if (m_pParentDockBar != nullptr) {
        m_pParentDockBar->ShowControlBarInRow(this, bShow, bDelay);
    } else {
        ShowWindow(nShowCommand);
        // With bDelay set the layout is left alone here, so a caller that changes several bars has
        // to adjust it once afterwards.
        if (!bDelay)
            AdjustDockingLayout(nullptr);
    }
    if (m_pDockBarRow != nullptr) {
        // The row accepts a CQXVPControlBar or null, so a bar of another class is synchronised
        // without being named.
        auto* pSelf =
            IsKindOf(RUNTIME_CLASS(CQXVPControlBar)) ? static_cast<CQXVPControlBar*>(this) : nullptr;
        m_pDockBarRow->SyncBarRects(FALSE, pSelf);
    }
}

// A bar inside a floating frame re-lays that frame and stops there, leaving hdwp unused; the dock
// site is asked when no such frame exists.
void CQXVPBaseControlBar::AdjustDockingLayout(HDWP hdwp) {
    if (CQXVPMiniFrameWnd* pMiniFrame = GetParentMiniFrame()) {
        pMiniFrame->AdjustLayout();
        return;
    }
    if (CQXVPDockSiteFrame* pSite = DockSiteOf(GetDockSiteFrameWnd()))
        pSite->AdjustDockingLayout(hdwp);
}

BOOL CQXVPBaseControlBar::AddControlBarToFrame(CQXVPBaseControlBar* pBar) {
    CQXVPDockManager* pManager = DockManagerOf(GetDockSiteFrameWnd());
    // Without a dock manager the bar is not added and the answer is FALSE.
    return pManager != nullptr && pManager->AddControlBar(pBar, TRUE);
}

void CQXVPBaseControlBar::RemoveControlBarFromFrame(CQXVPBaseControlBar* pBar, BOOL bDestroy,
                                                    BOOL bAdjustLayout, BOOL bAutoHide) {
    if (CQXVPDockManager* pManager = DockManagerOf(GetDockSiteFrameWnd()))
        pManager->RemoveControlBar(pBar, bDestroy, bAdjustLayout, bAutoHide);
}

BOOL CQXVPBaseControlBar::HitTestFrameDockEdge(CPoint point, DWORD& dwAlignment, BOOL& bOuterEdge) {
    CQXVPDockManager* pManager = DockManagerOf(GetDockSiteFrameWnd());
    // With no manager, dwAlignment and bOuterEdge keep the caller's values. The flag must be read
    // after the GetDockSiteFrameWnd call above, since that call may just have set it.
    if (pManager == nullptr)
        return GlobalUtilsInstance().m_bDialogMet;
    return pManager->HitTestDockEdge(point, dwAlignment, bOuterEdge);
}

CQXVPBaseControlBar* CQXVPBaseControlBar::FindDockTargetInFrame(CPoint point, int nSensitivity,
                                                                BOOL bExactBar, CRuntimeClass* pRTCBarType) {
    CQXVPDockManager* pManager = DockManagerOf(GetDockSiteFrameWnd());
    return pManager != nullptr ? pManager->ControlBarFromPoint(point, nSensitivity, bExactBar, pRTCBarType)
                               : nullptr;
}

BOOL CQXVPBaseControlBar::InsertControlBarInFrame(CQXVPBaseControlBar* pBar, CQXVPBaseControlBar* pTarget,
                                                  BOOL bAfter) {
    CQXVPDockManager* pManager = DockManagerOf(GetDockSiteFrameWnd());
    // Same rule as in HitTestFrameDockEdge: without a manager nothing is inserted, and the dialog
    // flag is the answer.
    if (pManager == nullptr)
        return GlobalUtilsInstance().m_bDialogMet;
    return pManager->InsertControlBar(pBar, pTarget, bAfter);
}

void CQXVPBaseControlBar::DockControlBarInFrame(BOOL bUseDockSite) {
    // The two frames can differ: the dock site is the link stored in the bar, the other is looked
    // up from the bar's window. If the chosen frame has no manager, nothing happens.
    CFrameWnd* pFrame = bUseDockSite ? GetDockSiteFrameWnd() : GlobalDataInstance().GetTopLevelFrame(this);
    if (CQXVPDockManager* pManager = DockManagerOf(pFrame))
        pManager->DockControlBar(this, 0, nullptr);
}

// Finds the tab window that holds this bar. hWndTab receives the window that acts as the page, the
// wrapper or the bar itself, and it is set even when the result is null.
CQXVPBaseTabWnd* CQXVPBaseControlBar::GetTabWndInfo(HWND& hWndTab) const {
    // A wrapper stands in the tab for the bar it wraps.
    CWnd* pTabChild = const_cast<CQXVPBaseControlBar*>(this);
    if (CWnd* pParent = GetParent();
        pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CQXVPDockingCBWrapper)))
        pTabChild = pParent;
    hWndTab = pTabChild->GetSafeHwnd();
    CWnd* pParent = pTabChild->GetParent();
    if (auto* pTabWnd = DYNAMIC_DOWNCAST(CQXVPBaseTabWnd, pParent))
        return pTabWnd;
    // The page may also be a direct child of the tabbed bar, which then supplies its tab window.
    if (auto* pTabbed = DYNAMIC_DOWNCAST(CQXVPBaseTabbedBar, pParent))
        return pTabbed->GetTabWnd();
    return nullptr;
}

CQXVPBaseTabbedBar* CQXVPBaseControlBar::GetParentTabbedBar() const {
    HWND hWndTab = nullptr;
    CQXVPBaseTabWnd* pTabWnd = GetTabWndInfo(hWndTab);
    // A tab window can stand outside a tabbed bar, so this may be null although IsTabbed answers
    // TRUE.
    return pTabWnd != nullptr ? DYNAMIC_DOWNCAST(CQXVPBaseTabbedBar, pTabWnd->GetParent()) : nullptr;
}

void CQXVPBaseControlBar::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    if (m_pDockBarRow != nullptr)
        m_pDockBarRow->OnResizeControlBar(this);
}

// Runs the command update for a bar that can be seen: a hidden bar, or one whose dock bar is
// hidden, is skipped to save the work.
LRESULT CQXVPBaseControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
    if (!(GetStyle() & WS_VISIBLE))
        return 0;
    if (m_pParentDockBar != nullptr && !(m_pParentDockBar->GetStyle() & WS_VISIBLE))
        return 0;
    CWnd* pTarget = GetOwner();
    if (pTarget == nullptr)
        pTarget = GetParent();
    // An owner that is a frame is the update target itself; for other owners the top-level frame
    // stands in. wParam says whether commands without a handler are to be disabled.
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
        // TRUE means that a handler took the message, and its result goes back without the owner
        // hearing of it.
        if (OnWndMsg(message, wParam, lParam, &lResult))
            return lResult;
        CWnd* pOwner = GetOwner();
        if (pOwner == nullptr)
            pOwner = GetParent();
        if (pOwner != nullptr)
            lResult = pOwner->SendMessage(message, wParam, lParam);
        // The owner has to be asked before this test, because the test looks at what the owner
        // wrote into the structure. The default procedure's result then replaces the owner's.
        if (message == WM_NOTIFY && NeedsDefaultToolTipText(lParam))
            return DefWindowProc(message, wParam, lParam);
        return lResult;
    }
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

// Offers the message in a fixed order: the base class, the owner, the frames above the owner, and
// last the dialog-style keyboard handling. The first taker ends the search.
BOOL CQXVPBaseControlBar::PreTranslateMessage(MSG* pMsg) {
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    CWnd* pOwner = GetOwner();
    if (pOwner == nullptr)
        pOwner = GetParent();
    // The handle is saved before the owner's handler runs, because the handler may destroy the
    // owner and the pointer could not be used afterwards.
    const HWND hWndOwner = pOwner ? pOwner->GetSafeHwnd() : nullptr;
    if (pOwner != nullptr && pOwner->PreTranslateMessage(pMsg))
        return TRUE;
    // A handler above may have closed windows: each step checks that its window still exists.
    for (HWND hWnd = hWndOwner; hWnd != nullptr && ::IsWindow(hWnd);) {
        // The permanent map gives null for a window without a lasting MFC object, which ends the
        // climb. GetParentFrame starts above the window, so each round moves up.
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        CFrameWnd* pFrame = pWnd != nullptr ? pWnd->GetParentFrame() : nullptr;
        if (pFrame == nullptr)
            break;
        if (pFrame->PreTranslateMessage(pMsg))
            return TRUE;
        hWnd = pFrame->GetSafeHwnd();
    }
    // The bar itself may have been destroyed by a handler, so its own window is tested before its
    // input is processed.
    return ::IsWindow(m_hWnd) && PreTranslateInput(pMsg);
}
