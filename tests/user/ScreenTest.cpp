// The composed screen: stacking of top-level windows, the desktop's overlay, saving images.

#include "tests/user/PaintFixture.h"

#include "platform/kernel/LastError.h"
#include "tests/support/Colours.h"

#include <filesystem>

using usertest::PaintFixture;

namespace {

using ScreenTest = PaintFixture;

TEST_F(ScreenTest, WindowsStackInZOrderWithTopmostOnesAbove) {
    // Covers (75, 75) together with the later window, while (125, 125) and (140, 140) lie outside
    // it, so those points show the order among the plain windows.
    HWND topmost = Make({0, 0, 100, 100}, kBlue, WS_POPUP | WS_VISIBLE, nullptr, WS_EX_TOPMOST);
    HWND later = Make({50, 50, 150, 150}, kRed);
    Pump();
    EXPECT_EQ(Screen(75, 75), kBlue) << "the topmost window stays above a later one";
    EXPECT_EQ(Screen(125, 125), kRed);
    EXPECT_EQ(Screen(300, 300), GetSysColor(COLOR_BACKGROUND));

    HWND plain = Make({60, 60, 160, 160}, RGB(0, 255, 0));
    Pump();
    EXPECT_EQ(Screen(140, 140), RGB(0, 255, 0)) << "the newest plain window is on top of the plain ones";
    // Raises the window among the plain ones without moving it. The checks that follow do not pump
    // messages: restacking, hiding and destroying must show at once.
    SetWindowPos(later, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(Screen(140, 140), kRed);
    ShowWindow(later, SW_HIDE);
    EXPECT_EQ(Screen(140, 140), RGB(0, 255, 0));
    DestroyWindow(plain);
    DestroyWindow(topmost);
    EXPECT_EQ(Screen(75, 75), GetSysColor(COLOR_BACKGROUND));
}

TEST_F(ScreenTest, ShapedWindowsShowAndTakeTheMouseOnlyWithinTheirShape) {
    HWND under = Make({0, 0, 200, 200}, kBlue);
    HWND over = Make({0, 0, 100, 100}, kRed);
    EXPECT_EQ(GetWindowRgn(over, CreateRectRgn(0, 0, 0, 0)), ERROR) << "no shape yet";
    // A region that SetWindowRgn accepts belongs to the system from then on, so the test does not
    // delete it. Only the copy made further down is its own.
    ASSERT_TRUE(SetWindowRgn(over, CreateRectRgn(0, 0, 50, 50), TRUE));
    Pump();
    EXPECT_EQ(Screen(25, 25), kRed);
    // (75, 75) is inside the window's rectangle but outside its region of 50 x 50, so the window
    // below shows.
    EXPECT_EQ(Screen(75, 75), kBlue);
    EXPECT_EQ(WindowFromPoint(POINT{25, 25}), over);
    EXPECT_EQ(WindowFromPoint(POINT{75, 75}), under);
    // GetWindowRgn copies into a region that must already exist, so an empty one is made first.
    const HRGN copy = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(over, copy), SIMPLEREGION);
    RECT box{};
    GetRgnBox(copy, &box);
    EXPECT_EQ(box.right, 50);
    DeleteObject(copy);

    // A child's shape lets its parent show and take the mouse around it.
    HWND child = Make({100, 100, 150, 150}, RGB(0, 255, 0), WS_CHILD | WS_VISIBLE, under);
    Pump();
    EXPECT_EQ(Screen(120, 120), RGB(0, 255, 0));
    // The region is in the child's own coordinates: its 0..10 covers 100..110 of the parent, which
    // includes 105 but not 120.
    SetWindowRgn(child, CreateRectRgn(0, 0, 10, 10), TRUE);
    Pump();
    EXPECT_EQ(Screen(105, 105), RGB(0, 255, 0));
    EXPECT_EQ(Screen(120, 120), kBlue);
    EXPECT_EQ(WindowFromPoint(POINT{120, 120}), under);
    EXPECT_EQ(WindowFromPoint(POINT{105, 105}), child);

    // A null region takes the shape away, and the window covers its full rectangle again.
    SetWindowRgn(over, nullptr, TRUE);
    Pump();
    EXPECT_EQ(Screen(75, 75), kRed);
}

TEST_F(ScreenTest, LayeredWindowsLeaveOutTheirKeyColourAndBlend) {
    HWND under = Make({0, 0, 200, 200}, kBlue);
    // Stands apart from the point being probed, so it cannot affect the colours checked below.
    HWND plain = Make({150, 150, 180, 180}, kRed);
    EXPECT_FALSE(SetLayeredWindowAttributes(plain, 0, 128, LWA_ALPHA)) << "only for WS_EX_LAYERED";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

    HWND layered = Make({0, 0, 100, 100}, kRed, WS_POPUP | WS_VISIBLE, nullptr, WS_EX_LAYERED);
    Pump();
    EXPECT_EQ(Screen(50, 50), kRed) << "opaque until told otherwise";
    ASSERT_TRUE(SetLayeredWindowAttributes(layered, 0, 128, LWA_ALPHA));
    // Red at 128 of 255 leaves 127 parts for the blue beneath: 255 * 128 / 255 = 128 and 255 * 127
    // / 255 = 127.
    EXPECT_EQ(Screen(50, 50), RGB(128, 0, 127));
    // The window is painted wholly in the key colour, so all of its client area drops out. No
    // message is pumped: the attributes act when the screen is composed.
    ASSERT_TRUE(SetLayeredWindowAttributes(layered, kRed, 255, LWA_COLORKEY));
    EXPECT_EQ(Screen(50, 50), kBlue);
    EXPECT_EQ(WindowFromPoint(POINT{50, 50}), under) << "the key colour lets the mouse through";
    SetLayeredWindowAttributes(layered, 0, 0, LWA_ALPHA);
    EXPECT_EQ(WindowFromPoint(POINT{50, 50}), under) << "so does an alpha of 0";
    // Hidden twice over, by key and by alpha, so that the next check proves both are ignored once
    // the style is gone.
    SetLayeredWindowAttributes(layered, kRed, 0, LWA_COLORKEY | LWA_ALPHA);
    SetWindowLongW(layered, GWL_EXSTYLE, 0);
    EXPECT_EQ(Screen(50, 50), kRed) << "no longer layered, the window is opaque again";
    EXPECT_EQ(WindowFromPoint(POINT{50, 50}), layered);
}

TEST_F(ScreenTest, XorOnTheDesktopTwiceRestoresTheScreen) {
    // Plain red, so the inverted colour is easy to state: (255, 0, 0) becomes (0, 255, 255).
    Make({0, 0, 200, 200}, kRed);
    Pump();
    const COLORREF before = Screen(50, 50);
    ASSERT_EQ(before, kRed);

    HDC screen = GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(WindowFromDC(screen), GetDesktopWindow());
    // Inverts 40..140 in both directions, so (50, 50) is changed and (250, 50) is not.
    PatBlt(screen, 40, 40, 100, 100, DSTINVERT);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(Screen(50, 50), RGB(0, 255, 255)) << "the outline shows above the window";
    EXPECT_EQ(Screen(250, 50), GetSysColor(COLOR_BACKGROUND));

    // The desktop is taken afresh, so the second inversion has to find the first one on the
    // screen; inverting twice gives back the original.
    screen = GetDC(nullptr);
    PatBlt(screen, 40, 40, 100, 100, DSTINVERT);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(Screen(50, 50), before);
    EXPECT_EQ(Screen(130, 130), kRed);
}

// Each DC of the desktop reads the screen as it is when it is taken, however the screen changed
// since the last one: painted, moved, covered, uncovered or given another desktop colour.
TEST_F(ScreenTest, TheDesktopsDcReadsTheScreenAsItIsNow) {
    // Takes and releases a DC for each pixel, because a DC kept across the changes would not test
    // what a new one sees.
    const auto read = [](int x, int y) {
        HDC screen = GetDC(nullptr);
        const COLORREF pixel = GetPixel(screen, x, y);
        ReleaseDC(nullptr, screen);
        return pixel;
    };
    HWND window = Make({0, 0, 100, 100}, kRed);
    Pump();
    EXPECT_EQ(read(50, 50), kRed);

    HDC dc = GetDC(window);
    // Covers only the lower right part, so (70, 70) turns blue while (50, 50) must stay red.
    const RECT corner{60, 60, 100, 100};
    const HBRUSH blue = CreateSolidBrush(kBlue);
    FillRect(dc, &corner, blue);
    DeleteObject(blue);
    ReleaseDC(window, dc);
    EXPECT_EQ(read(70, 70), kBlue) << "painted";
    EXPECT_EQ(read(50, 50), kRed);

    // The null window to insert after is ignored because of SWP_NOZORDER; the window now spans
    // 200..300.
    SetWindowPos(window, nullptr, 200, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Pump();
    EXPECT_EQ(read(50, 50), GetSysColor(COLOR_BACKGROUND)) << "moved away";
    EXPECT_EQ(read(250, 50), kRed) << "moved there";

    HWND over = Make({240, 40, 260, 60}, RGB(0, 255, 0));
    Pump();
    EXPECT_EQ(read(250, 50), RGB(0, 255, 0)) << "covered";
    // No messages are pumped before the next read, so the window beneath must reappear without
    // being asked to paint.
    DestroyWindow(over);
    EXPECT_EQ(read(250, 50), kRed) << "uncovered";

    // SetSysColors takes arrays of indexes and colours, so even a single one needs variables with
    // an address.
    const int index = COLOR_BACKGROUND;
    const COLORREF old = GetSysColor(index);
    const COLORREF pink = RGB(255, 192, 203);
    ASSERT_TRUE(SetSysColors(1, &index, &pink));
    EXPECT_EQ(read(50, 50), pink) << "another desktop colour";
    // System colours are shared by the process, so the old one is put back.
    SetSysColors(1, &index, &old);
    EXPECT_EQ(read(50, 50), old);
}

// Composes a scene with captions, a scroll bar and several border styles and writes it out for
// viewing. The test itself checks only that saving succeeds and that the screen's file is not
// empty.
TEST_F(ScreenTest, ScreenAndWindowImagesAreSaved) {
    HWND frame = Make({40, 40, 480, 340}, RGB(255, 255, 255), WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 0,
                      L"Search results");
    Make({10, 10, 250, 150}, RGB(255, 255, 255), WS_CHILD | WS_VISIBLE | WS_VSCROLL, frame, WS_EX_CLIENTEDGE);
    Make({260, 10, 420, 150}, RGB(255, 255, 225), WS_CHILD | WS_VISIBLE | WS_BORDER, frame);
    Make({520, 80, 760, 240}, RGB(212, 208, 200), WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, nullptr,
         WS_EX_DLGMODALFRAME, L"Dialog");
    Make({600, 300, 780, 420}, RGB(255, 255, 255), WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, nullptr,
         WS_EX_TOOLWINDOW, L"Tool");
    // Makes the frame draw its caption as active without depending on which window was activated
    // last.
    SendMessageW(frame, WM_NCACTIVATE, TRUE, 0);
    Pump();

    // Next to the build's test binaries: build/tests/user/user_tests writes build/user-screen.png.
    const auto build = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path().parent_path();
    std::string error;
    ASSERT_TRUE(platform::display::SaveScreenPng((build / "user-screen.png").string(), &error)) << error;
    ASSERT_TRUE(platform::display::SaveWindowPng(frame, (build / "user-window.png").string(), &error))
        << error;
    EXPECT_GT(std::filesystem::file_size(build / "user-screen.png"), 0u);
    // The desktop is refused as a window to save; its image comes from the screen function.
    EXPECT_FALSE(platform::display::SaveWindowPng(GetDesktopWindow(), (build / "none.png").string(), &error));
}

} // namespace
