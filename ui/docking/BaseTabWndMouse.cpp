// How a user works a tab window with the mouse and keys: a click activates a tab, the tab under
// the mouse is hot, a tab dragged along the strip changes places with its neighbours, a tab dragged
// off the strip or double-clicked tears off into a floating pane, and a label is edited in place.

#include "platform/afx/AfxMsg.h"
#include "platform/afx/FrameWnd.h"
#include "platform/user/SystemApi.h"
#include "platform/user/WindowApi.h"
#include "ui/docking/BaseTabWnd.h"
#include "ui/docking/BaseTabbedBar.h"
#include "ui/docking/MiniFrameWnd.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/RegisteredMessages.h"

// Works only when OnMouseMove has already made a tab hot. Normally the press activates the tab at
// once; with m_bActivateOnBtnUp it only records the pressed tab and OnLButtonUp decides. Either
// way a drag begins only if the active tab lies under the cursor afterwards.
void CQXVPBaseTabWnd::OnLButtonDown(UINT nFlags, CPoint point) {
    CWnd::OnLButtonDown(nFlags, point);
    if (m_iHighlighted < 0)
        return;
    const int iHot = m_iHighlighted;
    // GetTabFromPoint takes its point by non-const reference, so each hit test here gets a copy of
    // its own.
    CPoint ptTab = point;
    const int iTab = GetTabFromPoint(ptTab);
    if (!m_bActivateOnBtnUp) {
        if (iTab != -1 && iTab != m_iActiveTab && !ActivateTabByUser(iTab))
            return;
        m_iHighlighted = -1;
        // This lets go of the capture that hot tracking took in OnMouseMove; StartTabDrag takes it
        // anew if a drag follows.
        if (::GetCapture() == m_hWnd && !m_bTabDrag)
            ::ReleaseCapture();
    } else {
        m_iPressed = iHot;
    }
    if (iHot != m_iActiveTab)
        InvalidateTab(iHot);
    // An activation that slid another tab under the cursor starts no drag.
    CPoint ptAgain = point;
    if (GetTabFromPoint(ptAgain) == m_iActiveTab)
        StartTabDrag();
}

void CQXVPBaseTabWnd::StartTabDrag() {
    m_bTabDrag = TRUE;
    ::SetCapture(m_hWnd);
    ::GetCursorPos(&m_ptDragStart);
    // OnLButtonUp compares this index with the final one to tell whether the drag moved the tab.
    m_iTabBeforeDrag = m_iActiveTab;
    CRect rectTab;
    GetTabRect(m_iActiveTab, rectTab);
    ClientToScreen(rectTab);
    // Remembers where on the tab it was grabbed: with the cursor at screen x 340 and the tab's
    // left edge at 300 the offset is 40. OnMouseMove uses it to put the cursor back on the same
    // spot of the tab.
    m_nOffsetFromTabLeft = m_ptDragStart.x - rectTab.left;
}

