/*
 * Runs a button from its window messages: Handle sends mouse, key, focus and check messages to the
 * methods above it, and passes what it does not consume to HandleDrawnControlMessage together with
 * Paint. A press is recorded in m_tracking for the mouse or m_spaceDown for the Space key, while
 * m_pushed is just the look. Both kinds of press end in Clicked, which updates the check before it
 * notifies the parent. State changes do not draw; they invalidate the window and leave the drawing
 * to a later paint.
 */
#include "platform/controls/Button.h"

#include "platform/controls/BasicControls.h"
#include "platform/controls/ControlWindow.h"

namespace platform::controls {

Button::Button(HWND hwnd, const CREATESTRUCTW&) : m_hwnd(hwnd) {}

DWORD Button::Style() const {
    return static_cast<DWORD>(GetWindowLongW(m_hwnd, GWL_STYLE));
}

bool Button::IsCheckKind() const {
    switch (Type()) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return true;
    default:
        return false;
    }
}

// Decides between PaintPush and PaintCheck; a check box or radio button with BS_PUSHLIKE keeps its
// check behaviour and changes only its look.
bool Button::IsPushLook() const {
    const DWORD type = Type();
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON ||
           (IsCheckKind() && (Style() & BS_PUSHLIKE) != 0);
}

// UncheckGroupRadios depends on the radio answer to recognise its siblings, so both radio kinds
// must give it.
LRESULT Button::DialogCode() const {
    switch (Type()) {
    case BS_PUSHBUTTON:
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_DEFPUSHBUTTON:
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return DLGC_RADIOBUTTON;
    case BS_GROUPBOX:
        return DLGC_STATIC;
    default:
        return DLGC_BUTTON;
    }
}

void Button::SetPushed(bool pushed) {
    // Mouse moves call this repeatedly during a press; comparing first avoids a repaint for each.
    if (pushed != m_pushed) {
        m_pushed = pushed;
        InvalidateRect(m_hwnd, nullptr, FALSE);
    }
}

void Button::SetCheck(UINT check) {
    const DWORD type = Type();
    if (!IsCheckKind()) {
        return;
    }
    // With BST_INDETERMINATE being 2, a two-state box stores 2 as checked (1). Values from 3 up
    // become unchecked on every check kind.
    if (check == BST_INDETERMINATE && type != BS_3STATE && type != BS_AUTO3STATE) {
        check = BST_CHECKED;
    }
    if (check > BST_INDETERMINATE) {
        check = BST_UNCHECKED;
    }
    if (check != m_check) {
        m_check = check;
        InvalidateRect(m_hwnd, nullptr, FALSE);
    }
}

void Button::SetFocusState(bool focused) {
    m_focused = focused;
    // Losing the focus cancels a Space press: with m_spaceDown cleared, the later key release does
    // not click.
    if (!focused && m_spaceDown) {
        m_spaceDown = false;
        SetPushed(false);
    }
    InvalidateRect(m_hwnd, nullptr, FALSE);
    if ((Style() & BS_NOTIFY) != 0) {
        NotifyCommand(m_hwnd, focused ? BN_SETFOCUS : BN_KILLFOCUS);
    }
}

