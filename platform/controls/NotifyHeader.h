#pragma once
// The header every WM_NOTIFY carries, on its own so that each control's types can name it without
// the whole of CommCtrl.h, which includes them.

#include "platform/user/WinUser.h"

struct NMHDR {
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
};
using LPNMHDR = NMHDR*;
