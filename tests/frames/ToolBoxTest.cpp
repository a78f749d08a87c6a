// The toolbox: a page's rows as arithmetic, and the extended toolbox docked in a frame, worked by
// the mouse through the input queue on the test clock: a click selects a tool and clears the one
// before, the owner hears the toolbox's own id, the other pages are cleared, and a page scrolled
// partly out of the pane hides the rows that are cut. Pictures of the toolbox in each look are saved
// as build/frames-toolbox-<look>.png, and the outlook form once on an X server as
// build/frames-toolbox-x11.png.

#include "ui/controls/ToolBox.h"
#include "platform/afx/AfxWin.h"
#include "platform/user/InputDriver.h"
#include "tests/support/ui/DockingLooks.h"
#include "tests/support/ui/DockingTestFrame.h"
#include "tests/support/ui/FrameTest.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/support/ui/Picture.h"
#include "tests/support/ui/RectPrinter.h"
#include "tests/support/ui/X11LookSession.h"
#include "ui/controls/ToolBoxEx.h"
#include "ui/controls/ToolBoxMath.h"
#include "ui/foundation/GlobalData.h"
#include "ui/frames/OutlookWnd.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using dockingtest::ScreenRectOf;
namespace input = platform::user::input;

// ---- A page's rows ----

TEST(ToolBoxMathTest, RowsFromTheFirstVisibleToolWhileTheyFit) {
    struct Case {
        int nBottom;
        int nFirst;
        std::vector<CRect> rows;
        int nBelowBottom;
    };
    const CRect none;
    const Case cases[] = {
        // Four rows fit; the fifth would end past the bottom, and it and the sixth are counted.
        {100, 0, {{0, 4, 50, 24}, {0, 24, 50, 44}, {0, 44, 50, 64}, {0, 64, 50, 84}, none, none}, 2},
        // The last row that fits ends right on the bottom: it shows and is counted too.
        {84, 0, {{0, 4, 50, 24}, {0, 24, 50, 44}, {0, 44, 50, 64}, {0, 64, 50, 84}, none, none}, 3},
        // Scrolled on by two: the first two get no room.
        {100, 2, {none, none, {0, 4, 50, 24}, {0, 24, 50, 44}, {0, 44, 50, 64}, {0, 64, 50, 84}}, 0},
        // Everything fits with room to spare.
        {200,
         0,
         {{0, 4, 50, 24},
          {0, 24, 50, 44},
          {0, 44, 50, 64},
          {0, 64, 50, 84},
          {0, 84, 50, 104},
          {0, 104, 50, 124}},
         0},
        // A page too low for one row shows none.
        {10, 0, {none, none, none, none, none, none}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "bottom " << c.nBottom << ", first " << c.nFirst);
        const toolbox::PageRows page = toolbox::LayOutPage(CRect(0, 0, 50, c.nBottom), 20, 6, c.nFirst);
        EXPECT_EQ(page.rows, c.rows);
        EXPECT_EQ(page.nBelowBottom, c.nBelowBottom);
    }
}

TEST(ToolBoxMathTest, RowsCutOffAboveAreHiddenRoundedUp) {
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {19, 1}, {20, 1}, {21, 2}, {40, 2}, {-5, 0}};
    for (const auto& [nOffset, nFirst] : cases)
        EXPECT_EQ(toolbox::FirstVisibleForOffset(nOffset, 20), nFirst) << "offset " << nOffset;
}

// ---- The extended toolbox in a frame ----

constexpr UINT kToolBoxID = 0xE910;

// The same tools in both forms: three pages of three to five tools.
const std::vector<std::pair<CString, std::vector<CString>>>& SamplePages() {
    static const std::vector<std::pair<CString, std::vector<CString>>> pages = {
        {L"Find", {L"File mask", L"Text inside", L"Share mask", L"Size limit", L"Date range"}},
        {L"Results", {L"Unique results", L"Copy paths", L"Export list"}},
        {L"Network", {L"Map drive", L"IP ranges", L"Workgroups", L"Computers"}}};
    return pages;
}

