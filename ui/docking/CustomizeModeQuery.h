#pragma once
// CQXVPCustomizeModeQuery: whether the toolbars are being customized, as docking asks it. While
// they are, the bars' and floating frames' context menus stay shut and a tab window's drop target
// hands toolbar buttons on to its window.
//
// Toolbars live above the docking layer: at start-up they install how to know it; until then the
// answer is no. User-interface thread only.

#include "platform/base/WinTypes.h"

class CQXVPCustomizeModeQuery {
public:
    // Whether the toolbars are being customized now.
    static BOOL IsCustomizeMode();
    // How the toolbars say they are being customized (null: never).
    static void Install(BOOL (*pfnIsCustomizeMode)());
};