// While a drag runs, a move either swaps the active tab with the one under the cursor or, outside
// the tab area, tries to detach it. Otherwise the move only tracks the hot tab.
void CQXVPBaseTabWnd::OnMouseMove(UINT nFlags, CPoint point) {
    CWnd::OnMouseMove(nFlags, point);
    if (m_bTabDrag) {
        CPoint ptTab = point;
        if (IsPtInTabArea(point)) {
            const int iTab = GetTabFromPoint(ptTab);
            if (GetTabsNum() >= 2 && m_bEnableTabSwap && iTab != -1 && iTab != m_iActiveTab) {
                const int iActive = m_iActiveTab;
                // With tabs A, B, C, A active at 0 and the cursor over B at 1, the order becomes
                // B, A, C and the active index 1.
                SwapTabs(iActive, iTab);
                // The moved page keeps showing: only its index changed.
                m_iActiveTab = iTab;
                RecalcLayout();
                FireChangeActiveTab(iTab);
                CRect rectTab;
                GetTabRect(iTab, rectTab);
                CPoint ptCheck = point;
                // Tabs of unequal width can leave the cursor on the wrong one. If A spans 0 to 40
                // and B 40 to 140, a cursor at 45 swaps them, but B then covers 0 to 100 and the
                // next move would swap them back. Moving the cursor onto A, to 100 plus the grab
                // offset, prevents that flicker.
                if (GetTabFromPoint(ptCheck) != iTab) {
                    ClientToScreen(rectTab);
                    CPoint ptCursor;
                    ::GetCursorPos(&ptCursor);
                    ::SetCursorPos(rectTab.left + m_nOffsetFromTabLeft, ptCursor.y);
                }
            }
        } else if (DetachTab(1, m_iActiveTab, FALSE)) {
            m_bTabDrag = FALSE;
        }
        return;
    }

    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    // With the mouse captured, moves arrive even when the cursor is over another window, so
    // WindowFromPoint is what reveals that it has left. A pressed tab is exempt, because its
    // capture must last until the button is released.
    if (m_iHighlighted >= 0 && m_iPressed < 0 && ::WindowFromPoint(ptScreen) != GetSafeHwnd()) {
        const int iOld = m_iHighlighted;
        m_iHighlighted = -1;
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        InvalidateTab(iOld);
        return;
    }
    const int iOld = m_iHighlighted;
    CPoint ptTab = point;
    m_iHighlighted = GetTabFromPoint(ptTab);
    // While a tab is held down only that tab can be hot: sliding off it clears the highlight, and
    // coming back restores it.
    if (m_iPressed >= 0 && m_iHighlighted != m_iPressed)
        m_iHighlighted = -1;
    // The hot index is tracked even without m_bHighLightTabs, since OnLButtonDown depends on it;
    // only the capture and the repainting are tied to that setting.
    if (m_bHighLightTabs && m_iHighlighted != iOld) {
        if (m_iHighlighted >= 0)
            ::SetCapture(m_hWnd);
        else if (m_iPressed < 0 && ::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        InvalidateTab(iOld);
        InvalidateTab(m_iHighlighted);
    }
}

void CQXVPBaseTabWnd::OnLButtonUp(UINT nFlags, CPoint point) {
    // The whole drag is reported as one move, whatever swaps happened on the way: a tab taken from
    // 0 to 2 sends 0 and 2. This must precede the reset of m_iTabBeforeDrag below.
    if (m_bTabDrag && m_iTabBeforeDrag != -1 && m_iActiveTab != m_iTabBeforeDrag) {
        CWnd* pParent = GetParent();
        pParent->SendMessage(QXVM_ON_MOVE_TAB, static_cast<WPARAM>(m_iTabBeforeDrag),
                             static_cast<LPARAM>(m_iActiveTab));
        if (pParent->IsKindOf(RUNTIME_CLASS(CQXVPBaseTabbedBar)))
            if (CFrameWnd* pFrame = pParent->GetTopLevelFrame())
                pFrame->SendMessage(QXVM_ON_MOVE_TAB, static_cast<WPARAM>(m_iTabBeforeDrag),
                                    static_cast<LPARAM>(m_iActiveTab));
    }
    if (m_bTabDrag) {
        m_bTabDrag = FALSE;
        m_iTabBeforeDrag = -1;
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        if (!m_bActivateOnBtnUp) {
            m_iHighlighted = -1;
            m_iPressed = -1;
        }
    }
    if (m_bActivateOnBtnUp) {
        CPoint ptTab = point;
        const int iTab = GetTabFromPoint(ptTab);
        const int iPressed = m_iPressed;
        // The press counts as a click only if the button comes up over the same tab; releasing
        // elsewhere cancels it.
        if (iPressed >= 0 && iTab == iPressed && iPressed != m_iActiveTab)
            ActivateTabByUser(iPressed);
        m_iPressed = -1;
        if (!IsTabStyle4())
            m_iHighlighted = -1;
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        InvalidateTab(iPressed);
    }
    if (IsTabStyle4()) {
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
        UpdateWindow();
    }
    CWnd::OnLButtonUp(nFlags, point);
}

void CQXVPBaseTabWnd::OnRButtonDown(UINT nFlags, CPoint point) {
    if (m_bActivateTabOnRightClick) {
        CPoint ptTab = point;
        const int iTab = GetTabFromPoint(ptTab);
        if (iTab != -1 && iTab != m_iActiveTab)
            ActivateTabByUser(iTab);
    }
    CWnd::OnRButtonDown(nFlags, point);
}

void CQXVPBaseTabWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
    CPoint ptTab = point;
    if (m_bIsInPlaceEdit) {
        // Where labels can be edited, a double-click never detaches; it renames the active tab if
        // that is the one hit.
        if (GetTabFromPoint(ptTab) == m_iActiveTab && m_iActiveTab != -1)
            StartRenameTab(m_iActiveTab);
    } else if (FindTargetWnd(point) == nullptr) {
        DetachTab(2, m_iActiveTab, FALSE);
    }
    CWnd::OnLButtonDblClk(nFlags, point);
}

