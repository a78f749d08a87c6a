#pragma once
// The message box: a modal dialog of the dialog class ("#32770") built here, with the text
// wrapped to a readable width, the icon of its MB_ICON kind, and the buttons of its MB_ set. It
// beeps by its kind as it shows and keeps its owner disabled while it is up. The answer is the id
// of the button chosen; Escape and the close box answer IDCANCEL where the box has a Cancel
// button, IDOK where OK is the only one, and nothing otherwise.
//
// While a hook is set (tests set one) no box is shown: the hook answers instead.

#include "platform/user/WinUser.h"

#include <functional>

constexpr UINT MB_TYPEMASK = 0x0000000F;
constexpr UINT MB_ICONMASK = 0x000000F0;
constexpr UINT MB_DEFBUTTON1 = 0x00000000;
constexpr UINT MB_DEFBUTTON2 = 0x00000100;
constexpr UINT MB_DEFBUTTON3 = 0x00000200;
constexpr UINT MB_DEFMASK = 0x00000F00;

// 0 with the last error set when the style names no button set or the box could not be made. A
// null caption is "Error".
int MessageBoxW(HWND hWnd, LPCWSTR lpText, LPCWSTR lpCaption, UINT uType);
inline int MessageBox(HWND hWnd, LPCWSTR lpText, LPCWSTR lpCaption, UINT uType) {
    return MessageBoxW(hWnd, lpText, lpCaption, uType);
}

namespace platform::controls {

// Answers every message box of every thread in place of the user. The texts are never null.
using MessageBoxHook = std::function<int(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type)>;
// An empty hook shows the boxes again; returns the hook it replaces.
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);

} // namespace platform::controls
