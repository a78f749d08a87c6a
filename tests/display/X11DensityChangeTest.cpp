// The desktop's density changed while the program runs, as a settings manager of the test's own
// publishes it (Xft/DPI from 96 to 192, then the manager gone): the program's screen becomes the
// server's in the new logical pixels and the program hears it, and a window that shows becomes an
// X11 window of the new scale showing what it drew where its unchanged layout puts it (pictures
// build/x11-density-change-96.png and -192.png).

#include "platform/display/X11Display.h"
#include "platform/gdi/Text.h"
#include "platform/user/User.h"
#include "tests/display/XSettingsBlob.h"
#include "tests/support/ui/Picture.h"
#include "tests/support/xvfb/PumpUntil.h"
#include "tests/support/xvfb/X11Screen.h"
#include "tests/support/xvfb/XvfbDisplay.h"
#include "tests/support/xvfb/XvfbServer.h"
#include "tests/user/Recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include <X11/Xlib.h>

namespace {

constexpr COLORREF kFrameColor = RGB(200, 40, 30);
constexpr COLORREF kChildColor = RGB(20, 90, 210);

// A settings manager of the test's own: a window owning the screen's XSETTINGS selection, which
// announces itself to the root as a manager does, with the density it says in its settings.
class SettingsManager {
public:
    explicit SettingsManager(::Display* x) : m_x(x) {
        const ::Window root = DefaultRootWindow(x);
        m_window = XCreateSimpleWindow(x, root, 0, 0, 1, 1, 0, 0, 0);
        SetDpi(96);
        const Atom selection = XInternAtom(x, "_XSETTINGS_S0", False);
        XSetSelectionOwner(x, selection, m_window, CurrentTime);
        XEvent announce{};
        announce.xclient.type = ClientMessage;
        announce.xclient.window = root;
        announce.xclient.message_type = XInternAtom(x, "MANAGER", False);
        announce.xclient.format = 32;
        announce.xclient.data.l[0] = CurrentTime;
        announce.xclient.data.l[1] = static_cast<long>(selection);
        announce.xclient.data.l[2] = static_cast<long>(m_window);
        XSendEvent(x, root, False, StructureNotifyMask, &announce);
        XSync(x, False);
    }
    ~SettingsManager() { Stop(); }

    void SetDpi(int dpi) {
        const Atom settings = XInternAtom(m_x, "_XSETTINGS_SETTINGS", False);
        const std::vector<unsigned char> blob =
            displaytest::Blob(false).Of({{"Net/ThemeName", displaytest::Setting::String, 0, "Adwaita"},
                                         {"Xft/DPI", displaytest::Setting::Integer, dpi * 1024, ""}});
        XChangeProperty(m_x, m_window, settings, settings, 8, PropModeReplace, blob.data(),
                        static_cast<int>(blob.size()));
        XSync(m_x, False);
    }
    // The manager ends, as one does when the session's settings daemon stops.
    void Stop() {
        if (m_window != 0) {
            XDestroyWindow(m_x, m_window);
            XSync(m_x, False);
            m_window = 0;
        }
    }

private:
    ::Display* m_x;
    ::Window m_window = 0;
};

class X11DensityChangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (displaytest::XvfbServer::Binary().empty())
            GTEST_SKIP() << "Xvfb is not installed; a change of density is not tested";
        m_x = std::make_unique<displaytest::XvfbDisplay>(1280, 1024);
        ASSERT_EQ(m_x->Failure(), "");
        m_probe = m_x->Probe();
        m_recorder = std::make_unique<usertest::Recorder>(std::set<UINT>{WM_DISPLAYCHANGE});
        // A line of text below the child shows whether text is drawn anew at the scale.
        m_recorder->On(WM_PAINT, [](HWND hwnd, UINT, WPARAM, LPARAM) -> LRESULT {
            const bool child = (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD) != 0;
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            HBRUSH brush = CreateSolidBrush(child ? kChildColor : kFrameColor);
            RECT client;
            GetClientRect(hwnd, &client);
            FillRect(dc, &client, brush);
            DeleteObject(brush);
            if (!child) {
                SetBkMode(dc, TRANSPARENT);
                SetTextColor(dc, RGB(255, 255, 255));
                RECT line{20, 80, 200, 100};
                DrawTextW(dc, L"Drawn at the screen's scale", -1, &line, DT_LEFT | DT_SINGLELINE);
            }
            EndPaint(hwnd, &ps);
            return 0;
        });
    }
    void TearDown() override {
        m_recorder.reset();
        m_x.reset();
    }

    // The X11 window's rectangle on the server once it is of the width, or as it last was.
    RECT ServerRectOnceWide(::Window native, int width) {
        XWindowAttributes attributes{};
        displaytest::PumpUntil([&] {
            displaytest::Sync(m_probe);
            XGetWindowAttributes(m_probe, native, &attributes);
            return attributes.map_state == IsViewable && attributes.width == width;
        });
        return RECT{attributes.x, attributes.y, attributes.x + attributes.width,
                    attributes.y + attributes.height};
    }

    // The child's first and last device pixels show it and the frame's just outside them, at the
    // scale in quarters.
    void ExpectChildAt(int quarters) {
        const auto scale = platform::gdi::DeviceScale::FromQuarters(quarters);
        const auto device = [&](POINT p) { return POINT{scale.ToDevice(p.x), scale.ToDevice(p.y)}; };
        const POINT first = device({120, 90}), end = device({180, 130});
        EXPECT_EQ(displaytest::WaitForScreenPixel(m_probe, first, kChildColor), kChildColor);
        EXPECT_EQ(displaytest::WaitForScreenPixel(m_probe, {end.x - 1, end.y - 1}, kChildColor), kChildColor);
        EXPECT_EQ(displaytest::WaitForScreenPixel(m_probe, {end.x, end.y - 1}, kFrameColor), kFrameColor);
        EXPECT_EQ(displaytest::WaitForScreenPixel(m_probe, {first.x - 1, first.y}, kFrameColor), kFrameColor);
    }

    std::unique_ptr<displaytest::XvfbDisplay> m_x;
    ::Display* m_probe = nullptr;
    std::unique_ptr<usertest::Recorder> m_recorder;
};

