#pragma once
// The toolbar control's styles, the queries it answers and the button record they fill. Included by
// CommCtrl.h. The framework's toolbars answer the same queries, so a caller that knows only the
// control reads their buttons alike.

#include "platform/user/WinUser.h"

constexpr DWORD TBSTYLE_FLAT = 0x0800;
constexpr DWORD TBSTYLE_TRANSPARENT = 0x8000;

constexpr UINT TB_GETBUTTON = WM_USER + 23;
constexpr UINT TB_BUTTONCOUNT = WM_USER + 24;
constexpr UINT TB_GETITEMRECT = WM_USER + 29;
constexpr UINT TB_GETBUTTONTEXTW = WM_USER + 75;

// A button as TB_GETBUTTON describes it.
struct TBBUTTON {
    int iBitmap;
    int idCommand;
    BYTE fsState;
    BYTE fsStyle;
    BYTE bReserved[6];
    DWORD_PTR dwData;
    INT_PTR iString;
};
