/*
 * Hosts other bars as tabs inside one docking pane and moves them in and out of it. A bar comes in
 * through AddTab, which reparents it to the tab window, and leaves by floating, by going back to
 * an earlier place or by moving to an auto-hide strip. Operations that can take the last tab end
 * in DestroyEmptied, which destroys the window and, for an auto-destroying bar, deletes the
 * object, so callers return at once. The tab window may be null before creation and after
 * WM_NCDESTROY, hence the null checks in nearly every method.
 */
#include "ui/docking/BaseTabbedBar.h"

#include "platform/afx/FrameWnd.h"
#include "platform/base/Archive.h"
#include "ui/docking/DockingCBWrapper.h"
#include "ui/docking/MiniFrameWnd.h"
#include "ui/docking/MultiMiniFrameWnd.h"
#include "ui/foundation/RegisteredMessages.h"

IMPLEMENT_DYNAMIC(CQXVPBaseTabbedBar, CQXVPDockingControlBar)

BEGIN_MESSAGE_MAP(CQXVPBaseTabbedBar, CQXVPDockingControlBar)
ON_WM_SIZE()
ON_WM_WINDOWPOSCHANGED()
ON_WM_NCDESTROY()
ON_WM_ERASEBKGND()
ON_WM_SETFOCUS()
ON_REGISTERED_MESSAGE(QXVM_ONCHANGE_ACTIVE_TAB, &CQXVPBaseTabbedBar::OnChangeActiveTab)
END_MESSAGE_MAP()

namespace {

// Takes the visible, detachable panes out of the tabs, from the last tab to the first, each with its
// gripper back, and hands each to `place` as it comes out.
template <class Place> void DetachTabbedPanes(CQXVPBaseTabWnd& tabs, Place&& place) {
    // Counting down keeps the remaining indexes valid: with tabs 0 to 3, removing 3 leaves 0 to 2
    // where they were, while counting up would skip the neighbour of each removed tab.
    for (int i = tabs.GetTabsNum() - 1; i >= 0; --i) {
        auto* pPane = DYNAMIC_DOWNCAST(CQXVPDockingControlBar, tabs.GetTabWnd(i));
        // Hidden tabs, fixed tabs and windows that are not docking panes stay, so callers must
        // check what is left afterwards.
        if (pPane == nullptr || !tabs.IsTabVisible(i) || !tabs.IsTabDetachable(i))
            continue;
        tabs.RemoveTab(i, FALSE);
        pPane->EnableGripper(TRUE);
        place(*pPane);
    }
}

} // namespace

CQXVPBaseTabbedBar::CQXVPBaseTabbedBar(BOOL bAutoDestroy) : m_bAutoDestroy(bAutoDestroy) {
    // The bar may dock on all four sides of the frame.
    m_dwEnabledAlignment = CBRS_ALIGN_ANY;
}

CQXVPBaseTabbedBar::~CQXVPBaseTabbedBar() = default;

// ---- Tabs ----

