#pragma once
// CQXVPMDITabGroupWnd: the tab window the MDI client area makes for its document strip and its tab
// groups. Its layout can be held: a saved arrangement fills a group with dozens of documents, and
// every tab added, every option set, would otherwise measure and place all the group's tabs again.
// While held, RecalcLayout only notes that a layout is due; the release lays the strip out once.
// Holds do not nest. User-interface thread only.

#include "ui/docking/TabWnd.h"

class CQXVPMDITabGroupWnd : public CQXVPTabWnd {
    DECLARE_DYNCREATE(CQXVPMDITabGroupWnd)
public:
    void HoldLayout() { m_bLayoutHeld = TRUE; }
    // Ends the hold, laying the strip out when anything asked for a layout meanwhile.
    void ReleaseLayout();
    BOOL IsLayoutHeld() const { return m_bLayoutHeld; }
    void RecalcLayout() override;

private:
    BOOL m_bLayoutHeld = FALSE;
    BOOL m_bLayoutDue = FALSE;
};
