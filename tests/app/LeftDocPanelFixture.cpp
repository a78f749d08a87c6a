/*
 * Builds a top-level frame holding a plain child view and the search-area pane docked at its left.
 * Creating the window runs OnCreate, which makes the view and then the pane. A -1 from there makes
 * Create fail, and Make then returns null.
 */
#include "tests/app/LeftDocPanelFixture.h"

namespace searchareatest {

BEGIN_MESSAGE_MAP(CSearchAreaTestFrame, CQXVPFrameWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

CSearchAreaTestFrame* CSearchAreaTestFrame::Make(const RECT& rect) {
    auto* pFrame = new CSearchAreaTestFrame;
    if (!pFrame->Create(nullptr, L"Orvane", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, rect)) {
        delete pFrame;
        return nullptr;
    }
    pFrame->RecalcLayout();
    return pFrame;
}

int CSearchAreaTestFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CQXVPFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_wndView.CreateEx(WS_EX_CLIENTEDGE, AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_WINDOW)),
                            L"view", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), this, AFX_IDW_PANE_FIRST))
        return -1;
    // The frame and the pane each have to allow docking before DockControlBar is called, so both
    // EnableDocking calls come ahead of it.
    EnableDocking(CBRS_ALIGN_ANY);
    if (!m_wndSearchArea.Create(L"Search Area", this, CRect(0, 0, 250, 250), TRUE, ID_SEARCH_AREA_PANE,
                                WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_ALIGN_LEFT |
                                    CBRS_BORDER_RIGHT | CBRS_FLOAT_MULTI,
                                0x20, 0x0F))
        return -1;
    m_wndSearchArea.EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndSearchArea, AFX_IDW_DOCKBAR_LEFT);
    return 0;
}

} // namespace searchareatest
