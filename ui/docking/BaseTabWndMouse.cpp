// How a user works a tab window with the mouse and keys: a click activates a tab, the tab under
// the mouse is hot, a tab dragged along the strip changes places with its neighbours, a tab dragged
// off the strip or double-clicked tears off into a floating pane, and a label is edited in place.

#include "platform/user/SystemApi.h"
#include "platform/user/WindowApi.h"
#include "ui/docking/BaseTabWnd.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/RegisteredMessages.h"

void CQXVPBaseTabWnd::OnLButtonDown(UINT nFlags, CPoint point) {
    CWnd::OnLButtonDown(nFlags, point);
    if (m_iHighlighted < 0)
        return;
    const int iHot = m_iHighlighted;
    CPoint ptTab = point;
    const int iTab = GetTabFromPoint(ptTab);
    if (!m_bActivateOnBtnUp) {
        if (iTab != -1 && iTab != m_iActiveTab && !ActivateTabByUser(iTab))
            return;
        m_iHighlighted = -1;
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
    m_iTabBeforeDrag = m_iActiveTab;
    CRect rectTab;
    GetTabRect(m_iActiveTab, rectTab);
    ClientToScreen(rectTab);
    m_nOffsetFromTabLeft = m_ptDragStart.x - rectTab.left;
}

void CQXVPBaseTabWnd::OnMouseMove(UINT nFlags, CPoint point) {
    CWnd::OnMouseMove(nFlags, point);
    if (m_bTabDrag) {
        CPoint ptTab = point;
        if (IsPtInTabArea(point)) {
            const int iTab = GetTabFromPoint(ptTab);
            if (GetTabsNum() >= 2 && m_bEnableTabSwap && iTab != -1 && iTab != m_iActiveTab) {
                const int iActive = m_iActiveTab;
                SwapTabs(iActive, iTab);
                // The moved page keeps showing: only its index changed.
                m_iActiveTab = iTab;
                RecalcLayout();
                FireChangeActiveTab(iTab);
                CRect rectTab;
                GetTabRect(iTab, rectTab);
                CPoint ptCheck = point;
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
    if (m_iPressed >= 0 && m_iHighlighted != m_iPressed)
        m_iHighlighted = -1;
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
    if (m_bTabDrag && m_iTabBeforeDrag != -1 && m_iActiveTab != m_iTabBeforeDrag) {
        GetParent()->SendMessage(QXVM_ON_MOVE_TAB, static_cast<WPARAM>(m_iTabBeforeDrag),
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
        if (GetTabFromPoint(ptTab) == m_iActiveTab && m_iActiveTab != -1)
            StartRenameTab(m_iActiveTab);
    } else if (FindTargetWnd(point) == nullptr) {
        DetachTab(2, m_iActiveTab, FALSE);
    }
    CWnd::OnLButtonDblClk(nFlags, point);
}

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
    CRect rectEdit;
    if (!m_bIsInPlaceEdit || !GetTabRect(iTab, rectEdit) || rectEdit.IsRectEmpty())
        return FALSE;
    DeflateTabRect(rectEdit);
    CloseLabelEdit();
    m_pInPlaceEdit = std::make_unique<CEdit>();
    if (!m_pInPlaceEdit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, rectEdit, this, 1)) {
        m_pInPlaceEdit.reset();
        return FALSE;
    }
    m_pInPlaceEdit->SendMessage(
        WM_SETFONT, reinterpret_cast<WPARAM>(GlobalDataInstance().fontRegular.GetSafeHandle()), FALSE);
    m_pInPlaceEdit->SetWindowText(TabAt(iTab)->m_strText);
    m_pInPlaceEdit->SetSel(0, -1);
    ::SetFocus(m_pInPlaceEdit->GetSafeHwnd());
    m_iEditedTab = iTab;
    ::SetCapture(m_hWnd);
    return TRUE;
}

BOOL CQXVPBaseTabWnd::RenameTab() {
    if (m_pInPlaceEdit == nullptr)
        return FALSE;
    CString strLabel;
    m_pInPlaceEdit->GetWindowText(strLabel);
    if (strLabel.IsEmpty() || !OnRenameTab(m_iEditedTab, strLabel))
        return FALSE;
    if (GetParent()->SendMessage(QXVM_ON_RENAME_TAB, static_cast<WPARAM>(m_iEditedTab),
                                 reinterpret_cast<LPARAM>(static_cast<LPCWSTR>(strLabel))) != 0)
        return FALSE;
    return SetTabLabel(m_iEditedTab, strLabel);
}

void CQXVPBaseTabWnd::CloseLabelEdit() {
    if (m_pInPlaceEdit == nullptr)
        return;
    std::unique_ptr<CEdit> pEdit = std::move(m_pInPlaceEdit);
    pEdit->DestroyWindow();
    m_iEditedTab = -1;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

BOOL CQXVPBaseTabWnd::PreTranslateMessage(MSG* pMsg) {
    if (m_pInPlaceEdit == nullptr)
        return CWnd::PreTranslateMessage(pMsg);
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
        if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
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
        if (pMsg->message != WM_MOUSEMOVE)
            CloseLabelEdit();
        return TRUE;
    }
    return CWnd::PreTranslateMessage(pMsg);
}

BOOL CQXVPBaseTabWnd::DetachTab(int, int, BOOL) {
    return FALSE;
}
