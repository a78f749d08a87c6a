#pragma once
// AfxMessageBox until the window layer has a message box: every call goes to a hook, which a
// test sets to answer as a user would. Without a hook the answer is IDOK and nothing is shown.

#include "platform/user/WinUser.h"

#include <functional>

// Message box styles (the answers are the dialog ids of WinUser.h). They belong with the message box itself
// and move there when it comes.
constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_OKCANCEL = 0x00000001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x00000002;
constexpr UINT MB_YESNOCANCEL = 0x00000003;
constexpr UINT MB_YESNO = 0x00000004;
constexpr UINT MB_RETRYCANCEL = 0x00000005;
constexpr UINT MB_ICONHAND = 0x00000010;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x00000020;
constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONASTERISK = 0x00000040;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;

int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// The prompt is a string resource.
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = UINT(-1));

namespace platform::afx {
using MessageBoxHook = std::function<int(LPCTSTR lpszText, UINT nType)>;
// An empty hook restores the default; returns the hook it replaces.
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);
} // namespace platform::afx