BOOL CQXVPBaseTabbedBar::AddTab(CWnd* pNewBar, BOOL bVisible, BOOL bSetActive, BOOL bDetachable) {
    if (m_pTabWnd == nullptr || pNewBar == nullptr)
        return FALSE;
    // Merging ignores the three flags passed in, because each moved tab brings its own.
    if (auto* pTabbed = DYNAMIC_DOWNCAST(CQXVPBaseTabbedBar, pNewBar)) {
        // A tabbed bar dropped here gives up its tabs, in order and with their visibility, and goes.
        CQXVPBaseTabWnd* pOtherTabs = pTabbed->GetTabWnd();
        const BOOL bFloating = IsFloating();
        // Index 0 is taken each time, which keeps the order. Its flags are read before RemoveTab,
        // since afterwards index 0 means the next tab.
        while (pOtherTabs != nullptr && pOtherTabs->GetTabsNum() > 0) {
            CWnd* pWnd = pOtherTabs->GetTabWnd(0);
            const BOOL bTabVisible = pOtherTabs->IsTabVisible(0);
            const BOOL bTabDetachable = pOtherTabs->IsTabDetachable(0);
            pOtherTabs->RemoveTab(0, FALSE);
            if (auto* pPane = DYNAMIC_DOWNCAST(CQXVPDockingControlBar, pWnd)) {
                pPane->EnableGripper(FALSE);
                // The pane takes over the recent place of the bar it came from; the flag is TRUE
                // when this bar is docked and FALSE when it floats.
                pPane->m_recentDockInfo.CopyFrom(!bFloating, pTabbed->m_recentDockInfo);
            }
            // A visible tab is also made active, so the last visible one wins: with A visible, B
            // hidden and C visible, C ends up active.
            AddTab(pWnd, bTabVisible, bTabVisible, bTabDetachable);
        }
        // FALSE follows although the tabs have moved: the window of pNewBar is destroyed here, and
        // the object too if it destroys itself, so the caller must not go on using it.
        pTabbed->DestroyEmptied();
        return FALSE;
    }

    CWnd* pOldParent = pNewBar->GetParent();
    auto* pBar = DYNAMIC_DOWNCAST(CQXVPControlBar, pNewBar);
    if (pBar != nullptr) {
        // The two notifications must surround SetParent, and the old parent is read beforehand
        // because GetParent would then return the tab window.
        pBar->OnBeforeChangeParent(m_pTabWnd.get(), TRUE);
        ::SetParent(pBar->GetSafeHwnd(), m_pTabWnd->GetSafeHwnd());
        pBar->OnAfterChangeParent(pOldParent);
        if (auto* pPane = DYNAMIC_DOWNCAST(CQXVPDockingControlBar, pBar))
            pPane->EnableGripper(FALSE);
    }
    CString strLabel;
    pNewBar->GetWindowText(strLabel);
    m_pTabWnd->AddTab(pNewBar, strLabel, static_cast<UINT>(-1), bDetachable);
    // A new tab is appended, so its index is the last one. The icon, detach flag and visibility
    // below all rely on that.
    const int iTab = m_pTabWnd->GetTabsNum() - 1;
    if (HICON hIcon = reinterpret_cast<HICON>(pNewBar->SendMessage(WM_GETICON, FALSE, 0)))
        m_pTabWnd->SetTabHicon(iTab, hIcon);
    m_pTabWnd->EnableTabDetach(iTab, bDetachable);
    // A tab added hidden is never activated, whatever bSetActive says.
    if (!bVisible)
        m_pTabWnd->ShowTab(iTab, FALSE, TRUE, FALSE);
    else if (bSetActive)
        m_pTabWnd->SetActiveTab(iTab);
    return TRUE;
}

BOOL CQXVPBaseTabbedBar::FloatTab(CWnd* pBar, int nTabID, int nDockMethod, BOOL bHide) {
    if (m_pTabWnd == nullptr || pBar == nullptr)
        return FALSE;
    // An unnamed bar takes its tab label as its title. This has to come before RemoveTab, while
    // nTabID still points at this tab.
    if (pBar->GetWindowTextLength() == 0) {
        CString strLabel;
        m_pTabWnd->GetTabLabel(nTabID, strLabel);
        pBar->SetWindowText(strLabel);
    }
    m_pTabWnd->RemoveTab(nTabID, TRUE);
    if (nDockMethod == QXVP_DM_MOUSE)
        m_pTabWnd->SendMessage(WM_LBUTTONUP, 0, 0);
    // A double click first tries the pane's earlier place; when there is none, it falls through
    // and floats at its last floating rectangle like the other methods.
    if (auto* pPane = DYNAMIC_DOWNCAST(CQXVPDockingControlBar, pBar);
        pPane != nullptr && nDockMethod == QXVP_DM_DBL_CLICK && SendTabBack(*pPane))
        return TRUE;
    // The tab has already been removed here, so FALSE for a window that is no control bar does not
    // mean that nothing changed.
    auto* pControlBar = DYNAMIC_DOWNCAST(CQXVPControlBar, pBar);
    if (pControlBar == nullptr)
        return FALSE;
    pControlBar->FloatControlBar(pControlBar->m_recentDockInfo.m_rectRecentFloatingRect, nDockMethod, !bHide);
    return TRUE;
}

BOOL CQXVPBaseTabbedBar::DetachTab(CWnd* pBar, BOOL bHide) {
    if (m_pTabWnd == nullptr || pBar == nullptr)
        return FALSE;
    const int iTab = m_pTabWnd->GetTabFromHwnd(pBar->GetSafeHwnd());
    if (iTab == -1)
        return FALSE;
    m_pTabWnd->DetachTab(QXVP_DM_UNKNOWN, iTab, bHide);
    return TRUE;
}

