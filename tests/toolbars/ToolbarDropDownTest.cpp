// The drop-down toolbar button the way a user meets it: a button at the end of the Standard toolbar
// that stands for a second, hidden toolbar of the frame (New ... Print, from its own resource). Clicks,
// presses held past the delay and moves into the frame go through the input queue on the test clock.
// Pictures of the open frame in each look: build/toolbars-dropdown-<look>.png.

#include "platform/afx/AfxMsg.h"
#include "platform/kernel/Clock.h"
#include "platform/user/InputDriver.h"
#include "platform/user/Screen.h"
#include "platform/user/WindowApi.h"
#include "tests/support/ui/DockingLooks.h"
#include "tests/support/ui/FrameTest.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/support/ui/Picture.h"
#include "tests/support/ui/X11LookSession.h"
#include "tests/toolbars/ToolbarStateIds.h"
#include "tests/toolbars/ToolbarTestFrame.h"
#include "ui/foundation/VisualManager.h"
#include "ui/toolbars/DropDownFrame.h"
#include "ui/toolbars/DropDownToolBar.h"
#include "ui/toolbars/DropDownToolbarButton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <utility>

namespace {

using dockingtest::MoveTo;
using dockingtest::Press;
using dockingtest::Release;
using dockingtest::RunClock;
using toolbartest::ButtonCentre;
using toolbartest::CToolbarTestFrame;
using toolbartest::ScreenRectOf;
namespace input = platform::user::input;

// The second toolbar's buttons, as its resource lists them.
constexpr int kDropCut = 4;
constexpr int kDropPaste = 6;

class ToolbarDropDownTest : public dockingtest::FrameTest<CToolbarTestFrame> {
protected:
    ToolbarDropDownTest() : FrameTest(11'000'000) {}

    void SetUp() override {
        FrameTest::SetUp();
        Adopt(CToolbarTestFrame::Make(CRect(100, 80, 900, 600)));
        ASSERT_NE(m_pFrame, nullptr);
        MakeDropDown(*m_pFrame);
        input::PumpUntilIdle();
    }

    // The hidden second toolbar and its button at the end of the Standard toolbar.
    void MakeDropDown(CToolbarTestFrame& frame) {
        ASSERT_TRUE(
            m_dropBar.CreateEx(&frame, TBSTYLE_FLAT, WS_CHILD | CBRS_ALIGN_TOP, CRect(1, 1, 1, 1), 450));
        ASSERT_TRUE(m_dropBar.LoadToolBar(IDR_TEST_STATE));
        EXPECT_TRUE(m_dropBar.IsLocked()) << "always locked";
        CQXVPToolBar& standard = frame.m_wndStandard;
        m_pButton =
            standard.InsertAndGetButton(std::make_unique<CQXVPDropDownToolbarButton>(L"Edit", &m_dropBar));
        ASSERT_NE(m_pButton, nullptr);
        m_iButton = standard.ButtonToIndex(m_pButton);
        standard.RecalcLayout();
        frame.RecalcLayout();
    }

    CPoint Centre() const { return ButtonCentre(m_pFrame->m_wndStandard, m_iButton); }

    // Pressed on the button and held past the delay: the frame opens.
    CQXVPDropDownFrame* PressAndHold() {
        Press(Centre());
        RunClock(CQXVPDropDownToolbarButton::kShowBarDelay + 10);
        return m_pButton->GetOpenFrame();
    }

    // Every button of the Standard toolbar is a live object of the bar.
    void ExpectStandardButtonsValid() {
        CQXVPToolBar& standard = m_pFrame->m_wndStandard;
        for (int i = 0; i < standard.GetCount(); ++i) {
            CQXVPToolbarButton* pButton = standard.GetButton(i);
            ASSERT_NE(pButton, nullptr);
            EXPECT_EQ(standard.ButtonToIndex(pButton), i);
            EXPECT_TRUE(pButton->IsKindOf(RUNTIME_CLASS(CQXVPToolbarButton)));
        }
        for (int i = 0; i < m_dropBar.GetCount(); ++i)
            EXPECT_EQ(m_dropBar.ButtonToIndex(m_dropBar.GetButton(i)), i);
    }

