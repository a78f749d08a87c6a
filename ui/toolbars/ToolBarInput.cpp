// The toolbar's mouse and keyboard outside customize mode (ToolBarCustomizeInput.cpp has them in it):
// pressing and clicking buttons, hot tracking while the pointer moves and after it leaves, the status-bar
// prompt of the hot command, the focus it keeps and gives back, and the thread mouse hook that lets toolbars
// track the pointer while a menu loop holds the mouse.

#include "ui/toolbars/ToolBar.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/FrameWnd.h"
#include "platform/kernel/Thread.h"
#include "platform/user/Cursor.h"
#include "platform/user/Hook.h"
#include "platform/user/Keyboard.h"
#include "platform/user/MouseApi.h"
#include "ui/docking/BaseTabWnd.h"
#include "ui/docking/ToolTipRelay.h"
#include "ui/foundation/GlobalData.h"
#include "ui/toolbars/MenuSounds.h"
#include "ui/toolbars/MouseLeaveTracking.h"
#include "ui/toolbars/PopupMenu.h"
#include "ui/toolbars/ToolbarButton.h"
#include "ui/toolbars/ToolbarMenuButton.h"

#include <cwctype>

namespace {

// The prompts of the status bar for system commands and for ids beyond the commands.
constexpr UINT kFirstSystemCommand = 0xF000;
constexpr UINT kLastSystemCommand = 0xF1EF;
constexpr UINT kFirstSystemPrompt = 0xEF00;
constexpr UINT kLastCommandId = 0xFEFF;
constexpr UINT kNoCommandPrompt = 0xEF1F;

BOOL IsSystemCommand(UINT uiCmd) {
    return uiCmd >= kFirstSystemCommand && uiCmd <= kLastSystemCommand;
}

BOOL IsRealCommand(UINT uiCmd) {
    return uiCmd != 0 && uiCmd != static_cast<UINT>(-1);
}

} // namespace

// ---- Where commands and prompts go ----

CWnd* CQXVPToolBar::GetOwnerOrParent() const {
    CWnd* pOwner = GetOwner();
    return pOwner != nullptr ? pOwner : GetParent();
}

CWnd* CQXVPToolBar::GetCommandTarget() const {
    CWnd* pTarget = GetOwnerOrParent();
    if (pTarget == nullptr || (m_bRouteToFrame && !pTarget->IsFrameWnd()))
        pTarget = GlobalDataInstance().GetTopLevelFrame(this);
    return pTarget;
}

void CQXVPToolBar::ShowCommandMessageString(UINT uiCmdId) {
    if (Settings().hookMouse != nullptr)
        return;
    UINT uiPrompt = uiCmdId;
    if (uiCmdId == static_cast<UINT>(-1) || uiCmdId == static_cast<UINT>(-20))
        uiPrompt = AFX_IDS_IDLEMESSAGE;
    else if (IsSystemCommand(uiCmdId))
        uiPrompt = kFirstSystemPrompt + (uiCmdId - kFirstSystemCommand) / 16;
    else if (uiCmdId > kLastCommandId)
        uiPrompt = kNoCommandPrompt;
    if (CWnd* pOwner = GetOwnerOrParent())
        pOwner->SendMessage(WM_SETMESSAGESTRING, uiPrompt);
}

void CQXVPToolBar::ShowIdlePrompt() const {
    if (CWnd* pOwner = GetOwnerOrParent())
        pOwner->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
}

void CQXVPToolBar::PostCommand(UINT uiCmd) const {
    if (CWnd* pOwner = GetOwnerOrParent())
        pOwner->PostMessage(WM_COMMAND, uiCmd);
}

BOOL CQXVPToolBar::OnClickButton(CQXVPToolbarButton* pButton) {
    if (pButton == nullptr || !IsRealCommand(pButton->m_nID))
        return FALSE;
    PlayMenuSound(QXV_MENUSOUND_COMMAND);
    AddCommandUsage(pButton->m_nID);
    PostCommand(pButton->m_nID);
    return TRUE;
}

// ---- Mnemonic keys ----