BOOL CQXVPBaseTabbedBar::RemoveTab(CWnd* pBar) {
    if (m_pTabWnd == nullptr || pBar == nullptr)
        return FALSE;
    const int iTab = m_pTabWnd->GetTabFromHwnd(pBar->GetSafeHwnd());
    if (iTab == -1)
        return FALSE;
    m_pTabWnd->RemoveTab(iTab, TRUE);
    // FALSE has two meanings for the caller: the bar was not found among the tabs, or the last tab
    // left and this tabbed bar is gone. In the second case no member may be touched after
    // DestroyEmptied.
    if (m_pTabWnd->GetTabsNum() > 0)
        return TRUE;
    if (AllowDestroyEmptyTabbedBar()) {
        DestroyEmptied();
        return FALSE;
    }
    // A bar that must survive empty only hides its tab window; ShowTab brings it back once a tab
    // is visible.
    m_pTabWnd->ShowWindow(SW_HIDE);
    return TRUE;
}

BOOL CQXVPBaseTabbedBar::SendTabBack(CQXVPDockingControlBar& pane) {
    if (auto* pMulti = DYNAMIC_DOWNCAST(CQXVPMultiMiniFrameWnd, GetParentMiniFrame())) {
        pMulti->DockBarToRecentPos(&pane);
        return TRUE;
    }
    if (GetDefaultSlider() == nullptr)
        return FALSE;
    // The stored handle may outlive its frame. IsWindow rejects a dead one, FromHandlePermanent
    // finds only windows that already have a C++ object, and the downcast rejects a handle since
    // reused for another kind of window.
    const HWND hRecent = pane.m_recentDockInfo.m_hRecentMiniFrame;
    auto* pRecentMulti = hRecent != nullptr && ::IsWindow(hRecent)
                             ? DYNAMIC_DOWNCAST(CQXVPMultiMiniFrameWnd, CWnd::FromHandlePermanent(hRecent))
                             : nullptr;
    return pRecentMulti != nullptr && pRecentMulti->DockBarToRecentContainer(&pane);
}

BOOL CQXVPBaseTabbedBar::CanSendTabsBack() const {
    if (m_pTabWnd == nullptr)
        return FALSE;
    // A container on the side the bar would return to means that the bar goes back whole, so its
    // tabs are sent separately only when there is none.
    if (!IsFloating())
        return m_recentDockInfo.GetRecentContainer(FALSE) == nullptr;
    for (int i = 0; i < m_pTabWnd->GetTabsNum(); ++i) {
        auto* pPane = DYNAMIC_DOWNCAST(CQXVPDockingControlBar, m_pTabWnd->GetTabWnd(i));
        // Tabs that cannot be detached are skipped, as they stay anyway. One detachable pane with
        // neither a docked container nor a docked tab container blocks the split: with two placed
        // panes and one without a place, the result is FALSE.
        if (pPane != nullptr && m_pTabWnd->IsTabDetachable(i) &&
            pPane->m_recentDockInfo.GetRecentContainer(TRUE) == nullptr &&
            pPane->m_recentDockInfo.GetRecentTabContainer(TRUE) == nullptr)
            return FALSE;
    }
    return m_recentDockInfo.GetRecentContainer(TRUE) == nullptr;
}

BOOL CQXVPBaseTabbedBar::DockIntoPlace(CQXVPBaseControlBar* pTargetBar, LPCRECT lpRect, int nDockMethod) {
    if (nDockMethod != QXVP_DM_DBL_CLICK || !CanSendTabsBack())
        return CQXVPDockingControlBar::DockIntoPlace(pTargetBar, lpRect, nDockMethod);
    // The bar is hidden while its tabs leave. Of three visible tabs where only tab 1 is fixed, 2
    // and then 0 are taken out, and the bar is shown again and docks itself with the one that
    // stays.
    ShowControlBar(FALSE, TRUE, FALSE);
    DetachTabbedPanes(
        *m_pTabWnd, [lpRect](CQXVPDockingControlBar& pane) { pane.Dock(&pane, lpRect, QXVP_DM_DBL_CLICK); });
    if (m_pTabWnd->GetTabsNum() == 0) {
        DestroyEmptied();
        return FALSE;
    }
    // Only hidden tabs remain, so the bar is kept, still hidden, and is not docked.
    if (m_pTabWnd->GetVisibleTabsNum() == 0)
        return TRUE;
    ShowFirstVisibleTabIfNoneIsActive();
    ShowControlBar(TRUE, FALSE, FALSE);
    return CQXVPDockingControlBar::DockIntoPlace(pTargetBar, lpRect, nDockMethod);
}

