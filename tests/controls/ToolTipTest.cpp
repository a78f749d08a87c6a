// The tooltip: tools, text callbacks, relayed mouse input and the delays on the manual clock.

#include "tests/controls/ListViewFixture.h"

#include "platform/kernel/Clock.h"
#include "platform/user/InputDriver.h"

#include <cwchar>

namespace controlstest {
namespace {

using platform::kernel::Clock;

// Drives a tooltip control through its messages on a manual clock. Relay hands the control a
// made-up mouse message for m_parent, Advance moves the clock and pumps the queue so that timers
// that came due can run, and Shown, Shows and TipRect then read the popup window. Notifications go
// to the fixture's parent, and TakeCodes empties the record, so a compared list covers only what
// arrived since the previous take.
class ToolTipTest : public ListViewFixture {
protected:
    void SetUp() override {
        // The clock turns manual before the base fixture runs, so no window of the test is made on
        // the automatic clock.
        Clock::SetManual(1'000'000);
        ListViewFixture::SetUp();
        m_tip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, m_parent,
                                nullptr, nullptr, nullptr);
        ASSERT_NE(m_tip, nullptr);
        // The text is built from the tool's id, so the string on show tells which tool asked: tool
        // 2 gives "tip 2". The limit of 80 is the size of szText.
        OnNotify([](NMHDR* hdr) -> LRESULT {
            if (hdr->code == TTN_GETDISPINFOW) {
                auto* info = reinterpret_cast<NMTTDISPINFOW*>(hdr);
                std::swprintf(info->szText, 80, L"tip %d", static_cast<int>(hdr->idFrom));
            }
            return 0;
        });
    }
    // The base fixture is torn down while the clock is still manual; after that the clock is
    // released so later tests do not inherit a frozen one.
    void TearDown() override {
        ListViewFixture::TearDown();
        Clock::SetAutomatic();
    }

