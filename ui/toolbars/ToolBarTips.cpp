// The toolbar's tooltips (one tool per button, its text asked for when the tip shows) and the
// command-UI pass that enables, checks and renames its buttons from the commands' update handlers.

#include "ui/toolbars/ToolBar.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/FrameWnd.h"
#include "ui/toolbars/KeyHelper.h"
#include "ui/toolbars/OldToolCmdUI.h"
#include "ui/toolbars/ToolbarButton.h"
#include "ui/toolbars/UserToolList.h"

#include <cstdlib>
#include <cwchar>

namespace {

// Ids that are no command of a button: system commands and the framework's own range.
constexpr UINT kFirstSystemCommandId = 0xF000;
constexpr UINT kLastSystemCommandId = 0xF1EF;
constexpr UINT kFirstReservedId = 0xFF00;
// A tooltip text longer than this is read only this far from the string table.
constexpr int kMaxTipText = 256;

// The part of a command's string after its first newline: the text a tooltip shows.
CString CommandTipText(UINT uiCmd) {
    CString strCommand;
    if (uiCmd == 0 || !strCommand.LoadString(uiCmd))
        return CString();
    const int iNewLine = strCommand.Find(L'\n');
    return (iNewLine >= 0 ? strCommand.Mid(iNewLine + 1) : CString()).Left(kMaxTipText);
}

BOOL HasRealCommand(UINT uiCmd) {
    return uiCmd != 0 && uiCmd != static_cast<UINT>(-1);
}

// Whether the button's command asks the update handlers for its state. System commands and the
// framework's own ids (a submenu's -1 among them) have no handlers to ask: asked, a frame that
// disables commands without a handler would disable them.
BOOL TakesCommandUI(const CQXVPToolbarButton* pButton) {
    if (pButton == nullptr || (pButton->m_nStyle & TBBS_SEPARATOR) != 0)
        return FALSE;
    const UINT uiCmd = pButton->m_nID;
    return uiCmd != 0 && (uiCmd < kFirstSystemCommandId || uiCmd > kLastSystemCommandId) &&
           uiCmd < kFirstReservedId;
}

// A user tool's command has no handler of the frame's, since the tools start it: its button stays
// enabled unless an update handler says otherwise.
void UpdateButtonState(COldToolCmdUI& state, CCmdTarget* pTarget, BOOL bDisableIfNoHandler) {
    if (!CQXVPUserToolList::IsToolCommand(state.m_nID)) {
        state.DoUpdate(pTarget, bDisableIfNoHandler);
        return;
    }
    state.DoUpdate(pTarget, FALSE);
    if (!state.m_bEnableChanged)
        state.Enable(TRUE);
}

} // namespace

// ---- Tooltips ----

void CQXVPToolBar::UpdateTooltips() {
    if (m_ToolTip.GetSafeHwnd() == nullptr)
        return;
    for (int iTool = 1; iTool <= m_nTooltipsCount; ++iTool)
        m_ToolTip.DelTool(this, static_cast<UINT_PTR>(iTool));
    m_nTooltipsCount = GetCount();
    for (int i = 0; i < GetCount(); ++i) {
        CQXVPToolbarButton* pButton = Buttons()[static_cast<size_t>(i)];
        if (pButton->m_nStyle == TBBS_SEPARATOR)
            continue;
        CString strTip = CommandTipText(pButton->m_nID);
        if (!pButton->OnUpdateToolTip(this, i, m_ToolTip, strTip))
            m_ToolTip.AddTool(this, LPSTR_TEXTCALLBACK, pButton->Rect(), static_cast<UINT_PTR>(i + 1));
    }
}

BOOL CQXVPToolBar::OnUserToolTip(CQXVPToolbarButton*, CString&) const {
    // The frames give toolbar buttons no tooltip text of their own.
    return FALSE;
}