void CQXVPBaseTabbedBar::DestroyEmptied() {
    // The bar leaves its container before its window is destroyed, so the frame or dock row does
    // not keep a bar without a window. DestroyWindow may delete this object through PostNcDestroy,
    // so it must come last.
    if (CQXVPMiniFrameWnd* pMiniFrame = GetParentMiniFrame())
        pMiniFrame->RemoveControlBar(this, FALSE, FALSE);
    else
        UndockControlBar(FALSE);
    DestroyWindow();
}

BOOL CQXVPBaseTabbedBar::ShowTab(CWnd* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate) {
    if (m_pTabWnd == nullptr || pBar == nullptr)
        return FALSE;
    const int iTab = m_pTabWnd->GetTabFromHwnd(pBar->GetSafeHwnd());
    const BOOL bResult = m_pTabWnd->ShowTab(iTab, bShow, !bDelay, bActivate);
    // The bar's own visibility follows its tabs: hiding the last visible tab hides the whole bar,
    // and showing one brings it back.
    const BOOL bAnyVisible = m_pTabWnd->GetVisibleTabsNum() > 0;
    if (bAnyVisible && !m_pTabWnd->IsWindowVisible())
        m_pTabWnd->ShowWindow(SW_SHOWNOACTIVATE);
    // The qualified call goes straight to the base class, so an override of ShowControlBar in a
    // derived bar does not run here.
    CQXVPDockingControlBar::ShowControlBar(bAnyVisible, bDelay, bActivate);
    return bResult;
}

CWnd* CQXVPBaseTabbedBar::FindBarByID(UINT uBarID) {
    if (m_pTabWnd == nullptr)
        return nullptr;
    for (int i = 0; i < m_pTabWnd->GetTabsNum(); ++i) {
        CWnd* pWnd = m_pTabWnd->GetTabWnd(i);
        // A tab without a window is skipped, because GetDlgCtrlID needs a valid handle.
        if (pWnd->GetSafeHwnd() != nullptr && static_cast<UINT>(pWnd->GetDlgCtrlID()) == uBarID)
            return pWnd;
    }
    return nullptr;
}

CWnd* CQXVPBaseTabbedBar::GetBarByTabNum(int nTabNum, BOOL bGetWrappedBar) {
    if (m_pTabWnd == nullptr)
        return nullptr;
    return bGetWrappedBar ? m_pTabWnd->GetTabWndNoWrapper(nTabNum) : m_pTabWnd->GetTabWnd(nTabNum);
}

CWnd* CQXVPBaseTabbedBar::GetFirstVisibleTab(int& iTabNum) {
    // Set first, so the caller reads -1 when there is no tab window.
    iTabNum = -1;
    return m_pTabWnd != nullptr ? m_pTabWnd->GetFirstVisibleTab(iTabNum) : nullptr;
}

void CQXVPBaseTabbedBar::ApplyRestoredTabInfo(BOOL bUseTabIndexes) {
    if (m_pTabWnd != nullptr)
        m_pTabWnd->ApplyRestoredTabInfo(bUseTabIndexes);
}

// ---- Caption and icon ----

LRESULT CQXVPBaseTabbedBar::OnChangeActiveTab(WPARAM wParam, LPARAM) {
    const int iTab = static_cast<int>(wParam);
    CString strLabel;
    // The label becomes the caption only while that option is on; OnActiveTabChanged runs either
    // way, so derived bars can rely on it.
    if (m_bSetCaptionTextToTabName && m_pTabWnd != nullptr && m_pTabWnd->GetTabLabel(iTab, strLabel))
        SetWindowText(strLabel);
    OnActiveTabChanged(iTab);
    return 0;
}

HICON CQXVPBaseTabbedBar::GetIcon(BOOL bBigIcon) const {
    // The bar's own icon wins; otherwise the active tab's window is asked. TRUE and FALSE match
    // ICON_BIG and ICON_SMALL, so the flag is passed on as it is.
    if (HICON hIcon = CQXVPDockingControlBar::GetIcon(bBigIcon))
        return hIcon;
    CWnd* pActive = m_pTabWnd != nullptr ? m_pTabWnd->GetActiveWnd() : nullptr;
    return pActive != nullptr && pActive->GetSafeHwnd() != nullptr
               ? reinterpret_cast<HICON>(pActive->SendMessage(WM_GETICON, static_cast<WPARAM>(bBigIcon), 0))
               : nullptr;
}