// Abandons whatever the mouse was doing. Swaps already made during a drag stay, but no
// QXVM_ON_MOVE_TAB is sent for them, and text in an open label edit is dropped.
void CQXVPBaseTabWnd::OnCancelMode() {
    CWnd::OnCancelMode();
    if (m_iHighlighted >= 0) {
        const int iOld = m_iHighlighted;
        m_iHighlighted = -1;
        InvalidateTab(iOld);
    }
    CloseLabelEdit();
    if (m_bTabDrag) {
        m_bTabDrag = FALSE;
        m_iTabBeforeDrag = -1;
    }
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

// ---- Renaming in place ----

BOOL CQXVPBaseTabWnd::StartRenameTab(int iTab) {
    // Opens an edit over the tab's label. It returns FALSE if renaming is off, the tab has no
    // visible rectangle or the edit cannot be created. The successful GetTabRect also vouches for
    // the index before TabAt is dereferenced below.
    CRect rectEdit;
    if (!m_bIsInPlaceEdit || !GetTabRect(iTab, rectEdit) || rectEdit.IsRectEmpty())
        return FALSE;
    DeflateTabRect(rectEdit);
    // An edit still open is closed first, because closing also resets m_iEditedTab and gives up
    // the capture, both of which are set again at the end.
    CloseLabelEdit();
    m_pInPlaceEdit = std::make_unique<CEdit>();
    if (!m_pInPlaceEdit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, rectEdit, this, 1)) {
        // A non-null m_pInPlaceEdit means that a rename is in progress, so a failed edit must not
        // stay there.
        m_pInPlaceEdit.reset();
        return FALSE;
    }
    m_pInPlaceEdit->SendMessage(
        WM_SETFONT, reinterpret_cast<WPARAM>(GlobalDataInstance().fontRegular.GetSafeHandle()), FALSE);
    m_pInPlaceEdit->SetWindowText(TabAt(iTab)->m_strText);
    m_pInPlaceEdit->SetSel(0, -1);
    ::SetFocus(m_pInPlaceEdit->GetSafeHwnd());
    // The keyboard focus goes to the edit but the mouse capture to this window, so that
    // PreTranslateMessage sees clicks outside the edit and can end the renaming.
    m_iEditedTab = iTab;
    ::SetCapture(m_hWnd);
    return TRUE;
}

// Applies the edited label if it is not empty and neither OnRenameTab nor the parent objects; the
// parent objects by returning nonzero. OnRenameTab goes first and may alter the text. The edit
// stays open here, and the caller closes it on success.
BOOL CQXVPBaseTabWnd::RenameTab() {
    if (m_pInPlaceEdit == nullptr)
        return FALSE;
    CString strLabel;
    m_pInPlaceEdit->GetWindowText(strLabel);
    if (strLabel.IsEmpty() || !OnRenameTab(m_iEditedTab, strLabel))
        return FALSE;
    // The parent receives a pointer to the local string, valid only while the message is being
    // handled.
    if (GetParent()->SendMessage(QXVM_ON_RENAME_TAB, static_cast<WPARAM>(m_iEditedTab),
                                 reinterpret_cast<LPARAM>(static_cast<LPCWSTR>(strLabel))) != 0)
        return FALSE;
    return SetTabLabel(m_iEditedTab, strLabel);
}

