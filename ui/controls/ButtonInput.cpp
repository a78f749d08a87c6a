/*
 * Turns mouse, keyboard and timer input into the pressed, hot and capture flags and into click
 * commands. A press starts in BeginPress, moves update the hot flag, and the release or ResetPress
 * ends it. The platform button reports an ordinary mouse click to the parent when the release is
 * passed on to it; SendCommand covers send-on-press, auto-repeat and the keys taken in HandleKey.
 * m_bCaptured records that this button holds the mouse and has to be cleared wherever the capture
 * ends.
 */
#include "platform/user/Focus.h"
#include "ui/controls/Button.h"

// Claims the erase as done: DrawItem fills the whole face itself, and a separate erase would
// flicker.
BOOL CQXVPButton::OnEraseBkgnd(CDC*) {
    return TRUE;
}

void CQXVPButton::SetHot(BOOL bHot) {
    // Mouse moves arrive in streams; only a real change is worth a repaint.
    if (bHot == m_bHighlighted)
        return;
    m_bHighlighted = bHot;
    RedrawNow();
}

// Takes the button as a parameter because an arrow key reports the click of another radio button.
// The call returns after the parent has handled the command.
void CQXVPButton::SendCommand(CWnd* pButton) {
    CWnd* pParent = pButton->GetParent();
    if (pParent != nullptr)
        pParent->SendMessage(WM_COMMAND, MAKEWPARAM(pButton->GetDlgCtrlID(), BN_CLICKED),
                             reinterpret_cast<LPARAM>(pButton->GetSafeHwnd()));
}

void CQXVPButton::OnMouseMove(UINT nFlags, CPoint point) {
    CRect rectClient;
    GetClientRect(rectClient);
    const BOOL bInside = rectClient.PtInRect(point);
    if (m_nFlatStyle == BUTTONSTYLE_FLAT || m_nFlatStyle == BUTTONSTYLE_SEMIFLAT || UsesVisualManagerLook()) {
        SetHot(bInside);
        // The mouse is captured on mere hovering, so that the move which leaves the button is
        // still delivered here and can clear the hot state.
        if (bInside && !m_bCaptured) {
            ::SetCapture(GetSafeHwnd());
            m_bCaptured = TRUE;
        } else if (!bInside && (nFlags & MK_LBUTTON) == 0 && m_bCaptured) {
            // Cleared first because ReleaseCapture sends WM_CAPTURECHANGED before it returns.
            // While the left button is down the capture is kept, so a press dragged off can come
            // back.
            m_bCaptured = FALSE;
            ::ReleaseCapture();
        }
    } else if (m_bPushed) {
        // A button that is not hot-tracked still shows whether a release here would click.
        SetHot(bInside);
    }
    Default();
}

BOOL CQXVPButton::BeginPress() {
    // No flag, capture or timer is set on this path, and the callers return without passing the
    // press on, so the platform button does not report a second click.
    if (m_bSendOnPress) {
        SendCommand(this);
        return FALSE;
    }
    m_bPushed = TRUE;
    m_bClickiedInside = TRUE;
    m_bHighlighted = TRUE;
    if (!m_bCaptured) {
        ::SetCapture(GetSafeHwnd());
        m_bCaptured = TRUE;
    }
    if (m_nAutoRepeatTimeDelay > 0)
        SetTimer(kAutoRepeatTimer, static_cast<UINT>(m_nAutoRepeatTimeDelay), nullptr);
    return TRUE;
}

void CQXVPButton::OnLButtonDown(UINT, CPoint) {
    if (!BeginPress())
        return;
    // The platform button takes the focus and tracks the press, to report the click itself.
    Default();
    RedrawNow();
}

void CQXVPButton::OnLButtonDblClk(UINT nFlags, CPoint point) {
    // A second press, not the platform's double-click notice: the release reports a click again.
    if (!BeginPress())
        return;
    // Default would pass on the double-click message being handled; the platform button has to see
    // a plain press instead.
    DefWindowProc(WM_LBUTTONDOWN, nFlags, MAKELPARAM(point.x, point.y));
    RedrawNow();
}

void CQXVPButton::OnLButtonUp(UINT, CPoint) {
    // Read before the flags are cleared. Press, drag off and release leaves m_bHighlighted FALSE,
    // so the check stays as it was.
    const BOOL bClicked = m_bPushed && m_bClickiedInside && m_bHighlighted;
    m_bPushed = FALSE;
    m_bClickiedInside = FALSE;
    m_bHighlighted = FALSE;
    // The check changes before Default, which sends the click, so a parent asking in its handler
    // sees the new state. A radio button goes through BM_SETCHECK to clear the rest of its group.
    if (bClicked && m_bAutoCheck) {
        if (m_bCheckButton)
            m_bChecked = !m_bChecked;
        else if (m_bRadioButton)
            SendMessage(BM_SETCHECK, BST_CHECKED);
    }
    RedrawNow();
    Default();
    // The platform button may have let the capture go during Default, in which case
    // OnCaptureChanged has already cleared the flag.
    if (m_bCaptured) {
        m_bCaptured = FALSE;
        ::ReleaseCapture();
    }
    KillTimer(kAutoRepeatTimer);
    if (m_wndToolTip.GetSafeHwnd() != nullptr) {
        m_wndToolTip.Pop();
        m_wndToolTip.UpdateTipText(m_strToolTip, this);
    }
}

