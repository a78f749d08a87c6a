#include "platform/user/MenuBar.h"

#include "platform/base/TextCodec.h"
#include "platform/user/Keyboard.h"
#include "platform/user/MessageApi.h"
#include "platform/user/PaintApi.h"
#include "platform/user/PopupMenu.h"
#include "platform/user/PopupMenuTracker.h"
#include "platform/user/WindowApi.h"

#include <utility>
#include <vector>

namespace platform::user {
namespace {

// Alt went down and nothing else happened before it came up.
thread_local bool t_altAlone = false;

// Bit 30 of a key message's lParam: the key was down already.
bool IsRepeat(LPARAM lParam) {
    return (static_cast<ULONG_PTR>(lParam) & (1u << 30)) != 0;
}

void TrackBar(HWND root, int item, bool open, bool selectFirst) {
    const HMENU bar = WindowMenu(root);
    if (bar == nullptr || PopupMenuTracker::Current() != nullptr || item < 0) {
        return;
    }
    PopupMenuTracker tracker(root, 0);
    tracker.TrackBar(bar, item, open, selectFirst);
}

void KeyMenu(HWND root, wchar_t ch) {
    if (ch == L' ') {
        TrackSystemMenu(root);
        return;
    }
    if (WindowMenu(root) == nullptr) {
        return;
    }
    if (ch == 0) {
        TrackBar(root, 0, false, true);
        return;
    }
    const std::vector<PopupItemLook> items = ReadPopupItems(WindowMenu(root));
    for (size_t i = 0; i < items.size(); ++i) {
        if (MenuMnemonic(items[i].label) == text::ToLower(ch)) {
            TrackBar(root, static_cast<int>(i), true, true);
            return;
        }
    }
}

void MouseMenu(HWND root, LPARAM lParam) {
    const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    TrackBar(root, MenuItemFromPoint(root, WindowMenu(root), pt), true, false);
}

} // namespace

LRESULT DefMenuBarMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND root = GetAncestor(hwnd, GA_ROOT);
    switch (message) {
    case WM_SYSKEYDOWN:
        if (wParam == VK_MENU) {
            t_altAlone = t_altAlone || !IsRepeat(lParam);
        } else {
            t_altAlone = false;
        }
        // Shift+F10 asks for the focused window's context menu instead, when it comes up.
        if (wParam == VK_F10 && GetKeyState(VK_SHIFT) >= 0) {
            SendMessageW(root, WM_SYSCOMMAND, SC_KEYMENU, 0);
        }
        // Alt+F4 closes the top-level window; a command from the keyboard carries no cursor point.
        if (wParam == VK_F4 && !IsRepeat(lParam)) {
            PostMessageW(root, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        return 0;
    case WM_SYSKEYUP:
        if (wParam == VK_MENU && std::exchange(t_altAlone, false)) {
            SendMessageW(root, WM_SYSCOMMAND, SC_KEYMENU, 0);
        }
        return 0;
    case WM_SYSCHAR:
        t_altAlone = false;
        SendMessageW(root, WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(wParam));
        return 0;
    case WM_NCLBUTTONDOWN:
        if (static_cast<LRESULT>(wParam) == HTMENU) {
            SendMessageW(root, WM_SYSCOMMAND, SC_MOUSEMENU, lParam);
        } else if (static_cast<LRESULT>(wParam) == HTSYSMENU) {
            // The low bits carry the hit code along, as they do for every mouse-started command.
            SendMessageW(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU + HTSYSMENU, lParam);
        }
        return 0;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_KEYMENU) {
            KeyMenu(root, static_cast<wchar_t>(lParam));
        } else if ((wParam & 0xFFF0) == SC_MOUSEMENU && (wParam & 0x0F) == HTSYSMENU) {
            TrackSystemMenu(hwnd);
        } else if ((wParam & 0xFFF0) == SC_MOUSEMENU) {
            MouseMenu(root, lParam);
        }
        return 0;
    default:
        return 0;
    }
}

} // namespace platform::user