void CQXVPBaseTabWnd::CloseLabelEdit() {
    if (m_pInPlaceEdit == nullptr)
        return;
    // The member is emptied before the window is destroyed, so a nested call made during
    // DestroyWindow finds null and returns.
    std::unique_ptr<CEdit> pEdit = std::move(m_pInPlaceEdit);
    pEdit->DestroyWindow();
    m_iEditedTab = -1;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

// Steers input while a label is being edited: Enter commits, Escape cancels, and mouse messages go
// to the edit or close it. Without an edit the base class handles everything.
BOOL CQXVPBaseTabWnd::PreTranslateMessage(MSG* pMsg) {
    if (m_pInPlaceEdit == nullptr)
        return CWnd::PreTranslateMessage(pMsg);
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
        if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
            // A rejected label beeps and keeps the edit open for another try.
            if (RenameTab())
                CloseLabelEdit();
            else
                ::MessageBeep(static_cast<UINT>(-1));
            return TRUE;
        }
        if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
            CloseLabelEdit();
            return TRUE;
        }
        return FALSE;
    }
    if (pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST) {
        // Clicks and moves carry coordinates relative to the window they were sent to, here
        // usually the capturing tab window, so they pass through screen coordinates. A point (120,
        // 8) in a window at (300, 200) is (420, 208) on screen, and (10, 4) in an edit whose
        // client area starts at (410, 204).
        CPoint ptScreen(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam));
        ::ClientToScreen(pMsg->hwnd, &ptScreen);
        CRect rectEdit;
        m_pInPlaceEdit->GetWindowRect(rectEdit);
        if (rectEdit.PtInRect(ptScreen)) {
            CPoint ptEdit = ptScreen;
            m_pInPlaceEdit->ScreenToClient(&ptEdit);
            m_pInPlaceEdit->SendMessage(pMsg->message, pMsg->wParam, MAKELPARAM(ptEdit.x, ptEdit.y));
            return TRUE;
        }
        // Anything but a move outside the edit discards the text. The message is swallowed too, so
        // the click that ends the renaming does not also activate a tab.
        if (pMsg->message != WM_MOUSEMOVE)
            CloseLabelEdit();
        return TRUE;
    }
    return CWnd::PreTranslateMessage(pMsg);
}

// ---- Tearing a tab off ----

BOOL CQXVPBaseTabWnd::DetachTab(int nDockMethod, int nTabNum, BOOL bHide) {
    // Runs every check that can refuse before FloatTab moves the page, then tidies up the tabbed
    // bar left behind and finally passes a mouse drag on to the new floating frame.
    const int iTab = GetTabOrActive(nTabNum);
    CQXVPTabInfo* pTab = TabAt(iTab);
    if (pTab == nullptr || !pTab->m_bIsDetachable)
        return FALSE;
    auto* pBar = DYNAMIC_DOWNCAST(CQXVPControlBar, pTab->m_pWnd);
    CRect rectFloat(0, 0, 0, 0);
    if (pBar == nullptr || !pBar->CanFloat() || !pBar->OnBeforeFloat(rectFloat, nDockMethod))
        return FALSE;
    if (nDockMethod == QXVP_DM_MOUSE) {
        CPoint ptCursor;
        ::GetCursorPos(&ptCursor);
        // Both distances must be below the limit to refuse: with limits of 4, a movement of (3, 2)
        // is ignored while (3, 9) detaches. Both points are in screen coordinates.
        if (std::abs(ptCursor.x - m_ptDragStart.x) < s_nDragCx &&
            std::abs(ptCursor.y - m_ptDragStart.y) < s_nDragCy)
            return FALSE;
    }
    if (!pBar->CanBeAttached())
        return FALSE;
    // Only a tabbed bar can float its tab; anywhere else nothing would leave, so nothing is claimed.
    auto* pTabbedBar = DYNAMIC_DOWNCAST(CQXVPBaseTabbedBar, GetParent());
    if (pTabbedBar == nullptr)
        return FALSE;

    const int nDockMode = pBar->GetDockMode();
    // In this case the pane is floated hidden, and EnterDragMode takes over the drag at the end.
    const bool bOutlineDrag = (nDockMode & 2) != 0 && nDockMethod == QXVP_DM_MOUSE;
    // The handle is kept because the tabbed bar may be destroyed below; IsWindow can still test it
    // then.
    HWND hTabbedBar = pTabbedBar->GetSafeHwnd();
    CQXVPMiniFrameWnd* pTabbedFrame = pTabbedBar->GetParentMiniFrame();
    auto* pPane = DYNAMIC_DOWNCAST(CQXVPDockingControlBar, pBar);
    if (pPane != nullptr)
        pPane->EnableGripper(TRUE);
    if (iTab != m_iActiveTab)
        pBar->ShowWindow(SW_SHOWNOACTIVATE);
    if (!pTabbedBar->FloatTab(pBar, iTab, nDockMethod, bHide || bOutlineDrag)) {
        // The gripper was switched on for floating, so a pane that remains a tab has it switched
        // off again.
        if (pPane != nullptr && pBar->IsTabbed())
            pPane->EnableGripper(FALSE);
        return FALSE;
    }
    m_bTabDrag = FALSE;

    // The tabbed bar goes when the move ends only when its last tab took its place; one that still
    // holds pages stays.
    HWND hEmptiedTabbedBar = nullptr;
    if (GetTabsNum() == 0) {
        // The emptied tabbed bar goes, and this tab window with it: nothing here is touched after.
        if (pTabbedFrame != nullptr)
            pTabbedFrame->RemoveControlBar(pTabbedBar, TRUE, FALSE);
        else if (pTabbedBar->AllowDestroyEmptyTabbedBar())
            pTabbedBar->DestroyWindow();
        else
            ShowWindow(SW_HIDE);
    } else {
        if (GetVisibleTabsNum() == 0)
            pTabbedBar->ShowControlBar(FALSE, FALSE, FALSE);
        // With two tabs and one torn off, one is left. If that page can take the bar's place the
        // count drops to 0 and the bar's handle is handed to EnterDragMode; otherwise the bar
        // stays and the handle remains null.
        if (GetTabsNum() == 1 && m_bHideSingleTab) {
            ReplaceTabbedBarByLastTab(pTabbedBar, pTabbedFrame, nDockMethod);
            if (GetTabsNum() == 0)
                hEmptiedTabbedBar = hTabbedBar;
        } else {
            RecalcLayout();
        }
    }

    // From here on only local variables are used, as this tab window may be gone.
    CQXVPMiniFrameWnd* pMiniFrame = pBar->GetParentMiniFrame();
    if (bOutlineDrag && pMiniFrame != nullptr) {
        ::ReleaseCapture();
        ::SetFocus(pMiniFrame->GetSafeHwnd());
        if (::IsWindow(hTabbedBar))
            ::SendMessageW(hTabbedBar, WM_IDLEUPDATECMDUI, TRUE, 0);
    }
    if (nDockMethod == QXVP_DM_MOUSE && pMiniFrame != nullptr) {
        if (nDockMode & 2)
            pMiniFrame->EnterDragMode(hEmptiedTabbedBar);
        else
            ::SetFocus(pMiniFrame->GetSafeHwnd());
    }
    return TRUE;
}