    CQXVPDropDownToolBar m_dropBar;
    CQXVPDropDownToolbarButton* m_pButton = nullptr;
    int m_iButton = -1;
};

TEST_F(ToolbarDropDownTest, AClickShorterThanTheDelayRunsTheCurrentCommandAndOpensNothing) {
    EXPECT_EQ(UINT{ID_TEST_NEW}, m_pButton->m_nID) << "the first button of the second bar is current";
    Press(Centre());
    EXPECT_TRUE(m_pButton->IsTimerRunning());
    RunClock(CQXVPDropDownToolbarButton::kShowBarDelay - 20);
    Release();
    EXPECT_EQ(1, m_pFrame->CommandCount(ID_TEST_NEW));
    EXPECT_EQ(nullptr, m_pButton->GetOpenFrame());
    EXPECT_FALSE(m_pButton->IsTimerRunning());
    RunClock(100);
    EXPECT_EQ(nullptr, m_pButton->GetOpenFrame()) << "the timer went with the release";
    EXPECT_EQ(nullptr, ::GetCapture());
}

TEST_F(ToolbarDropDownTest, PressAndHoldOpensTheFrameBelowTheButtonWithTheSecondToolbar) {
    CQXVPDropDownFrame* pFrame = PressAndHold();
    ASSERT_NE(pFrame, nullptr);
    EXPECT_TRUE(pFrame->IsWindowVisible());
    CRect rectButton;
    m_pFrame->m_wndStandard.GetItemRect(m_iButton, rectButton);
    m_pFrame->m_wndStandard.ClientToScreen(rectButton);
    const CRect rectFrame = ScreenRectOf(*pFrame);
    EXPECT_EQ(rectButton.left - 1, rectFrame.left);
    EXPECT_EQ(rectButton.bottom, rectFrame.top);
    CQXVPDropDownToolBar& bar = pFrame->GetToolBar();
    EXPECT_EQ(m_dropBar.GetCount(), bar.GetCount());
    EXPECT_EQ(bar.GetSafeHwnd(), ::GetCapture()) << "the bar in the frame takes the mouse";
    EXPECT_NE(::GetActiveWindow(), pFrame->GetSafeHwnd()) << "never activated";
    EXPECT_EQ(0, m_pFrame->CommandCount(ID_TEST_NEW));

    // Let go outside the frame's bar: it closes, and nothing runs.
    Release();
    input::PumpUntilIdle();
    EXPECT_EQ(nullptr, m_pButton->GetOpenFrame());
    EXPECT_EQ(0, m_pFrame->CommandCount(ID_TEST_NEW));
    EXPECT_EQ(0u, m_pButton->m_nStyle & TBBS_PRESSED);
    EXPECT_EQ(-1, m_pFrame->m_wndStandard.GetPressedButton());
    EXPECT_EQ(nullptr, ::GetCapture());
}

TEST_F(ToolbarDropDownTest, ChoosingAButtonInTheFrameMakesItCurrentAndRunsItOnce) {
    CQXVPDropDownFrame* pFrame = PressAndHold();
    ASSERT_NE(pFrame, nullptr);
    CQXVPDropDownToolBar& bar = pFrame->GetToolBar();
    // The hand moves down into the frame, the button still held, and lets go over Paste.
    MoveTo(ButtonCentre(bar, kDropCut));
    EXPECT_NE(0u, bar.GetButtonStyle(kDropCut) & TBBS_PRESSED)
        << "the button under the pointer shows pressed";
    MoveTo(ButtonCentre(bar, kDropPaste));
    EXPECT_EQ(0u, bar.GetButtonStyle(kDropCut) & TBBS_PRESSED);
    EXPECT_NE(0u, bar.GetButtonStyle(kDropPaste) & TBBS_PRESSED);
    Release();
    input::PumpUntilIdle();

    EXPECT_EQ(nullptr, m_pButton->GetOpenFrame());
    EXPECT_EQ(UINT{ID_TEST_PASTE}, m_pButton->m_nID);
    EXPECT_EQ(5, m_pButton->GetCurrentImage()) << "Paste's place among the second bar's buttons";
    EXPECT_EQ(1, m_pFrame->CommandCount(ID_TEST_PASTE));
    EXPECT_EQ(0, m_pFrame->CommandCount(ID_TEST_NEW));
    EXPECT_EQ(-1, m_pFrame->m_wndStandard.GetPressedButton());
    ExpectStandardButtonsValid();

    // The next quick click runs the new current command.
    Press(Centre());
    Release();
    EXPECT_EQ(2, m_pFrame->CommandCount(ID_TEST_PASTE));
    EXPECT_EQ(0, m_pFrame->CommandCount(ID_TEST_NEW));
}

TEST_F(ToolbarDropDownTest, AnotherApplicationTakingTheActivationClosesTheFrame) {
    CQXVPDropDownFrame* pFrame = PressAndHold();
    ASSERT_NE(pFrame, nullptr);
    // Another program's window comes to the front.
    std::atomic<HWND> hOther{nullptr};
    std::atomic<bool> bDone{false};
    const CString strClass = AfxRegisterWndClass(0);
    std::thread other([&] {
        hOther = ::CreateWindowExW(0, strClass, L"other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                                   nullptr, nullptr, nullptr);
        while (!bDone) {
            MSG msg;
            while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
                ::DispatchMessageW(&msg);
            std::this_thread::yield();
        }
        ::DestroyWindow(hOther);
    });
    for (int i = 0; i < 10'000'000 && hOther == nullptr; ++i)
        std::this_thread::yield();
    const bool bMade = hOther != nullptr;
    if (bMade) {
        ::SetForegroundWindow(hOther);
        input::PumpUntilIdle();
        EXPECT_EQ(nullptr, m_pButton->GetOpenFrame());
        EXPECT_EQ(0, m_pFrame->CommandCount(ID_TEST_NEW));
    }
    bDone = true;
    other.join();
    ASSERT_TRUE(bMade) << "the other program's window";
    Release();
    ExpectStandardButtonsValid();
}

TEST_F(ToolbarDropDownTest, TheSourceBarsButtonsOutliveTheFrameAndTheButtonOutlivesNothing) {
    // Opened and closed twice, once by a choice and once by a release outside.
    for (const bool bChoose : {true, false}) {
        CQXVPDropDownFrame* pFrame = PressAndHold();
        ASSERT_NE(pFrame, nullptr);
        if (bChoose)
            MoveTo(ButtonCentre(pFrame->GetToolBar(), kDropCut));
        Release();
        input::PumpUntilIdle();
        ExpectStandardButtonsValid();
    }
    EXPECT_EQ(1, m_pFrame->CommandCount(ID_TEST_CUT));
    // The button removed while its frame is open takes the frame along.
    ASSERT_NE(PressAndHold(), nullptr);
    const HWND hFrame = m_pButton->GetOpenFrame()->GetSafeHwnd();
    EXPECT_TRUE(m_pFrame->m_wndStandard.RemoveButton(m_iButton));
    m_pButton = nullptr;
    EXPECT_FALSE(::IsWindow(hFrame));
    Release();
    input::PumpUntilIdle();
    for (int i = 0; i < m_dropBar.GetCount(); ++i)
        EXPECT_EQ(m_dropBar.ButtonToIndex(m_dropBar.GetButton(i)), i);
}

// Where the frame goes: below the button, pulled in at the right edge (or left of a vertical bar),
// and above the button near the work area's bottom.
TEST(DropDownFramePlaceTest, TheFrameStaysInsideTheWorkArea) {
    const CRect work(0, 0, 1280, 1000);
    const CSize size(200, 40);
    const CRect bar(1200, 100, 1230, 600);
    struct Case {
        const char* what;
        CPoint asked;
        BOOL bVertical;
        int nButtonHeight;
        CRect expected;
    };
    const Case cases[] = {
        {"fits", CPoint(100, 200), FALSE, 22, CRect(100, 200, 300, 240)},
        {"right edge, horizontal bar", CPoint(1150, 200), FALSE, 22, CRect(1079, 200, 1279, 240)},
        {"right edge, vertical bar", CPoint(1231, 200), TRUE, 22, CRect(1000, 200, 1200, 240)},
        {"bottom: above the button", CPoint(100, 980), FALSE, 22, CRect(100, 914, 300, 954)},
        {"bottom without a button", CPoint(100, 980), FALSE, -1, CRect(100, 940, 300, 980)},
        {"never above the top without a button", CPoint(100, 30), FALSE, -1, CRect(100, 0, 300, 40)},
    };
    for (const Case& c : cases) {
        const CRect small(0, 0, 1280, c.asked.y == 30 ? 50 : 1000);
        EXPECT_EQ(c.expected,
                  CQXVPDropDownFrame::PlaceInWorkArea(c.asked, size, c.asked.y == 30 ? small : work,
                                                      c.bVertical, bar, c.nButtonHeight))
            << c.what;
    }
}

// A toolbar near the bottom of the work area opens its frame above the button.
TEST_F(ToolbarDropDownTest, NearTheWorkAreasBottomTheFrameOpensAboveTheButton) {
    CRect rectButton;
    m_pFrame->m_wndStandard.GetItemRect(m_iButton, rectButton);
    m_pFrame->m_wndStandard.ClientToScreen(rectButton);
    platform::user::ScreenConfig config;
    config.monitors = {{RECT{0, 0, 1280, 1024}, RECT{0, 0, 1280, rectButton.bottom + 10}}};
    platform::user::ConfigureScreen(config);
    CQXVPDropDownFrame* pFrame = PressAndHold();
    ASSERT_NE(pFrame, nullptr);
    const CRect rectFrame = ScreenRectOf(*pFrame);
    EXPECT_LE(rectFrame.bottom, rectButton.top) << "above the button";
    Release();
}

// The scene of the pictures: a drop-down button of the Edit bar on the frame's Standard bar, held
// until its frame opens below it, the mouse resting on Cut there. The open frame, null when the
// scene could not be set, and the area to picture.
std::pair<CQXVPDropDownFrame*, CRect> HoldTheDropDownButtonOpen(CToolbarTestFrame& frame,
                                                                CQXVPDropDownToolBar& dropBar) {
    CRect area;
    EXPECT_TRUE(dropBar.CreateEx(&frame, TBSTYLE_FLAT, WS_CHILD | CBRS_ALIGN_TOP, CRect(1, 1, 1, 1), 450));
    EXPECT_TRUE(dropBar.LoadToolBar(IDR_TEST_STATE));
    CQXVPToolBar& standard = frame.m_wndStandard;
    auto* pButton =
        standard.InsertAndGetButton(std::make_unique<CQXVPDropDownToolbarButton>(L"Edit", &dropBar));
    if (pButton == nullptr)
        return {nullptr, area};
    pButton->SetDefaultCommand(ID_TEST_COPY);
    standard.RecalcLayout();
    frame.RecalcLayout();
    input::PumpUntilIdle();
    Press(ButtonCentre(standard, standard.ButtonToIndex(pButton)));
    RunClock(CQXVPDropDownToolbarButton::kShowBarDelay + 10);
    CQXVPDropDownFrame* pFrame = pButton->GetOpenFrame();
    EXPECT_NE(pFrame, nullptr);
    if (pFrame == nullptr)
        return {nullptr, area};
    MoveTo(ButtonCentre(pFrame->GetToolBar(), kDropCut));
    input::PumpUntilIdle();
    area = ScreenRectOf(standard);
    area.UnionRect(area, ScreenRectOf(*pFrame));
    area.InflateRect(20, 20);
    return {pFrame, area};
}

class ToolbarDropDownPictureTest
    : public dockingtest::FrameTest<CToolbarTestFrame, ::testing::TestWithParam<dockingtest::DockingLook>> {
protected:
    ToolbarDropDownPictureTest() : FrameTest(12'000'000) {}
    void TearDown() override {
        FrameTest::TearDown();
        CQXVPVisualManager::SetDefaultManager(nullptr);
    }
    CQXVPDropDownToolBar m_dropBar;
};

TEST_P(ToolbarDropDownPictureTest, TheFrameOpenBelowItsButton) {
    CQXVPVisualManager::SetDefaultManager(GetParam().runtimeClass());
    Adopt(CToolbarTestFrame::Make(CRect(100, 80, 700, 400)));
    ASSERT_NE(m_pFrame, nullptr);
    const auto [pOpen, area] = HoldTheDropDownButtonOpen(*m_pFrame, m_dropBar);
    ASSERT_NE(pOpen, nullptr);
    EXPECT_TRUE(uitest::SavePicture(std::string("toolbars-dropdown-") + GetParam().name + ".png", area));
    Release();
    input::PumpUntilIdle();
}

// The scene once on an X server of the test's own, in the 2003 look the program uses.
TEST(ToolbarDropDownX11Test, TheFrameOpenBelowItsButtonOnAnXServer) {
    if (!dockingtest::X11LookSession::Available())
        GTEST_SKIP() << "Xvfb is not installed; the drop-down frame is not shown on X11";
    dockingtest::X11LookSession x(12'000'000);
    ASSERT_EQ(x.Failure(), "");
    MoveTo(CPoint(5, 5));
    CToolbarTestFrame* pFrame = CToolbarTestFrame::Make(CRect(100, 80, 700, 400));
    ASSERT_NE(pFrame, nullptr);
    {
        CQXVPDropDownToolBar dropBar;
        const auto [pOpen, area] = HoldTheDropDownButtonOpen(*pFrame, dropBar);
        ASSERT_NE(pOpen, nullptr);
        // The hot Cut of the open frame, as the program drew it, has reached the server.
        CQXVPToolBar& frameBar = pOpen->GetToolBar();
        const CPoint ptCut = ButtonCentre(frameBar, kDropCut) + CPoint(-8, 0);
        CPoint ptClient = ptCut;
        frameBar.ScreenToClient(&ptClient);
        const COLORREF clrCut = CClientDC(&frameBar).GetPixel(ptClient);
        x.Settle();
        EXPECT_EQ(x.WaitForPixel(ptCut, clrCut), clrCut);
        EXPECT_TRUE(uitest::SavePicture(x.Probe(), "toolbars-dropdown-x11.png", area));
        Release();
        input::PumpUntilIdle();
        pFrame->DestroyWindow();
        input::PumpUntilIdle();
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, ToolbarDropDownPictureTest, ::testing::ValuesIn(dockingtest::DockingLooks()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
