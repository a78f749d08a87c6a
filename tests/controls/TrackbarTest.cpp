// The trackbar: keys, clicks and drags move the thumb within the range and tell the parent, and
// the end of a mouse gesture is told once more as the capture's release.

#include "tests/controls/ScrollParent.h"

#include "platform/user/InputDriver.h"

namespace controlstest {
namespace {

namespace input = platform::user::input;

// Sends keys and mouse gestures to a trackbar and compares its position with the scroll notes its
// parent received. SetUp gives a range of 0 to 50 with the thumb at 10, and TakeNotes empties the
// record between steps. Input passes through the driver's queue, so it must be pumped before
// anything is checked.
class TrackbarTest : public ScrollParentFixture {
protected:
    void SetUp() override {
        ScrollParentFixture::SetUp();
        // The width of 216 leaves a channel of 200 pixels, so 50 positions take 4 pixels each; the
        // drag distances depend on it.
        m_bar = Child(TRACKBAR_CLASSW, TBS_AUTOTICKS, {0, 0, 216, 40});
        Bar(TBM_SETRANGE, TRUE, MAKELPARAM(0, 50));
        Bar(TBM_SETPOS, TRUE, 10);
    }
    LRESULT Bar(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return SendMessageW(m_bar, message, wParam, lParam);
    }
    POINT Screen(POINT client) const {
        ClientToScreen(m_bar, &client);
        return client;
    }
    HWND m_bar = nullptr;
};

TEST_F(TrackbarTest, KeysMoveByLinesAndPagesWithinTheRange) {
    struct Case {
        BYTE key;
        int pos;
        int code;
    };
    // Each row starts where the previous one ended. Keys that cannot move the thumb, such as
    // VK_LEFT at 0 or VK_DOWN at 50, still send their code and TB_ENDTRACK.
    const Case cases[] = {
        {VK_RIGHT, 11, TB_LINEDOWN}, {VK_UP, 10, TB_LINEUP},     {VK_NEXT, 20, TB_PAGEDOWN},
        {VK_PRIOR, 10, TB_PAGEUP},   {VK_PRIOR, 0, TB_PAGEUP},   {VK_LEFT, 0, TB_LINEUP},
        {VK_END, 50, TB_BOTTOM},     {VK_DOWN, 50, TB_LINEDOWN}, {VK_HOME, 0, TB_TOP},
    };
    EXPECT_EQ(Bar(TBM_GETPAGESIZE), 10) << "a fifth of the range";
    SetFocus(m_bar);
    for (const Case& c : cases) {
        input::TypeKey(c.key);
        input::PumpUntilIdle();
        EXPECT_EQ(Bar(TBM_GETPOS), c.pos) << int{c.key};
        EXPECT_EQ(TakeNotes(), (std::vector<ScrollNote>{{WM_HSCROLL, c.code}, {WM_HSCROLL, TB_ENDTRACK}}))
            << int{c.key};
    }
    Bar(TBM_SETPOS, TRUE, 99);
    EXPECT_EQ(Bar(TBM_GETPOS), 50);
    EXPECT_TRUE(TakeNotes().empty()) << "the program's own moves are not announced";
}

TEST_F(TrackbarTest, DraggingTheThumbTracksAndClicksBesideItPage) {
    RECT thumb{};
    Bar(TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    RECT channel{};
    Bar(TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
    EXPECT_EQ(channel.right - channel.left, 200);
    const POINT centre{(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2};
    EXPECT_EQ(centre.x, channel.left + 40);
    // 4 pixels per position: 40 pixels right is 10 positions on. The queued moves merge into one.
    input::Drag(Screen(centre), Screen({centre.x + 40, centre.y}), 2);
    input::PumpUntilIdle();
    EXPECT_EQ(Bar(TBM_GETPOS), 20);
    EXPECT_EQ(TakeNotes(), (std::vector<ScrollNote>{{WM_HSCROLL, TB_THUMBTRACK, 20},
                                                    {WM_HSCROLL, TB_THUMBPOSITION, 20},
                                                    {WM_HSCROLL, TB_ENDTRACK, 0},
                                                    {WM_NOTIFY, static_cast<int>(NM_RELEASEDCAPTURE)}}));
    EXPECT_EQ(GetCapture(), nullptr);

    // 190 pixels into the channel is well right of the thumb, which stands at 20 * 4 = 80, so the
    // click pages once by 10 and does not jump to the pointer.
    input::Click(Screen({channel.left + 190, centre.y}));
    input::PumpUntilIdle();
    EXPECT_EQ(Bar(TBM_GETPOS), 30);
    EXPECT_EQ(TakeNotes(), (std::vector<ScrollNote>{{WM_HSCROLL, TB_PAGEDOWN},
                                                    {WM_HSCROLL, TB_ENDTRACK},
                                                    {WM_NOTIFY, static_cast<int>(NM_RELEASEDCAPTURE)}}));

    // Ticks at every position from 0 to 50 make 51; at every tenth they make 6. TBM_GETTIC does
    // not count the tick at the minimum, so index 0 is 10.
    EXPECT_EQ(Bar(TBM_GETNUMTICS), 51);
    Bar(TBM_SETTICFREQ, 10);
    EXPECT_EQ(Bar(TBM_GETNUMTICS), 6);
    EXPECT_EQ(Bar(TBM_GETTIC, 0), 10);
}

} // namespace
} // namespace controlstest
