/*
 * The constants and the range structure through which programs drive the progress bar.
 */
#pragma once
// The progress bar's class name, styles and messages. Included by CommCtrl.h.

#include "platform/user/WinUser.h"

constexpr const wchar_t* PROGRESS_CLASSW = L"msctls_progress32";
constexpr const wchar_t* PROGRESS_CLASS = PROGRESS_CLASSW;

constexpr DWORD PBS_SMOOTH = 0x01;
constexpr DWORD PBS_VERTICAL = 0x04;

// Messages every control understands.
constexpr UINT CCM_FIRST = 0x2000;
constexpr UINT CCM_SETBKCOLOR = CCM_FIRST + 1;

// This one packs both ends into lParam; PBM_SETRANGE32 passes low in wParam and high in lParam.
constexpr UINT PBM_SETRANGE = WM_USER + 1;
constexpr UINT PBM_SETPOS = WM_USER + 2;
constexpr UINT PBM_DELTAPOS = WM_USER + 3;
constexpr UINT PBM_SETSTEP = WM_USER + 4;
constexpr UINT PBM_STEPIT = WM_USER + 5;
constexpr UINT PBM_SETRANGE32 = WM_USER + 6;
constexpr UINT PBM_GETRANGE = WM_USER + 7;
constexpr UINT PBM_GETPOS = WM_USER + 8;
constexpr UINT PBM_SETBARCOLOR = WM_USER + 9;
// Shares the number of the message common to all controls.
constexpr UINT PBM_SETBKCOLOR = CCM_SETBKCOLOR;

// Filled by PBM_GETRANGE when lParam points to one.
struct PBRANGE {
    int iLow;
    int iHigh;
};
using PPBRANGE = PBRANGE*;
