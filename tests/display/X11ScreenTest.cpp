// The X11 display on servers of different sizes, with and without a real window manager: the
// program's screen is the server's and follows it, and maximising and minimising go through the
// manager where one runs, both ways.

#include "platform/display/X11Display.h"
#include "platform/user/InputDriver.h"
#include "platform/user/User.h"
#include "tests/support/xvfb/WindowManagerProcess.h"
#include "tests/support/xvfb/XvfbDisplay.h"
#include "tests/support/xvfb/XvfbServer.h"
#include "tests/user/Recorder.h"
#include "tests/user/RectPrinter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>

namespace {

using usertest::Recorder;

constexpr auto kPatience = std::chrono::seconds(10);

// Handles the window system's messages until the condition holds or the patience runs out.
bool PumpUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < deadline) {
        platform::user::input::PumpUntilIdle();
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

RECT WorkArea() {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

RECT WindowRect(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}

// The program's display on a server of the given size; the test's own connection plays the
// desktop, the user and, where a test starts none, the window manager.
class X11ScreenTest : public ::testing::Test {
protected:
    void Open(int width, int height) {
        if (displaytest::XvfbServer::Binary().empty()) {
            GTEST_SKIP() << "Xvfb is not installed; the X11 screen is not tested";
        }
        m_x = std::make_unique<displaytest::XvfbDisplay>(width, height);
        ASSERT_EQ(m_x->Failure(), "");
        m_probe = m_x->Probe();
        m_recorder.On(WM_SIZE, [this](HWND, UINT, WPARAM kind, LPARAM) -> LRESULT {
            m_sizes.push_back(kind);
            return 0;
        });
    }
    void TearDown() override {
        m_recorder.Take();
        m_manager.reset();
    }

    ::Window Native(HWND hwnd) {
        return static_cast<::Window>(
            dynamic_cast<platform::display::X11Display&>(platform::display::Current()).NativeWindow(hwnd));
    }
    Atom Intern(const char* name) { return XInternAtom(m_probe, name, False); }

    // The atoms of a 32-bit property of the window.
    std::vector<unsigned long> Values(::Window window, const char* property, Atom type) {
        Atom actual = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        std::vector<unsigned long> values;
        if (XGetWindowProperty(m_probe, window, Intern(property), 0, 64, False, type, &actual, &format,
                               &count, &after, &data) == Success &&
            format == 32) {
            const auto* items = reinterpret_cast<const unsigned long*>(data);
            values.assign(items, items + count);
        }
        XFree(data);
        return values;
    }
    bool MaximizedOnServer(::Window window) {
        const auto states = Values(window, "_NET_WM_STATE", XA_ATOM);
        const auto holds = [&](const char* name) {
            return std::find(states.begin(), states.end(), Intern(name)) != states.end();
        };
        return holds("_NET_WM_STATE_MAXIMIZED_VERT") && holds("_NET_WM_STATE_MAXIMIZED_HORZ");
    }
    bool IconicOnServer(::Window window) {
        const auto state = Values(window, "WM_STATE", Intern("WM_STATE"));
        return !state.empty() && state.front() == IconicState;
    }

    // A message to the root window as a pager, a panel or the user's keys send it to the manager.
    void AskManager(::Window window, const char* type, std::vector<long> data) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = Intern(type);
        event.xclient.format = 32;
        for (std::size_t i = 0; i < data.size() && i < 5; ++i) {
            event.xclient.data.l[i] = data[i];
        }
        XSendEvent(m_probe, DefaultRootWindow(m_probe), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &event);
        XSync(m_probe, False);
    }

    // The desktop publishes a work area, as a panel's manager would.
    void PublishWorkArea(const RECT& work) {
        const long area[] = {work.left, work.top, work.right - work.left, work.bottom - work.top};
        XChangeProperty(m_probe, DefaultRootWindow(m_probe), Intern("_NET_WORKAREA"), XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(area), 4);
        XSync(m_probe, False);
    }

    // Makes the server's screen smaller through RandR, as a user choosing another resolution does:
    // a mode of the size for the output, the screen cut to it and the output showing it.
    bool ShrinkScreen(int width, int height) {
        const ::Window root = DefaultRootWindow(m_probe);
        XRRScreenResources* resources = XRRGetScreenResources(m_probe, root);
        if (resources == nullptr || resources->noutput == 0 || resources->ncrtc == 0) {
            XRRFreeScreenResources(resources);
            return false;
        }
        std::string name = std::to_string(width) + "x" + std::to_string(height);
        XRRModeInfo info{};
        info.width = static_cast<unsigned>(width);
        info.height = static_cast<unsigned>(height);
        info.dotClock = 60ul * width * height;
        info.hTotal = static_cast<unsigned>(width);
        info.vTotal = static_cast<unsigned>(height);
        info.name = name.data();
        info.nameLength = static_cast<unsigned>(name.size());
        RROutput output = resources->outputs[0];
        const RRMode mode = XRRCreateMode(m_probe, root, &info);
        XRRAddOutputMode(m_probe, output, mode);
        XRRSetCrtcConfig(m_probe, resources, resources->crtcs[0], CurrentTime, 0, 0, None, RR_Rotate_0,
                         nullptr, 0);
        XRRSetScreenSize(m_probe, root, width, height, width * 254 / 960, height * 254 / 960);
        const Status set = XRRSetCrtcConfig(m_probe, resources, resources->crtcs[0], CurrentTime, 0, 0, mode,
                                            RR_Rotate_0, &output, 1);
        XRRFreeScreenResources(resources);
        XSync(m_probe, False);
        return set == Success;
    }

    std::unique_ptr<displaytest::XvfbDisplay> m_x;
    ::Display* m_probe = nullptr;
    std::unique_ptr<displaytest::WindowManagerProcess> m_manager;
    Recorder m_recorder{{WM_DISPLAYCHANGE, WM_SETTINGCHANGE, WM_CLOSE}};
    std::vector<WPARAM> m_sizes;
};

TEST_F(X11ScreenTest, TheScreenIsTheServersAndFollowsItsChanges) {
    Open(1366, 768);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1366);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
    EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 1);
    EXPECT_EQ(WorkArea(), (RECT{0, 0, 1366, 768}));

    const HWND frame = m_recorder.Create(WS_OVERLAPPEDWINDOW, nullptr, 0, L"Maximised");
    ShowWindow(frame, SW_SHOWMAXIMIZED);
    const int edge = GetSystemMetrics(SM_CXFRAME);
    EXPECT_EQ(WindowRect(frame), (RECT{-edge, -edge, 1366 + edge, 768 + edge}));

    // A work area on the root without a window manager is one a manager left behind: no news.
    PublishWorkArea(RECT{0, 0, 1366, 738});
    ASSERT_TRUE(PumpUntil([&] { return platform::display::Current().Overlay() != nullptr; }));
    EXPECT_EQ(WorkArea(), (RECT{0, 0, 1366, 768}));
    EXPECT_TRUE(m_recorder.Take().empty());

    // Another resolution: the screen and the work area within it.
    ASSERT_TRUE(ShrinkScreen(1024, 700)) << "the server refused the smaller screen";
    EXPECT_TRUE(PumpUntil([&] { return GetSystemMetrics(SM_CXSCREEN) == 1024; }));
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 700);
    EXPECT_EQ(WorkArea(), (RECT{0, 0, 1024, 700}));
    EXPECT_EQ(WindowRect(frame), (RECT{-edge, -edge, 1024 + edge, 700 + edge}));
    EXPECT_EQ(m_recorder.Take(),
              (std::vector<usertest::Entry>{{frame, WM_DISPLAYCHANGE}, {frame, WM_SETTINGCHANGE}}));

    // The X11 window is where the window is.
    XSync(m_probe, False);
    EXPECT_TRUE(PumpUntil([&] {
        XWindowAttributes attributes{};
        XGetWindowAttributes(m_probe, Native(frame), &attributes);
        return attributes.x == -edge && attributes.width == 1024 + 2 * edge &&
               attributes.map_state == IsViewable;
    }));
}

