/*
 * Builds the frame during its WM_CREATE: first the base frame, then the view, then the pane that a
 * derived class supplies, which is docked at the left.
 */
#include "tests/app/PaneTestFrame.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/BarStyles.h"

namespace apptest {

BEGIN_MESSAGE_MAP(CPaneTestFrame, CQXVPFrameWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

BOOL CPaneTestFrame::CreatePane(CQXVPDockingControlBar& pane, LPCWSTR caption, UINT nID) {
    return pane.Create(caption, this, CRect(0, 0, 250, 250), TRUE, nID,
                       WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_ALIGN_LEFT |
                           CBRS_BORDER_RIGHT | CBRS_FLOAT_MULTI,
                       0x20, 0x0F);
}

int CPaneTestFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CQXVPFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!uitest::CreateView(m_wndView, this))
        return -1;
    // The frame must allow docking before DockControlBar can find a dock bar at the left.
    // Returning -1 at any step makes the window's creation fail.
    EnableDocking(CBRS_ALIGN_ANY);
    CQXVPDockingControlBar* pPane = MakePane();
    if (pPane == nullptr)
        return -1;
    pPane->EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(pPane, AFX_IDW_DOCKBAR_LEFT);
    return 0;
}

} // namespace apptest