void CQXVPButton::ResetPress() {
    m_bPushed = FALSE;
    m_bClickiedInside = FALSE;
    m_bHighlighted = FALSE;
    KillTimer(kAutoRepeatTimer);
    if (m_bCaptured) {
        m_bCaptured = FALSE;
        // Another window may hold the mouse by now, and releasing without asking would take it
        // away from that window.
        if (::GetCapture() == GetSafeHwnd())
            ::ReleaseCapture();
    }
    RedrawNow();
}

void CQXVPButton::OnCancelMode() {
    CButton::OnCancelMode();
    ResetPress();
}

void CQXVPButton::OnKillFocus(CWnd*) {
    Default();
    ResetPress();
}

void CQXVPButton::OnEnable(BOOL bEnable) {
    Default();
    if (!bEnable)
        ResetPress();
}

void CQXVPButton::OnCaptureChanged(CWnd*) {
    // Whoever took the mouse, this button no longer sees it leave.
    m_bCaptured = FALSE;
    Default();
}

void CQXVPButton::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != kAutoRepeatTimer) {
        Default();
        return;
    }
    // Dragging off the button pauses the repeat without stopping the timer; commands resume when
    // the pointer returns.
    if (m_bPushed && m_bHighlighted)
        SendCommand(this);
}

BOOL CQXVPButton::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    if (m_hCursor != nullptr && nHitTest == HTCLIENT) {
        ::SetCursor(m_hCursor);
        return TRUE;
    }
    return CButton::OnSetCursor(pWnd, nHitTest, message);
}

CQXVPButton* CQXVPButton::NextRadioInGroup(BOOL bPrevious) {
    CWnd* pParent = GetParent();
    if (pParent == nullptr)
        return nullptr;
    for (CWnd* pWnd = pParent->GetNextDlgGroupItem(this, bPrevious); pWnd != nullptr && pWnd != this;
         pWnd = pParent->GetNextDlgGroupItem(pWnd, bPrevious)) {
        auto* pButton = DYNAMIC_DOWNCAST(CQXVPButton, CWnd::FromHandlePermanent(pWnd->GetSafeHwnd()));
        // Hidden and disabled radio buttons are stepped over, as they could not take the focus.
        if (pButton != nullptr && pButton->m_bRadioButton && pButton->IsWindowVisible() &&
            pButton->IsWindowEnabled())
            return pButton;
    }
    return nullptr;
}

// TRUE means the key is used up and PreTranslateMessage stops it there; FALSE leaves it to the
// usual handling, such as Space on a push button.
BOOL CQXVPButton::HandleKey(UINT nChar) {
    if (nChar == VK_RETURN) {
        SendCommand(this);
        return TRUE;
    }
    if (!m_bAutoCheck)
        return FALSE;
    if (nChar == VK_SPACE && m_bCheckButton) {
        m_bChecked = !m_bChecked;
        RedrawNow();
        SendCommand(this);
        return TRUE;
    }
    if (nChar != VK_LEFT && nChar != VK_UP && nChar != VK_RIGHT && nChar != VK_DOWN)
        return FALSE;
    CQXVPButton* pNext = NextRadioInGroup(nChar == VK_LEFT || nChar == VK_UP);
    // With no other radio button to go to, or one that is checked already, the arrow key is left
    // to the dialog.
    if (pNext == nullptr || pNext->m_bChecked)
        return FALSE;
    // Check, focus, then command: the parent's handler finds the new choice already in place.
    pNext->SendMessage(BM_SETCHECK, BST_CHECKED);
    ::SetFocus(pNext->GetSafeHwnd());
    SendCommand(pNext);
    return TRUE;
}

BOOL CQXVPButton::PreTranslateMessage(MSG* pMsg) {
    if (m_wndToolTip.GetSafeHwnd() != nullptr &&
        (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_LBUTTONUP))
        m_wndToolTip.RelayEvent(pMsg);
    if (pMsg->message == WM_KEYDOWN && pMsg->hwnd == GetSafeHwnd() &&
        HandleKey(static_cast<UINT>(pMsg->wParam)))
        return TRUE;
    return CButton::PreTranslateMessage(pMsg);
}
