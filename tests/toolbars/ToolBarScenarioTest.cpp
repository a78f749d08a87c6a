// Toolbars the way a user meets them: three toolbars docked along the top of a frame, worked with
// the mouse through the input queue on the test clock. Clicking sends a command once; the command-UI
// pass disables and checks buttons; hot tracking follows the pointer and ends when it leaves; a
// tooltip shows the command's text after its delay.

#include "platform/afx/AfxMsg.h"
#include "platform/kernel/Clock.h"
#include "platform/user/InputDriver.h"
#include "platform/user/PaintApi.h"
#include "platform/user/WindowApi.h"
#include "tests/support/ui/FrameTest.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/toolbars/ShownTip.h"
#include "tests/toolbars/ToolbarTestFrame.h"
#include "ui/docking/DockBar.h"
#include "ui/toolbars/MemDC.h"
#include "ui/toolbars/ToolbarButton.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using dockingtest::MoveTo;
using dockingtest::Press;
using dockingtest::Release;
using dockingtest::RunClock;
using toolbartest::ButtonCentre;
using toolbartest::CToolbarTestFrame;
using toolbartest::ScreenRectOf;

// Indexes of buttons of the Standard toolbar.
constexpr int kNew = 0;
constexpr int kOpenIndex = 1;
constexpr int kSaveIndex = 2;
constexpr int kCut = 4;

class ToolBarScenarioTest : public dockingtest::FrameTest<CToolbarTestFrame> {
protected:
    ToolBarScenarioTest() : FrameTest(7'000'000) {}

    void SetUp() override {
        FrameTest::SetUp();
        Adopt(CToolbarTestFrame::Make(CRect(100, 80, 900, 600)));
        ASSERT_NE(m_pFrame, nullptr);
        platform::user::input::PumpUntilIdle();
    }

    // A click of a button: down and up over its middle.
    void Click(const CQXVPToolBar& toolBar, int iButton) {
        Press(ButtonCentre(toolBar, iButton));
        Release();
    }

    // The idle time of the thread, when the bars ask the update handlers about their buttons.
    void Idle() {
        m_pFrame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        platform::user::input::PumpUntilIdle();
    }
};

TEST_F(ToolBarScenarioTest, ToolbarsShareTheTopRowWithTheirButtonsInOneRow) {
    CQXVPToolBar& standard = m_pFrame->m_wndStandard;
    ASSERT_NE(standard.GetParentDockBar(), nullptr);
    EXPECT_EQ(standard.GetParentDockBar(), m_pFrame->m_wndFormat.GetParentDockBar());
    EXPECT_EQ(ScreenRectOf(standard).top, ScreenRectOf(m_pFrame->m_wndSearch).top) << "one row";
    EXPECT_LT(ScreenRectOf(standard).right, ScreenRectOf(m_pFrame->m_wndFormat).left + 1);

    // Buttons of 23 x 22 side by side one pixel in from the left; separators 8 wide.
    CRect rectNew, rectOpen, rectSeparator, rectCut;
    standard.GetItemRect(kNew, rectNew);
    standard.GetItemRect(kOpenIndex, rectOpen);
    standard.GetItemRect(3, rectSeparator);
    standard.GetItemRect(kCut, rectCut);
    EXPECT_EQ(CRect(1, 0, 24, 22), rectNew);
    EXPECT_EQ(CRect(24, 0, 47, 22), rectOpen);
    EXPECT_EQ(8, rectSeparator.Width());
    EXPECT_EQ(rectSeparator.right, rectCut.left);
    // The client area holds every button: the bar is as wide as its buttons and its borders.
    CRect rectClient;
    standard.GetClientRect(rectClient);
    CRect rectLast;
    standard.GetItemRect(standard.GetCount() - 1, rectLast);
    EXPECT_GE(rectClient.right, rectLast.right);
    EXPECT_LE(rectClient.right - rectLast.right, 2);
}

TEST_F(ToolBarScenarioTest, AClickSendsItsCommandOnce) {
    Click(m_pFrame->m_wndStandard, kSaveIndex);
    EXPECT_EQ(1, m_pFrame->CommandCount(ID_TEST_SAVE));
    EXPECT_EQ(0, m_pFrame->CommandCount(ID_TEST_OPEN));

    // Pressed on a button and let go elsewhere: nothing.
    Press(ButtonCentre(m_pFrame->m_wndStandard, kOpenIndex));
    EXPECT_EQ(kOpenIndex, m_pFrame->m_wndStandard.GetPressedButton());
    MoveTo(ScreenRectOf(m_pFrame->m_wndView).CenterPoint());
    EXPECT_EQ(0u, m_pFrame->m_wndStandard.GetButtonStyle(kOpenIndex) & TBBS_PRESSED)
        << "the pressed look follows the pointer";
    Release();
    EXPECT_EQ(0, m_pFrame->CommandCount(ID_TEST_OPEN));
    EXPECT_EQ(nullptr, ::GetCapture()) << "the capture is given back";

    // A text button works the same way.
    Click(m_pFrame->m_wndSearch, 0);
    EXPECT_EQ(1, m_pFrame->CommandCount(ID_TEST_START));
}

