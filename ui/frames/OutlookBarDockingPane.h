#pragma once
// CQXVPOutlookBarDockingPane: the docking pane an outlook bar wraps a page in when the page is a
// plain window; tabbed with another pane it forms an outlook bar. It goes with its window.

#include "ui/docking/DockingCBWrapper.h"

class CQXVPOutlookBarDockingPane : public CQXVPDockingCBWrapper {
    DECLARE_SERIAL(CQXVPOutlookBarDockingPane)
public:
    CQXVPOutlookBarDockingPane();
};