CQXVPToolbarButton* CQXVPToolBar::FindMnemonicKey(UINT nKey) const {
    // The character the key types in the keyboard's layout, so that a key named by its place still
    // finds the letter printed on it.
    const auto chKey = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(::MapVirtualKeyW(nKey, 2))));
    CQXVPToolbarButton* pButton = chKey != 0 ? FindMnemonic(chKey) : nullptr;
    return pButton != nullptr && !pButton->IsHidden() && pButton->IsVisible() ? pButton : nullptr;
}

BOOL CQXVPToolBar::TranslateChar(UINT nChar) {
    if (Settings().bCustomizeMode)
        return FALSE;
    CQXVPToolbarButton* pButton = FindMnemonicKey(nChar);
    if (pButton == nullptr)
        return FALSE;
    UpdateButtonCmdUI(ButtonToIndex(pButton));
    if ((pButton->m_nStyle & TBBS_DISABLED) != 0)
        return FALSE;
    auto* pMenuButton = DYNAMIC_DOWNCAST(CQXVPToolbarMenuButton, pButton);
    if (pMenuButton != nullptr && !pMenuButton->GetCommands().IsEmpty()) {
        // A menu dropped by a key shows at once, its first item selected.
        CQXVPPopupMenu::NoAnimationScope noAnimation;
        if (pMenuButton->IsDroppedDown() || pMenuButton->OnClick(this, FALSE)) {
            if (CQXVPPopupMenu* pPopup = pMenuButton->GetPopupMenu();
                pPopup != nullptr && pPopup->GetSafeHwnd() != nullptr)
                pPopup->SendMessage(WM_KEYDOWN, VK_HOME);
            return TRUE;
        }
    }
    return OnClickButton(pButton);
}

// ---- Hit testing ----

int CQXVPToolBar::HitTest(CPoint point) {
    for (int i = 0; i < GetCount(); ++i) {
        const CQXVPToolbarButton* pButton = Buttons()[static_cast<size_t>(i)];
        if (pButton->Rect().PtInRect(point) && !pButton->IsHidden())
            return (pButton->m_nStyle & TBBS_SEPARATOR) != 0 ? -1 : i;
    }
    return -1;
}

// ---- Pressing and releasing ----

void CQXVPToolBar::ReturnCapture() {
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    const HWND hwndLast = m_hwndLastCapture;
    m_hwndLastCapture = nullptr;
    if (hwndLast != nullptr && ::IsWindow(hwndLast))
        ::SetCapture(hwndLast);
}

void CQXVPToolBar::OnLButtonDown(UINT nFlags, CPoint point) {
    if (Settings().bCustomizeMode && !m_bLocked) {
        m_Customizing.OnLButtonDown(nFlags, point);
        return;
    }
    const int iButton = HitTest(point);
    if (iButton < 0) {
        m_iButtonCapture = -1;
        // The bar itself is grabbed: the control bar drags it, with the move cursor when it may float.
        if (CanFloat())
            ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEALL));
        CQXVPBaseToolBar::OnLButtonDown(nFlags, point);
        return;
    }
    m_iButtonCapture = iButton;
    UpdateButtonCmdUI(iButton);
    CQXVPToolbarButton* pButton = ButtonAt(iButton);
    if (pButton == nullptr || (pButton->m_nStyle & TBBS_DISABLED) != 0) {
        m_iButtonCapture = -1;
        return;
    }
    pButton->m_nStyle |= TBBS_PRESSED;
    InvalidateButton(iButton);
    UpdateWindow();
    ShowCommandMessageString(pButton->m_nID);

    if (!pButton->OnClick(this, FALSE)) {
        m_hwndLastCapture = ::GetCapture();
        ::SetCapture(m_hWnd);
        return;
    }
    // The button did its own work (a menu button opened its popup): it is no longer held.
    const int iNow = ButtonToIndex(pButton);
    if (iNow >= 0)
        pButton->m_nStyle &= ~TBBS_PRESSED;
    m_iButtonCapture = m_iHighlighted = -1;
    OnChangeHot(-1);
    InvalidateButton(iNow);
    UpdateWindow();
}