TEST_F(X11ScreenTest, MaximiseAndMinimiseGoThroughTheWindowManagerBothWays) {
    if (displaytest::WindowManagerProcess::Binary().empty()) {
        GTEST_SKIP() << "openbox is not installed; no window manager is tested";
    }
    Open(1366, 768);
    m_manager = std::make_unique<displaytest::WindowManagerProcess>(m_x->ServerName());
    ASSERT_EQ(m_manager->Failure(), "");
    const RECT work{0, 0, 1366, 768 - displaytest::WindowManagerProcess::kBottomMargin};
    EXPECT_TRUE(PumpUntil([&] { return WorkArea() == work; }))
        << "the manager's work area: " << WorkArea().bottom;
    // What the desktop publishes is followed: a taller panel, then the manager's own area again.
    PublishWorkArea(RECT{0, 0, 1366, 700});
    EXPECT_TRUE(PumpUntil([&] { return WorkArea() == RECT{0, 0, 1366, 700}; })) << WorkArea().bottom;
    PublishWorkArea(work);
    EXPECT_TRUE(PumpUntil([&] { return WorkArea() == work; })) << WorkArea().bottom;

    const HWND frame = m_recorder.Create(WS_OVERLAPPEDWINDOW, nullptr, 0, L"Managed");
    SetWindowPos(frame, nullptr, 100, 80, 500, 400, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(frame, SW_SHOWNORMAL);
    const ::Window native = Native(frame);
    ASSERT_NE(native, 0u);
    const RECT normal = WindowRect(frame);

    // The program maximises: the manager is asked, and keeps the window in the work area.
    m_sizes.clear();
    ShowWindow(frame, SW_MAXIMIZE);
    EXPECT_TRUE(PumpUntil([&] { return MaximizedOnServer(native); }));
    EXPECT_TRUE(IsZoomed(frame));
    RECT inWork{};
    EXPECT_TRUE(PumpUntil([&] {
        const RECT now = WindowRect(frame);
        return IntersectRect(&inWork, &now, &work) && EqualRect(&inWork, &now) && now.right - now.left > 1300;
    })) << "maximised within the work area";

    // The user restores it with the manager's button: the window hears it as its own restore.
    m_sizes.clear();
    AskManager(native, "_NET_WM_STATE",
               {0, static_cast<long>(Intern("_NET_WM_STATE_MAXIMIZED_VERT")),
                static_cast<long>(Intern("_NET_WM_STATE_MAXIMIZED_HORZ")), 2});
    EXPECT_TRUE(PumpUntil([&] { return !IsZoomed(frame) && WindowRect(frame) == normal; }))
        << WindowRect(frame).left << "," << WindowRect(frame).top << " " << WindowRect(frame).right;
    EXPECT_TRUE(std::find(m_sizes.begin(), m_sizes.end(), WPARAM{SIZE_RESTORED}) != m_sizes.end());

    // ... and maximises it again: the place it goes back to stays the normal one.
    m_sizes.clear();
    AskManager(native, "_NET_WM_STATE",
               {1, static_cast<long>(Intern("_NET_WM_STATE_MAXIMIZED_VERT")),
                static_cast<long>(Intern("_NET_WM_STATE_MAXIMIZED_HORZ")), 2});
    EXPECT_TRUE(PumpUntil([&] { return IsZoomed(frame) != FALSE; }));
    EXPECT_TRUE(std::find(m_sizes.begin(), m_sizes.end(), WPARAM{SIZE_MAXIMIZED}) != m_sizes.end());
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    ASSERT_TRUE(GetWindowPlacement(frame, &placement));
    EXPECT_EQ(placement.showCmd, static_cast<UINT>(SW_SHOWMAXIMIZED));
    EXPECT_EQ(placement.rcNormalPosition, normal);

    // The program minimises: the manager keeps it as an icon; the manager brings it back maximised.
    ShowWindow(frame, SW_MINIMIZE);
    EXPECT_TRUE(PumpUntil([&] { return IconicOnServer(native); }));
    AskManager(native, "_NET_ACTIVE_WINDOW", {2, CurrentTime, 0});
    EXPECT_TRUE(PumpUntil([&] { return !IsIconic(frame) && IsZoomed(frame); }));
    EXPECT_FALSE(IconicOnServer(native));

    // The manager's own minimise reaches the window.
    m_sizes.clear();
    AskManager(native, "WM_CHANGE_STATE", {IconicState});
    EXPECT_TRUE(PumpUntil([&] { return IsIconic(frame) != FALSE; }));
    EXPECT_TRUE(std::find(m_sizes.begin(), m_sizes.end(), WPARAM{SIZE_MINIMIZED}) != m_sizes.end());

    // The manager's close asks the window to close.
    AskManager(native, "_NET_CLOSE_WINDOW", {CurrentTime, 2});
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(frame); }));

    // A manager that leaves takes its work area along.
    m_manager->Stop();
    EXPECT_TRUE(PumpUntil([&] { return WorkArea() == RECT{0, 0, 1366, 768}; })) << WorkArea().bottom;
}

} // namespace
