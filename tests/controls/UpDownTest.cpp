// The up-down control: steps within its range (reversed, wrapping, 32-bit), the parent's veto,
// acceleration on the manual clock, and the buddy that shows the number.

#include "tests/controls/ScrollParent.h"

#include "platform/kernel/Clock.h"
#include "platform/user/InputDriver.h"

namespace controlstest {
namespace {

using platform::kernel::Clock;

// Puts an up-down control on a scroll parent that records the messages it gets. m_refuse is the
// parent's answer to a notification, and m_delta keeps the step last proposed. A test calls Make
// first, since Spin, Press and Release send to m_spin.
class UpDownTest : public ScrollParentFixture {
protected:
    void SetUp() override {
        // The clock turns manual before the base sets up, and TearDown undoes the two in the
        // opposite order, so the base fixture lives wholly on the manual clock.
        Clock::SetManual(1'000'000);
        ScrollParentFixture::SetUp();
        OnNotify([this](NMHDR* hdr) -> LRESULT {
            if (hdr->code == UDN_DELTAPOS) {
                m_delta = reinterpret_cast<NMUPDOWN*>(hdr)->iDelta;
            }
            return m_refuse;
        });
    }
    void TearDown() override {
        ScrollParentFixture::TearDown();
        Clock::SetAutomatic();
    }
    void Make(DWORD style) { m_spin = Child(UPDOWN_CLASSW, style, {200, 10, 216, 30}); }
    LRESULT Spin(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return SendMessageW(m_spin, message, wParam, lParam);
    }
    // The control is 20 pixels high, so y 2 falls on the upper arrow and y 18 on the lower one.
    void Press(bool up) const { Spin(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, up ? 2 : 18)); }
    void Release() const { Spin(WM_LBUTTONUP, 0, MAKELPARAM(8, 2)); }

