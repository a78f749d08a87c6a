#pragma once
// QXVToolBarSettings: what every toolbar of the process shares, in one record that
// CQXVPToolBar::Settings() hands out. All of it belongs to the user-interface thread and is read
// without locks; CQXVPToolBar::CleanUpImages empties the lists at exit.

#include "platform/base/List.h"
#include "platform/base/Map.h"
#include "platform/base/ObList.h"
#include "platform/base/Size.h"
#include "platform/base/WinTypes.h"

class CQXVPToolBar;

struct QXVToolBarSettings {
    // The sizes of the toolbars that are not locked: those set as the defaults (the menus' too), and
    // those in use, the defaults scaled while large icons are on.
    CSize sizeButton{23, 22};
    CSize sizeImage{16, 15};
    CSize sizeCurButton{23, 22};
    CSize sizeCurImage{16, 15};

    BOOL bShowTooltips = TRUE;
    BOOL bShowShortcutKeys = TRUE;
    BOOL bLargeIcons = FALSE;
    // The colour of hot button text; -1 while none is set.
    COLORREF clrTextHot = static_cast<COLORREF>(-1);

    // Every toolbar window, in the order they were created.
    CObList lstAllToolbars;
    // Each command's image in the shared strips.
    CMap<UINT, UINT, int, int> defaultImages;
    // The commands that never count as rarely used; none named means no command does.
    CList<UINT, UINT> lstBasicCommands;
    // Whether each bar keeps its resource items beside its buttons, for merging a changed resource.
    BOOL bKeepResourceItems = FALSE;

    // Customize mode: whether it is on, whether a button is dragged with Alt held, and the toolbar
    // whose selected button shows.
    BOOL bCustomizeMode = FALSE;
    BOOL bAltCustomization = FALSE;
    CQXVPToolBar* pSelectedToolbar = nullptr;

    // The thread mouse hook set while a menu loop holds the mouse, and the toolbar last under the
    // pointer while it runs.
    HHOOK hookMouse = nullptr;
    CQXVPToolBar* pLastHookedToolbar = nullptr;

    // Nothing finds the bar any more: it leaves the list of bars, and is no longer the selected or
    // last hooked one.
    void Forget(CQXVPToolBar* pToolBar);
};