// The docking tests' frame with a toolbox of the sample pages docked at its left: the extended
// form, or the outlook form. It keeps the commands it hears with their windows.
class CToolBoxTestFrame : public dockingtest::CTestDockFrame {
public:
    static CToolBoxTestFrame* Make(CSize sizeClient, BOOL bOutlookForm = FALSE) {
        auto* pFrame = uitest::MakeFrame<CToolBoxTestFrame>(
            uitest::FrameRectForClient(sizeClient), &CToolBoxTestFrame::CreateDocking, CBRS_ALIGN_ANY);
        if (pFrame == nullptr)
            return nullptr;
        CQXVPDockingControlBar& bar = bOutlookForm
                                          ? static_cast<CQXVPDockingControlBar&>(pFrame->m_wndToolBox)
                                          : pFrame->m_wndToolBoxEx;
        if (!bar.Create(L"Toolbox", pFrame, CRect(0, 0, 200, 400), TRUE, kToolBoxID,
                        WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT)) {
            pFrame->DestroyWindow();
            return nullptr;
        }
        bar.EnableDocking(CBRS_ALIGN_ANY);
        bar.SetOwner(pFrame);
        for (const auto& [strName, tools] : SamplePages()) {
            if (bOutlookForm)
                pFrame->m_wndToolBox.AddToolsPage(strName, tools);
            else
                pFrame->m_wndToolBoxEx.AddToolsPage(strName, tools);
        }
        pFrame->m_dockManager.DockControlBar(&bar, AFX_IDW_DOCKBAR_LEFT);
        pFrame->RecalcLayout();
        return pFrame;
    }

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        m_commands.emplace_back(LOWORD(wParam), reinterpret_cast<HWND>(lParam));
        return CFrameWnd::OnCommand(wParam, lParam);
    }
    BOOL OnCloseDockingPane(CQXVPDockingControlBar*) override { return TRUE; }

    CQXVPToolBoxEx m_wndToolBoxEx;
    CQXVPToolBox m_wndToolBox;
    std::vector<std::pair<UINT, HWND>> m_commands;
};

CPoint CenterOnScreen(const CWnd& wnd) {
    return ScreenRectOf(wnd).CenterPoint();
}

template <typename Base = ::testing::Test>
class ToolBoxFixture : public dockingtest::FrameTest<CToolBoxTestFrame, Base> {
protected:
    ToolBoxFixture() : dockingtest::FrameTest<CToolBoxTestFrame, Base>(24'000'000) {}

    void MakeFrame(CSize sizeClient, BOOL bOutlookForm = FALSE) {
        this->Adopt(CToolBoxTestFrame::Make(sizeClient, bOutlookForm));
        ASSERT_NE(this->m_pFrame, nullptr);
        input::PumpUntilIdle();
    }
    void TearDown() override {
        input::ReleaseButton();
        input::PumpUntilIdle();
        dockingtest::FrameTest<CToolBoxTestFrame, Base>::TearDown();
    }

    CQXVPToolBoxEx& Box() { return this->m_pFrame->m_wndToolBoxEx; }
    CQXVPToolBox& OutlookBox() { return this->m_pFrame->m_wndToolBox; }
    BOOL m_bOutlookForm = FALSE;
    CQXVPToolBoxPage& Page(int nPage) {
        return m_bOutlookForm ? *OutlookBox().GetPage(nPage) : *Box().GetPage(nPage);
    }
    BOOL IsChecked(int nPage, int nTool) {
        return Page(nPage).GetButton(nTool)->SendMessage(BM_GETCHECK) != 0;
    }

    // A click on a tool, after a pause so that two clicks are never a double click.
    void ClickTool(int nPage, int nTool) {
        platform::kernel::Clock::Advance(::GetDoubleClickTime() + 1);
        input::Click(CenterOnScreen(*Page(nPage).GetButton(nTool)));
        input::PumpUntilIdle();
    }
};

