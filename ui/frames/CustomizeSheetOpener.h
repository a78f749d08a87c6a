#pragma once
// CQXVPCustomizeSheetOpener: the way from a frame to the "Customize" sheet. The sheet belongs to the
// customization folder above the frames, yet the frame opens it when the user chooses a toolbar's
// customize command. So the frames ask through this seam, and the customization folder installs
// its opener as the program starts; while none is installed nothing opens.
// User-interface thread only.

#include "platform/base/WinTypes.h"

class CFrameWnd;

class CQXVPCustomizeSheetOpener {
public:
    // Opens the sheet over the frame, its toolbars in customize mode; FALSE when none opened.
    using Opener = BOOL (*)(CFrameWnd* pFrame);
    // The installed opener's answer; FALSE while none is installed.
    static BOOL Open(CFrameWnd* pFrame);
    // Installs the opener (null: none) and answers the one it replaces.
    static Opener Install(Opener opener);
};