    LRESULT Tip(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return SendMessageW(m_tip, message, wParam, lParam);
    }
    // The window and the id together name the tool, so the same helper serves for adding, changing
    // and querying. The default text makes the control ask the parent through TTN_GETDISPINFOW.
    // Flags and lParam stay zero, and a test that needs them sets them on the result.
    TOOLINFOW Info(UINT_PTR id, RECT rect = {}, LPWSTR text = LPSTR_TEXTCALLBACKW) const {
        TOOLINFOW info{};
        info.cbSize = sizeof(info);
        info.hwnd = m_parent;
        info.uId = id;
        info.rect = rect;
        info.lpszText = text;
        return info;
    }
    void AddTool(UINT_PTR id, RECT rect, LPWSTR text = LPSTR_TEXTCALLBACKW) {
        TOOLINFOW info = Info(id, rect, text);
        ASSERT_TRUE(Tip(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)));
    }
    void Relay(UINT message, int x, int y) const {
        MSG msg{m_parent, message, 0, MAKELPARAM(x, y), 0, POINT{x, y}};
        Tip(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
    }
    // Moving the clock alone dispatches nothing; the pump is what delivers the timer messages that
    // have come due.
    void Advance(int ms) const {
        Clock::Advance(ms);
        platform::user::input::PumpUntilIdle();
    }
    bool Shown() const { return IsWindowVisible(m_tip) != FALSE; }
    // A hidden tip reads as empty even if its window still holds a text, so one comparison checks
    // both visibility and wording.
    std::wstring Shows() const {
        wchar_t text[128] = {};
        GetWindowTextW(m_tip, text, 128);
        return Shown() ? text : L"";
    }
    RECT TipRect() const {
        RECT rect{};
        GetWindowRect(m_tip, &rect);
        return rect;
    }

    HWND m_tip = nullptr;
};

// The literal delays rest on a double-click time of 500: the initial delay equals it, the tip
// stays ten times as long (5000) and the reshow delay is a fifth (100).
TEST_F(ToolTipTest, ShowsAfterTheInitialDelayAndPopsOnTheClock) {
    AddTool(1, {10, 10, 60, 40});
    AddTool(2, {100, 10, 160, 40});
    Relay(WM_MOUSEMOVE, 20, 20);
    Advance(499);
    EXPECT_FALSE(Shown());
    Advance(1);
    EXPECT_EQ(Shows(), L"tip 1");
    EXPECT_EQ(TakeCodes(), (std::vector<UINT>{TTN_GETDISPINFOW, TTN_SHOW}));
    const RECT rect = TipRect();
    EXPECT_GT(rect.top, 20) << "below the pointer";
    EXPECT_GE(rect.left, 0);
    Relay(WM_MOUSEMOVE, 30, 25); // within the same tool: nothing changes
    // Counted from the moment the tip appeared: 4999 and then 1 make 5000. The move inside the
    // tool must not restart that time, or the tip would still be up.
    Advance(4999);
    EXPECT_TRUE(Shown());
    Advance(1);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(TakeCodes(), (std::vector<UINT>{TTN_POP}));

    // Popped by time, the tool stays quiet until the pointer leaves it.
    Relay(WM_MOUSEMOVE, 35, 25);
    Advance(1000);
    EXPECT_FALSE(Shown());
    // x = 80 lies between the two tools, which end at 60 and begin at 100, so the pointer really
    // leaves tool 1 and coming back starts a full initial delay.
    Relay(WM_MOUSEMOVE, 80, 25);
    Relay(WM_MOUSEMOVE, 35, 25);
    Advance(500);
    EXPECT_EQ(Shows(), L"tip 1");

    // From one shown tip to the next tool takes only the reshow delay.
    Relay(WM_MOUSEMOVE, 120, 20);
    EXPECT_FALSE(Shown());
    Advance(100);
    EXPECT_EQ(Shows(), L"tip 2");
    EXPECT_EQ(TakeCodes(),
              (std::vector<UINT>{TTN_GETDISPINFOW, TTN_SHOW, TTN_POP, TTN_GETDISPINFOW, TTN_SHOW}));

    // A click dismisses it, as does deactivation; neither comes back while the pointer stays.
    Relay(WM_LBUTTONDOWN, 120, 20);
    EXPECT_FALSE(Shown());
    Relay(WM_MOUSEMOVE, 121, 20);
    Advance(1000);
    EXPECT_FALSE(Shown());
    // Moving to tool 1 would normally start a new tip, so the silence here comes from the
    // deactivation and not from the earlier click.
    Tip(TTM_ACTIVATE, FALSE);
    Relay(WM_MOUSEMOVE, 20, 20);
    Advance(1000);
    EXPECT_FALSE(Shown());
}

TEST_F(ToolTipTest, ATipMadeAtTheDefaultSizeTakesNoRoomUntilItShows) {
    DestroyWindow(m_tip);
    m_tip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_parent, nullptr, nullptr, nullptr);
    ASSERT_NE(m_tip, nullptr);
    RECT rect = TipRect();
    EXPECT_TRUE(IsRectEmpty(&rect)) << rect.right - rect.left << " x " << rect.bottom - rect.top;
    AddTool(1, {10, 10, 60, 40});
    Relay(WM_MOUSEMOVE, 20, 20);
    Advance(500);
    ASSERT_EQ(Shows(), L"tip 1");
    rect = TipRect();
    EXPECT_FALSE(IsRectEmpty(&rect)) << "sized for its text";
}

// The rows build on each other. With a click time of 500, the automatic 200 gives 200, 2000 and
// 40; setting the auto-pop time then changes only that value; and resetting the reshow delay
// returns it to 500 / 5 = 100, not to 200 / 5.
TEST_F(ToolTipTest, DelaysDefaultToTheDoubleClickTimeAndFollowTheAutomaticOne) {
    struct Case {
        WPARAM which;
        int set; // -1: the default
        int initial, autoPop, reshow;
    };
    const int click = static_cast<int>(GetDoubleClickTime());
    const Case cases[] = {
        {TTDT_INITIAL, -1, click, click * 10, click / 5},
        {TTDT_AUTOMATIC, 200, 200, 2000, 40},
        {TTDT_AUTOPOP, 700, 200, 700, 40},
        {TTDT_RESHOW, -1, 200, 700, click / 5},
    };
    for (const Case& c : cases) {
        // The cast turns -1 into 0xFFFF in the low word and leaves the high word zero, so the
        // control has to read the low word as signed.
        Tip(TTM_SETDELAYTIME, c.which, MAKELPARAM(static_cast<WORD>(c.set), 0));
        EXPECT_EQ(Tip(TTM_GETDELAYTIME, TTDT_INITIAL), c.initial) << c.which;
        EXPECT_EQ(Tip(TTM_GETDELAYTIME, TTDT_AUTOPOP), c.autoPop) << c.which;
        EXPECT_EQ(Tip(TTM_GETDELAYTIME, TTDT_RESHOW), c.reshow) << c.which;
    }
}

