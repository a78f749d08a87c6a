#pragma once
// CQXVPOutlookBarDockingPane: the docking pane an outlook bar wraps a page in when the page is a
// plain window; tabbed with another pane it forms an outlook bar. It goes with its window. Torn off
// its page button, it keeps a copy of the button's icon as its own, which the bar it lands in shows.

#include "ui/docking/DockingCBWrapper.h"

class CQXVPOutlookBarDockingPane : public CQXVPDockingCBWrapper {
    DECLARE_SERIAL(CQXVPOutlookBarDockingPane)
public:
    CQXVPOutlookBarDockingPane();
    ~CQXVPOutlookBarDockingPane() override;

    // A copy of the icon becomes the pane's small icon, unless the pane has one already.
    void KeepPageIcon(HICON hIcon);

private:
    HICON m_hPageIcon = nullptr;
};
