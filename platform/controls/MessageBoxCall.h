#pragma once
// The message box as the standard dialogs call it. This branch has no message box window yet:
// the call goes to an answerer that tests install, and without one it answers 0, the answer of
// a box that could not be shown, so no question is ever taken as a yes.

#include "platform/user/WinUser.h"

#include <functional>

int MessageBoxW(HWND hWnd, LPCWSTR lpText, LPCWSTR lpCaption, UINT uType);

namespace platform::controls {

using MessageBoxAnswerer = std::function<int(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type)>;
// Returns the answerer it replaces; an empty one removes it.
MessageBoxAnswerer SetMessageBoxAnswerer(MessageBoxAnswerer answerer);

} // namespace platform::controls
