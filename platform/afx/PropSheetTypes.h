#pragma once
// The property sheet's messages, header flags and ids, with their usual numbers.

#include "platform/user/WinUser.h"

// Sent by a page to its sheet: wParam is the page's window.
constexpr UINT PSM_CHANGED = WM_USER + 104;
constexpr UINT PSM_UNCHANGED = WM_USER + 109;
// Answers the sheet's tab control.
constexpr UINT PSM_GETTABCONTROL = WM_USER + 116;

constexpr DWORD PSH_NOAPPLYNOW = 0x00000080;
constexpr DWORD PSH_HASHELP = 0x00000200;
constexpr DWORD PSH_MODELESS = 0x00000400;

// The sheet's own controls.
constexpr UINT AFX_IDC_TAB_CONTROL = 0x3020;
constexpr UINT ID_APPLY_NOW = 0x3021;

// The parts of the sheet's header a program sets; caption, parent and pages are the sheet
// object's own.
struct PROPSHEETHEADERW {
    DWORD dwFlags = 0;
    UINT nStartPage = 0;
};
using PROPSHEETHEADER = PROPSHEETHEADERW;