void Button::UncheckGroupRadios() {
    HWND parent = GetParent(m_hwnd);
    if (parent == nullptr) {
        return;
    }
    // The group runs both ways from this button, up to the controls with WS_GROUP.
    for (HWND other = GetNextDlgGroupItem(parent, m_hwnd, FALSE); other != nullptr && other != m_hwnd;
         other = GetNextDlgGroupItem(parent, other, FALSE)) {
        // The dialog code is asked first because the low style bits mean a button type only on a
        // button; another control class could have the same bits by chance.
        if ((SendMessageW(other, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0 &&
            (GetWindowLongW(other, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON) {
            SendMessageW(other, BM_SETCHECK, BST_UNCHECKED, 0);
        }
    }
}

void Button::Clicked() {
    switch (Type()) {
    case BS_AUTOCHECKBOX:
        SetCheck(m_check == BST_UNCHECKED ? BST_CHECKED : BST_UNCHECKED);
        break;
    case BS_AUTO3STATE:
        // Cycles unchecked 0, checked 1, indeterminate 2, then (2 + 1) % 3 = 0 again.
        SetCheck((m_check + 1) % 3);
        break;
    case BS_AUTORADIOBUTTON:
        SetCheck(BST_CHECKED);
        UncheckGroupRadios();
        break;
    default:
        break;
    }
    // Sent last so that the parent's handler reads the new check. The handler may also destroy the
    // window, and neither this method nor its callers here use the object afterwards.
    NotifyCommand(m_hwnd, BN_CLICKED);
}

void Button::OnButtonDown(bool doubleClick) {
    const DWORD type = Type();
    // These kinds report the double click and start no press, so the release that follows finds
    // m_tracking false and does nothing. Other kinds take it as a second press and click again.
    if (doubleClick && ((Style() & BS_NOTIFY) != 0 || type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON ||
                        type == BS_OWNERDRAW)) {
        NotifyCommand(m_hwnd, BN_DOUBLECLICKED);
        return;
    }
    SetFocus(m_hwnd);
    SetCapture(m_hwnd);
    // Set after the focus and capture calls, so a WM_CAPTURECHANGED arriving during them cannot
    // end the press that is just starting.
    m_tracking = true;
    SetPushed(true);
}

void Button::OnMouseMove(POINT pt) {
    if (m_tracking) {
        RECT rc;
        GetClientRect(m_hwnd, &rc);
        // The capture brings moves from outside too: the button rises when the pointer leaves and
        // sinks when it returns, with the press still going on.
        SetPushed(PtInRect(&rc, pt) != FALSE);
    }
}

void Button::OnButtonUp(POINT pt) {
    if (!m_tracking) {
        return;
    }
    RECT rc;
    GetClientRect(m_hwnd, &rc);
    const bool inside = PtInRect(&rc, pt) != FALSE;
    // Releasing the capture ends the tracking through WM_CAPTURECHANGED.
    ReleaseCapture();
    if (inside) {
        Clicked();
    }
}

// Also runs when another window takes the capture in mid-press; the press then ends without a
// click.
void Button::OnCaptureLost() {
    if (m_tracking) {
        m_tracking = false;
        SetPushed(false);
    }
}

LRESULT Button::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    const POINT pt = MousePoint(lParam);
    switch (message) {
    case WM_GETDLGCODE:
        return DialogCode();
    case WM_NCHITTEST:
        if (Type() == BS_GROUPBOX) {
            // Lets the mouse reach the sibling windows that lie under the group box.
            return HTTRANSPARENT;
        }
        break;
    case WM_SETTEXT:
    case WM_ENABLE: {
        // The default handling comes first because it stores the new text or enabled state that
        // the repaint shows.
        const LRESULT result = DefWindowProcW(m_hwnd, message, wParam, lParam);
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return result;
    }
    case WM_SETFOCUS:
        SetFocusState(true);
        return 0;
    case WM_KILLFOCUS:
        SetFocusState(false);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (Type() != BS_GROUPBOX) {
            OnButtonDown(message == WM_LBUTTONDBLCLK);
        }
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(pt);
        return 0;
    case WM_LBUTTONUP:
        OnButtonUp(pt);
        return 0;
    case WM_CAPTURECHANGED:
        OnCaptureLost();
        return 0;
    case WM_KEYDOWN:
        // Key repeat sends this again while Space is held, which changes nothing further. A mouse
        // press under way takes precedence.
        if (wParam == VK_SPACE && !m_tracking && Type() != BS_GROUPBOX) {
            m_spaceDown = true;
            SetPushed(true);
            return 0;
        }
        break;
    case WM_KEYUP:
        // A release counts only if this button saw the key go down.
        if (wParam == VK_SPACE && m_spaceDown) {
            m_spaceDown = false;
            SetPushed(false);
            Clicked();
            return 0;
        }
        break;
    case BM_GETCHECK:
        return m_check;
    case BM_SETCHECK:
        SetCheck(static_cast<UINT>(wParam));
        return 0;
    case BM_GETSTATE:
        // The check fills the low two bits; checked, pushed and focused together give 1 + 4 + 8 =
        // 13.
        return m_check | (m_pushed ? BST_PUSHED : 0) | (m_focused ? BST_FOCUS : 0);
    case BM_SETSTATE:
        SetPushed(wParam != 0);
        return 0;
    case BM_SETSTYLE:
        // Replaces the type bits alone, so alignment, BS_NOTIFY and the window styles stay.
        SetWindowLongW(
            m_hwnd, GWL_STYLE,
            static_cast<LONG>((Style() & ~BS_TYPEMASK) | (static_cast<DWORD>(wParam) & BS_TYPEMASK)));
        if (lParam != 0) {
            InvalidateRect(m_hwnd, nullptr, TRUE);
        }
        return 0;
    case BM_CLICK:
        // As the mouse would: pressed and released at the button's origin.
        SendMessageW(m_hwnd, WM_LBUTTONDOWN, MK_LBUTTON, 0);
        SendMessageW(m_hwnd, WM_LBUTTONUP, 0, 0);
        return 0;
    case BM_GETIMAGE:
        return reinterpret_cast<LRESULT>(m_image);
    case BM_SETIMAGE: {
        // The previous image goes back to the sender; the button never frees either one.
        HANDLE old = m_image;
        m_image = reinterpret_cast<HANDLE>(lParam);
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return reinterpret_cast<LRESULT>(old);
    }
    default:
        break;
    }
    return HandleDrawnControlMessage(m_hwnd, m_font, message, wParam, lParam, [this](HDC dc) { Paint(dc); });
}

} // namespace platform::controls