TEST_F(ToolBarScenarioTest, UpdateHandlersDisableAndCheckButtons) {
    m_pFrame->m_setDisabled = {ID_TEST_CUT};
    m_pFrame->m_setChecked = {ID_TEST_ITALIC};
    Idle();
    EXPECT_NE(0u, m_pFrame->m_wndStandard.GetButtonStyle(kCut) & TBBS_DISABLED);
    EXPECT_EQ(0u, m_pFrame->m_wndStandard.GetButtonStyle(kNew) & TBBS_DISABLED);
    EXPECT_NE(0u, m_pFrame->m_wndFormat.GetButtonStyle(1) & TBBS_CHECKED);
    EXPECT_EQ(0u, m_pFrame->m_wndFormat.GetButtonStyle(0) & TBBS_CHECKED);

    Click(m_pFrame->m_wndStandard, kCut);
    EXPECT_EQ(0, m_pFrame->CommandCount(ID_TEST_CUT)) << "a disabled button sends nothing";

    m_pFrame->m_setDisabled.clear();
    m_pFrame->m_setChecked.clear();
    Idle();
    EXPECT_EQ(0u, m_pFrame->m_wndStandard.GetButtonStyle(kCut) & TBBS_DISABLED);
    EXPECT_EQ(0u, m_pFrame->m_wndFormat.GetButtonStyle(1) & TBBS_CHECKED);
    Click(m_pFrame->m_wndStandard, kCut);
    EXPECT_EQ(1, m_pFrame->CommandCount(ID_TEST_CUT));
}

TEST_F(ToolBarScenarioTest, HotTrackingFollowsThePointerAndEndsWhenItLeaves) {
    CQXVPToolBar& standard = m_pFrame->m_wndStandard;
    MoveTo(ButtonCentre(standard, kNew));
    EXPECT_EQ(kNew, standard.GetHighlightedButton());
    EXPECT_EQ(UINT{ID_TEST_NEW}, m_pFrame->LastPrompt()) << "the hot command's prompt";
    MoveTo(ButtonCentre(standard, kOpenIndex));
    EXPECT_EQ(kOpenIndex, standard.GetHighlightedButton());

    // Off the bar: the leave is noticed by a poll of the pointer, on the test clock.
    MoveTo(ScreenRectOf(m_pFrame->m_wndView).CenterPoint());
    RunClock(150);
    EXPECT_EQ(-1, standard.GetHighlightedButton());
    EXPECT_EQ(UINT{AFX_IDS_IDLEMESSAGE}, m_pFrame->LastPrompt());
}

