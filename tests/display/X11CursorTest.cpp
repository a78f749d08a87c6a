// The mouse cursor over the program's windows on X servers at 1 and 2 times the density, as the
// server says it shows it: the desktop's theme's cursor where a window asks for a system one, at the
// theme's size for the scale, and the program's own picture scaled to the screen's pixels with its
// hot spot, also through the grab that follows the mouse capture and outside the window meanwhile.

#include "platform/display/X11Display.h"
#include "platform/gdi/Image.h"
#include "platform/user/InputDriver.h"
#include "platform/user/User.h"
#include "tests/support/xvfb/PumpUntil.h"
#include "tests/support/xvfb/ServerCursor.h"
#include "tests/support/xvfb/ServerPointer.h"
#include "tests/support/xvfb/X11Screen.h"
#include "tests/support/xvfb/XvfbDisplay.h"
#include "tests/support/xvfb/XvfbServer.h"
#include "tests/user/Recorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

// X11's macros (None, Bool) come after the headers they would break.
#include "platform/display/X11Cursors.h"

#include <X11/Xlib.h>

namespace {

using displaytest::ServerCursor;

struct Density {
    int dpi;
    int quarters;
};

// A 32 x 32 cursor of the program's own: opaque red with its hot spot at (5, 7).
HCURSOR RedCursor() {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP color = CreateBitmap(32, 32, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, color);
    const RECT all{0, 0, 32, 32};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &all, red);
    DeleteObject(red);
    SelectObject(dc, old);
    DeleteDC(dc);
    const std::vector<BYTE> opaque(32 * 32 / 8, 0);
    HBITMAP mask = CreateBitmap(32, 32, 1, 1, opaque.data());
    ICONINFO info{FALSE, 5, 7, mask, color};
    HCURSOR cursor = CreateIconIndirect(&info);
    DeleteObject(mask);
    DeleteObject(color);
    return cursor;
}

class X11CursorTest : public ::testing::TestWithParam<Density> {
protected:
    void SetUp() override {
        if (displaytest::XvfbServer::Binary().empty())
            GTEST_SKIP() << "Xvfb is not installed; the cursors on X11 are not tested";
        m_x = std::make_unique<displaytest::XvfbDisplay>(640, 480, GetParam().dpi);
        ASSERT_EQ(m_x->Failure(), "");
        m_probe = m_x->Probe();
        if (!displaytest::ShownCursor(m_probe))
            GTEST_SKIP() << "the server has no XFixes to tell the cursor it shows";
        m_picture = RedCursor();
        ASSERT_NE(m_picture, nullptr);
        m_recorder = std::make_unique<usertest::Recorder>(std::set<UINT>{});
        m_recorder->FillOnPaint([](HWND) { return RGB(240, 240, 240); });
        // The window shows an I-beam, its child the program's picture; the child takes the capture
        // when pressed, as a splitter does.
        m_recorder->On(WM_SETCURSOR, [this](HWND hwnd, UINT, WPARAM, LPARAM) -> LRESULT {
            SetCursor(hwnd == m_child ? m_picture : LoadCursorW(nullptr, IDC_IBEAM));
            return TRUE;
        });
        m_recorder->On(WM_LBUTTONDOWN, [](HWND hwnd, UINT, WPARAM, LPARAM) -> LRESULT {
            SetCapture(hwnd);
            return 0;
        });
        m_recorder->On(WM_LBUTTONUP, [](HWND, UINT, WPARAM, LPARAM) -> LRESULT {
            ReleaseCapture();
            return 0;
        });
    }
    void TearDown() override {
        m_recorder.reset();
        if (m_picture != nullptr)
            DestroyCursor(m_picture);
        m_x.reset();
    }

    platform::gdi::DeviceScale Scale() const {
        return platform::gdi::DeviceScale::FromQuarters(GetParam().quarters);
    }
    POINT ToServer(POINT logical) const { return {Scale().ToDevice(logical.x), Scale().ToDevice(logical.y)}; }

