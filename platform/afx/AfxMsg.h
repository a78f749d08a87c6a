#pragma once
// Message numbers, notification codes and command ids of the application framework, and the
// structures its command routing passes around.

#include "platform/controls/CommCtrl.h"
#include "platform/controls/ListBoxApi.h"
#include "platform/user/WinUser.h"

class CCmdTarget;
struct AFX_MSGMAP_ENTRY;

// Messages the framework sends itself.
constexpr UINT WM_SIZEPARENT = 0x0361;
constexpr UINT WM_SETMESSAGESTRING = 0x0362;
constexpr UINT WM_IDLEUPDATECMDUI = 0x0363;
constexpr UINT WM_INITIALUPDATE = 0x0364;
constexpr UINT WM_KICKIDLE = 0x036A;
// A floating palette is told to follow its frame's state: the FS_ bits in wParam.
constexpr UINT WM_FLOATSTATUS = 0x036D;
constexpr UINT FS_SHOW = 0x01;
constexpr UINT FS_HIDE = 0x02;
constexpr UINT FS_ACTIVATE = 0x04;
constexpr UINT FS_DEACTIVATE = 0x08;
constexpr UINT FS_ENABLE = 0x10;
constexpr UINT FS_DISABLE = 0x20;
constexpr UINT FS_SYNCACTIVE = 0x40;
// The style bit of a floating palette whose caption looks active while its frame is.
constexpr DWORD MFS_SYNCACTIVE = 0x100;
// A notification a parent reflects back to the child control that sent it arrives at the child as
// WM_REFLECT_BASE plus the original message.
constexpr UINT WM_REFLECT_BASE = 0xBC00;

// Command codes of OnCmdMsg.
constexpr UINT CN_COMMAND = 0;
constexpr UINT CN_UPDATE_COMMAND_UI = static_cast<UINT>(-1);

// The framework's standard command ids.
constexpr UINT ID_FILE_NEW = 0xE100;
constexpr UINT ID_FILE_OPEN = 0xE101;
constexpr UINT ID_FILE_CLOSE = 0xE102;
constexpr UINT ID_FILE_SAVE = 0xE103;
constexpr UINT ID_FILE_SAVE_AS = 0xE104;
constexpr UINT ID_FILE_PRINT = 0xE107;
constexpr UINT ID_FILE_PRINT_DIRECT = 0xE108;
constexpr UINT ID_FILE_PRINT_PREVIEW = 0xE109;
constexpr UINT ID_FILE_MRU_FILE1 = 0xE110;
constexpr UINT ID_FILE_MRU_FIRST = ID_FILE_MRU_FILE1;
constexpr UINT ID_FILE_MRU_LAST = 0xE11F;
constexpr UINT ID_APP_ABOUT = 0xE140;
constexpr UINT ID_APP_EXIT = 0xE141;
// The commands that show and hide the frame's bars, and the one that leaves print preview.
constexpr UINT ID_VIEW_TOOLBAR = 0xE800;
constexpr UINT ID_VIEW_STATUS_BAR = 0xE801;
constexpr UINT ID_VIEW_REBAR = 0xE804;
constexpr UINT AFX_ID_PREVIEW_CLOSE = 0xE300;

// What OnCmdMsg gets as pExtra for a WM_NOTIFY.
struct AFX_NOTIFY {
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

// Filled by OnCmdMsg instead of calling the handler, so a caller can ask whether one exists.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
    const AFX_MSGMAP_ENTRY* pEntry;
};

// Child window ids the frame knows its parts by.
constexpr UINT AFX_IDW_CONTROLBAR_FIRST = 0xE800;
constexpr UINT AFX_IDW_CONTROLBAR_LAST = 0xE8FF;
constexpr UINT AFX_IDW_TOOLBAR = 0xE800;
constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;
// The four dock bars of a frame, one per side.
constexpr UINT AFX_IDW_DOCKBAR_TOP = 0xE81B;
constexpr UINT AFX_IDW_DOCKBAR_LEFT = 0xE81C;
constexpr UINT AFX_IDW_DOCKBAR_RIGHT = 0xE81D;
constexpr UINT AFX_IDW_DOCKBAR_BOTTOM = 0xE81E;
constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;
constexpr UINT AFX_IDW_PANE_LAST = 0xE9FF;

// String ids of the framework's own texts.
constexpr UINT AFX_IDS_IDLEMESSAGE = 0xE001;
constexpr UINT AFX_IDS_UNTITLED = 0xF000;

// Frame styles: the document's name joins the window title, before or after the frame's own.
constexpr DWORD FWS_ADDTOTITLE = 0x00008000;
constexpr DWORD FWS_PREFIXTITLE = 0x00004000;
constexpr DWORD FWS_SNAPTOBARS = 0x00002000;

// WM_SIZEPARENT's lParam: each bar takes its space from rect (and adds it to sizeTotal); whatever
// remains belongs to the frame's left-over child. hDWP is null while the frame only asks how
// much room the bars need: a bar then moves nothing. The window layer has no deferred
// positioning, so a non-null hDWP only says that bars move at once.
struct AFX_SIZEPARENTPARAMS {
    HANDLE hDWP;
    RECT rect;
    SIZE sizeTotal;
    BOOL bStretch;
};

// Moves a bar to its part of the layout, unless the layout is only a question.
void AfxRepositionWindow(AFX_SIZEPARENTPARAMS* lpLayout, HWND hWnd, LPCRECT lpRect);
