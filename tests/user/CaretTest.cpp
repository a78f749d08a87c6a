// The caret: its shapes, blinking on the clock, counted hiding, and staying right through the
// painting and scrolling of its window.

#include "tests/user/PaintFixture.h"

#include "platform/kernel/Clock.h"
#include "platform/user/Caret.h"
#include "platform/user/ScrollWindow.h"
#include "tests/support/Colours.h"

using platform::kernel::Clock;
using usertest::PaintFixture;

namespace {

// A white window at (100, 100); its client pixel (x, y) is the screen's (100 + x, 100 + y).
class CaretTest : public PaintFixture {
protected:
    // The clock turns manual before the window exists, so from here time moves only through
    // Advance and a blink can be pinned to the millisecond. The pump lets the new window paint
    // before a test reads its pixels.
    void SetUp() override {
        PaintFixture::SetUp();
        Clock::SetManual(7'000'000);
        m_hwnd = Make({100, 100, 200, 200}, kWhite);
        Pump();
    }
    // The clock goes back to automatic last, or later tests in the same process would run on
    // stopped time. DestroyCaret may fail here, since some tests have already lost their caret.
    void TearDown() override {
        DestroyCaret();
        PaintFixture::TearDown();
        Clock::SetAutomatic();
    }

    COLORREF At(int x, int y) { return Screen(100 + x, 100 + y); }
    // Pumps after moving the clock, so that a blink that came due is handled before the caller
    // looks at the screen.
    void Advance(ULONGLONG ms) {
        Clock::Advance(ms);
        Pump();
    }

    HWND m_hwnd = nullptr;
};

TEST_F(CaretTest, BlinksOnTheClockWhileShown) {
    // At (5, 5) a 2 by 10 caret covers x 5 to 6 and y 5 to 14, so (6, 14) is its last pixel and
    // (7, 5) and (5, 15) are the first ones outside.
    ASSERT_TRUE(CreateCaret(m_hwnd, nullptr, 2, 10));
    ASSERT_TRUE(SetCaretPos(5, 5));
    EXPECT_EQ(At(5, 5), kWhite) << "a new caret is hidden";
    ASSERT_TRUE(ShowCaret(m_hwnd));
    EXPECT_EQ(At(5, 5), kBlack);
    EXPECT_EQ(At(6, 14), kBlack);
    EXPECT_EQ(At(7, 5), kWhite);
    EXPECT_EQ(At(5, 15), kWhite);
    EXPECT_EQ(GetCaretBlinkTime(), 530u);
    Advance(529);
    EXPECT_EQ(At(5, 5), kBlack);
    Advance(1);
    EXPECT_EQ(At(5, 5), kWhite);
    Advance(530);
    EXPECT_EQ(At(5, 5), kBlack);

    // Moving shows it at once at the new place and starts a full period.
    Advance(300);
    // The caret is 300 ms into its visible period. Had the old period kept running, it would have
    // ended 230 ms from now and the check after 529 ms would find white.
    ASSERT_TRUE(SetCaretPos(20, 5));
    EXPECT_EQ(At(5, 5), kWhite);
    EXPECT_EQ(At(20, 5), kBlack);
    Advance(529);
    EXPECT_EQ(At(20, 5), kBlack);
    POINT pos{};
    ASSERT_TRUE(GetCaretPos(&pos));
    EXPECT_EQ(pos.x, 20);
    EXPECT_EQ(pos.y, 5);
}

TEST_F(CaretTest, HidingCountsAndStopsTheBlinking) {
    CreateCaret(m_hwnd, nullptr, 2, 10);
    ShowCaret(m_hwnd);
    EXPECT_TRUE(HideCaret(m_hwnd));
    EXPECT_TRUE(HideCaret(nullptr));
    EXPECT_EQ(At(0, 0), kWhite);
    Advance(530);
    EXPECT_EQ(At(0, 0), kWhite) << "no blink while hidden";
    ShowCaret(m_hwnd);
    EXPECT_EQ(At(0, 0), kWhite) << "hidden twice, shown once";
    ShowCaret(m_hwnd);
    EXPECT_EQ(At(0, 0), kBlack);
    HWND other = Make({300, 100, 350, 150}, kWhite);
    EXPECT_FALSE(HideCaret(other)) << "not its caret";
}

TEST_F(CaretTest, ShapesAndDefaultSize) {
    CreateCaret(m_hwnd, nullptr, 0, 0);
    ShowCaret(m_hwnd);
    EXPECT_EQ(At(0, 0), kBlack);
    EXPECT_EQ(At(1, 0), kWhite) << "the border's width";
    EXPECT_EQ(At(0, 1), kWhite) << "and height";

    CreateCaret(m_hwnd, reinterpret_cast<HBITMAP>(1), 4, 4);
    EXPECT_EQ(At(0, 0), kWhite) << "the old caret goes with the new one";
    ShowCaret(m_hwnd);
    // The two pixels are compared with each other, so either phase of the checker pattern passes.
    EXPECT_NE(At(0, 0), At(1, 0)) << "a gray caret inverts every other pixel";
    EXPECT_EQ(At(0, 0), At(1, 1));

    const HDC screen = GetDC(nullptr);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, 3, 6);
    ReleaseDC(nullptr, screen);
    const HDC memory = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    const RECT all{0, 0, 3, 6};
    FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetPixel(memory, 1, 1, kBlack);
    SelectObject(memory, previous);
    DeleteDC(memory);
    // The 50 by 50 asked for is ignored: the 3 by 6 bitmap at (10, 10) ends at (12, 15), which
    // leaves (13, 10) outside.
    CreateCaret(m_hwnd, bitmap, 50, 50);
    SetCaretPos(10, 10);
    ShowCaret(m_hwnd);
    EXPECT_EQ(At(10, 10), kBlack) << "white bits invert";
    EXPECT_EQ(At(11, 11), kWhite) << "black bits leave the pixel alone";
    EXPECT_EQ(At(12, 15), kBlack);
    EXPECT_EQ(At(13, 10), kWhite) << "the bitmap's size wins";
    DestroyCaret();
    EXPECT_EQ(At(10, 10), kWhite);
    DeleteObject(bitmap);
}

TEST_F(CaretTest, SurvivesPaintingAndScrolling) {
    CreateCaret(m_hwnd, nullptr, 2, 10);
    SetCaretPos(5, 5);
    ShowCaret(m_hwnd);
    InvalidateRect(m_hwnd, nullptr, TRUE);
    UpdateWindow(m_hwnd);
    EXPECT_EQ(At(5, 5), kBlack) << "taken off before the paint, put back after";
    // Drawing inverts, so a caret wiped by the paint but still thought visible would turn black
    // here instead of white.
    Advance(530);
    EXPECT_EQ(At(5, 5), kWhite) << "the blink still erases what it drew";

    Advance(530);
    ScrollWindowEx(m_hwnd, 0, 20, nullptr, nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(At(5, 25), kWhite) << "the caret's pixels do not move with the scroll";
    EXPECT_EQ(At(5, 5), kBlack);
}

TEST_F(CaretTest, GoesWithItsWindow) {
    HWND other = Make({300, 100, 350, 150}, kWhite);
    CreateCaret(other, nullptr, 2, 10);
    ShowCaret(other);
    DestroyWindow(other);
    POINT pos{};
    EXPECT_FALSE(GetCaretPos(&pos));
    EXPECT_FALSE(ShowCaret(nullptr));
    EXPECT_FALSE(DestroyCaret());
    // Runs past three blink periods, so a timer that outlived the window would fire here.
    Advance(2000);
}

} // namespace