TEST_F(ToolBarScenarioTest, AHotButtonCoolsWhenThePointerJumpsIntoAWindowOfAnotherTree) {
    CQXVPToolBar& standard = m_pFrame->m_wndStandard;
    const CRect rectBar = ScreenRectOf(standard);
    const CRect rectOpen = [&] {
        CRect rect;
        standard.GetItemRect(kOpenIndex, rect);
        standard.ClientToScreen(rect);
        return rect;
    }();
    // A popup lying over the bar just right of the hot button, one away from the frame, and
    // another framed top-level window: none of them is a child of the bar's frame.
    const struct {
        const char* what;
        DWORD dwStyle;
        DWORD dwExStyle;
        CRect rect;
    } cases[] = {
        {"a popup over the bar", WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST,
         CRect(rectOpen.right, rectBar.top, rectOpen.right + 40, rectBar.bottom)},
        {"a popup off the frame", WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST, CRect(960, 100, 1100, 200)},
        {"another framed window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, CRect(950, 300, 1200, 500)},
    };
    WNDCLASSW wc{};
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.lpszClassName = L"ToolBarScenarioOther";
    ::RegisterClassW(&wc);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const HWND hOther =
            ::CreateWindowExW(c.dwExStyle, wc.lpszClassName, L"other", c.dwStyle, c.rect.left, c.rect.top,
                              c.rect.Width(), c.rect.Height(), nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(hOther, nullptr);
        platform::user::input::PumpUntilIdle();
        MoveTo(ButtonCentre(standard, kOpenIndex));
        ASSERT_EQ(kOpenIndex, standard.GetHighlightedButton());
        RunClock(700);
        MoveTo(c.rect.CenterPoint());
        RunClock(150);
        EXPECT_EQ(-1, standard.GetHighlightedButton());
        EXPECT_EQ(0u, standard.GetButtonStyle(kOpenIndex) & TBBS_PRESSED);
        ::DestroyWindow(hOther);
        MoveTo(ScreenRectOf(m_pFrame->m_wndView).CenterPoint());
        RunClock(150);
    }
}

TEST_F(ToolBarScenarioTest, ATooltipShowsTheCommandsTextAfterItsDelay) {
    CQXVPToolBar& standard = m_pFrame->m_wndStandard;
    MoveTo(ButtonCentre(standard, kSaveIndex));
    RunClock(100);
    EXPECT_EQ(L"", toolbarstest::ShownTip()) << "not before the delay";
    RunClock(500);
    EXPECT_EQ(L"Save", toolbarstest::ShownTip());

    // A long command text is cut to what the request can hold.
    MoveTo(ScreenRectOf(m_pFrame->m_wndView).CenterPoint());
    RunClock(600);
    MoveTo(ButtonCentre(m_pFrame->m_wndSearch, 0));
    RunClock(600);
    const std::wstring tip = toolbarstest::ShownTip();
    EXPECT_EQ(79u, tip.size());
    EXPECT_EQ(0u, tip.find(L"Start the search now"));
}

} // namespace

namespace {

// A toolbar that notes which buttons it paints.
class CCountingToolBar : public CQXVPToolBar {
public:
    BOOL DrawButton(CDC* pDC, CQXVPToolbarButton* pButton, CQXVPToolBarImages* pImages, BOOL bHighlighted,
                    BOOL bDrawDisabledImages) override {
        m_painted.insert(ButtonToIndex(pButton));
        return CQXVPToolBar::DrawButton(pDC, pButton, pImages, bHighlighted, bDrawDisabledImages);
    }
    std::set<int> m_painted;
};

// A toolbar that notes the windows its buttons were drawn on (null for an off-screen buffer).
class CDrawTargetToolBar : public CQXVPToolBar {
public:
    BOOL DrawButton(CDC* pDC, CQXVPToolbarButton* pButton, CQXVPToolBarImages* pImages, BOOL bHighlighted,
                    BOOL bDrawDisabledImages) override {
        m_targets.insert(::WindowFromDC(pDC->GetSafeHdc()));
        return CQXVPToolBar::DrawButton(pDC, pButton, pImages, bHighlighted, bDrawDisabledImages);
    }
    std::set<HWND> m_targets;
};

TEST_F(ToolBarScenarioTest, AHotTrackingMoveRepaintsOnlyTheTwoButtonsConcerned) {
    CCountingToolBar counting;
    ASSERT_TRUE(counting.CreateEx(m_pFrame, TBSTYLE_FLAT,
                                  WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_SIZE_DYNAMIC,
                                  CRect(1, 1, 1, 1), 404));
    CToolbarTestFrame::AddButtons(counting, toolbartest::kStandardButtons);
    counting.EnableDocking(CBRS_ALIGN_ANY);
    m_pFrame->m_dockManager.DockControlBar(&counting, toolbartest::kDockBarBottom);
    m_pFrame->RecalcLayout();
    platform::user::input::PumpUntilIdle();

    MoveTo(ButtonCentre(counting, kNew));
    counting.m_painted.clear();
    MoveTo(ButtonCentre(counting, kOpenIndex));
    EXPECT_EQ((std::set<int>{kNew, kOpenIndex}), counting.m_painted) << "the old hot button and the new one";
    counting.m_painted.clear();
    MoveTo(ButtonCentre(counting, kOpenIndex) + CPoint(2, 1));
    EXPECT_TRUE(counting.m_painted.empty()) << "a move within the hot button paints nothing";
    counting.m_painted.clear();
    MoveTo(ButtonCentre(counting, kSaveIndex));
    EXPECT_EQ((std::set<int>{kOpenIndex, kSaveIndex}), counting.m_painted);
    counting.DestroyWindow();
}

} // namespace

