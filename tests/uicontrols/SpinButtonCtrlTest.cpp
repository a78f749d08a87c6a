// The framework's spin button worked with the mouse on the test clock: a held arrow repeats, the
// pressed arrow follows the pointer while the button is held, hot arrows follow the pointer and
// go when it leaves, and what the look is handed when it paints.

#include "ui/controls/SpinButtonCtrl.h"
#include "tests/uicontrols/ControlsTestWindow.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using uicontrolstest::ClientOnScreen;
namespace input = platform::user::input;
using Spin = CQXVPSpinButtonCtrl;

// The base look, writing down the state and orientation of every spin button it paints.
class CSpinSpyLook : public CQXVPVisualManager {
    DECLARE_DYNCREATE(CSpinSpyLook)
public:
    void OnDrawSpinButton(CDC* pDC, CRect rectSpin, int nState, BOOL bOrientation,
                          CQXVPSpinButtonCtrl* pSpinCtrl) override {
        painted.push_back(nState);
        horizontal = bOrientation;
        CQXVPVisualManager::OnDrawSpinButton(pDC, rectSpin, nState, bOrientation, pSpinCtrl);
    }
    // Static because SetDefaultManager is given the runtime class and not an object, so the tests
    // hold no instance to ask. The list outlives a test, which is why SetUp clears it.
    static inline std::vector<int> painted;
    static inline BOOL horizontal = FALSE;
};
IMPLEMENT_DYNCREATE(CSpinSpyLook, CQXVPVisualManager)

class SpinButtonCtrlTest : public uicontrolstest::ControlsTest {
protected:
    // The spy look is installed and its list cleared before the control exists, so even the first
    // paint, delivered by the pump at the end, is recorded. The position starts at 50, well inside
    // the range 0 to 100, so no step here runs into a limit.
    void SetUp() override {
        ControlsTest::SetUp();
        CQXVPVisualManager::SetDefaultManager(RUNTIME_CLASS(CSpinSpyLook));
        CSpinSpyLook::painted.clear();
        ASSERT_TRUE(m_spin.Create(WS_CHILD | WS_VISIBLE, CRect(20, 20, 38, 60), &m_parent, 700));
        m_spin.SetRange32(0, 100);
        m_spin.SetPos32(50);
        input::PumpUntilIdle();
    }

    // The control is 18 wide and 40 high: x 9 is its middle, y 5 lies in the upper half and y 35
    // in the lower one.
    CPoint UpArrow() const { return ClientOnScreen(m_spin).TopLeft() + CPoint(9, 5); }
    CPoint DownArrow() const { return ClientOnScreen(m_spin).TopLeft() + CPoint(9, 35); }
    // -1 stands for nothing painted yet, since 0 is a real state: no arrow hot or pressed.
    int LastPainted() const { return CSpinSpyLook::painted.empty() ? -1 : CSpinSpyLook::painted.back(); }

    // The clock moves first and the pump follows, so that timers that have just come due are
    // handled before the caller looks.
    static void Wait(int ms) {
        platform::kernel::Clock::Advance(ms);
        input::PumpUntilIdle();
    }

    Spin m_spin;
};

// The press steps at once, the first repeat comes after 400 ms and later ones every 100 ms: 51 at
// the press, 52 at 400, then 53, 54 and 55 at 500, 600 and 700.
TEST_F(SpinButtonCtrlTest, AHeldArrowRepeatsOnTheClockUntilReleased) {
    platform::kernel::Clock::Advance(1000);
    dockingtest::Press(UpArrow());
    EXPECT_EQ(m_spin.GetPos32(), 51) << "the press is one step";
    EXPECT_EQ(LastPainted(), Spin::kUpPressed | Spin::kUpHot);
    Wait(399);
    EXPECT_EQ(m_spin.GetPos32(), 51) << "the first repeat waits longer";
    Wait(1);
    EXPECT_EQ(m_spin.GetPos32(), 52);
    // Three separate waits, because a timer that comes due several times before the queue is read
    // may give only one message.
    for (int i = 0; i < 3; ++i)
        Wait(100);
    EXPECT_EQ(m_spin.GetPos32(), 55);
    dockingtest::Release();
    // The hot bit goes together with the pressed bit, although the pointer still rests on the
    // arrow.
    EXPECT_EQ(m_spin.GetDrawState(), 0);
    Wait(1000);
    EXPECT_EQ(m_spin.GetPos32(), 55) << "released, it stops";
}

TEST_F(SpinButtonCtrlTest, ThePressedArrowFollowsThePointerWhileTheButtonIsHeld) {
    platform::kernel::Clock::Advance(1000);
    dockingtest::Press(UpArrow());
    dockingtest::MoveTo(DownArrow());
    EXPECT_EQ(m_spin.GetDrawState(), Spin::kDownPressed | Spin::kDownHot);
    EXPECT_EQ(LastPainted(), Spin::kDownPressed | Spin::kDownHot) << "drawn with the down arrow pressed";
    dockingtest::Release();
    EXPECT_EQ(m_spin.GetDrawState(), 0);
}

TEST_F(SpinButtonCtrlTest, HotArrowsFollowThePointerAndGoWhenItLeaves) {
    struct Step {
        const char* what;
        CPoint point;
        int state;
    };
    const Step steps[] = {
        {"over the up arrow", UpArrow(), Spin::kUpHot},
        {"over the down arrow", DownArrow(), Spin::kDownHot},
        {"away", ClientOnScreen(m_spin).BottomRight() + CPoint(30, 30), 0},
    };
    // The steps share one control and build on each other: the last one shows something only
    // because an arrow was hot before it.
    for (const Step& step : steps) {
        dockingtest::MoveTo(step.point);
        Wait(150); // the leave poll runs every 100 ms
        EXPECT_EQ(m_spin.GetDrawState(), step.state) << step.what;
        EXPECT_EQ(LastPainted(), step.state) << step.what;
    }
}

TEST_F(SpinButtonCtrlTest, TheLookPaintsItVerticalAndADisabledOneWithItsBit) {
    // The orientation flag starts as FALSE, so the check after this one means something only if a
    // paint has really happened.
    ASSERT_FALSE(CSpinSpyLook::painted.empty());
    EXPECT_FALSE(CSpinSpyLook::horizontal);
    // The repaint is forced below so that the last recorded state surely dates from after the
    // disabling. The comparison is exact: no hot or pressed bit may accompany the disabled one.
    m_spin.EnableWindow(FALSE);
    ::InvalidateRect(m_spin.GetSafeHwnd(), nullptr, TRUE);
    input::PumpUntilIdle();
    EXPECT_EQ(LastPainted(), Spin::kDisabled);
}

} // namespace
