#pragma once
// Help asked for a window, as DefWindowProcW gives it. A plain F1 pressed in a window
// (TranslateMessage posts WM_KEYF1 to the window with the keys) and a click in help mode each
// become WM_HELP with a HELPINFO that names the window: in help mode, the window under the click.
// Help mode starts with SC_CONTEXTHELP, which the help button of a caption with WS_EX_CONTEXTHELP
// sends; it holds the mouse until the next click, and Escape or the right button ends it with no
// help asked. A window that does not answer WM_HELP hands it on: a child to its parent, a
// top-level window to its owner.

#include "platform/user/WinUser.h"

#include <optional>

namespace platform::user {

// What DefWindowProcW does with WM_KEYF1, WM_HELP and SC_CONTEXTHELP; empty for other messages.
std::optional<LRESULT> DefHelpProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace platform::user
