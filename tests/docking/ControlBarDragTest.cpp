// Dragging a control bar with the real mouse through the input queue: the outline of the standard
// mode on the desktop, and every way a drag ends giving the capture back and leaving nothing drawn.

#include "tests/docking/ControlBarFixture.h"

#include "platform/user/Capture.h"
#include "platform/user/Focus.h"

#include <vector>

using dockingtest::ControlBarTest;
using dockingtest::TestBar;
namespace input = platform::user::input;

namespace {

// The screen along a horizontal line: enough to see an outline cross it and go again.
std::vector<COLORREF> ScreenRow(int y, int xFrom, int xTo) {
    std::vector<COLORREF> pixels;
    for (int x = xFrom; x < xTo; ++x)
        pixels.push_back(platform::display::ScreenPixel(x, y));
    return pixels;
}

class ControlBarDragTest : public ControlBarTest {
protected:
    void SetUp() override {
        ControlBarTest::SetUp();
        CQXVPDockManager::s_dockMode = 2;
        CreateBar(m_bar, CRect(20, 20, 100, 44));
        m_bar.GetWindowRect(m_rectStart);
        m_screenBefore = ScreenRow(m_rectStart.top + 1, m_rectStart.left - 40, m_rectStart.right + 80);
    }

    // Presses on the bar and moves the mouse by dx in a few steps, the button held.
    void PressAndMove(int dx) {
        const CPoint start = CenterOf(m_bar);
        Pause();
        // A hand moves while the program works: each step is handled before the next.
        input::MoveMouse(start);
        input::PressButton();
        input::PumpUntilIdle();
        for (int step = 1; step <= 4; ++step) {
            input::MoveMouse(CPoint(start.x + dx * step / 4, start.y));
            input::PumpUntilIdle();
        }
    }

    std::vector<COLORREF> ScreenNow() const {
        return ScreenRow(m_rectStart.top + 1, m_rectStart.left - 40, m_rectStart.right + 80);
    }

    TestBar m_bar;
    CRect m_rectStart;
    std::vector<COLORREF> m_screenBefore;
};

TEST_F(ControlBarDragTest, AnOutlineFollowsTheCursorAndEveryEndTakesItAwayWithTheCapture) {
    struct Case {
        const char* what;
        void (*end)(TestBar& bar);
    };
    const Case cases[] = {
        {"Escape", [](TestBar&) { input::TypeKey(VK_ESCAPE); }},
        {"WM_CANCELMODE", [](TestBar& bar) { bar.SendMessage(WM_CANCELMODE); }},
        {"the button released with nowhere to dock", [](TestBar&) { input::ReleaseButton(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HWND hwndFocus = ::GetFocus();
        PressAndMove(30);
        EXPECT_EQ(::GetCapture(), m_bar.GetSafeHwnd());
        EXPECT_EQ(m_bar.GetExtraStateFlag(), 1);
        EXPECT_NE(ScreenNow(), m_screenBefore) << "the outline is on the desktop";

        c.end(m_bar);
        input::PumpUntilIdle();
        input::ReleaseButton();
        input::PumpUntilIdle();
        EXPECT_EQ(::GetCapture(), nullptr);
        EXPECT_EQ(m_bar.GetExtraStateFlag(), 0);
        EXPECT_EQ(ScreenNow(), m_screenBefore) << "nothing stays drawn";
        CRect rect;
        m_bar.GetWindowRect(rect);
        EXPECT_EQ(rect, m_rectStart) << "the bar stays where it was";
        EXPECT_EQ(::GetFocus(), hwndFocus) << "the focus goes back";
    }
}

TEST_F(ControlBarDragTest, APressThatHardlyMovesDrawsNothing) {
    PressAndMove(1);
    EXPECT_EQ(::GetCapture(), m_bar.GetSafeHwnd());
    EXPECT_EQ(ScreenNow(), m_screenBefore);
    input::ReleaseButton();
    input::PumpUntilIdle();
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(ScreenNow(), m_screenBefore);
}

TEST_F(ControlBarDragTest, ABarThatCannotFloatIsNeitherDraggedNorFloatedByADoubleClick) {
    m_bar.SetControlBarStyle(0);
    PressAndMove(30);
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(ScreenNow(), m_screenBefore);
    input::ReleaseButton();
    input::DoubleClick(CenterOf(m_bar));
    input::PumpUntilIdle();
    EXPECT_EQ(m_bar.GetParent(), m_pFrame);
    EXPECT_EQ(m_bar.GetParentMiniFrame(), nullptr);
}

} // namespace
