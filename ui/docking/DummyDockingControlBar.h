#pragma once
// The pane a drag leaves behind as a placeholder: a docking pane with nothing of its own.

#include "ui/docking/DockingControlBar.h"

class CQXVPDummyDockingControlBar : public CQXVPDockingControlBar {
    DECLARE_DYNCREATE(CQXVPDummyDockingControlBar)
protected:
    DECLARE_MESSAGE_MAP()
};
