// The program's own panes and toolbars moved with the mouse as a user moves them, on the test clock,
// in the program's frame. Pictures for looking: build/app-docking-tab-drop.png (the search area
// docked as a tab of the options pane by the central group's centre marker),
// build/app-docking-markers.png (the floating options pane dragged over the search area, the markers
// shown and the centre lit), build/app-docking-left-toolbar.png and app-docking-left-pane.png (the
// frame as it painted itself once the search toolbar, then the options pane, floated away),
// build/app-docking-autohide-out.png (the auto-hidden options pane slid out over the search area),
// build/app-docking-autohide-tabs.png (both panes auto-hidden, each tab with its title),
// build/app-docking-toolbar-back.png (the search toolbar docked back in its row after floating).

#include "app/ExtendedOptionsPanel.h"
#include "app/LeftDocPanel.h"
#include "tests/program/DockingHand.h"
#include "tests/program/MenuLoopUser.h"
#include "tests/program/ProgramFixture.h"
#include "ui/docking/DockBar.h"
#include "ui/docking/DockManager.h"
#include "ui/docking/MiniFrameWnd.h"
#include "ui/docking/SDCentralGroup.h"
#include "ui/docking/SmartDockingManager.h"
#include "ui/docking/SmartDockingMath.h"
#include "ui/foundation/DrawManager.h"
#include "ui/foundation/GlobalData.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace programtest {
namespace {

class ProgramDockingTest : public DockingHandTest<ProgramTest> {
protected:
    // How many pixels of the main window, outside the floating frames, the screen shows otherwise
    // once the whole window has painted itself anew.
    int PixelsStaleAfterFullRepaint(const std::vector<CRect>& floating) {
        m_user.WaitForIdle();
        const CRect area = ScreenRectOf(Frame());
        const std::unique_ptr<platform::gdi::Surface> before = platform::display::Screenshot();
        ::RedrawWindow(Frame().m_hWnd, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        m_user.WaitForIdle();
        const std::unique_ptr<platform::gdi::Surface> after = platform::display::Screenshot();
        int stale = 0;
        for (int y = std::max<LONG>(0, area.top); y < std::min<LONG>(area.bottom, before->Height()); ++y)
            for (int x = std::max<LONG>(0, area.left); x < std::min<LONG>(area.right, before->Width()); ++x) {
                const bool covered = std::any_of(floating.begin(), floating.end(), [x, y](const CRect& rect) {
                    return rect.PtInRect(CPoint(x, y));
                });
                stale +=
                    !covered && std::memcmp(before->Row(y) + 4 * x, after->Row(y) + 4 * x, 3) != 0 ? 1 : 0;
            }
        return stale;
    }

    // Dark pixels the screen shows in the rectangle: text, smoothed edges included.
    static int InkIn(const CRect& rect) {
        const std::unique_ptr<platform::gdi::Surface> screen = platform::display::Screenshot();
        int ink = 0;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x) {
                const BYTE* pixel = screen->Row(y) + 4 * x;
                ink += pixel[0] + pixel[1] + pixel[2] < 3 * 110 ? 1 : 0;
            }
        return ink;
    }

