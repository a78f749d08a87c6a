/*
 * Relays the edit window's events to the combo button as CBN_ notifications and hot-state changes,
 * paints the prompt, and filters keys before the edit sees them. Focus and mouse share the hot
 * state, so the mouse leaving does not clear it while the edit has the focus. The edit keeps a
 * reference to the button, which must therefore outlive it.
 */
#include "ui/toolbars/ComboEdit.h"

#include "platform/afx/FrameWnd.h"
#include "platform/afx/MessageMap.h"
#include "platform/afx/PaintDC.h"
#include "platform/user/Focus.h"
#include "platform/user/Keyboard.h"
#include "platform/user/MessageApi.h"
#include "platform/user/MouseApi.h"
#include "ui/foundation/GlobalData.h"
#include "ui/toolbars/ToolbarComboBoxButton.h"

BEGIN_MESSAGE_MAP(CQXVPComboEdit, CEdit)
ON_CONTROL_REFLECT(EN_CHANGE, &CQXVPComboEdit::OnChange)
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_MOUSEMOVE()
ON_MESSAGE(WM_MOUSELEAVE, &CQXVPComboEdit::OnMouseLeave)
ON_WM_PAINT()
END_MESSAGE_MAP()

void CQXVPComboEdit::OnChange() {
    m_combo.NotifyCommand(CBN_EDITCHANGE);
}

void CQXVPComboEdit::OnSetFocus(CWnd* pOldWnd) {
    CEdit::OnSetFocus(pOldWnd);
    m_combo.SetHotEdit(TRUE);
    m_combo.NotifyCommand(CBN_SETFOCUS);
}

void CQXVPComboEdit::OnKillFocus(CWnd* pNewWnd) {
    CEdit::OnKillFocus(pNewWnd);
    // The button hears of the lost focus only while its combo box still has a window.
    if (m_combo.GetComboBox() != nullptr && m_combo.GetComboBox()->GetSafeHwnd() != nullptr) {
        m_combo.SetHotEdit(FALSE);
        m_combo.NotifyCommand(CBN_KILLFOCUS);
    }
}

void CQXVPComboEdit::OnMouseMove(UINT nFlags, CPoint point) {
    CEdit::OnMouseMove(nFlags, point);
    m_combo.SetHotEdit(TRUE);
    // Each TME_LEAVE request yields one WM_MOUSELEAVE, so the flag limits this to one request per
    // visit and OnMouseLeave clears it for the next.
    if (!m_bTracked) {
        m_bTracked = TRUE;
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, GetSafeHwnd(), 0};
        TrackMouseEvent(&track);
    }
}

LRESULT CQXVPComboEdit::OnMouseLeave(WPARAM, LPARAM) {
    m_bTracked = FALSE;
    if (::GetFocus() != GetSafeHwnd())
        m_combo.SetHotEdit(FALSE);
    return 0;
}

void CQXVPComboEdit::OnPaint() {
    const CString strPrompt = m_combo.GetPrompt();
    if (GetWindowTextLength() > 0 || ::GetFocus() == GetSafeHwnd() || strPrompt.IsEmpty()) {
        // The edit must paint itself before any CPaintDC is made here, because that would validate
        // the update region and leave it nothing to draw.
        Default();
        return;
    }
    CPaintDC dc(this);
    QXVGlobalData& data = GlobalDataInstance();
    CRect rect;
    GetClientRect(&rect);
    dc.FillSolidRect(&rect, data.colorWindow);
    rect.DeflateRect(1, 1);
    CFont* pFontOld = dc.SelectObject(&data.fontRegular);
    dc.SetTextColor(data.colorGrayText);
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(strPrompt, rect, DT_SINGLELINE | DT_VCENTER);
    dc.SelectObject(pFontOld);
}

BOOL CQXVPComboEdit::PreTranslateMessage(MSG* pMsg) {
    CComboBox* pCombo = m_combo.GetComboBox();
    // GetKeyState is negative while a key is held, so keys combined with Alt or Ctrl go on to the
    // edit's usual handling.
    if (pMsg->message == WM_KEYDOWN && pCombo != nullptr && pCombo->GetSafeHwnd() != nullptr &&
        GetKeyState(VK_MENU) >= 0 && GetKeyState(VK_CONTROL) >= 0) {
        const BOOL bDropped = pCombo->GetDroppedState();
        switch (pMsg->wParam) {
        case VK_RETURN:
            if (!bDropped) {
                // Enter runs the button's command with what was typed.
                pCombo->SetWindowText(m_combo.GetText());
                // Posted rather than sent, so the command runs after this key message has been
                // dealt with.
                if (CWnd* pOwner = pCombo->GetOwner(); pOwner != nullptr)
                    ::PostMessageW(pOwner->GetSafeHwnd(), WM_COMMAND, m_combo.m_nID,
                                   reinterpret_cast<LPARAM>(pCombo->GetSafeHwnd()));
                return TRUE;
            }
            // With the list open, Enter is forwarded to the combo box like the navigation keys.
            [[fallthrough]];
        case VK_PRIOR:
        case VK_NEXT:
        case VK_END:
        case VK_HOME:
        case VK_UP:
        case VK_DOWN:
            if (bDropped) {
                pCombo->SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
                return TRUE;
            }
            // With the list closed, Up and Down open it, while Home, End, Page Up and Page Down
            // stay with the edit.
            if (pMsg->wParam == VK_UP || pMsg->wParam == VK_DOWN) {
                pCombo->ShowDropDown();
                return TRUE;
            }
            break;
        case VK_ESCAPE:
            // Escape closes the list and gives the focus to the top-level frame.
            pCombo->ShowDropDown(FALSE);
            if (CFrameWnd* pFrame = GetTopLevelFrame(); pFrame != nullptr)
                ::SetFocus(pFrame->GetSafeHwnd());
            return TRUE;
        default:
            break;
        }
    }
    return CEdit::PreTranslateMessage(pMsg);
}
