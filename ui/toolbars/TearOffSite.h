#pragma once
// What tearing a menu off asks of the frame that keeps the toolbars torn off its menus. A frame that
// keeps them derives from this beside its platform frame class; a popup menu finds it with a dynamic
// cast of its top-level frame, and where there is none the menu shows no strip to tear it off by.

#include "platform/base/WinTypes.h"

class CQXVPBaseControlBar;
class CQXVPControlBar;
class CQXVPPopupMenu;

class CQXVPTearOffSite {
public:
    virtual ~CQXVPTearOffSite() = default;

    // The frame's bar with the id, whether a menu was torn off into it or not; null when it has none.
    virtual CQXVPBaseControlBar* GetControlBar(UINT nID) = 0;
    // The frame's list of torn-off bars, which it saves and restores with its state.
    virtual void AddTearOffBar(CQXVPControlBar* pBar) = 0;
    virtual void RemoveTearOffBar(CQXVPControlBar* pBar) = 0;
    // A menu was torn off into the bar; FALSE makes the popup destroy the bar.
    virtual BOOL OnTearOffMenu(CQXVPPopupMenu* pMenuPopup, CQXVPControlBar* pBar) = 0;
};