namespace {

TEST_F(ToolBarScenarioTest, OnlyCommandsWithHandlersToAskAreDisabledForWantOfOne) {
    // The frame disables commands no handler answers; system commands and the framework's own ids
    // have none to ask and stay enabled, whether the idle pass or a press asks.
    struct Case {
        UINT nID;
        BOOL bDisabled;
    };
    const Case cases[] = {{0x9000, TRUE}, {0xF000, FALSE}, {SC_MINIMIZE, FALSE}, {0xF1EF, FALSE},
                          {0xF1F0, TRUE}, {0xFEFF, TRUE},  {0xFF00, FALSE},      {0xFFFF, FALSE}};
    CQXVPToolBar& search = m_pFrame->m_wndSearch;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nID);
        search.GetButton(0)->m_nID = c.nID;
        search.SetButtonStyle(0, 0);
        Idle();
        EXPECT_EQ(c.bDisabled, (search.GetButtonStyle(0) & TBBS_DISABLED) != 0) << "idle";
        search.SetButtonStyle(0, 0);
        Press(ButtonCentre(search, 0));
        EXPECT_EQ(c.bDisabled, (search.GetButtonStyle(0) & TBBS_DISABLED) != 0) << "pressed";
        Release();
        MoveTo(ScreenRectOf(m_pFrame->m_wndView).CenterPoint());
    }
}

TEST_F(ToolBarScenarioTest, ACheckBoxButtonTogglesOnEachCompleteClick) {
    CQXVPToolBar& standard = m_pFrame->m_wndStandard;
    standard.SetButtonStyle(kNew, TBBS_CHECKBOX | TBBS_INDETERMINATE);
    Click(standard, kNew);
    EXPECT_EQ(UINT{TBBS_CHECKBOX | TBBS_CHECKED}, standard.GetButtonStyle(kNew))
        << "the third state goes first";
    Click(standard, kNew);
    EXPECT_EQ(UINT{TBBS_CHECKBOX}, standard.GetButtonStyle(kNew));
    // Pressed and let go elsewhere: no toggle.
    Press(ButtonCentre(standard, kNew));
    MoveTo(ScreenRectOf(m_pFrame->m_wndView).CenterPoint());
    Release();
    EXPECT_EQ(UINT{TBBS_CHECKBOX}, standard.GetButtonStyle(kNew));
    EXPECT_EQ(2, m_pFrame->CommandCount(ID_TEST_NEW));
}

TEST_F(ToolBarScenarioTest, NewSystemFontsLayTheToolbarOutAgain) {
    CQXVPToolBar& search = m_pFrame->m_wndSearch;
    CRect rectBefore;
    search.GetItemRect(0, rectBefore);
    // A text button's width follows the font: a wider font makes it wider once the setting changes.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    const NONCLIENTMETRICSW saved = metrics;
    metrics.lfMessageFont.lfHeight *= 2;
    metrics.lfMenuFont.lfHeight *= 2;
    ::SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    search.SendMessage(WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS);
    CRect rectAfter;
    search.GetItemRect(0, rectAfter);
    ::SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof(saved), const_cast<NONCLIENTMETRICSW*>(&saved),
                            0);
    search.SendMessage(WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS);
    EXPECT_GT(rectAfter.Width(), rectBefore.Width());
    CRect rectRestored;
    search.GetItemRect(0, rectRestored);
    EXPECT_EQ(rectBefore, rectRestored);
}

} // namespace

namespace {

TEST_F(ToolBarScenarioTest, TheToolbarPaintsThroughTheFrameworksBufferWhenItIsOn) {
    CDrawTargetToolBar toolBar;
    ASSERT_TRUE(toolBar.CreateEx(m_pFrame, TBSTYLE_FLAT,
                                 WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_SIZE_DYNAMIC,
                                 CRect(1, 1, 1, 1), 405));
    CToolbarTestFrame::AddButtons(toolBar, toolbartest::kStandardButtons);
    toolBar.EnableDocking(CBRS_ALIGN_ANY);
    m_pFrame->m_dockManager.DockControlBar(&toolBar, toolbartest::kDockBarBottom);
    m_pFrame->RecalcLayout();
    const BOOL bSaved = CQXVPMemDC::m_bUseMemoryDC;
    for (const BOOL bBuffered : {TRUE, FALSE}) {
        CQXVPMemDC::m_bUseMemoryDC = bBuffered;
        platform::user::input::PumpUntilIdle();
        toolBar.m_targets.clear();
        ::InvalidateRect(toolBar.GetSafeHwnd(), nullptr, TRUE);
        toolBar.UpdateWindow();
        const std::set<HWND> expected{bBuffered ? nullptr : toolBar.GetSafeHwnd()};
        EXPECT_EQ(expected, toolBar.m_targets) << (bBuffered ? "buffered" : "straight to the window");
    }
    CQXVPMemDC::m_bUseMemoryDC = bSaved;
    toolBar.DestroyWindow();
}

} // namespace
