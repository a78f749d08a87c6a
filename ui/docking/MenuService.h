#pragma once
// CQXVPMenuService: the menus docking minds and shows. The popup menus belong to the toolbars above
// docking, yet docking holds back while one is open (no hot caption buttons, no tips, no menu of its
// own), closes it when a floating frame is pressed, has its shadows drawn again when a pane repaints
// under it, and shows its own small menus (a bar's docking menu, a tab window's list of tabs) modally
// through the program's menus. The toolbars install their service as the program starts; without
// one, no menu is ever open and docking shows none.
//
// User-interface thread only.

#include "platform/base/WinTypes.h"

class CWnd;

class CQXVPMenuService {
public:
    virtual ~CQXVPMenuService() = default;

    // Whether a popup menu is open (the one that takes the keys).
    virtual BOOL IsMenuOpen() const = 0;
    // Closes the open popup menu, if there is one.
    virtual void CloseOpenMenu() = 0;
    // The open popup menus draw their shadows again over what was painted beneath them.
    virtual void UpdateMenuShadows() = 0;
    // Whether the program can show a menu modally; TrackMenu shows none otherwise.
    virtual BOOL CanTrackMenu() const = 0;
    // Shows the menu modally at the screen point for the owner and answers the chosen command, 0
    // when the menu was dismissed.
    virtual UINT TrackMenu(HMENU hMenu, int x, int y, CWnd* pWndOwner, BOOL bRightAlign) = 0;

    // The installed service, or one that knows no menu.
    static CQXVPMenuService& Get();
    // Installs the service (null: none) and answers the one it replaces.
    static CQXVPMenuService* Install(CQXVPMenuService* pService);
};
