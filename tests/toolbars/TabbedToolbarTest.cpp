// A tabbed toolbar docked along the top of the toolbar test frame, holding toolbars on its tabs,
// switched with the mouse and, while customizing, by a button dragged over its strip; and pictures
// of it in each look, build/toolbars-tabbed-<look>.png, and of such a drag,
// build/toolbars-tabbed-strip-drag-<case>.png.

#include "ui/toolbars/TabbedToolbar.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/InputDriver.h"
#include "tests/support/ui/DockingLooks.h"
#include "tests/support/ui/FrameTest.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/support/ui/Picture.h"
#include "tests/toolbars/DragCursorProbe.h"
#include "tests/toolbars/ToolbarTestFrame.h"
#include "ui/docking/MiniFrameWnd.h"
#include "ui/docking/TabWnd.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>

namespace {

using dockingtest::BuildDir;
using dockingtest::DockingLook;
using dockingtest::Press;
using dockingtest::Release;
using toolbartest::ButtonCentre;
using toolbartest::CToolbarTestFrame;
using toolbartest::CursorProbe;
using toolbartest::ScreenRectOf;
using toolbartest::TestButton;
namespace input = platform::user::input;

constexpr UINT kTabbedId = 410;

// A frame with a tabbed toolbar docked in its top row and three toolbars to put on its tabs.
template <class Base> class TabbedToolbarFixture : public dockingtest::FrameTest<CToolbarTestFrame, Base> {
protected:
    TabbedToolbarFixture() : dockingtest::FrameTest<CToolbarTestFrame, Base>(9'000'000) {}

    void SetUp() override {
        dockingtest::FrameTest<CToolbarTestFrame, Base>::SetUp();
        this->Adopt(CToolbarTestFrame::Make(CRect(100, 80, 700, 400)));
        ASSERT_NE(this->m_pFrame, nullptr);
        CToolbarTestFrame& frame = *this->m_pFrame;
        const std::array<std::pair<LPCWSTR, std::initializer_list<TestButton>>, 3> contents = {
            {{L"Edit", toolbartest::kStandardButtons},
             {L"Format", toolbartest::kFormatButtons},
             {L"Search", toolbartest::kSearchButtons}}};
        for (size_t i = 0; i < m_tabs.size(); ++i) {
            ASSERT_TRUE(m_tabs[i].CreateEx(&frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                                           CRect(1, 1, 1, 1), static_cast<UINT>(420 + i)));
            m_tabs[i].SetWindowText(contents[i].first);
            CToolbarTestFrame::AddButtons(m_tabs[i], contents[i].second);
        }
        ASSERT_TRUE(
            m_tabbed.CreateEx(&frame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, kTabbedId, QXVP_CBRS_FLOAT));
        m_tabbed.SetWindowText(L"Tabbed");
        m_tabbed.EnableDocking(CBRS_ALIGN_ANY);
    }

    void Dock() {
        this->m_pFrame->m_dockManager.DockControlBar(&m_tabbed, toolbartest::kDockBarTop);
        this->m_pFrame->RecalcLayout();
        input::PumpUntilIdle();
    }

    // A click in the middle of the tab.
    void ClickTab(int iTab) {
        CRect rectTab;
        ASSERT_TRUE(m_tabbed.GetTabWnd()->GetTabRect(iTab, rectTab));
        m_tabbed.GetTabWnd()->ClientToScreen(rectTab);
        Press(rectTab.CenterPoint());
        Release();
    }

    CQXVPTabbedToolbar m_tabbed;
    std::array<CQXVPToolBar, 3> m_tabs;
};

using TabbedToolbarTest = TabbedToolbarFixture<::testing::Test>;

TEST_F(TabbedToolbarTest, ThreeToolbarsOnTabsSwitchedByAClick) {
    for (CQXVPToolBar& toolBar : m_tabs)
        ASSERT_TRUE(m_tabbed.AddTab(&toolBar));
    Dock();
    CQXVPTabWnd* pTabWnd = m_tabbed.GetTabWnd();
    ASSERT_NE(pTabWnd, nullptr);
    EXPECT_EQ(101, pTabWnd->GetDlgCtrlID());
    EXPECT_EQ(3, pTabWnd->GetTabsNum());
    ASSERT_NE(nullptr, m_tabbed.GetParentDockBar()) << "docked through the docking framework";
    // The last added tab is the one shown; each toolbar is a tab of the bar without its gripper.
    EXPECT_EQ(2, pTabWnd->GetActiveTab());
    for (CQXVPToolBar& toolBar : m_tabs) {
        EXPECT_TRUE(toolBar.IsTabbed());
        EXPECT_EQ(0u, toolBar.GetBarStyle() & CBRS_GRIPPER);
    }
    CString strLabel;
    pTabWnd->GetTabLabel(0, strLabel);
    EXPECT_EQ(CString(L"Edit"), strLabel);

    // The bar is as large as the widest toolbar, with the strip above it.
    const CSize sizeEdit = m_tabs[0].CalcFixedLayout(FALSE, TRUE);
    EXPECT_GE(ScreenRectOf(*pTabWnd).Width(), sizeEdit.cx);
    EXPECT_GE(ScreenRectOf(m_tabs[0]).Width(), sizeEdit.cx) << "the page holds the whole toolbar";
    EXPECT_GE(ScreenRectOf(*pTabWnd).Height(), sizeEdit.cy + pTabWnd->GetTabsHeight());
    EXPECT_TRUE(ScreenRectOf(m_tabbed).PtInRect(ScreenRectOf(*pTabWnd).CenterPoint()));

    // A click on the first tab shows the Edit toolbar, whose buttons then work.
    ClickTab(0);
    EXPECT_EQ(0, pTabWnd->GetActiveTab());
    EXPECT_TRUE(m_tabs[0].IsWindowVisible());
    EXPECT_FALSE(m_tabs[2].IsWindowVisible());
    Press(ButtonCentre(m_tabs[0], 2));
    Release();
    EXPECT_EQ(1, m_pFrame->CommandCount(ID_TEST_SAVE));

    ClickTab(1);
    EXPECT_EQ(1, pTabWnd->GetActiveTab());
    EXPECT_TRUE(m_tabs[1].IsWindowVisible());
    EXPECT_FALSE(m_tabs[0].IsWindowVisible());
}

TEST_F(TabbedToolbarTest, FloatingItsFrameKeepsItsSizeWhenAnEdgeIsDragged) {
    Dock();
    for (size_t i = 0; i < m_tabs.size(); ++i)
        ASSERT_TRUE(m_tabbed.AddTab(&m_tabs[i], TRUE, i == 0, FALSE));
    ASSERT_TRUE(m_tabbed.FloatControlBar(CRect(250, 200, 450, 300)));
    input::PumpUntilIdle();
    CQXVPMiniFrameWnd* pMiniFrame = m_tabbed.GetParentMiniFrame();
    ASSERT_NE(pMiniFrame, nullptr);
    const CRect rectFloating = ScreenRectOf(*pMiniFrame);
    // Each edge pulled outwards and pushed inwards: the frame stays as its tabs size it. Sizing by
    // an edge runs the window system's own loop, which reads the whole gesture from the queue.
    const struct {
        CPoint edge;
        CSize step;
    } pulls[] = {
        {CPoint(rectFloating.right - 1, rectFloating.CenterPoint().y), CSize(40, 0)},
        {CPoint(rectFloating.left, rectFloating.CenterPoint().y), CSize(-40, 0)},
        {CPoint(rectFloating.CenterPoint().x, rectFloating.bottom - 1), CSize(0, 40)},
    };
    for (const auto& pull : pulls) {
        for (const int iWay : {1, -1}) {
            SCOPED_TRACE(testing::Message() << pull.step.cx << "," << pull.step.cy << " x " << iWay);
            dockingtest::MoveTo(pull.edge);
            input::Drag(pull.edge, pull.edge + CSize(pull.step.cx * iWay, pull.step.cy * iWay), 8);
            input::PumpUntilIdle();
            EXPECT_EQ(ScreenRectOf(*pMiniFrame), rectFloating);
        }
    }
}

TEST_F(TabbedToolbarTest, AHiddenTabKeepsTheShownOneAndStillSizesTheBar) {
    CQXVPTabbedToolbar notCreated;
    EXPECT_FALSE(notCreated.AddTab(&m_tabs[1])) << "no window, no tab window";

    // A single tab still shows its strip.
    ASSERT_TRUE(m_tabbed.AddTab(&m_tabs[1]));
    Dock();
    CQXVPTabWnd* pTabWnd = m_tabbed.GetTabWnd();
    EXPECT_GT(pTabWnd->GetTabsHeight(), 0);
    const int nFormatWidth = ScreenRectOf(m_tabbed).Width();

    // The wide Edit toolbar on a hidden tab: Format stays shown, the bar grows to Edit's width.
    ASSERT_TRUE(m_tabbed.AddTab(&m_tabs[0], FALSE, FALSE));
    EXPECT_EQ(0, pTabWnd->GetActiveTab());
    EXPECT_FALSE(pTabWnd->IsTabVisible(1));
    EXPECT_TRUE(m_tabs[1].IsWindowVisible());
    EXPECT_GT(ScreenRectOf(m_tabbed).Width(), nFormatWidth);
    EXPECT_GE(ScreenRectOf(*pTabWnd).Width(), m_tabs[0].CalcFixedLayout(FALSE, TRUE).cx);
}

// The screen's area with the cursor drawn where the pointer stands, as the user sees it.
void SaveScreenWithCursor(const std::string& name, const CRect& area, HCURSOR hCursor, CPoint ptPointer) {
    HDC hdcScreen = ::GetDC(nullptr);
    HDC hdcPicture = ::CreateCompatibleDC(hdcScreen);
    HBITMAP hbmPicture = ::CreateCompatibleBitmap(hdcScreen, area.Width(), area.Height());
    HGDIOBJ hOld = ::SelectObject(hdcPicture, hbmPicture);
    ::BitBlt(hdcPicture, 0, 0, area.Width(), area.Height(), hdcScreen, area.left, area.top, SRCCOPY);
    ::ReleaseDC(nullptr, hdcScreen);
    ICONINFO info{};
    ASSERT_TRUE(::GetIconInfo(hCursor, &info));
    ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);
    EXPECT_TRUE(::DrawIconEx(hdcPicture, ptPointer.x - area.left - static_cast<int>(info.xHotspot),
                             ptPointer.y - area.top - static_cast<int>(info.yHotspot), hCursor, 0, 0, 0,
                             nullptr, DI_NORMAL));
    ::SelectObject(hdcPicture, hOld);
    ::DeleteDC(hdcPicture);
    std::string error;
    EXPECT_TRUE(platform::gdi::SavePng(hbmPicture, (BuildDir() / name).string(), &error)) << error;
    ::DeleteObject(hbmPicture);
}

