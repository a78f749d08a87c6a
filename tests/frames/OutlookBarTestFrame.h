#pragma once
// The frame the outlook bar tests build on: the docking tests' frame with an outlook bar docked at
// its left edge holding five pages, "Mail", "Calendar", "Contacts", "Tasks" and "Notes", each an
// outlook bar pane of a few large buttons. The bar cannot float unless asked. Frames are made with
// new and go away with their window.

#include "tests/support/ui/DockingTestFrame.h"
#include "ui/frames/OutlookBar.h"
#include "ui/frames/OutlookWnd.h"
#include "ui/toolbars/OutlookBarPane.h"

#include <array>

namespace framestest {

constexpr UINT kOutlookBarID = 601;
constexpr UINT kOutlookRightBarID = 602;
constexpr int kOutlookPages = 5;

class COutlookTestFrame : public dockingtest::CTestDockFrame {
public:
    // A visible frame whose client area has the size given, at (100, 80) on the screen, with the bar
    // docked at the left, in the 2003 layout when asked.
    static COutlookTestFrame* Make(CSize sizeClient = CSize(640, 480), BOOL bMode2003 = FALSE,
                                   DWORD dwControlBarStyle = 0);

    CQXVPOutlookWnd& Pages() { return *m_wndOutlook.GetOutlookWnd(); }

    // A second bar, "Folders", docked at the right edge with two pages, "Projects" and "Archive",
    // made with the control-bar style given.
    BOOL AddRightBar(DWORD dwControlBarStyle);

    CQXVPOutlookBar m_wndOutlook;
    std::array<CQXVPOutlookBarPane, kOutlookPages> m_panes;
    CQXVPOutlookBar m_wndOutlookRight;
    std::array<CQXVPOutlookBarPane, 2> m_rightPanes;

private:
    // The pane made as a page of the bar, with four buttons from the shared store's images starting
    // at iFirstImage, and the page's icon in the colour given.
    static BOOL AddPage(CQXVPOutlookBar& bar, CQXVPOutlookBarPane& pane, UINT nID, const wchar_t* lpszName,
                        int iFirstImage, COLORREF colour, BOOL bActive);
};

// The shared store's images the pages' buttons show: four flat coloured squares, added once.
void EnsureOutlookImages();
// The screen point in the middle of a page button.
CPoint PageButtonCentre(CQXVPOutlookWnd& wnd, int iTab);

} // namespace framestest
