#pragma once
// CQXVPToolbarShownNotice: a toolbar shown or hidden while the bars are customized, told to whoever
// lists the toolbars with their checks (the customization sheet's Toolbars page), so that a check
// follows a bar hidden another way: by its floating frame's close button, or by the program. The
// sheet lives in the customization folder above the toolbars, so it installs its listener as the
// program starts; without one nobody listens. User-interface thread only.

#include "platform/base/WinTypes.h"

class CQXVPToolBar;

class CQXVPToolbarShownNotice {
public:
    using Listener = void (*)(CQXVPToolBar* pToolBar, BOOL bShow);

    // Tells the listener, when there is one.
    static void Tell(CQXVPToolBar* pToolBar, BOOL bShow);
    // Installs the listener (null: none) and answers the one it replaces.
    static Listener Install(Listener listener);
};
