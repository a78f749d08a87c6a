#pragma once
// The window classes of the docking windows (bars, dock bars, sliders, floating frames), each
// registered on first use under "<prefix>:%x:%x:%x:%x", named after the resource instance, the
// class style, the arrow cursor and the face brush (COLOR_BTNFACE + 1) that it carries. They take
// the framework's window procedure, so that a window answers its very first messages (WM_NCCREATE,
// WM_NCCALCSIZE, WM_CREATE) through its own handlers. A class that cannot be registered throws the
// framework's resource exception. User-interface thread only.

#include "platform/base/String.h"
#include "platform/user/WinUser.h"

CString RegisterDockingWindowClass(LPCWSTR lpszPrefix, UINT nClassStyle = CS_DBLCLKS);
