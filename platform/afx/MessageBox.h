#pragma once
// AfxMessageBox until the window layer has a message box: every call goes to a hook, which a
// test sets to answer as a user would. Without a hook the answer is IDOK and nothing is shown.

#include "platform/user/WinUser.h"

#include <functional>

int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// The prompt is a string resource.
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = UINT(-1));

namespace platform::afx {
using MessageBoxHook = std::function<int(LPCTSTR lpszText, UINT nType)>;
// An empty hook restores the default; returns the hook it replaces.
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);
} // namespace platform::afx