void CQXVPToolBar::OnLButtonUp(UINT nFlags, CPoint point) {
    if (m_Customizing.IsResizing()) {
        m_Customizing.EndResize(point, TRUE);
        return;
    }
    if (IsDragMode()) {
        CQXVPBaseToolBar::OnLButtonUp(nFlags, point);
        return;
    }
    const int iPressed = m_iButtonCapture;
    CQXVPToolbarButton* pButton = ButtonAt(iPressed);
    if (pButton == nullptr) {
        m_iButtonCapture = -1;
        if (HitTest(point) < 0)
            CQXVPBaseToolBar::OnLButtonUp(nFlags, point);
        return;
    }
    ReturnCapture();
    const BOOL bOver = HitTest(point) == iPressed;
    if (bOver)
        UpdateButtonCmdUI(iPressed);
    UINT nNewStyle = pButton->m_nStyle & ~TBBS_PRESSED;
    if (bOver && (nNewStyle & TBBS_CHECKBOX) != 0 && (nNewStyle & TBBS_DISABLED) == 0) {
        nNewStyle &= ~TBBS_INDETERMINATE;
        nNewStyle ^= TBBS_CHECKED;
    }
    if (Settings().hookMouse == nullptr)
        ShowIdlePrompt();
    m_iButtonCapture = m_iHighlighted = -1;
    RestoreFocus();

    const HWND hWnd = m_hWnd;
    const UINT uiCmd = pButton->m_nID;
    if (bOver && !OnSendCommand(pButton) && IsRealCommand(uiCmd)) {
        InvalidateButton(iPressed);
        UpdateWindow();
        AddCommandUsage(uiCmd);
        // The command may close the bar's frame: nothing of the bar is touched before it is checked.
        if (!pButton->OnClickUp()) {
            if (CWnd* pOwner = GetOwnerOrParent())
                pOwner->SendMessage(WM_COMMAND, uiCmd);
        }
    }
    if (!::IsWindow(hWnd))
        return;
    if (ButtonAt(iPressed) == pButton) {
        SetButtonStyle(iPressed, nNewStyle);
        UpdateButtonCmdUI(iPressed);
        InvalidateButton(iPressed);
        UpdateWindow();
    }
    m_ptLastMouse = CPoint(-1, -1);
    TrackHot(point);
}

void CQXVPToolBar::OnLButtonDblClk(UINT nFlags, CPoint point) {
    const int iButton = HitTest(point);
    if (iButton < 0) {
        CQXVPBaseToolBar::OnLButtonDblClk(nFlags, point);
        return;
    }
    ButtonAt(iButton)->OnDblClk(this);
    OnLButtonDown(nFlags, point);
}

// ---- Hot tracking ----

void CQXVPToolBar::OnMouseMove(UINT nFlags, CPoint point) {
    if (m_Customizing.IsResizing()) {
        m_Customizing.TrackResize(point);
        return;
    }
    if (!Settings().bCustomizeMode && !IsDragMode())
        TrackHot(point);
    CQXVPBaseToolBar::OnMouseMove(nFlags, point);
}

void CQXVPToolBar::TrackHot(CPoint point) {
    if (point == m_ptLastMouse)
        return;
    m_ptLastMouse = point;
    int iHot = HitTest(point);
    if (m_bRememberFocus && iHot < 0 && ::GetFocus() == m_hWnd)
        return;
    if (const CQXVPToolbarButton* pButton = ButtonAt(iHot)) {
        if ((pButton->m_nStyle & TBBS_DISABLED) != 0 && !CanHighlightDisabled())
            iHot = -1;
    }
    if (!m_bLeaveRequested) {
        TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
        m_bLeaveRequested = TrackMouseLeave(&tme) != 0;
    }
    if (iHot == m_iHighlighted)
        return;

    const BOOL bPressed = m_iButtonCapture >= 0;
    if (iHot < 0) {
        if (!(bPressed && !m_bMenuMode) && Settings().hookMouse == nullptr)
            ShowIdlePrompt();
    } else if (m_bMenuMode || !bPressed) {
        ShowCommandMessageString(ButtonAt(iHot)->m_nID);
    }
    // A held button looks pressed exactly while the pointer is over it.
    if (CQXVPToolbarButton* pPressed = ButtonAt(m_iButtonCapture)) {
        if (iHot == m_iButtonCapture)
            pPressed->m_nStyle |= TBBS_PRESSED;
        else
            pPressed->m_nStyle &= ~TBBS_PRESSED;
    }
    const int iOld = m_iHighlighted;
    if (m_bMenuMode || !bPressed || iOld == m_iButtonCapture)
        InvalidateButton(iOld);
    m_iHighlighted = iHot;
    if (m_bMenuMode || !bPressed || iHot == m_iButtonCapture)
        InvalidateButton(iHot);
    OnChangeHot(m_iHighlighted);
    UpdateWindow();
}

