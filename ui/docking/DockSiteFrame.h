#pragma once
// What the docking code asks of the frame that docks bars. Every framework frame kind derives from
// this beside its platform frame class, embeds one dock manager and answers for it here; the docking
// code finds it with a dynamic cast of the frame's window object, so it never needs to know which
// frame kind it talks to. A window that is not one of these has no dock manager.

#include "platform/base/WinTypes.h"

struct HDWP__;
using HDWP = HDWP__*;

class CQXVPDockManager;
class CQXVPDockingControlBar;
class CQXVPMiniFrameWnd;

class CQXVPDockSiteFrame {
public:
    virtual ~CQXVPDockSiteFrame() = default;

    virtual CQXVPDockManager* GetDockManager() = 0;
    // The dock manager lays the docked bars out, then the frame places its client area in what they
    // leave (the dock manager's client-area bounds).
    virtual void AdjustDockingLayout(HDWP hdwp = nullptr) = 0;
    // A floating frame moved: TRUE while it goes on moving, FALSE once it docked.
    virtual BOOL OnMoveMiniFrame(CQXVPMiniFrameWnd* pMiniFrame) = 0;
    // Whether a floating frame may close.
    virtual BOOL OnCloseMiniFrame(CQXVPMiniFrameWnd*) { return TRUE; }
    // Whether a docking pane whose close button was released may close; FALSE vetoes it.
    virtual BOOL OnCloseDockingPane(CQXVPDockingControlBar*) { return TRUE; }
};