INT_PTR CQXVPToolBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
    if (!Settings().bShowTooltips)
        return -1;
    const INT_PTR nControl = CQXVPBaseToolBar::OnToolHitTest(point, pTI);
    if (nControl >= 0)
        return nControl;
    CQXVPToolbarButton* pButton = ButtonAt(const_cast<CQXVPToolBar*>(this)->HitTest(point));
    if (pButton == nullptr)
        return -1;
    const UINT uiCmd = pButton->m_nID;
    const INT_PTR nHit = uiCmd == static_cast<UINT>(-1) ? 0 : static_cast<INT_PTR>(uiCmd);
    if (pTI == nullptr)
        return nHit;
    CString strTip;
    if (!OnUserToolTip(pButton, strTip)) {
        if (!HasRealCommand(uiCmd) || (pButton->m_bUserButton && !pButton->m_strText.IsEmpty()))
            strTip = CQXVPToolbarButton::TextWithoutMnemonics(pButton->m_strText);
        else
            strTip = CommandTipText(uiCmd);
    }
    if (strTip.IsEmpty())
        return -1;
    if (Settings().bShowShortcutKeys && HasRealCommand(uiCmd)) {
        CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd());
        if (pFrame == nullptr)
            pFrame = GetTopLevelFrame();
        if (CString strKey; CQXVPKeyHelper::FindDefaultAccelerator(uiCmd, strKey, pFrame, TRUE))
            strTip += L" (" + strKey + L")";
    }
    pTI->lpszText = ::wcsdup(strTip);
    pTI->rect = pButton->Rect();
    pTI->uId = static_cast<UINT_PTR>(nHit);
    pTI->hwnd = m_hWnd;
    return nHit;
}

BOOL CQXVPToolBar::OnNeedTipText(UINT, NMHDR* pNMH, LRESULT* pResult) {
    if (pNMH->hwndFrom != m_ToolTip.GetSafeHwnd())
        return FALSE;
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    TOOLINFO info{};
    info.cbSize = 40;
    if (OnToolHitTest(point, &info) < 0 || info.lpszText == nullptr || info.lpszText == LPSTR_TEXTCALLBACK)
        return FALSE;
    // The text goes into the request's own buffer, cut to fit it: nothing lives on past the request.
    auto* pInfo = reinterpret_cast<NMTTDISPINFOW*>(pNMH);
    constexpr size_t kRoom = sizeof(pInfo->szText) / sizeof(pInfo->szText[0]);
    std::wcsncpy(pInfo->szText, info.lpszText, kRoom - 1);
    pInfo->szText[kRoom - 1] = L'\0';
    std::free(info.lpszText);
    pInfo->lpszText = pInfo->szText;
    pInfo->hinst = nullptr;
    *pResult = 0;
    return TRUE;
}

// ---- Command-UI ----

void CQXVPToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
    UpdateButtonsCmdUI(pTarget, bDisableIfNoHndler);
    UpdateDialogControls(pTarget, bDisableIfNoHndler && m_bDisableControlsIfNoHandler);
}

void CQXVPToolBar::UpdateButtonsCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
    COldToolCmdUI state(this);
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    for (int i = 0; i < GetCount(); ++i) {
        const CQXVPToolbarButton* pButton = Buttons()[static_cast<size_t>(i)];
        if (!TakesCommandUI(pButton))
            continue;
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = pButton->m_nID;
        UpdateButtonState(state, pTarget, bDisableIfNoHndler);
    }
}

void CQXVPToolBar::UpdateButtonCmdUI(int iIndex) {
    const CQXVPToolbarButton* pButton = ButtonAt(iIndex);
    if (!TakesCommandUI(pButton))
        return;
    CWnd* pTarget = GetCommandTarget();
    if (pTarget == nullptr)
        return;
    const BOOL bDisableIfNoHandler =
        pTarget->IsFrameWnd() && static_cast<CFrameWnd*>(pTarget)->m_bAutoMenuEnable;
    COldToolCmdUI state(this);
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    state.m_nIndex = static_cast<UINT>(iIndex);
    state.m_nID = pButton->m_nID;
    UpdateButtonState(state, pTarget, bDisableIfNoHandler);
}