void CQXVPToolBar::OnMouseLeave() {
    if (Settings().hookMouse != nullptr)
        return;
    m_bLeaveRequested = FALSE;
    m_ptLastMouse = CPoint(-1, -1);
    if (m_iHighlighted < 0) {
        OnChangeHot(-1);
        return;
    }
    if (::GetFocus() == m_hWnd)
        return;
    const int iOld = m_iHighlighted;
    m_iHighlighted = -1;
    OnChangeHot(-1);
    InvalidateButton(iOld);
    UpdateWindow();
    const CQXVPToolbarButton* pButton = ButtonAt(iOld);
    if (pButton == nullptr || !pButton->IsDroppedDown())
        ShowIdlePrompt();
}

BOOL CQXVPToolBar::OnChangeHot(int iHot) {
    // Asking again for the button already asked for lets it go.
    if (iHot >= 0 && iHot == m_iHotRequest)
        iHot = -1;
    m_iHotRequest = iHot < GetCount() ? iHot : -1;
    // Only an open popup of the bar follows the hot button further, and the bars whose buttons open
    // popups (the menu bars) take it from here.
    return TRUE;
}

void CQXVPToolBar::OnCancelMode() {
    m_Customizing.EndResize(CPoint(), FALSE);
    CQXVPBaseToolBar::OnCancelMode();
    if (CQXVPToolbarButton* pPressed = ButtonAt(m_iButtonCapture))
        pPressed->m_nStyle &= ~TBBS_PRESSED;
    if (m_iButtonCapture >= 0 || m_iHighlighted >= 0)
        ReturnCapture();
    m_iButtonCapture = m_iHighlighted = -1;
    OnChangeHot(-1);
    for (CQXVPToolbarButton* pButton : Buttons())
        pButton->OnCancelMode();
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    UpdateWindow();
}

// ---- Focus and keys ----

void CQXVPToolBar::Deactivate() {
    if (m_iHighlighted >= 0) {
        const int iOld = m_iHighlighted;
        m_iHotRequest = m_iHighlighted = -1;
        InvalidateButton(iOld);
        UpdateWindow();
        ShowIdlePrompt();
    }
    RestoreFocus();
}

BOOL CQXVPToolBar::RestoreFocus() {
    const HWND hwndLast = m_hwndLastFocus;
    m_hwndLastFocus = nullptr;
    if (hwndLast == nullptr || !::IsWindow(hwndLast))
        return FALSE;
    ::SetFocus(hwndLast);
    return TRUE;
}

void CQXVPToolBar::OnSetFocus(CWnd* pOldWnd) {
    CQXVPBaseToolBar::OnSetFocus(pOldWnd);
    // A control a toolbar holds (an edit of a combo box button) is remembered like any other window:
    // the keyboard goes back to it when the bar is done.
    if (!m_bRememberFocus || pOldWnd == nullptr || pOldWnd->IsKindOf(RUNTIME_CLASS(CQXVPToolBar)))
        return;
    CWnd* pParent = GetParent();
    if (pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CQXVPBaseTabWnd)))
        return;
    m_hwndLastFocus = pOldWnd->GetSafeHwnd();
}

void CQXVPToolBar::OnKillFocus(CWnd* pNewWnd) {
    CQXVPBaseToolBar::OnKillFocus(pNewWnd);
    if (!Settings().bCustomizeMode)
        Deactivate();
}