    void Picture(const std::string& name) {
        m_user.WaitForIdle();
        PictureOf(Frame(), name);
    }
};

TEST_F(ProgramDockingTest, TheCentreMarkerDocksTheSearchAreaAsATabOfTheOptionsPane) {
    ShowOptionsPane();
    CLeftDocPanel& area = Frame().GetSearchArea();
    CExtendedOptionsPanel& options = Frame().GetOptionsPane();
    CQXVPMiniFrameWnd* pFloating = Float(area);
    ASSERT_NE(pFloating, nullptr) << "the search area did not float";
    DragOver(*pFloating, options);
    ASSERT_NE(Smart(), nullptr);
    ASSERT_TRUE(Smart()->IsStarted()) << "no markers while the search area is dragged";
    ASSERT_TRUE(Smart()->GetCentralGroup()->GetWindow().IsWindowVisible())
        << "no central group over the pane";
    ASSERT_TRUE(Smart()->GetCentralGroup()->IsCentreEnabled());
    dockingtest::MoveTo(ArmPoint(docking::kArmCentre));
    EXPECT_EQ(Smart()->GetHighlightedCode(), docking::kArmCentre);
    EXPECT_TRUE(Smart()->GetPlaceMarker().IsShown()) << "the tab-shaped place shows where it goes";
    dockingtest::Release();
    m_user.WaitForIdle();
    EXPECT_FALSE(Smart()->IsStarted());
    EXPECT_FALSE(area.IsFloating());
    EXPECT_TRUE(area.IsTabbed());
    EXPECT_TRUE(options.IsTabbed());
    EXPECT_EQ(area.GetParentTabbedBar(), options.GetParentTabbedBar());
    Picture("app-docking-tab-drop.png");
}

TEST_F(ProgramDockingTest, TheFloatingOptionsPaneShowsTheMarkersWhileDraggedAndItsCentreDocksItAsATab) {
    // The user has used the program before.
    Close();
    Start();
    ShowOptionsPane();
    CLeftDocPanel& area = Frame().GetSearchArea();
    CExtendedOptionsPanel& options = Frame().GetOptionsPane();
    CQXVPMiniFrameWnd* pFloating = Float(options);
    ASSERT_NE(pFloating, nullptr) << "the options pane did not float";
    DragOver(*pFloating, area);
    ASSERT_NE(Smart(), nullptr) << "no markers while the options pane is dragged";
    ASSERT_TRUE(Smart()->IsStarted()) << "no markers while the options pane is dragged";
    for (int nCode = docking::kSideMarkerFirst; nCode <= docking::kSideMarkerLast; ++nCode)
        EXPECT_TRUE(Smart()->GetSideMarker(nCode)->GetWindow().IsWindowVisible()) << "side marker " << nCode;
    ASSERT_TRUE(Smart()->GetCentralGroup()->GetWindow().IsWindowVisible())
        << "no central group over the pane";
    EXPECT_EQ(ScreenRectOf(Smart()->GetCentralGroup()->GetWindow()).TopLeft(),
              docking::CentredPos(ScreenRectOf(area), CSize(93, 93)));
    dockingtest::MoveTo(ArmPoint(docking::kArmCentre));
    EXPECT_EQ(Smart()->GetHighlightedCode(), docking::kArmCentre);
    // The place the pane would take is tinted, and what lies there shows through: a point of the
    // tree's white shows the tint at its alpha of 100 over white.
    const COLORREF tint = CQXVPDrawManager::ScaleColor(GlobalDataInstance().colorActiveCaption, 105);
    CRect tree;
    area.GetTree().GetWindowRect(tree);
    const COLORREF seen =
        dockingtest::ScreenPixel(CPoint(tree.CenterPoint().x, tree.bottom - tree.Height() / 4));
    for (int shift : {0, 8, 16}) {
        const int over = (((tint >> shift) & 0xFF) * 100 + 255 * 155) / 255;
        EXPECT_NEAR(static_cast<int>((seen >> shift) & 0xFF), over, 2)
            << "the place does not let the pane show";
    }
    Picture("app-docking-markers.png");
    dockingtest::Release();
    m_user.WaitForIdle();
    EXPECT_FALSE(Smart()->IsStarted());
    EXPECT_FALSE(options.IsFloating());
    EXPECT_TRUE(options.IsTabbed());
    EXPECT_EQ(area.GetParentTabbedBar(), options.GetParentTabbedBar());
}

TEST_F(ProgramDockingTest, WhatABarLeavesWhenItFloatsIsPaintedAnew) {
    // How the user takes each bar out of its place, and the bar.
    const struct {
        const char* name;
        const char* picture;
        std::function<CQXVPControlBar&()> leave;
    } cases[] = {
        {"the search toolbar dragged out of its row by its gripper", "app-docking-left-toolbar.png",
         [this]() -> CQXVPControlBar& {
             CQXVPToolBar& bar = Frame().GetSearchToolBar();
             const CRect rect = ScreenRectOf(bar);
             Wait(::GetDoubleClickTime() + 1);
             dockingtest::DragBy(CPoint(rect.left + 3, rect.CenterPoint().y), CPoint(640, 520), 8);
             return bar;
         }},
        {"the options pane dragged away by its caption", "app-docking-left-pane.png",
         [this]() -> CQXVPControlBar& {
             ShowOptionsPane();
             Float(Frame().GetOptionsPane());
             return Frame().GetOptionsPane();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Whatever the screen showed before, it is what the window paints now.
        ::RedrawWindow(Frame().m_hWnd, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        CQXVPControlBar& bar = c.leave();
        ASSERT_TRUE(bar.IsFloating());
        Picture(c.picture);
        std::vector<CRect> floating;
        for (CQXVPMiniFrameWnd* pFrame : WindowsOf<CQXVPMiniFrameWnd>(Frame()))
            floating.push_back(ScreenRectOf(*pFrame));
        EXPECT_EQ(PixelsStaleAfterFullRepaint(floating), 0) << "what the bar covered still shows";
    }
}

TEST_F(ProgramDockingTest, TheAutoHiddenOptionsPaneSlidesOutBesideTheDockedSearchAreaAlsoAfterARestart) {
    ShowOptionsPane();
    Pin(Frame().GetOptionsPane());
    for (bool bRestarted : {false, true}) {
        SCOPED_TRACE(bRestarted ? "after a restart" : "as pinned");
        if (bRestarted) {
            Close();
            Start();
        }
        CLeftDocPanel& area = Frame().GetSearchArea();
        CExtendedOptionsPanel& options = Frame().GetOptionsPane();
        ASSERT_TRUE(options.IsAutoHideMode());
        EXPECT_FALSE(options.IsWindowVisible()) << "the pane waits behind its strip";
        ASSERT_TRUE(area.IsWindowVisible());
        ASSERT_FALSE(area.IsAutoHideMode());
        const CRect tab = AutoHideTabOf(options);
        ASSERT_FALSE(tab.IsRectEmpty()) << "no tab for the pane on a strip";
        EXPECT_GT(InkIn(tab), 40) << "the tab shows no title";
        const CRect areaRect = ScreenRectOf(area);
        EXPECT_LE(tab.right, areaRect.left) << "the strip stands at the edge, the search area beside it";

        HoverTab(options);
        ASSERT_TRUE(options.IsWindowVisible()) << "the pane did not slide out";
        const CRect out = ScreenRectOf(options);
        EXPECT_EQ(out.left, ScreenRectOf(*options.GetAutoHideToolBar()->GetParentDockBar()).right)
            << "the pane lies against its strip";
        EXPECT_GT(out.Width(), 100);
        // Over the search area, the user sees the pane.
        const HWND hSeen = ::WindowFromPoint(out.CenterPoint());
        EXPECT_TRUE(hSeen == options.m_hWnd || ::IsChild(options.m_hWnd, hSeen))
            << "the pane does not show over the search area";
        if (!bRestarted)
            Picture("app-docking-autohide-out.png");
        RestAway();
        EXPECT_FALSE(options.IsWindowVisible()) << "the pane did not slide back";
    }
}

TEST_F(ProgramDockingTest, EveryAutoHideTabShowsItsLabelWhicheverPaneSlidOutLast) {
    ShowOptionsPane();
    CLeftDocPanel& area = Frame().GetSearchArea();
    CExtendedOptionsPanel& options = Frame().GetOptionsPane();
    Pin(options);
    Pin(area);
    ASSERT_TRUE(options.IsAutoHideMode());
    ASSERT_TRUE(area.IsAutoHideMode());
    const auto expectLabels = [&](const char* when) {
        m_user.WaitForIdle();
        for (CQXVPDockingControlBar* pPane :
             {static_cast<CQXVPDockingControlBar*>(&area), static_cast<CQXVPDockingControlBar*>(&options)}) {
            CString title;
            pPane->GetWindowText(title);
            const CRect tab = AutoHideTabOf(*pPane);
            // The title runs down the tab in dark letters.
            EXPECT_GT(tab.Height(), 60) << Narrow(title) << " " << when << ": a tab without its title";
            EXPECT_GT(InkIn(tab), 40) << Narrow(title) << " " << when << ": a tab without its title";
        }
    };
    expectLabels("pinned");
    HoverTab(options);
    RestAway();
    expectLabels("after the options slid out and back");
    HoverTab(area);
    expectLabels("while the search area is out");
    RestAway();
    expectLabels("after the search area slid out and back");
    Picture("app-docking-autohide-tabs.png");
}

TEST_F(ProgramDockingTest, AnAutoHideTabsMenuIsItsAutoHiddenPanesWhoseAutoHideDocksThePaneAgain) {
    ShowOptionsPane();
    CExtendedOptionsPanel& options = Frame().GetOptionsPane();
    Pin(options);
    ASSERT_TRUE(options.IsAutoHideMode());
    constexpr UINT kFloating = static_cast<UINT>(-102);
    constexpr UINT kDocking = static_cast<UINT>(-103);
    constexpr UINT kAutoHide = static_cast<UINT>(-104);
    constexpr UINT kHide = static_cast<UINT>(-105);

    std::vector<MenuLoopUser::Line> lines;
    std::deque<MenuLoopUser::Step> steps = {[&lines] { lines = MenuLoopUser::OpenMenuLines(); }};
    for (MenuLoopUser::Step& step : MenuLoopUser::ClickLine(kAutoHide))
        steps.push_back(std::move(step));
    MenuLoopUser hand(std::move(steps));
    Wait(::GetDoubleClickTime() + 1);
    input::Click(AutoHideTabOf(options).CenterPoint(), platform::display::MouseButton::Right);
    m_user.WaitForIdle();
    EXPECT_FALSE(hand.Unanswered()) << "the menu did not close when its line was clicked";

    // Floating, Docking and Hide wait until the pane is back; Auto Hide carries the check.
    ASSERT_EQ(lines.size(), 4u) << "no menu of the pane";
    const struct {
        UINT nID;
        bool enabled;
        bool checked;
    } expected[] = {
        {kFloating, false, false}, {kDocking, false, false}, {kAutoHide, true, true}, {kHide, false, false}};
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(Narrow(CString(lines[i].text.c_str())));
        EXPECT_EQ(lines[i].nID, expected[i].nID);
        EXPECT_EQ((lines[i].nStyle & TBBS_DISABLED) == 0, expected[i].enabled);
        EXPECT_EQ((lines[i].nStyle & TBBS_CHECKED) != 0, expected[i].checked);
    }
    // Auto Hide chosen there: the pane is docked again, in sight.
    m_user.WaitForIdle();
    EXPECT_FALSE(options.IsAutoHideMode());
    EXPECT_FALSE(options.IsFloating());
    EXPECT_TRUE(options.IsWindowVisible());
}

TEST_F(ProgramDockingTest, TheSearchToolbarFloatedAndDraggedBackOntoItsRowDocksThere) {
    CQXVPToolBar& bar = Frame().GetSearchToolBar();
    const CRect docked = ScreenRectOf(bar);
    FloatToolBar(docked);
    ASSERT_TRUE(bar.IsFloating()) << "the search toolbar did not float";
    CQXVPMiniFrameWnd* pFloating = bar.GetParentMiniFrame();
    ASSERT_NE(pFloating, nullptr);

    DropToolBarOnItsRow(*pFloating, docked);
    ASSERT_FALSE(bar.IsFloating()) << "the toolbar did not dock";
    EXPECT_EQ(bar.GetParentDockBar(), Frame().GetTabbedToolBar().GetParentDockBar()) << "docked elsewhere";
    // In the row it was let go in, beside the tabbed toolbar there.
    EXPECT_EQ(bar.GetDockBarRow(), Frame().GetTabbedToolBar().GetDockBarRow());
    EXPECT_EQ(ScreenRectOf(bar).Height(), docked.Height());
    Picture("app-docking-toolbar-back.png");
}

} // namespace
} // namespace programtest
