#pragma once
// CQXVPUserToolIcon: the icon a button shows for a command that starts one of the user's tools. The
// tools belong to the customization folder above the toolbars, so the buttons ask through this class,
// and that folder installs the drawer of its tools' icons as the program starts; without one no
// command has a tool, and every button draws its own image. User-interface thread only.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CDC;

class CQXVPUserToolIcon {
public:
    // Draws the icon of the command's tool in the rectangle; FALSE, drawing nothing, when no tool has
    // the command.
    using Drawer = BOOL (*)(UINT uiCmd, CDC* pDC, const CRect& rectImage);

    static BOOL Draw(UINT uiCmd, CDC* pDC, const CRect& rectImage);
    // Installs the drawer (null: none) and answers the one it replaces.
    static Drawer Install(Drawer drawer);
};