TEST_F(ToolTipTest, ToolsAreKeptByWindowAndId) {
    AddTool(1, {0, 0, 10, 10}, const_cast<LPWSTR>(L"first"));
    AddTool(2, {20, 0, 30, 10});
    TOOLINFOW byHwnd = Info(reinterpret_cast<UINT_PTR>(m_parent), {}, const_cast<LPWSTR>(L"whole"));
    byHwnd.uFlags = TTF_IDISHWND;
    byHwnd.lParam = 77;
    Tip(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&byHwnd));
    EXPECT_EQ(Tip(TTM_GETTOOLCOUNT), 3);

    wchar_t buffer[80] = {};
    TOOLINFOW info = Info(2, {}, buffer);
    EXPECT_EQ(Tip(TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&info)), 5) << "asks the owner";
    EXPECT_STREQ(buffer, L"tip 2");
    info = Info(1, {}, const_cast<LPWSTR>(L"renamed"));
    Tip(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
    // The new rectangle travels with the callback text, yet the text read next is still "renamed":
    // the message may take only the rectangle.
    info = Info(1, {40, 0, 50, 10});
    Tip(TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&info));
    info = Info(1, {}, buffer);
    Tip(TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&info));
    EXPECT_STREQ(buffer, L"renamed");
    ASSERT_TRUE(Tip(TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&info)));
    EXPECT_EQ(info.rect.left, 40);

    TTHITTESTINFOW hit{};
    hit.hwnd = m_parent;
    hit.pt = POINT{45, 5};
    hit.ti.cbSize = sizeof(TOOLINFOW);
    EXPECT_TRUE(Tip(TTM_HITTESTW, 0, reinterpret_cast<LPARAM>(&hit)));
    EXPECT_EQ(hit.ti.uId, 1u);

    info = Info(2);
    Tip(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    std::vector<UINT_PTR> ids;
    // The loop stops at the first index without a tool, and info keeps the last one found, which
    // the two checks after the list rely on.
    for (WPARAM i = 0; Tip(TTM_ENUMTOOLSW, i, reinterpret_cast<LPARAM>(&info)); ++i) {
        ids.push_back(info.uId);
    }
    EXPECT_EQ(ids, (std::vector<UINT_PTR>{1, reinterpret_cast<UINT_PTR>(m_parent)}));
    EXPECT_EQ(info.lParam, 77);
    EXPECT_EQ(info.uFlags, TTF_IDISHWND);
}

TEST_F(ToolTipTest, AMaximumWidthWrapsTheWords) {
    AddTool(1, {0, 0, 100, 100}, const_cast<LPWSTR>(L"alpha beta gamma delta epsilon zeta eta theta"));
    Relay(WM_MOUSEMOVE, 20, 20);
    Advance(500);
    ASSERT_TRUE(Shown());
    const RECT single = TipRect();
    Tip(TTM_SETMAXTIPWIDTH, 0, 80);
    Tip(TTM_UPDATE);
    const RECT wrapped = TipRect();
    EXPECT_LE(wrapped.right - wrapped.left, 80 + 8);
    EXPECT_GE(wrapped.bottom - wrapped.top, 3 * (single.bottom - single.top) / 2) << "more than one line";
    EXPECT_GT(single.right - single.left, 150) << "one line without a maximum";
}

TEST_F(ToolTipTest, ASubclassedWindowFeedsItsOwnMouseMessages) {
    // Saved before the tool is added, because TTF_SUBCLASS puts the control's procedure in front
    // of the window's own. That is also why this test uses real input and no Relay.
    const LONG_PTR own = GetWindowLongPtrW(m_parent, GWLP_WNDPROC);
    TOOLINFOW info = Info(reinterpret_cast<UINT_PTR>(m_parent), {}, const_cast<LPWSTR>(L"whole window"));
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    Tip(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    platform::user::input::MoveMouse(POINT{50, 50});
    platform::user::input::PumpUntilIdle();
    Advance(500);
    EXPECT_EQ(Shows(), L"whole window");
    platform::user::input::Click(POINT{50, 50});
    platform::user::input::PumpUntilIdle();
    EXPECT_FALSE(Shown());
    Tip(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(GetWindowLongPtrW(m_parent, GWLP_WNDPROC), own) << "the window's own procedure is back";
}

} // namespace
} // namespace controlstest
