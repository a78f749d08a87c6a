/*
 * Builds the main frame that the pane's tests run in. Make creates the window, and while that call
 * runs OnCreate adds the view and the options pane and docks the pane at the left. Make then lays
 * the frame out and returns it, or null if any of this failed.
 */
#include "tests/app/ExtendedOptionsPanelFixture.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/BarStyles.h"

namespace optionstest {

BEGIN_MESSAGE_MAP(COptionsTestFrame, CQXVPFrameWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

COptionsTestFrame* COptionsTestFrame::Make(const RECT& rect) {
    auto* pFrame = new COptionsTestFrame;
    if (!pFrame->Create(nullptr, L"Orvane", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, rect)) {
        delete pFrame;
        return nullptr;
    }
    pFrame->RecalcLayout();
    return pFrame;
}

// Returning -1 makes the window's creation fail, which Make sees as a failed Create.
int COptionsTestFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CQXVPFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_wndView.CreateEx(WS_EX_CLIENTEDGE, AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_WINDOW)),
                            L"view", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), this, AFX_IDW_PANE_FIRST))
        return -1;
    EnableDocking(CBRS_ALIGN_ANY);
    // The program's pane: its caption, id, styles, tab style and bar style.
    if (!m_wndOptions.Create(L"Advanced Search Options", this, CRect(0, 0, 250, 250), TRUE, ID_OPTIONS_PANE,
                             WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_ALIGN_LEFT |
                                 CBRS_BORDER_RIGHT | CBRS_FLOAT_MULTI,
                             0x20, 0x0F))
        return -1;
    // Docking needs both sides enabled, the frame above and the pane here, before DockControlBar
    // is called.
    m_wndOptions.EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndOptions, AFX_IDW_DOCKBAR_LEFT);
    return 0;
}

} // namespace optionstest