BOOL CQXVPBaseTabbedBar::CanFloat() const {
    // Asks CQXVPBaseControlBar directly, so a rule that CQXVPDockingControlBar may add does not
    // apply to a tabbed bar.
    return CQXVPBaseControlBar::CanFloat();
}

BOOL CQXVPBaseTabbedBar::FloatControlBar(CRect rectFloat, int nDockMethod, BOOL bShow) {
    if (!CQXVPDockingControlBar::FloatControlBar(rectFloat, nDockMethod, bShow))
        return FALSE;
    // The floating frame is looked up only after the base call has floated the bar. It then gets
    // the active tab's icon as its small icon.
    if (CQXVPMiniFrameWnd* pMiniFrame = GetParentMiniFrame(); pMiniFrame != nullptr && m_pTabWnd != nullptr)
        if (HICON hIcon = m_pTabWnd->GetTabHicon(m_pTabWnd->GetActiveTab()))
            pMiniFrame->SendMessage(WM_SETICON, FALSE, reinterpret_cast<LPARAM>(hIcon));
    return TRUE;
}

void CQXVPBaseTabbedBar::AdjustLayout() {
    // The base settles the bar's own layout first, and the tabs are then laid out inside the
    // result.
    CQXVPDockingControlBar::AdjustLayout();
    if (m_pTabWnd != nullptr && m_pTabWnd->GetSafeHwnd() != nullptr)
        m_pTabWnd->RecalcLayout();
}

void CQXVPBaseTabbedBar::StoreRecentDockSiteInfo() {
    CQXVPDockingControlBar::StoreRecentDockSiteInfo();
}

CQXVPAutoHideToolBar* CQXVPBaseTabbedBar::SetAutoHideMode(BOOL bMode, DWORD dwAlignment,
                                                          CQXVPAutoHideToolBar* pCurrAutoHideBar,
                                                          BOOL bUseTimer) {
    if (!bMode || m_pTabWnd == nullptr)
        return CQXVPDockingControlBar::SetAutoHideMode(bMode, dwAlignment, pCurrAutoHideBar, bUseTimer);
    ShowControlBar(FALSE, TRUE, FALSE);
    // Read before the tabs are detached, because removing the active one changes what the tab
    // window reports as active.
    CWnd* pActive = m_pTabWnd->GetActiveWnd();
    CFrameWnd* pDockSite = GetDockSiteFrameWnd();
    // Taken out from the last tab to the first, kept in tab order.
    std::vector<CQXVPDockingControlBar*> panes;
    DetachTabbedPanes(*m_pTabWnd, [pDockSite, &panes](CQXVPDockingControlBar& pane) {
        CWnd* pOldParent = pane.GetParent();
        // Panes leave the tab window for the dock site frame here, before each one enters
        // auto-hide mode below.
        pane.OnBeforeChangeParent(pDockSite, FALSE);
        ::SetParent(pane.GetSafeHwnd(), pDockSite != nullptr ? pDockSite->GetSafeHwnd() : nullptr);
        pane.OnAfterChangeParent(pOldParent);
        // Inserting at the front undoes the backward walk: tabs removed as 2, 1, 0 end up listed
        // as 0, 1, 2.
        panes.insert(panes.begin(), &pane);
    });
    // Only the pane that was active may use the timer; the others get FALSE even when the caller
    // asked for it.
    for (CQXVPDockingControlBar* pPane : panes)
        pPane->SetAutoHideMode(TRUE, dwAlignment, nullptr, pPane == pActive && bUseTimer);
    // With no visible tab left the bar stays hidden and returns no strip, although its panes may
    // have gone to one. Otherwise the bar itself goes into auto-hide with the tabs that stayed.
    if (m_pTabWnd->GetVisibleTabsNum() == 0)
        return nullptr;
    ShowFirstVisibleTabIfNoneIsActive();
    ShowControlBar(TRUE, TRUE, FALSE);
    return CQXVPDockingControlBar::SetAutoHideMode(TRUE, dwAlignment, pCurrAutoHideBar, bUseTimer);
}

void CQXVPBaseTabbedBar::ShowFirstVisibleTabIfNoneIsActive() {
    // Callers make sure that the tab window exists and has a visible tab; otherwise iFirst could
    // stay -1 and be passed on as the tab to activate.
    if (m_pTabWnd->GetActiveTab() == -1) {
        int iFirst = -1;
        m_pTabWnd->GetFirstVisibleTab(iFirst);
        m_pTabWnd->SetActiveTab(iFirst);
    }
    m_pTabWnd->RecalcLayout();
}

