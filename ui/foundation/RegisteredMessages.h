#pragma once
// The framework's registered window messages. Each id is registered by its name while the program's
// statics are built, in this order, so every instance of the program gets the same ids; senders and
// message maps read them from these variables. An id the window system refused is 0.

#include "platform/base/WinTypes.h"

#include <array>

extern UINT QXVDATETIME_HOLDTIMER;
extern UINT QXVM_ON_PRESS_CLOSE_BUTTON;
extern UINT QXVM_ON_HSCROLL;
extern UINT QXVM_GETDRAGBOUNDS;
extern UINT QXVM_ON_DRAGCOMPLETE;
extern UINT QXVM_ON_TABGROUPMOUSEMOVE;
extern UINT QXVM_ON_CANCELTABMOVE;
extern UINT QXVM_ON_MOVETABCOMPLETE;
extern UINT QXVTOOLBAR_POPUPMENU;
extern UINT QXVTOOLBAR_CUSTOMIZE;
extern UINT QXVTOOLBAR_CREATE;
extern UINT QXVTOOLBAR_DELETE;
extern UINT QXVTOOLBAR_CUSTOMIZEHELP;
extern UINT QXVTOOLBAR_RESETTOOLBAR;
extern UINT QXVTOOLBAR_RESETMENU;
extern UINT QXVTOOLBAR_SHOWREGULARMENU;
extern UINT QXVTOOLBAR_RESETCONTEXTMENU;
extern UINT QXVTOOLBAR_RESETKEYBOARD;
extern UINT QXVTOOLBAR_RESETPROMPT;
extern UINT QXVM_GETOBJECT;
extern UINT QXVM_ACCHITTEST;
extern UINT QXVM_ACCGETSTATE;
extern UINT QXVM_CALENDAR_ON_SELCHANGED;
extern UINT QXVPM_ON_AFTER_SHELL_COMMAND;
extern UINT QXVPMSG_CHECKEMPTYMINIFRAME;
extern UINT QXVM_ON_RENAME_TAB;
extern UINT QXVM_ONCHANGE_ACTIVE_TAB;
extern UINT QXVM_ON_MOVE_TAB;
extern UINT QXVM_ON_CHANGING_ACTIVE_TAB;
extern UINT QXVM_ON_GET_TAB_TOOLTIP;
extern UINT QXVM_APPBAR_CALLBACK;
extern UINT WINDOW_HELP;
// Registered as "QXVTOOLBAR__GETDOCUMENTCOLORS"; C++ keeps names with two underscores for itself.
extern UINT QXVTOOLBAR_GETDOCUMENTCOLORS;

// The names as registered, in the order of registration.
extern const std::array<LPCWSTR, 33> QXVRegisteredMessageNames;

// The ids, in the same order.
std::array<UINT, 33> QXVRegisteredMessageIds();