using ToolBoxExTest = ToolBoxFixture<>;

// Each page is a group of the pane hosting the page; the pages know their numbers.
TEST_F(ToolBoxExTest, EachGroupHostsOnePage) {
    MakeFrame(CSize(640, 560));
    ASSERT_EQ(Box().GetPageCount(), 3);
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(Box().GetPage(i), nullptr);
        EXPECT_EQ(Box().GetPageNumber(Box().GetPage(i)), i);
        EXPECT_EQ(Page(i).GetButtonsBelowBottom(), 0) << "every tool of page " << i << " shows";
    }
    EXPECT_EQ(Box().GetPage(3), nullptr);
    EXPECT_EQ(Box().GetPageNumber(nullptr), -1);
}

// A click selects the tool and clears the one before; the owner is told the toolbox's own id and
// window, not the tool's.
TEST_F(ToolBoxExTest, ClickingAToolSelectsItAndTellsTheOwner) {
    MakeFrame(CSize(640, 560));
    ClickTool(0, 1);
    EXPECT_EQ(Page(0).GetSelected(), 1);
    EXPECT_TRUE(IsChecked(0, 1));
    const std::pair<UINT, HWND> command{kToolBoxID, Box().GetSafeHwnd()};
    EXPECT_EQ(m_pFrame->m_commands, (std::vector<std::pair<UINT, HWND>>{command}));

    ClickTool(0, 3);
    EXPECT_EQ(Page(0).GetSelected(), 3);
    EXPECT_TRUE(IsChecked(0, 3));
    EXPECT_FALSE(IsChecked(0, 1)) << "the tool before is cleared";
    EXPECT_EQ(m_pFrame->m_commands.size(), 2u);
}

// One tool in the whole pane stays selected: a click on another page clears the others.
TEST_F(ToolBoxExTest, AClickOnAnotherPageClearsTheOthers) {
    MakeFrame(CSize(640, 560));
    ClickTool(0, 2);
    ClickTool(2, 0);
    EXPECT_EQ(Page(2).GetSelected(), 0);
    EXPECT_TRUE(IsChecked(2, 0));
    EXPECT_EQ(Page(0).GetSelected(), -1);
    EXPECT_FALSE(IsChecked(0, 2));
    ClickTool(1, 1);
    EXPECT_EQ(Page(2).GetSelected(), -1);
    EXPECT_EQ(Page(1).GetSelected(), 1);
}

// In a pane too low for its pages, the wheel scrolls the pages up; the page cut at the top hides as
// many of its leading rows as are cut, rounded up, and the rows it shows stay below the pane's top.
TEST_F(ToolBoxExTest, APageCutAtTheTopHidesTheRowsThatAreCut) {
    MakeFrame(CSize(640, 200));
    const CRect rectPane = ScreenRectOf(Box());
    for (int i = 0; i < 3; ++i) {
        input::Wheel(rectPane.CenterPoint(), -120);
        input::PumpUntilIdle();
    }
    ASSERT_GT(Box().GetScrollPos(), 0) << "the pane scrolled";
    BOOL bCutPageSeen = FALSE;
    for (int i = 0; i < Box().GetPageCount(); ++i) {
        CQXVPToolBoxPage& page = Page(i);
        const CRect rectPage = ScreenRectOf(page);
        if (rectPage.IsRectEmpty())
            continue;
        for (int nTool = 0; nTool < page.GetButtonCount(); ++nTool) {
            const CRect rectTool = ScreenRectOf(*page.GetButton(nTool));
            if (nTool < page.GetFirstVisible()) {
                EXPECT_TRUE(rectTool.IsRectEmpty()) << "page " << i << ", tool " << nTool;
            } else if (!rectTool.IsRectEmpty()) {
                EXPECT_GE(rectTool.top, rectPage.top) << "page " << i << ", tool " << nTool;
            }
        }
        bCutPageSeen |= page.GetFirstVisible() > 0;
    }
    EXPECT_TRUE(bCutPageSeen) << "a page was cut at the top";
}