    // The server's cursor once it is the one wanted, or the last one seen.
    ServerCursor WaitForCursor(const std::function<bool(const ServerCursor&)>& wanted) {
        ServerCursor shown;
        displaytest::PumpUntil([&] {
            displaytest::Sync(m_probe);
            shown = displaytest::ShownCursor(m_probe).value_or(ServerCursor{});
            return wanted(shown);
        });
        return shown;
    }

    std::unique_ptr<displaytest::XvfbDisplay> m_x;
    ::Display* m_probe = nullptr;
    HCURSOR m_picture = nullptr;
    HWND m_child = nullptr;
    std::unique_ptr<usertest::Recorder> m_recorder;
};

TEST_P(X11CursorTest, TheServerShowsTheCursorTheWindowsChoseAtTheScreensScale) {
    HWND popup = m_recorder->Create(WS_POPUP, nullptr, 0, L"cursors");
    m_child = m_recorder->Create(WS_CHILD | WS_VISIBLE, popup, 1);
    MoveWindow(popup, 40, 40, 200, 120, TRUE);
    MoveWindow(m_child, 120, 20, 40, 60, TRUE);
    ShowWindow(popup, SW_SHOWNOACTIVATE);
    UpdateWindow(popup);
    displaytest::ServerPointer pointer(m_probe);
    if (!pointer.Available())
        GTEST_SKIP() << "XTest is not installed; the server's pointer cannot be moved";
    const auto native = static_cast<::Window>(
        dynamic_cast<platform::display::X11Display&>(platform::display::Current()).NativeWindow(popup));
    ASSERT_TRUE(displaytest::PumpUntil([&] {
        XWindowAttributes attributes{};
        XGetWindowAttributes(m_probe, native, &attributes);
        return attributes.map_state == IsViewable;
    }));

    // The theme's I-beam at the theme's size for the scale (Adwaita has both sizes).
    pointer.MoveTo(ToServer({60, 100}));
    const int themeSize = platform::display::ThemeCursorSize(std::nullopt, Scale());
    ServerCursor shown = WaitForCursor([&](const ServerCursor& c) { return c.name == "xterm"; });
    EXPECT_EQ(shown.name, "xterm");
    EXPECT_GE(shown.width, themeSize * 3 / 4);
    EXPECT_LE(shown.width, themeSize * 5 / 4);

    // The program's picture, scaled with its hot spot, red to its edges.
    const int side = Scale().Length(32);
    const POINT overChild = ToServer({180, 100});
    pointer.MoveTo(overChild);
    shown = WaitForCursor([&](const ServerCursor& c) { return c.width == side && c.name.empty(); });
    ASSERT_EQ(shown.width, side);
    EXPECT_EQ(shown.height, side);
    EXPECT_EQ(shown.xhot, Scale().ToDevice(5));
    EXPECT_EQ(shown.yhot, Scale().ToDevice(7));
    for (const int at : {0, side / 2 * side + side / 2, side * side - 1})
        EXPECT_EQ(shown.pixels[at] & 0xFFFFFFFF, 0xFFFF0000UL) << "pixel " << at;

    // Pressed, the child holds the capture: off the window the picture stays until the release.
    pointer.Button(true);
    ASSERT_TRUE(displaytest::PumpUntil([&] { return GetCapture() == m_child; }));
    pointer.MoveTo(ToServer({400, 300}));
    displaytest::Sync(m_probe);
    platform::user::input::PumpUntilIdle();
    displaytest::Sync(m_probe);
    EXPECT_EQ(displaytest::ShownCursor(m_probe)->width, side) << "the picture off the window while captured";
    pointer.Button(false);
    ASSERT_TRUE(displaytest::PumpUntil([&] { return GetCapture() == nullptr; }));
    EXPECT_NE(WaitForCursor([&](const ServerCursor& c) { return c.width != side; }).width, side)
        << "the bare screen's cursor once the capture ended";
}

INSTANTIATE_TEST_SUITE_P(Densities, X11CursorTest, ::testing::Values(Density{96, 4}, Density{192, 8}),
                         [](const auto& info) { return "Dpi" + std::to_string(info.param.dpi); });

} // namespace