// A button of the frame's Format bar dragged while customizing over the tabbed toolbar's strip, to
// a window beside the frame that notes the cursor the strip showed, and on to where it is let go.
struct StripDragCase {
    const char* name;
    bool bCtrl;
    bool bOntoTheTabsToolbar; // else back onto the strip
    UINT uiCursor;            // the customization cursor over the strip
    bool bStaysOnFormat;
};

class TabbedToolbarStripDragTest : public TabbedToolbarFixture<::testing::TestWithParam<StripDragCase>> {
protected:
    void SetUp() override {
        TabbedToolbarFixture::SetUp();
        for (CQXVPToolBar& toolBar : m_tabs)
            ASSERT_TRUE(m_tabbed.AddTab(&toolBar));
        Dock();
        ASSERT_TRUE(CQXVPToolBar::SetCustomizeMode(TRUE));
        input::PumpUntilIdle();
    }

    void TearDown() override {
        CQXVPToolBar::SetCustomizeMode(FALSE);
        TabbedToolbarFixture::TearDown();
    }
};

TEST_P(TabbedToolbarStripDragTest, TheTabUnderTheButtonComesForwardAndTheStripSaysMoveOrCopy) {
    const StripDragCase& c = GetParam();
    CWnd probeWnd;
    ASSERT_TRUE(probeWnd.CreateEx(0, AfxRegisterWndClass(0), L"probe", WS_POPUP | WS_VISIBLE, 950, 100, 100,
                                  100, nullptr, nullptr));
    CursorProbe probe;
    ASSERT_TRUE(probe.Register(&probeWnd));
    CQXVPTabWnd* pTabWnd = m_tabbed.GetTabWnd();
    ASSERT_EQ(2, pTabWnd->GetActiveTab()) << "Search shows";
    CRect rectEditTab;
    ASSERT_TRUE(pTabWnd->GetTabRect(0, rectEditTab));
    pTabWnd->ClientToScreen(rectEditTab);
    const CPoint ptStrip = rectEditTab.CenterPoint();
    CToolbarTestFrame& frame = *m_pFrame;
    const int nEditCount = m_tabs[0].GetCount();

    // The drag starts with the first move, which goes to the probe; from there over the strip and
    // back, then on to where the button is let go.
    int iActiveOverTheStrip = -1;
    const CPoint ptProbe(1000, 150);
    probe.m_steps = {[&] {
                         input::MoveMouse(ptStrip);
                         // A key between two moves keeps the queue from taking them as one.
                         input::PressKey(VK_SHIFT);
                         input::ReleaseKey(VK_SHIFT);
                         input::MoveMouse(ptProbe);
                     },
                     [&] {
                         iActiveOverTheStrip = pTabWnd->GetActiveTab();
                         // What a user's pause over the strip lets the loop paint.
                         ::RedrawWindow(m_tabbed.GetSafeHwnd(), nullptr, nullptr,
                                        RDW_UPDATENOW | RDW_ALLCHILDREN);
                         CRect area = ScreenRectOf(m_tabbed);
                         area.InflateRect(8, 8, 40, 40);
                         SaveScreenWithCursor(std::string("toolbars-tabbed-strip-drag-") + c.name + ".png",
                                              area, ::GetCursor(), ptStrip);
                         CPoint ptLetGo = ptStrip;
                         if (c.bOntoTheTabsToolbar) {
                             CRect rectLast;
                             m_tabs[0].GetItemRect(m_tabs[0].GetCount() - 1, rectLast);
                             ptLetGo = CPoint(rectLast.right - 3, rectLast.CenterPoint().y);
                             m_tabs[0].ClientToScreen(&ptLetGo);
                         }
                         input::MoveMouse(ptLetGo);
                         input::ReleaseButton();
                     }};
    if (c.bCtrl)
        input::PressKey(VK_CONTROL);
    input::MoveMouse(ButtonCentre(frame.m_wndFormat, 0));
    input::PressButton();
    input::MoveMouse(ptProbe);
    input::PumpUntilIdle();
    if (c.bCtrl)
        input::ReleaseKey(VK_CONTROL);
    input::PumpUntilIdle();

    ASSERT_EQ(2u, probe.m_seen.size());
    EXPECT_EQ(::LoadCursorW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(c.uiCursor)), probe.m_seen[1]);
    EXPECT_EQ(0, iActiveOverTheStrip) << "the Edit tab came forward under the button";
    EXPECT_EQ(0, pTabWnd->GetActiveTab());
    if (c.bOntoTheTabsToolbar)
        EXPECT_EQ(nEditCount, m_tabs[0].CommandToIndex(ID_TEST_BOLD)) << "after Edit's last button";
    else
        EXPECT_EQ(nEditCount, m_tabs[0].GetCount()) << "the strip holds no button";
    EXPECT_EQ(c.bStaysOnFormat, frame.m_wndFormat.CommandToIndex(ID_TEST_BOLD) >= 0);
    EXPECT_EQ(nullptr, ::GetCapture());
    probe.Revoke();
    probeWnd.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(
    Drags, TabbedToolbarStripDragTest,
    ::testing::Values(StripDragCase{"MovedOntoTheTabsToolbar", false, true, 16146, false},
                      StripDragCase{"CtrlCopiesOntoTheTabsToolbar", true, true, 16004, true},
                      // The strip takes no button: let go there, it leaves its bar as off every bar.
                      StripDragCase{"LetGoOnTheStrip", false, false, 16146, false}),
    [](const auto& info) { return std::string(info.param.name); });

class TabbedToolbarPictureTest : public TabbedToolbarFixture<::testing::TestWithParam<DockingLook>> {
protected:
    void SetUp() override {
        CQXVPVisualManager::SetDefaultManager(GetParam().runtimeClass());
        TabbedToolbarFixture::SetUp();
    }

    void TearDown() override {
        TabbedToolbarFixture::TearDown();
        CQXVPVisualManager::SetDefaultManager(nullptr);
    }
};

TEST_P(TabbedToolbarPictureTest, TheTabbedToolbarDockedInTheFrame) {
    for (CQXVPToolBar& toolBar : m_tabs)
        ASSERT_TRUE(m_tabbed.AddTab(&toolBar));
    Dock();
    ClickTab(0);
    input::PumpUntilIdle();
    CRect area = ScreenRectOf(*m_pFrame);
    area.InflateRect(20, 20);
    const std::string name = std::string("toolbars-tabbed-") + GetParam().name + ".png";
    EXPECT_TRUE(uitest::SavePicture(name, area));
}

INSTANTIATE_TEST_SUITE_P(Looks, TabbedToolbarPictureTest, ::testing::ValuesIn(dockingtest::DockingLooks()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