// ---- The toolbox in its outlook form ----

class ToolBoxTest : public ToolBoxFixture<> {
protected:
    void MakeOutlookFrame(CSize sizeClient) {
        m_bOutlookForm = TRUE;
        MakeFrame(sizeClient, TRUE);
    }
    CQXVPOutlookWnd& OutlookWnd() {
        return *DYNAMIC_DOWNCAST(CQXVPOutlookWnd, OutlookBox().GetToolBoxBar().GetTabWnd());
    }
    // A click on a scroll button, after a pause so that two clicks are never a double click.
    void ClickScroll(CWnd& button) {
        platform::kernel::Clock::Advance(::GetDoubleClickTime() + 1);
        input::Click(CenterOnScreen(button));
        input::PumpUntilIdle();
    }
};

// Each page is a tab of the toolbox's outlook bar; a click selects a tool, clears the one before
// and tells the owner the toolbox's own id and window.
TEST_F(ToolBoxTest, ClickingAToolSelectsItAndTellsTheOwner) {
    MakeOutlookFrame(CSize(640, 560));
    ASSERT_EQ(OutlookBox().GetActivePage(), 2) << "the last page added is the active one";
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(OutlookBox().GetPageNumber(OutlookBox().GetPage(i)), i);
    ClickTool(2, 0);
    ClickTool(2, 3);
    EXPECT_EQ(Page(2).GetSelected(), 3);
    EXPECT_TRUE(IsChecked(2, 3));
    EXPECT_FALSE(IsChecked(2, 0));
    const std::pair<UINT, HWND> command{kToolBoxID, OutlookBox().GetSafeHwnd()};
    EXPECT_EQ(m_pFrame->m_commands, (std::vector<std::pair<UINT, HWND>>{command, command}));
}

// A page whose tools do not all fit enables the down button; one press on it shows the next tool
// and enables the up button; at the end the down button is disabled and a press on it scrolls no
// further.
TEST_F(ToolBoxTest, OverflowEnablesDownAndOneScrollEnablesUp) {
    MakeOutlookFrame(CSize(640, 160));
    CQXVPToolBoxPage& page = Page(OutlookBox().GetActivePage());
    ASSERT_GT(page.GetButtonsBelowBottom(), 0) << "the page overflows";
    ASSERT_TRUE(OutlookWnd().AreScrollButtonsShown());
    CWnd& up = OutlookWnd().GetScrollUpButton();
    CWnd& down = OutlookWnd().GetScrollDownButton();
    EXPECT_TRUE(down.IsWindowEnabled());
    EXPECT_FALSE(up.IsWindowEnabled());

    ClickScroll(down);
    EXPECT_EQ(page.GetFirstVisible(), 1);
    EXPECT_TRUE(up.IsWindowEnabled());
    EXPECT_TRUE(ScreenRectOf(*page.GetButton(0)).IsRectEmpty()) << "the first tool is scrolled away";

    for (int i = 0; i < 10 && down.IsWindowEnabled(); ++i)
        ClickScroll(down);
    EXPECT_FALSE(down.IsWindowEnabled());
    EXPECT_EQ(page.GetButtonsBelowBottom(), 0);
    const int nLast = page.GetFirstVisible();
    EXPECT_LT(nLast, page.GetButtonCount());
    ClickScroll(down);
    EXPECT_EQ(page.GetFirstVisible(), nLast) << "a disabled button scrolls no further";

    ClickScroll(up);
    EXPECT_EQ(page.GetFirstVisible(), nLast - 1);
}