    HWND m_spin = nullptr;
    LRESULT m_refuse = FALSE;
    int m_delta = 0;
};

TEST_F(UpDownTest, ArrowsStepWithinTheRange) {
    struct Case {
        int lower, upper;
        DWORD style;
        int start;
        bool up;
        int pos, delta;
    };
    // The delta is the step as proposed, before clamping or wrapping: at 10 in 0..10 the up arrow
    // reports 1, whether the position then stays at 10 or wraps to 0.
    const Case cases[] = {
        {0, 10, 0, 5, true, 6, 1},
        {0, 10, 0, 10, true, 10, 1}, // stops at the end
        {0, 10, UDS_WRAP, 10, true, 0, 1},
        {0, 10, UDS_WRAP, 0, false, 10, -1},
        {100, 0, 0, 50, true, 49, -1}, // reversed: up goes down
        {-100000, 100000, 0, 99999, true, 100000, 1},
    };
    for (const Case& c : cases) {
        Make(c.style);
        Spin(UDM_SETRANGE32, static_cast<WPARAM>(c.lower), c.upper);
        Spin(UDM_SETPOS32, 0, c.start);
        // Drops what the setup sent, so that the notes compared below come from the press and
        // release alone.
        TakeNotes();
        Press(c.up);
        Release();
        EXPECT_EQ(Spin(UDM_GETPOS32), c.pos) << c.lower << ".." << c.upper << " from " << c.start;
        EXPECT_EQ(m_delta, c.delta) << c.lower << ".." << c.upper << " from " << c.start;
        // The position in WM_VSCROLL has 16 bits, hence the casts: 100000 arrives as 100000 -
        // 131072 = -31072, while UDM_GETPOS32 gives the full number.
        EXPECT_EQ(TakeNotes(),
                  (std::vector<ScrollNote>{{WM_NOTIFY, static_cast<int>(UDN_DELTAPOS)},
                                           {WM_VSCROLL, SB_THUMBPOSITION, static_cast<short>(c.pos)},
                                           {WM_VSCROLL, SB_ENDSCROLL, static_cast<short>(c.pos)}}));
        DestroyWindow(m_spin);
    }

    Make(0);
    // The low word is the upper limit and the high word the lower one.
    EXPECT_EQ(Spin(UDM_GETRANGE), MAKELONG(0, 100)) << "by default from 100 down to 0";
    Spin(UDM_SETRANGE, 0, MAKELPARAM(10, 0));
    Spin(UDM_SETPOS, 0, 3);
    // A nonzero answer to UDN_DELTAPOS vetoes the step: SB_THUMBPOSITION is then left out, but the
    // release still sends SB_ENDSCROLL with the old position.
    m_refuse = TRUE;
    TakeNotes();
    Press(true);
    Release();
    EXPECT_EQ(Spin(UDM_GETPOS), 3) << "refused";
    EXPECT_EQ(TakeNotes(), (std::vector<ScrollNote>{{WM_NOTIFY, static_cast<int>(UDN_DELTAPOS)},
                                                    {WM_VSCROLL, SB_ENDSCROLL, 3}}));
}

TEST_F(UpDownTest, HoldingAnArrowRepeatsFasterOnTheClock) {
    Make(0);
    Spin(UDM_SETRANGE32, 0, 1000);
    // The press steps at once; the first repeat is due 400 ms later, so 399 ms must change
    // nothing.
    Press(true);
    EXPECT_EQ(Spin(UDM_GETPOS32), 1);
    Clock::Advance(399);
    platform::user::input::PumpUntilIdle();
    EXPECT_EQ(Spin(UDM_GETPOS32), 1);
    Clock::Advance(1);
    platform::user::input::PumpUntilIdle();
    EXPECT_EQ(Spin(UDM_GETPOS32), 2);
    // A jump of the clock yields one repeat, however long it is, so the position grows by a single
    // step of the current size: 2 + 5 = 7, then 7 + 20 = 27.
    Clock::Advance(1600); // held 2 s: steps of 5
    platform::user::input::PumpUntilIdle();
    EXPECT_EQ(Spin(UDM_GETPOS32), 7);
    Clock::Advance(3000); // held 5 s: steps of 20
    platform::user::input::PumpUntilIdle();
    EXPECT_EQ(Spin(UDM_GETPOS32), 27);
    Release();
    Clock::Advance(1000);
    platform::user::input::PumpUntilIdle();
    EXPECT_EQ(Spin(UDM_GETPOS32), 27);
}

// Leaves everything to the default procedure, so the arrow key handling seen in the test has to
// come from the up-down control.
LRESULT PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST_F(UpDownTest, TheBuddyShowsTheNumberAndTakesTheArrowKeys) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &PlainProc;
    wc.lpszClassName = L"UpDownTestBuddy";
    RegisterClassW(&wc);
    // Created before the up-down control, because UDS_AUTOBUDDY takes the window that precedes it
    // in z-order.
    HWND buddy = Child(L"UpDownTestBuddy", 0, {10, 10, 110, 30});
    Make(UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS);
    EXPECT_EQ(reinterpret_cast<HWND>(Spin(UDM_GETBUDDY)), buddy);
    RECT rect{};
    GetWindowRect(buddy, &rect);
    // The buddy was 100 wide and the arrows are 16, which leaves 84; the arrows then start at 10 +
    // 84 = 94.
    EXPECT_EQ(rect.right - rect.left, 84) << "gives the arrows its right end";
    GetWindowRect(m_spin, &rect);
    EXPECT_EQ(rect.left, 94);

    Spin(UDM_SETRANGE32, 0, 5000);
    Spin(UDM_SETPOS32, 0, 1234);
    wchar_t text[32] = {};
    GetWindowTextW(buddy, text, 32);
    EXPECT_STREQ(text, L"1,234");

    SetWindowTextW(buddy, L"42"); // typed by the user
    // UDM_GETPOS reads the number back from the buddy's text, and a high word of 0 reports
    // success. The key below therefore steps from 42, not from 1234.
    EXPECT_EQ(Spin(UDM_GETPOS), MAKELONG(42, 0));
    SendMessageW(buddy, WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(Spin(UDM_GETPOS32), 43);
    SetWindowTextW(buddy, L"forty");
    EXPECT_EQ(HIWORD(Spin(UDM_GETPOS)), 1) << "not a number";
    Spin(UDM_SETBASE, 16);
    Spin(UDM_SETPOS32, 0, 42);
    GetWindowTextW(buddy, text, 32);
    EXPECT_STREQ(text, L"0x002A");
}

} // namespace
} // namespace controlstest
