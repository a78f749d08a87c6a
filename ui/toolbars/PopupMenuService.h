#pragma once
// CQXVPPopupMenuService: docking's menu service as the toolbars answer it, from the popup menus
// (the open one, their shadows) and the program's context-menu manager (the modal menus). The
// toolbars' Install (ui/toolbars/Install.h) installs one as the program starts.
//
// User-interface thread only.

#include "ui/docking/MenuService.h"

class CQXVPPopupMenuService : public CQXVPMenuService {
public:
    BOOL IsMenuOpen() const override;
    void CloseOpenMenu() override;
    void UpdateMenuShadows() override;
    // Only while the program has a context-menu manager.
    BOOL CanTrackMenu() const override;
    UINT TrackMenu(HMENU hMenu, int x, int y, CWnd* pWndOwner, BOOL bRightAlign) override;
};