// Scrolling goes only as far as there are tools, whoever asks: the toolbox clamps it.
TEST_F(ToolBoxTest, ScrollingStopsAtTheToolsThereAre) {
    MakeOutlookFrame(CSize(640, 560));
    CQXVPToolBoxPage& page = Page(OutlookBox().GetActivePage());
    ASSERT_EQ(page.GetButtonsBelowBottom(), 0);
    OutlookBox().OnScrollPage(TRUE);
    EXPECT_EQ(page.GetFirstVisible(), 0);
    OutlookBox().OnScrollPage(FALSE);
    EXPECT_EQ(page.GetFirstVisible(), 0);
}

// ---- Pictures ----

class ToolBoxPictureTest : public ToolBoxFixture<::testing::TestWithParam<dockingtest::DockingLook>> {
protected:
    void TearDown() override {
        ToolBoxFixture::TearDown();
        CQXVPVisualManager::SetDefaultManager(nullptr);
    }
};

// The extended toolbox with a selected tool and the mouse over another, in each look.
TEST_P(ToolBoxPictureTest, TheExtendedToolBox) {
    CQXVPVisualManager::SetDefaultManager(GetParam().runtimeClass());
    MakeFrame(CSize(520, 420));
    ClickTool(0, 1);
    dockingtest::MoveTo(CenterOnScreen(*Page(1).GetButton(2)));
    EXPECT_TRUE(IsChecked(0, 1));

    CRect area = ScreenRectOf(*m_pFrame);
    area.InflateRect(10, 10);
    const std::string name = std::string("frames-toolbox-ex-") + GetParam().name + ".png";
    EXPECT_TRUE(uitest::SavePicture(name, area));
}

// The outlook form, too low for its active page, scrolled down by one, with a selected tool, in each
// look.
TEST_P(ToolBoxPictureTest, TheToolBoxInItsOutlookBar) {
    CQXVPVisualManager::SetDefaultManager(GetParam().runtimeClass());
    m_bOutlookForm = TRUE;
    MakeFrame(CSize(520, 180), TRUE);
    CQXVPToolBox& box = OutlookBox();
    ClickTool(box.GetActivePage(), 2);
    box.OnScrollPage(TRUE);
    input::PumpUntilIdle();
    EXPECT_EQ(Page(box.GetActivePage()).GetFirstVisible(), 1);

    CRect area = ScreenRectOf(*m_pFrame);
    area.InflateRect(10, 10);
    const std::string name = std::string("frames-toolbox-") + GetParam().name + ".png";
    EXPECT_TRUE(uitest::SavePicture(name, area));
}

INSTANTIATE_TEST_SUITE_P(Looks, ToolBoxPictureTest, ::testing::ValuesIn(dockingtest::DockingLooks()),
                         [](const auto& info) { return std::string(info.param.name); });

// The outlook form as in its pictures, once on an X server of the test's own, in the 2003 look the
// program uses: build/frames-toolbox-x11.png.
TEST_F(ToolBoxTest, TheToolBoxOnAnXServer) {
    if (!dockingtest::X11LookSession::Available())
        GTEST_SKIP() << "Xvfb is not installed; the toolbox is not shown on X11";
    dockingtest::X11LookSession x(24'500'000);
    ASSERT_EQ(x.Failure(), "");
    MakeOutlookFrame(CSize(520, 180));
    ClickTool(OutlookBox().GetActivePage(), 2);
    OutlookBox().OnScrollPage(TRUE);
    x.Settle();
    EXPECT_EQ(Page(OutlookBox().GetActivePage()).GetFirstVisible(), 1);
    const COLORREF white = RGB(255, 255, 255);
    EXPECT_EQ(x.WaitForPixel(CenterOnScreen(m_pFrame->m_wndView), white), white)
        << "the frame reached the server";
    CRect area = ScreenRectOf(*m_pFrame);
    area.InflateRect(10, 10);
    EXPECT_TRUE(uitest::SavePicture(x.Probe(), "frames-toolbox-x11.png", area));
    // The frame goes while its server is there.
    m_pFrame->DestroyWindow();
    input::PumpUntilIdle();
}

} // namespace
