// The keyboard interface of dialogs: Tab, arrows, Enter, Escape and mnemonics.

#include "platform/user/DialogState.h"
#include "platform/user/Focus.h"
#include "platform/user/Keyboard.h"
#include "platform/user/MessageApi.h"
#include "platform/user/WindowApi.h"

#include <cwctype>
#include <string>

namespace platform::user {
namespace {

bool ShiftDown() {
    // The high bit says the key is down; the low bit is its toggle state and is masked out.
    return (GetKeyState(VK_SHIFT) & 0x8000) != 0;
}

// The character after the single '&' of the text, or 0.
wchar_t MnemonicOf(const std::wstring& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == L'&') {
            // A doubled ampersand stands for a plain one and is skipped as a pair, so "Save &&
            // E&xit" gives X.
            if (text[i + 1] != L'&') {
                return static_cast<wchar_t>(std::towupper(text[i + 1]));
            }
            ++i;
        }
    }
    return 0;
}

std::wstring TextOf(HWND hwnd) {
    // Longer text is cut to 255 characters, and a mnemonic past that point is not seen.
    wchar_t buffer[256];
    const int length = GetWindowTextW(hwnd, buffer, 256);
    return std::wstring(buffer, static_cast<size_t>(length > 0 ? length : 0));
}

// The control a mnemonic names, searching on from the focus: a static label stands for the control
// after it.
HWND FindMnemonic(HWND hDlg, HWND focus, wchar_t ch) {
    const auto controls = DialogControls(hDlg);
    const auto n = static_cast<std::ptrdiff_t>(controls.size());
    std::ptrdiff_t start = -1;
    for (std::ptrdiff_t i = 0; i < n; ++i) {
        if (controls[static_cast<size_t>(i)] == focus) {
            start = i;
        }
    }
    const wchar_t wanted = static_cast<wchar_t>(std::towupper(ch));
    for (std::ptrdiff_t k = 1; k <= n; ++k) {
        // When the focus is not in the list, start is -1 and the search begins at entry 0;
        // otherwise the focused control is tried last.
        const std::ptrdiff_t i = (start + k + n) % n;
        const HWND h = controls[static_cast<size_t>(i)];
        if (!IsWindowVisible(h) || MnemonicOf(TextOf(h)) != wanted) {
            continue;
        }
        if ((DialogCode(h) & DLGC_STATIC) == 0) {
            // The first visible match ends the search even when it is disabled, so a later control
            // with the same letter is not taken instead.
            return IsWindowEnabled(h) ? h : nullptr;
        }
        // The next control that is not static belongs to the label. If it is hidden or disabled,
        // the mnemonic does nothing rather than pass to one farther on.
        for (std::ptrdiff_t j = i + 1; j < n; ++j) {
            const HWND next = controls[static_cast<size_t>(j)];
            if ((DialogCode(next) & DLGC_STATIC) == 0) {
                return IsWindowVisible(next) && IsWindowEnabled(next) ? next : nullptr;
            }
        }
        return nullptr;
    }
    return nullptr;
}

// Push buttons are clicked where they are; other buttons take the focus and are clicked; any other
// control takes the focus.
void ActivateMnemonic(HWND hDlg, HWND target) {
    const LRESULT code = DialogCode(target);
    if ((code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0) {
        SendMessageW(target, BM_CLICK, 0, 0);
        return;
    }
    // The focus moves before the click, so that code answering the click finds it on the control.
    SetDialogFocus(hDlg, target);
    if ((code & (DLGC_BUTTON | DLGC_RADIOBUTTON)) != 0) {
        SendMessageW(target, BM_CLICK, 0, 0);
    }
}

// WM_COMMAND for a button id, unless the button is there and disabled.
void Command(HWND hDlg, int id) {
    const HWND button = GetDlgItem(hDlg, id);
    if (button != nullptr && !IsWindowEnabled(button)) {
        return;
    }
    // With no such button the command is still sent, with a null handle, so Escape works in a
    // dialog that has no Cancel button.
    SendMessageW(hDlg, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), reinterpret_cast<LPARAM>(button));
}

// True means the key is used up; false lets it go on to the control as an ordinary message.
bool HandleKeyDown(HWND hDlg, HWND focus, WPARAM vk, LRESULT code) {
    switch (vk) {
    case VK_TAB:
        if ((code & DLGC_WANTTAB) != 0) {
            return false;
        }
        if (const HWND next = GetNextDlgTabItem(hDlg, focus, ShiftDown())) {
            SetDialogFocus(hDlg, next);
        }
        return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
        if ((code & DLGC_WANTARROWS) != 0) {
            return false;
        }
        const HWND next = GetNextDlgGroupItem(hDlg, focus, vk == VK_LEFT || vk == VK_UP);
        // Step can hand back the focused control when the group has no other to offer, and that
        // one must not be clicked again.
        if (next != nullptr && next != focus) {
            SetDialogFocus(hDlg, next);
            if ((DialogCode(next) & DLGC_RADIOBUTTON) != 0) {
                SendMessageW(next, BM_CLICK, 0, 0);
            }
        }
        return true;
    }
    case VK_RETURN:
        if ((code & DLGC_WANTALLKEYS) != 0) {
            return false;
        }
        // A focused push button is the one Enter presses.
        Command(hDlg, (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0 && focus != nullptr
                          ? GetDlgCtrlID(focus)
                          : DefaultCommandId(hDlg));
        return true;
    case VK_ESCAPE:
        if ((code & DLGC_WANTALLKEYS) != 0) {
            return false;
        }
        Command(hDlg, IDCANCEL);
        return true;
    default:
        return false;
    }
}

} // namespace
} // namespace platform::user

BOOL IsDialogMessageW(HWND hDlg, LPMSG lpMsg) {
    using namespace platform::user;
    if (lpMsg == nullptr || hDlg == nullptr || (lpMsg->hwnd != hDlg && !IsChild(hDlg, lpMsg->hwnd))) {
        return FALSE;
    }
    const UINT message = lpMsg->message;
    if (message == WM_KEYDOWN || message == WM_CHAR || message == WM_SYSCHAR) {
        const HWND focus = GetFocus();
        // The window the message is for gets the message itself in lParam, so it can decide key by
        // key. DialogCode passes no message and gets the general answer.
        const LRESULT code =
            SendMessageW(lpMsg->hwnd, WM_GETDLGCODE, lpMsg->wParam, reinterpret_cast<LPARAM>(lpMsg));
        if ((code & DLGC_WANTMESSAGE) == 0) {
            const HWND from = IsChild(hDlg, focus) ? focus : nullptr;
            bool handled = false;
            if (message == WM_KEYDOWN) {
                handled = HandleKeyDown(hDlg, from, lpMsg->wParam, code);
            } else if (message == WM_SYSCHAR || (code & DLGC_WANTCHARS) == 0) {
                // WM_SYSCHAR comes with Alt held and looks for a mnemonic even when the control
                // takes characters; a plain letter does so only when the control does not want it.
                if (const HWND target = FindMnemonic(hDlg, from, static_cast<wchar_t>(lpMsg->wParam))) {
                    ActivateMnemonic(hDlg, target);
                    handled = true;
                }
            }
            // Returning before TranslateMessage means that a handled key down produces no WM_CHAR.
            if (handled) {
                return TRUE;
            }
        }
    }
    TranslateMessage(lpMsg);
    DispatchMessageW(lpMsg);
    // TRUE also covers messages merely dispatched here, so the caller must not dispatch them a
    // second time.
    return TRUE;
}
