#include "platform/user/ContextHelp.h"

#include "platform/base/VirtualKeys.h"
#include "platform/gdi/Image.h"
#include "platform/gdi/SystemImages.h"
#include "platform/user/Capture.h"
#include "platform/user/Cursor.h"
#include "platform/user/MessageApi.h"
#include "platform/user/MouseApi.h"
#include "platform/user/WindowApi.h"

namespace platform::user {
namespace {

LRESULT AskHelp(HWND hwnd, POINT mouse) {
    HELPINFO info{};
    info.cbSize = sizeof info;
    info.iContextType = HELPINFO_WINDOW;
    info.iCtrlId = GetDlgCtrlID(hwnd);
    info.hItemHandle = hwnd;
    info.MousePos = mouse;
    return SendMessageW(hwnd, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
}

// The window of hwnd's own (hwnd or one of its children) that a click at the screen point means.
HWND HelpTarget(HWND hwnd, POINT screen) {
    const HWND hit = WindowFromPoint(screen);
    return hit != nullptr && (hit == hwnd || IsChild(hwnd, hit)) ? hit : nullptr;
}

bool EndsHelpMode(const MSG& msg) {
    return msg.message == WM_RBUTTONDOWN || msg.message == WM_NCRBUTTONDOWN || msg.message == WM_CANCELMODE ||
           ((msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) && msg.wParam == VK_ESCAPE);
}

// The mouse is held until the next click, which the loop answers with: a left click's point, none
// for a click of the right button, Escape or a cancelled mode. Other mouse input and keys are
// swallowed meanwhile, everything else is handled as usual.
std::optional<POINT> WaitForHelpClick(HWND hwnd) {
    MSG msg{};
    while (GetCapture() == hwnd) {
        if (GetMessageW(&msg, nullptr, 0, 0) <= 0) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (msg.message == WM_LBUTTONDOWN || msg.message == WM_NCLBUTTONDOWN)
            return msg.pt;
        if (EndsHelpMode(msg))
            break;
        const bool input = (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) ||
                           (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST);
        if (!input)
            DispatchMessageW(&msg);
    }
    return std::nullopt;
}

// The pointer shows the help cursor while the mode lasts; the cursor it showed before is back by
// the time the help asked for answers.
void RunHelpMode(HWND hwnd) {
    const HCURSOR before = SetCursor(LoadCursorW(nullptr, IDC_HELP));
    SetCapture(hwnd);
    const std::optional<POINT> click = WaitForHelpClick(hwnd);
    if (GetCapture() == hwnd)
        ReleaseCapture();
    SetCursor(before);
    if (click)
        if (const HWND target = HelpTarget(hwnd, *click))
            AskHelp(target, *click);
}

} // namespace

std::optional<LRESULT> DefHelpProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_KEYF1: {
        POINT mouse{};
        GetCursorPos(&mouse);
        AskHelp(hwnd, mouse);
        return 0;
    }
    case WM_HELP: {
        const bool child = (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD) != 0;
        const HWND next = child ? GetParent(hwnd) : GetWindow(hwnd, GW_OWNER);
        return next != nullptr ? SendMessageW(next, WM_HELP, wParam, lParam) : TRUE;
    }
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) != SC_CONTEXTHELP)
            return std::nullopt;
        RunHelpMode(hwnd);
        return 0;
    default:
        return std::nullopt;
    }
}

} // namespace platform::user