BOOL CQXVPToolBar::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE && m_Customizing.IsResizing()) {
        m_Customizing.EndResize(CPoint(), FALSE);
        return TRUE;
    }
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
        int iDropped = -1;
        for (int i = 0; i < GetCount() && iDropped < 0; ++i) {
            if (Buttons()[static_cast<size_t>(i)]->IsDroppedDown())
                iDropped = i;
        }
        if (iDropped < 0) {
            Deactivate();
            RestoreFocus();
            return TRUE;
        }
    }
    RelayBarInputToToolTip(m_ToolTip, pMsg);
    return CQXVPBaseToolBar::PreTranslateMessage(pMsg);
}

LRESULT CQXVPToolBar::OnHelpHitTest(WPARAM wParam, LPARAM lParam) {
    SendMessage(WM_CANCELMODE);
    const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    CQXVPToolbarButton* pButton = ButtonAt(HitTest(point));
    if (pButton == nullptr) {
        ::MessageBeep(0);
        return -1;
    }
    if (pButton->OnContextHelp(this))
        return -1;
    const LRESULT nHelpId = IsSystemCommand(pButton->m_nID)
                                ? 0x1EF00 + (pButton->m_nID - kFirstSystemCommand) / 16
                                : CQXVPBaseToolBar::OnHelpHitTest(wParam, lParam);
    if (nHelpId > 0)
        SetMouseHook(FALSE);
    return nHelpId;
}

// ---- The thread mouse hook ----

void CQXVPToolBar::SetMouseHook(BOOL bSet) {
    if (bSet) {
        if (Settings().hookMouse == nullptr)
            Settings().hookMouse =
                ::SetWindowsHookExW(WH_MOUSE, &CQXVPToolBar::MouseHookProc, nullptr, ::GetCurrentThreadId());
        return;
    }
    QXVToolBarSettings& settings = Settings();
    if (settings.hookMouse != nullptr) {
        ::UnhookWindowsHookEx(settings.hookMouse);
        settings.hookMouse = nullptr;
    }
    settings.pLastHookedToolbar = nullptr;
    for (POSITION pos = settings.lstAllToolbars.GetHeadPosition(); pos != nullptr;) {
        auto* pToolBar = static_cast<CQXVPToolBar*>(settings.lstAllToolbars.GetNext(pos));
        if (::IsWindow(pToolBar->GetSafeHwnd()))
            pToolBar->SendMessage(WM_CANCELMODE);
    }
}

LRESULT CQXVPToolBar::MouseHookProc(int nCode, WPARAM wParam, LPARAM lParam) {
    if (nCode != HC_ACTION)
        return ::CallNextHookEx(Settings().hookMouse, nCode, wParam, lParam);
    if (wParam != WM_MOUSEMOVE)
        return 0;
    const auto* pHook = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
    CQXVPToolBar* pToolBar =
        DYNAMIC_DOWNCAST(CQXVPToolBar, CWnd::FromHandlePermanent(::WindowFromPoint(pHook->pt)));
    if (pToolBar != nullptr) {
        CPoint point(pHook->pt);
        pToolBar->ScreenToClient(&point);
        pToolBar->OnMouseMove(0, point);
    }
    CQXVPToolBar* pPrevious = Settings().pLastHookedToolbar;
    if (pPrevious != nullptr && pPrevious != pToolBar && ::IsWindow(pPrevious->GetSafeHwnd())) {
        pPrevious->m_bLeaveRequested = FALSE;
        pPrevious->m_ptLastMouse = CPoint(-1, -1);
        if (pPrevious->m_iHighlighted >= 0) {
            const int iOld = pPrevious->m_iHighlighted;
            pPrevious->m_iHighlighted = -1;
            pPrevious->OnChangeHot(-1);
            pPrevious->InvalidateButton(iOld);
            pPrevious->UpdateWindow();
        }
    }
    Settings().pLastHookedToolbar = pToolBar;
    return 0;
}

BOOL CQXVPToolBar::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    if (m_Customizing.SetResizeCursor(point))
        return TRUE;
    // The gripper is where the bar itself is taken to move it; an open menu has the mouse then.
    CRect rectGripper;
    m_BarImpl.GetGripperRect(rectGripper, TRUE);
    if (rectGripper.PtInRect(point) && CQXVPPopupMenu::GetActiveMenu() == nullptr) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEALL));
        return TRUE;
    }
    return CQXVPBaseToolBar::OnSetCursor(pWnd, nHitTest, message);
}
