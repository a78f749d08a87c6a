// The X11 display on servers of different sizes, with and without a real window manager: the
// program's screen is the server's and follows it, and maximising and minimising go through the
// manager where one runs, both ways.

#include "tests/support/xvfb/X11Screen.h"
#include "platform/display/X11Display.h"
#include "platform/gdi/Image.h"
#include "platform/user/ManagerFrame.h"
#include "platform/user/User.h"
#include "tests/support/ui/Picture.h"
#include "tests/support/xvfb/PumpUntil.h"
#include "tests/support/xvfb/WindowManagerProcess.h"
#include "tests/support/xvfb/XvfbDisplay.h"
#include "tests/support/xvfb/XvfbServer.h"
#include "tests/user/Recorder.h"
#include "tests/user/RectPrinter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <unistd.h>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>

namespace {

using usertest::Recorder;

using displaytest::PumpUntil;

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

    // Where the X11 window is on the root window.
    RECT NativeRectOf(::Window window) {
        XWindowAttributes attributes{};
        XGetWindowAttributes(m_probe, window, &attributes);
        int x = 0, y = 0;
        ::Window child = 0;
        XTranslateCoordinates(m_probe, window, DefaultRootWindow(m_probe), 0, 0, &x, &y, &child);
        return RECT{x, y, x + attributes.width, y + attributes.height};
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
        if (XGetWindowProperty(m_probe, window, Intern(property), 0, 1 << 16, False, type, &actual, &format,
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
    ASSERT_NO_FATAL_FAILURE(Open(1366, 768));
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
    // The screen's change, the work area's and the maximised window's following it come as
    // messages of their own, one after the other.
    const RECT maximised{-edge, -edge, 1024 + edge, 700 + edge};
    EXPECT_TRUE(PumpUntil([&] {
        return GetSystemMetrics(SM_CXSCREEN) == 1024 && WorkArea() == RECT{0, 0, 1024, 700} &&
               WindowRect(frame) == maximised;
    }));
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 700);
    EXPECT_EQ(WorkArea(), (RECT{0, 0, 1024, 700}));
    EXPECT_EQ(WindowRect(frame), maximised);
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
    ASSERT_NO_FATAL_FAILURE(Open(1366, 768));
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
    // The window took all the manager did: its client area is the X11 window inside the manager's
    // frame for a maximised window. The user's restore comes after the maximise is over.
    EXPECT_TRUE(PumpUntil([&] {
        RECT client{};
        GetClientRect(frame, &client);
        const RECT there = NativeRectOf(native);
        return client.right == there.right - there.left && client.bottom == there.bottom - there.top;
    })) << "the manager's maximised frame reached the window";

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

namespace {

constexpr COLORREF kClientColor = RGB(30, 140, 60);

TEST_F(X11ScreenTest, UnderAManagerTheCaptionIsTheManagersAndTheWindowsSayWhatTheyAre) {
    if (displaytest::WindowManagerProcess::Binary().empty()) {
        GTEST_SKIP() << "openbox is not installed; no window manager is tested";
    }
    ASSERT_NO_FATAL_FAILURE(Open(1366, 768));
    m_manager = std::make_unique<displaytest::WindowManagerProcess>(m_x->ServerName());
    ASSERT_EQ(m_manager->Failure(), "");
    m_recorder.FillOnPaint([](HWND) { return kClientColor; });
    EXPECT_TRUE(PumpUntil([] { return GetSystemMetrics(SM_CYSCREEN) == 768 && WorkArea().bottom < 768; }));

    const HWND frame = m_recorder.Create(WS_OVERLAPPEDWINDOW, nullptr, 0, L"Framed \u2013 once");
    HDC screenDc = GetDC(nullptr);
    ICONINFO made{TRUE, 0, 0, CreateBitmap(32, 32, 1, 1, nullptr), CreateCompatibleBitmap(screenDc, 32, 32)};
    ReleaseDC(nullptr, screenDc);
    const HICON icon32 = CreateIconIndirect(&made);
    DeleteObject(made.hbmMask);
    DeleteObject(made.hbmColor);
    SendMessageW(frame, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon32));
    SetWindowPos(frame, nullptr, 200, 150, 400, 300, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(frame, SW_SHOWNORMAL);
    UpdateWindow(frame);
    const ::Window native = Native(frame);
    ASSERT_NE(native, 0u);

    // The manager's frame around it: what it says it is, and where the window is on the server.
    std::vector<unsigned long> extents;
    EXPECT_TRUE(PumpUntil([&] {
        extents = Values(native, "_NET_FRAME_EXTENTS", XA_CARDINAL);
        return extents.size() == 4 && extents[2] > 0;
    }));
    ASSERT_EQ(extents.size(), 4u);
    const RECT managerFrame{static_cast<LONG>(extents[0]), static_cast<LONG>(extents[2]),
                            static_cast<LONG>(extents[1]), static_cast<LONG>(extents[3])};
    const auto nativeRect = [&] { return NativeRectOf(native); };
    EXPECT_TRUE(PumpUntil([&] {
        const RECT window = WindowRect(frame), server = nativeRect();
        return window == RECT{200, 150, 600, 450} &&
               server == RECT{200 + managerFrame.left, 150 + managerFrame.top, 600 - managerFrame.right,
                              450 - managerFrame.bottom};
    })) << "window "
        << WindowRect(frame).left << "," << WindowRect(frame).top << "; on the server " << nativeRect().left
        << "," << nativeRect().top << " " << nativeRect().right << "," << nativeRect().bottom;

    // The X11 window shows the client area alone, from its first row: no caption of the program's.
    RECT client{};
    GetClientRect(frame, &client);
    POINT origin{0, 0};
    ClientToScreen(frame, &origin);
    EXPECT_EQ(origin.x, nativeRect().left);
    EXPECT_EQ(origin.y, nativeRect().top);
    EXPECT_EQ(client.right, nativeRect().right - nativeRect().left);
    EXPECT_EQ(client.bottom, nativeRect().bottom - nativeRect().top);
    EXPECT_TRUE(PumpUntil([&] {
        return displaytest::ScreenPixel(m_probe, POINT{origin.x + 2, origin.y}) == kClientColor &&
               displaytest::ScreenPixel(
                   m_probe, POINT{origin.x + client.right - 3, origin.y + client.bottom - 1}) == kClientColor;
    })) << std::hex
        << displaytest::ScreenPixel(m_probe, POINT{origin.x + 2, origin.y});
    const COLORREF above = displaytest::ScreenPixel(m_probe, POINT{origin.x + 60, origin.y - 5});
    EXPECT_NE(above, kClientColor) << "the manager's title is above the client area";
    EXPECT_NE(above, GetSysColor(COLOR_ACTIVECAPTION)) << "and it is not the program's caption";

    // What the window tells the manager.
    XClassHint hint{};
    ASSERT_NE(XGetClassHint(m_probe, native, &hint), 0);
    EXPECT_STREQ(hint.res_name, "orvane");
    EXPECT_STREQ(hint.res_class, "Orvane");
    XFree(hint.res_name);
    XFree(hint.res_class);
    const auto pid = Values(native, "_NET_WM_PID", XA_CARDINAL);
    ASSERT_EQ(pid.size(), 1u);
    EXPECT_EQ(pid[0], static_cast<unsigned long>(getpid()));
    XTextProperty machine{};
    EXPECT_NE(XGetWMClientMachine(m_probe, native, &machine), 0);
    XFree(machine.value);
    XTextProperty name{};
    ASSERT_NE(XGetWMName(m_probe, native, &name), 0) << "the older name too";
    EXPECT_EQ(name.encoding, Intern("UTF8_STRING"));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(name.value), name.nitems),
              "Framed \xe2\x80\x93 once");
    XFree(name.value);
    const auto icon = Values(native, "_NET_WM_ICON", XA_CARDINAL);
    ASSERT_GE(icon.size(), 2u);
    EXPECT_EQ(icon.size(), 2 + icon[0] * icon[1]) << "width, height and the pixels";
    EXPECT_EQ(icon[0], 32u);
    XWMHints* hints = XGetWMHints(m_probe, native);
    ASSERT_NE(hints, nullptr);
    EXPECT_TRUE((hints->flags & InputHint) != 0 && hints->input);
    XFree(hints);
    EXPECT_EQ(Values(native, "_NET_WM_WINDOW_TYPE", XA_ATOM),
              (std::vector<unsigned long>{Intern("_NET_WM_WINDOW_TYPE_NORMAL")}));

    // An owned captioned window is a dialog of its owner's; a floating frame a utility window the
    // manager leaves undecorated; a popup is the program's own.
    const HWND dialog = CreateWindowExW(WS_EX_DLGMODALFRAME, Recorder::kClassName, L"Dialog",
                                        WS_POPUP | WS_CAPTION | WS_SYSMENU, 300, 200, 200, 120, frame,
                                        nullptr, nullptr, nullptr);
    const HWND floating = CreateWindowExW(0, Recorder::kClassName, L"", WS_POPUP, 700, 300, 150, 200, frame,
                                          nullptr, nullptr, nullptr);
    platform::user::MarkFloatingFrame(floating);
    const HWND popup = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, Recorder::kClassName, L"", WS_POPUP,
                                       900, 100, 80, 40, frame, nullptr, nullptr, nullptr);
    for (HWND shown : {dialog, floating, popup}) {
        ShowWindow(shown, SW_SHOWNOACTIVATE);
    }
    ::Window transientFor = 0;
    EXPECT_NE(XGetTransientForHint(m_probe, Native(dialog), &transientFor), 0);
    EXPECT_EQ(transientFor, native);
    EXPECT_EQ(Values(Native(dialog), "_NET_WM_WINDOW_TYPE", XA_ATOM),
              (std::vector<unsigned long>{Intern("_NET_WM_WINDOW_TYPE_DIALOG")}));
    EXPECT_EQ(Values(Native(floating), "_NET_WM_WINDOW_TYPE", XA_ATOM),
              (std::vector<unsigned long>{Intern("_NET_WM_WINDOW_TYPE_UTILITY")}));
    const auto motif = Values(Native(floating), "_MOTIF_WM_HINTS", Intern("_MOTIF_WM_HINTS"));
    ASSERT_EQ(motif.size(), 5u);
    EXPECT_EQ(motif[2], 0u) << "no decorations";
    EXPECT_NE(XGetTransientForHint(m_probe, Native(floating), &transientFor), 0);
    XWindowAttributes attributes{};
    XGetWindowAttributes(m_probe, Native(popup), &attributes);
    EXPECT_TRUE(attributes.override_redirect);
    XGetWindowAttributes(m_probe, Native(floating), &attributes);
    EXPECT_FALSE(attributes.override_redirect);

    // The floating frame stays exactly where the program puts it, as the docking drags it.
    EXPECT_TRUE(PumpUntil([&] {
        return NativeRectOf(Native(floating)) == RECT{700, 300, 850, 500};
    })) << NativeRectOf(Native(floating)).left
        << "," << NativeRectOf(Native(floating)).top;
    for (int step = 1; step <= 3; ++step) {
        SetWindowPos(floating, nullptr, 700 - 40 * step, 300 + 25 * step, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    EXPECT_TRUE(PumpUntil([&] {
        return NativeRectOf(Native(floating)) == RECT{580, 375, 730, 575};
    })) << NativeRectOf(Native(floating)).left
        << "," << NativeRectOf(Native(floating)).top;
    EXPECT_EQ(WindowRect(floating), (RECT{580, 375, 730, 575}));

    // The user moves and sizes the framed window with the manager: the window follows.
    const long gravityAndFields = NorthWestGravity | (0xF << 8) | (2 << 12);
    AskManager(native, "_NET_MOVERESIZE_WINDOW", {gravityAndFields, 120, 90, 500, 350});
    EXPECT_TRUE(PumpUntil([&] {
        const RECT now = WindowRect(frame);
        RECT inner{};
        GetClientRect(frame, &inner);
        return now.left == 120 && now.top == 90 && inner.right == 500 && inner.bottom == 350;
    })) << WindowRect(frame).left
        << "," << WindowRect(frame).top;
    origin = POINT{0, 0};
    ClientToScreen(frame, &origin);
    EXPECT_EQ(origin.x, nativeRect().left);
    EXPECT_EQ(origin.y, nativeRect().top);

    // A look for people: the manager's frame around the window and its dialog.
    EXPECT_TRUE(uitest::SavePicture(m_probe, "x11-openbox-frames.png"));
}

} // namespace
