/*
 * Records a shortcut from the keys pressed in an edit box instead of letting them type text.
 * PreTranslateMessage collects the modifiers in m_Accel until another key completes the shortcut
 * and sets m_bIsDefined; the result then stands until a new press replaces it. The text is
 * formatted again from m_Accel after the keys it handles.
 */
#include "ui/customize/KeyAssign.h"

#include "platform/afx/MessageMap.h"
#include "platform/afx/WndMessageMap.h"

// clang-format off
BEGIN_MESSAGE_MAP(CKeyAssign, CEdit)
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()
// clang-format on

CKeyAssign::CKeyAssign() : m_Helper(&m_Accel) {}

CKeyAssign::~CKeyAssign() = default;

void CKeyAssign::ResetKey() {
    m_Accel = ACCEL{};
    m_bIsDefined = FALSE;
    if (GetSafeHwnd() != nullptr)
        SetWindowText(L"");
}

void CKeyAssign::SetAccelFlag(BYTE bFlag, BOOL bOn) {
    m_Accel.fVirt = static_cast<BYTE>(bOn ? (m_Accel.fVirt | bFlag) : (m_Accel.fVirt & ~bFlag));
}

BOOL CKeyAssign::PreTranslateMessage(MSG* pMsg) {
    BOOL bPressed = FALSE;
    switch (pMsg->message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        // After a click the next key counts as the shortcut at once. The click itself is
        // swallowed.
        m_bIsFocused = TRUE;
        ::SetFocus(m_hWnd);
        return TRUE;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        bPressed = TRUE;
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        break;
    default:
        return CEdit::PreTranslateMessage(pMsg);
    }
    // A press that is no auto-repeat, once a shortcut is complete, starts a new one.
    if (bPressed && m_bIsDefined && (pMsg->lParam & (1 << 30)) == 0)
        ResetKey();
    // Modifiers follow their keys only until the shortcut is complete. Ctrl down and then S gives
    // S with FCONTROL and FVIRTKEY, and letting go of Ctrl afterwards changes nothing.
    if (!m_bIsDefined) {
        switch (pMsg->wParam) {
        case VK_SHIFT:
            SetAccelFlag(FSHIFT, bPressed);
            break;
        case VK_CONTROL:
            SetAccelFlag(FCONTROL, bPressed);
            break;
        case VK_MENU:
            SetAccelFlag(FALT, bPressed);
            break;
        default:
            // The key that brought the focus here (Tab, a mnemonic) is not the user's shortcut.
            if (!m_bIsFocused) {
                m_bIsFocused = TRUE;
                return TRUE;
            }
            m_Accel.key = static_cast<WORD>(pMsg->wParam);
            if (bPressed) {
                m_bIsDefined = TRUE;
                SetAccelFlag(FVIRTKEY, TRUE);
            }
        }
    }
    // Without modifiers, Escape clears the box and Tab clears it and goes on to the base class for
    // normal handling. With one, as in Ctrl+Tab, they are recorded like other keys.
    if (m_bIsDefined && (m_Accel.fVirt & (FCONTROL | FSHIFT | FALT)) == 0) {
        if (m_Accel.key == VK_ESCAPE) {
            ResetKey();
            return TRUE;
        }
        if (m_Accel.key == VK_TAB) {
            ResetKey();
            return CEdit::PreTranslateMessage(pMsg);
        }
    }
    CString strKey;
    m_Helper.Format(strKey);
    SetWindowText(strKey);
    return TRUE;
}

void CKeyAssign::OnKillFocus(CWnd* pNewWnd) {
    // When the focus returns by keyboard, the first key other than a modifier is ignored again.
    m_bIsFocused = FALSE;
    CEdit::OnKillFocus(pNewWnd);
}