TEST_F(X11DensityChangeTest, AWindowShowingIsDrawnAndPlacedAtTheNewScale) {
    SettingsManager manager(m_probe);
    HWND popup = m_recorder->Create(WS_POPUP, nullptr, 0, L"density");
    HWND child = m_recorder->Create(WS_CHILD | WS_VISIBLE, popup, 1);
    MoveWindow(popup, 100, 60, 200, 120, TRUE);
    MoveWindow(child, 20, 30, 60, 40, TRUE);
    ShowWindow(popup, SW_SHOWNOACTIVATE);
    UpdateWindow(popup);
    const auto native = static_cast<::Window>(
        dynamic_cast<platform::display::X11Display&>(platform::display::Current()).NativeWindow(popup));

    // The manager's 96 dpi is the scale the program started at.
    const RECT at96 = ServerRectOnceWide(native, 200);
    EXPECT_EQ(at96.left, 100);
    EXPECT_EQ(at96.top, 60);
    EXPECT_EQ(at96.bottom - at96.top, 120);
    ExpectChildAt(4);
    EXPECT_TRUE(uitest::SavePicture(m_probe, "x11-density-change-96.png", RECT{0, 0, 640, 400}));
    m_recorder->Take();

    manager.SetDpi(192);
    const RECT at192 = ServerRectOnceWide(native, 400);
    EXPECT_EQ(at192.left, 200);
    EXPECT_EQ(at192.top, 120);
    EXPECT_EQ(at192.bottom - at192.top, 240);
    ExpectChildAt(8);
    EXPECT_TRUE(uitest::SavePicture(m_probe, "x11-density-change-192.png", RECT{0, 0, 640, 400}));
    EXPECT_EQ(platform::display::Current().Scale().Quarters(), 8);
    // The program's screen is the server's in the new logical pixels, and it heard so; its layout
    // stays as it was in them.
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 512);
    const auto heard = m_recorder->Take();
    EXPECT_TRUE(std::count(heard.begin(), heard.end(), usertest::Entry{popup, WM_DISPLAYCHANGE}) == 1);
    RECT logical{};
    GetWindowRect(popup, &logical);
    EXPECT_EQ(logical.left, 100);
    EXPECT_EQ(logical.right, 300);

    // With the manager gone nothing asks for more than 96 dpi any more.
    manager.Stop();
    const RECT after = ServerRectOnceWide(native, 200);
    EXPECT_EQ(after.left, 100);
    EXPECT_EQ(after.bottom - after.top, 120);
    ExpectChildAt(4);
}

} // namespace