// ---- Windows messages ----

void CQXVPBaseTabbedBar::OnSize(UINT nType, int cx, int cy) {
    CQXVPBaseControlBar::OnSize(nType, cx, cy);
    FitTabWnd();
}

void CQXVPBaseTabbedBar::OnWindowPosChanged(WINDOWPOS* lpwndpos) {
    CQXVPDockingControlBar::OnWindowPosChanged(lpwndpos);
    // A caption switched on or off changes the client area without a WM_SIZE.
    if (lpwndpos->flags & SWP_FRAMECHANGED)
        FitTabWnd();
}

void CQXVPBaseTabbedBar::FitTabWnd() {
    // Size messages can arrive before the tab window is created, and then there is nothing to fit.
    if (m_pTabWnd == nullptr || m_pTabWnd->GetSafeHwnd() == nullptr)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    m_pTabWnd->SetWindowPos(nullptr, 0, 0, rectClient.Width(), rectClient.Height(),
                            SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
}

void CQXVPBaseTabbedBar::OnNcDestroy() {
    // The base handling ends in PostNcDestroy, which may delete this bar.
    m_pTabWnd.reset();
    CQXVPControlBar::OnNcDestroy();
}

void CQXVPBaseTabbedBar::PostNcDestroy() {
    // Set the flag only for a bar allocated with new. Nothing may use the object after this.
    if (m_bAutoDestroy)
        delete this;
}

BOOL CQXVPBaseTabbedBar::OnEraseBkgnd(CDC*) {
    // TRUE tells Windows that the background is done. The tab window covers the client area, so
    // erasing it would only cause flicker.
    return TRUE;
}

void CQXVPBaseTabbedBar::OnSetFocus(CWnd* pOldWnd) {
    CWnd::OnSetFocus(pOldWnd);
    // The bar does not keep the focus itself; keyboard input goes to the tab window.
    if (m_pTabWnd != nullptr && m_pTabWnd->GetSafeHwnd() != nullptr)
        ::SetFocus(m_pTabWnd->GetSafeHwnd());
}

// ---- Registry and saved layouts ----

BOOL CQXVPBaseTabbedBar::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT uiID) {
    if (!CQXVPDockingControlBar::SaveState(lpszProfileName, nIndex, uiID))
        return FALSE;
    // GetTabsNum returns 0 without a tab window, so the loop body needs no null check. The first
    // tab that fails ends the save, with the earlier ones already written.
    for (int i = 0; i < GetTabsNum(); ++i) {
        auto* pBar = DYNAMIC_DOWNCAST(CQXVPBaseControlBar, m_pTabWnd->GetTabWnd(i));
        if (pBar != nullptr && !pBar->SaveState(lpszProfileName, nIndex, uiID))
            return FALSE;
    }
    return TRUE;
}

BOOL CQXVPBaseTabbedBar::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID) {
    // The tab IDs are noted in their current order before the base class loads anything.
    m_arTabIndexes.clear();
    for (int i = 0; i < GetTabsNum(); ++i)
        m_arTabIndexes.push_back(m_pTabWnd->GetTabID(i));
    CQXVPDockingControlBar::LoadState(lpszProfileName, nIndex, uiID);
    // Results from the base and the tabs are not passed on, so this returns TRUE even if one of
    // them could not load.
    for (int i = 0; i < GetTabsNum(); ++i)
        if (auto* pBar = DYNAMIC_DOWNCAST(CQXVPBaseControlBar, m_pTabWnd->GetTabWnd(i)))
            pBar->LoadState(lpszProfileName, nIndex, uiID);
    return TRUE;
}

void CQXVPBaseTabbedBar::Serialize(CArchive& ar) {
    CQXVPDockingControlBar::Serialize(ar);
    if (ar.IsStoring()) {
        // Written as an int after the base data and read back in the same order; changing either
        // side alone would shift everything that follows in the archive.
        ar << static_cast<int>(m_bAutoDestroy);
    } else {
        int nAutoDestroy = 0;
        ar >> nAutoDestroy;
        m_bAutoDestroy = nAutoDestroy != 0;
    }
}

void CQXVPBaseTabbedBar::SerializeTabWnd(CArchive& ar) {
    // The tabs are not part of Serialize, so whoever saves a layout calls this as well. Without a
    // tab window nothing is written or read, so both sides must agree on whether one exists.
    if (m_pTabWnd != nullptr)
        m_pTabWnd->Serialize(ar);
}
