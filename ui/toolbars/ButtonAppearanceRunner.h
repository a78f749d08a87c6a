#pragma once
// CQXVPButtonAppearanceRunner: the way to the dialog in which the user picks a button's image,
// text and display. The dialog belongs to the customization folder above the toolbars, yet a
// toolbar opens it from a button's context menu and for a dropped command that has neither image
// nor text. So the toolbars ask through this seam, and the customization folder installs the
// dialog's runner as the program starts; while none is installed every request reads as Cancel.
// User-interface thread only.

#include "platform/base/WinTypes.h"

class CQXVPToolBar;
class CQXVPToolbarButton;

class CQXVPButtonAppearanceRunner {
public:
    // Runs the dialog for the button of the bar (with the bar's user images) and answers whether
    // the user chose OK; the dialog changes the button itself.
    using Runner = BOOL (*)(CQXVPToolbarButton* pButton, CQXVPToolBar* pToolBar, BOOL bMenuMode);
    // The installed runner's answer; FALSE (Cancel) while none is installed.
    static BOOL Run(CQXVPToolbarButton* pButton, CQXVPToolBar* pToolBar, BOOL bMenuMode);
    // Installs the runner (null: none) and answers the one it replaces.
    static Runner Install(Runner runner);
};