void CQXVPBaseTabWnd::ReplaceTabbedBarByLastTab(CQXVPBaseTabbedBar* pTabbedBar,
                                                CQXVPMiniFrameWnd* pTabbedFrame, int nDockMethod) {
    // The caller has checked that exactly one tab is left, so it is at index 0. A page that is not
    // a docking pane cannot stand alone, and the bar then stays as it is.
    auto* pLast = DYNAMIC_DOWNCAST(CQXVPDockingControlBar, GetTabWnd(0));
    if (pLast == nullptr) {
        RecalcLayout();
        return;
    }
    CRect rectTabbed;
    // The bar's place is read in screen coordinates before anything moves, since the pane is to
    // cover the same area.
    pTabbedBar->GetWindowRect(rectTabbed);
    CWnd* pNewParent =
        pTabbedFrame != nullptr ? static_cast<CWnd*>(pTabbedFrame) : pTabbedBar->GetDockSiteFrameWnd();
    pTabbedBar->InsertControlBarInFrame(pLast, pTabbedBar, TRUE);
    pTabbedBar->ReplaceControlBar(pLast, nDockMethod, FALSE);
    pLast->SetCurrentAlignment(pTabbedBar->GetCurrentAlignment());
    // The tab is removed only after the pane has the bar's position and alignment. The resulting
    // count of 0 tells DetachTab that the replacement took place.
    RemoveTab(0, TRUE);
    pLast->EnableGripper(TRUE);
    if (pNewParent != nullptr) {
        ::SetParent(pLast->GetSafeHwnd(), pNewParent->GetSafeHwnd());
        // SetWindowPos on a child expects its parent's client coordinates: screen (500, 300)
        // becomes (20, 40) when the parent's client area starts at (480, 260).
        pNewParent->ScreenToClient(rectTabbed);
    }
    // The pane is placed while hidden, so it first appears at its final position when
    // ShowControlBar runs.
    pLast->SetWindowPos(nullptr, rectTabbed.left, rectTabbed.top, rectTabbed.Width(), rectTabbed.Height(),
                        SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    pLast->ShowControlBar(TRUE, FALSE, FALSE);
    // Only its window: the floating frame or the slider's place it had is the last tab's now, and
    // hiding it as a bar would hide that frame with it.
    pTabbedBar->ShowWindow(SW_HIDE);
    if (pNewParent != nullptr) {
        ::InvalidateRect(pNewParent->GetSafeHwnd(), nullptr, TRUE);
        pNewParent->UpdateWindow();
    }
}
