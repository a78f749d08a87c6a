#include "platform/display/X11Display.h"
#include "platform/display/ClipboardLineEnds.h"
#include "platform/display/FileUris.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/Thread.h"
#include "platform/user/Clipboard.h"
#include "platform/user/ClipboardExchange.h"
#include "platform/user/DisplayInput.h"
#include "platform/user/MenuApi.h"
#include "platform/user/PopupMenu.h"
#include "platform/user/User.h"
#include "tests/support/WaitUntil.h"
#include "tests/support/ui/Picture.h"
#include "tests/support/xvfb/PumpUntil.h"
#include "tests/support/xvfb/ServerPointer.h"
#include "tests/support/xvfb/X11Screen.h"
#include "tests/support/xvfb/X11Selection.h"
#include "tests/support/xvfb/XvfbDisplay.h"
#include "tests/support/xvfb/XvfbServer.h"
#include "tests/user/Recorder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <dlfcn.h>
#include <optional>
#include <thread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>
#include <X11/keysym.h>

namespace {

using usertest::Recorder;

constexpr COLORREF kFrameColor = RGB(200, 40, 30);
constexpr COLORREF kChildColor = RGB(20, 90, 210);
constexpr COLORREF kOtherColor = RGB(128, 128, 128); // another program's window
using displaytest::PumpUntil;

// The program's windows on a server of the test's own, looked at through a second connection of
// the test, which plays the user and the window manager.
class X11DisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (displaytest::XvfbServer::Binary().empty()) {
            GTEST_SKIP() << "Xvfb is not installed; the X11 display is not tested";
        }
        m_x = std::make_unique<displaytest::XvfbDisplay>();
        ASSERT_EQ(m_x->Failure(), "");
        m_probe = m_x->Probe();
        m_recorder = std::make_unique<Recorder>(std::set<UINT>{WM_KEYDOWN, WM_CHAR, WM_CLOSE});
        m_recorder->FillOnPaint([](HWND hwnd) {
            return (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD) != 0 ? kChildColor : kFrameColor;
        });
    }

    void TearDown() override {
        m_recorder.reset();
        m_x.reset();
        platform::kernel::Clock::SetAutomatic();
    }

    platform::display::X11Display& Display() {
        return dynamic_cast<platform::display::X11Display&>(platform::display::Current());
    }

    ::Window Native(HWND hwnd) { return static_cast<::Window>(Display().NativeWindow(hwnd)); }

    // A shown top-level window with a child in its client area, painted.
    HWND ShowFrame(LPCWSTR title) {
        HWND frame = m_recorder->Create(WS_OVERLAPPEDWINDOW, nullptr, 0, title);
        HWND child = m_recorder->Create(WS_CHILD | WS_VISIBLE, frame, 1);
        MoveWindow(child, 20, 20, 60, 40, TRUE);
        ShowWindow(frame, SW_SHOW);
        UpdateWindow(frame);
        SetFocus(frame);
        return frame;
    }

    COLORREF ScreenColor(POINT at) { return displaytest::ScreenPixel(m_probe, at); }

    // A new frame's child, once the server shows it painted, filled with the colour through a DC of
    // the child's that the caller gives back; the child's centre on the screen in `centre`.
    HDC FillChildOfNewFrame(LPCWSTR title, COLORREF colour, HWND& child, POINT& centre) {
        HWND frame = ShowFrame(title);
        XSync(m_probe, False);
        centre = OnScreen(frame, {50, 40});
        EXPECT_TRUE(PumpUntil([&] { return ScreenColor(centre) == kChildColor; }));
        child = GetWindow(frame, GW_CHILD);
        HDC dc = GetDC(child);
        RECT client;
        GetClientRect(child, &client);
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(dc, &client, brush);
        DeleteObject(brush);
        return dc;
    }

    // Another program's window, grey, raised over everything at the rectangle; no window manager
    // places it. The test connection hears the events of the mask on it.
    ::Window ShowOtherProgramsWindow(const RECT& at, long eventMask) {
        const ::Window other = XCreateSimpleWindow(
            m_probe, DefaultRootWindow(m_probe), at.left, at.top, static_cast<unsigned>(at.right - at.left),
            static_cast<unsigned>(at.bottom - at.top), 0, 0, kOtherColor);
        XSetWindowAttributes unmanaged{};
        unmanaged.override_redirect = True;
        XChangeWindowAttributes(m_probe, other, CWOverrideRedirect, &unmanaged);
        XSelectInput(m_probe, other, eventMask);
        XMapRaised(m_probe, other);
        XSync(m_probe, False);
        return other;
    }

    // The presses another program's window got since last asked, read off the test's connection.
    int PressesHeardBy(::Window other) {
        XSync(m_probe, False);
        int presses = 0;
        XEvent event;
        while (XCheckWindowEvent(m_probe, other, ButtonPressMask, &event)) {
            ++presses;
        }
        return presses;
    }

    static POINT Cursor() {
        POINT at{};
        GetCursorPos(&at);
        return at;
    }
    static bool CursorAt(POINT wanted) { return Cursor().x == wanted.x && Cursor().y == wanted.y; }

    // The point of the window's client area, on the screen.
    static POINT OnScreen(HWND hwnd, POINT client) {
        ClientToScreen(hwnd, &client);
        return client;
    }

    std::string Property(::Window window, const char* name) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(m_probe, window, XInternAtom(m_probe, name, False), 0, 1024, False,
                           AnyPropertyType, &type, &format, &count, &after, &data);
        const std::size_t unit = format == 32 ? sizeof(long) : 1;
        std::string value(reinterpret_cast<const char*>(data), data != nullptr ? count * unit : 0);
        XFree(data);
        return value;
    }

    // Presses and releases the key as a keyboard would: through XTest when the machine has it,
    // else as events sent to the window.
    void TypeKey(::Window window, KeySym keysym) {
        const KeyCode code = XKeysymToKeycode(m_probe, keysym);
        using FakeKey = int (*)(::Display*, unsigned int, int, unsigned long);
        // Never unloaded: the extension leaves hooks on the connection that run when it closes.
        void* xtest = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        auto fake = xtest != nullptr ? reinterpret_cast<FakeKey>(dlsym(xtest, "XTestFakeKeyEvent")) : nullptr;
        for (const bool press : {true, false}) {
            if (fake != nullptr) {
                fake(m_probe, code, press ? True : False, CurrentTime);
                continue;
            }
            XEvent event{};
            event.xkey.type = press ? KeyPress : KeyRelease;
            event.xkey.display = m_probe;
            event.xkey.window = window;
            event.xkey.root = DefaultRootWindow(m_probe);
            event.xkey.time = CurrentTime;
            event.xkey.same_screen = True;
            event.xkey.keycode = code;
            XSendEvent(m_probe, window, True, press ? KeyPressMask : KeyReleaseMask, &event);
        }
        XSync(m_probe, False);
    }

    std::unique_ptr<displaytest::XvfbDisplay> m_x;
    ::Display* m_probe = nullptr;
    std::unique_ptr<Recorder> m_recorder;
};

TEST_F(X11DisplayTest, WindowsShowTheirPixelsTitleAndKind) {
    HWND frame = ShowFrame(L"Orvane \u2013 r\u00e9sultats");
    HWND popup = m_recorder->Create(WS_POPUP | WS_VISIBLE, nullptr, 0, L"tip");
    MoveWindow(popup, 600, 500, 50, 30, TRUE);
    UpdateWindow(popup);
    XSync(m_probe, False);

    const POINT frameAt = OnScreen(frame, {5, 5});
    const POINT childAt = OnScreen(frame, {40, 40});
    EXPECT_TRUE(PumpUntil([&] {
        return ScreenColor(frameAt) == kFrameColor && ScreenColor(childAt) == kChildColor;
    })) << std::hex
        << "frame 0x" << ScreenColor(frameAt) << ", child 0x" << ScreenColor(childAt);
    EXPECT_TRUE(PumpUntil([&] { return ScreenColor({610, 510}) == kFrameColor; }));

    EXPECT_EQ(Property(Native(frame), "_NET_WM_NAME"), "Orvane \xe2\x80\x93 r\xc3\xa9sultats");
    XWindowAttributes attributes{};
    ASSERT_NE(XGetWindowAttributes(m_probe, Native(frame), &attributes), 0);
    EXPECT_FALSE(attributes.override_redirect);
    ASSERT_NE(XGetWindowAttributes(m_probe, Native(popup), &attributes), 0);
    EXPECT_TRUE(attributes.override_redirect);

    // A look for people: the screen as the server has it.
    EXPECT_TRUE(uitest::SavePicture(m_probe, "x11-screen.png"));
}

TEST_F(X11DisplayTest, WhatAChildDrawsReachesTheServerWhereTheChildIs) {
    constexpr COLORREF kDrawn = RGB(250, 200, 0);
    HWND child = nullptr;
    POINT childCentre{};
    HDC dc = FillChildOfNewFrame(L"Child", kDrawn, child, childCentre);
    ReleaseDC(child, dc);
    XSync(m_probe, False);
    EXPECT_TRUE(PumpUntil([&] { return ScreenColor(childCentre) == kDrawn; }));
}

TEST_F(X11DisplayTest, AllADcDrewReachesTheServerWhateverClipItWasLeftWith) {
    // Drawn whole, then narrowed to a corner before the DC goes, as a painter that clips its last
    // piece leaves it.
    constexpr COLORREF kDrawn = RGB(0, 160, 250);
    HWND child = nullptr;
    POINT childCentre{};
    HDC dc = FillChildOfNewFrame(L"Clip", kDrawn, child, childCentre);
    HRGN corner = CreateRectRgn(0, 0, 4, 4);
    SelectClipRgn(dc, corner);
    DeleteObject(corner);
    ReleaseDC(child, dc);
    XSync(m_probe, False);
    EXPECT_TRUE(PumpUntil([&] { return ScreenColor(childCentre) == kDrawn; }));
}

TEST_F(X11DisplayTest, DesktopDrawingIsXoredOverTheWindowsAndUndone) {
    HWND frame = ShowFrame(L"Outline");
    XSync(m_probe, False);
    const POINT at = OnScreen(frame, {100, 100});
    ASSERT_TRUE(PumpUntil([&] { return ScreenColor(at) == kFrameColor; }));

    const COLORREF inverted =
        RGB(255 - GetRValue(kFrameColor), 255 - GetGValue(kFrameColor), 255 - GetBValue(kFrameColor));
    for (const COLORREF expected : {inverted, kFrameColor}) {
        HDC screen = GetDC(nullptr);
        PatBlt(screen, at.x - 10, at.y - 10, 40, 20, DSTINVERT);
        ReleaseDC(nullptr, screen);
        XSync(m_probe, False);
        EXPECT_TRUE(PumpUntil([&] { return ScreenColor(at) == expected; }))
            << std::hex << "0x" << ScreenColor(at) << " for 0x" << expected;
    }
}

// A translucent popup over a frame's child shows the child through it: blended by the display where
// no compositing manager runs, and told as the window's opacity where one does (the probe plays the
// compositor by owning its selection; it blends nothing, so the popup shows opaque there).
TEST_F(X11DisplayTest, TranslucentWindowsShowWhatIsBeneathThem) {
    constexpr BYTE kAlpha = 96;
    constexpr COLORREF kBeneath = RGB(250, 200, 0);
    constexpr COLORREF kRepainted = RGB(0, 160, 250);
    const auto blended = [](COLORREF over, COLORREF under) {
        const auto channel = [](BYTE a, BYTE b) {
            return static_cast<BYTE>((a * kAlpha + b * (255 - kAlpha) + 127) / 255);
        };
        return RGB(channel(GetRValue(over), GetRValue(under)), channel(GetGValue(over), GetGValue(under)),
                   channel(GetBValue(over), GetBValue(under)));
    };
    for (const bool compositor : {false, true}) {
        SCOPED_TRACE(compositor ? "with a compositing manager" : "without a compositing manager");
        const ::Window owner = XCreateSimpleWindow(m_probe, DefaultRootWindow(m_probe), 0, 0, 1, 1, 0, 0, 0);
        if (compositor) {
            XSetSelectionOwner(m_probe, XInternAtom(m_probe, "_NET_WM_CM_S0", False), owner, CurrentTime);
        }
        XSync(m_probe, False);
        HWND child = nullptr;
        POINT centre{};
        ReleaseDC(child, FillChildOfNewFrame(L"Beneath", kBeneath, child, centre));
        HWND popup = m_recorder->Create(WS_POPUP, nullptr, 0, L"tint");
        SetWindowLongW(popup, GWL_EXSTYLE, WS_EX_LAYERED);
        SetLayeredWindowAttributes(popup, 0, kAlpha, LWA_ALPHA);
        SetWindowPos(popup, HWND_TOP, centre.x - 10, centre.y - 10, 20, 20, SWP_SHOWWINDOW | SWP_NOACTIVATE);
        UpdateWindow(popup);
        XSync(m_probe, False);
        COLORREF expected = compositor ? kFrameColor : blended(kFrameColor, kBeneath);
        EXPECT_TRUE(PumpUntil([&] { return ScreenColor(centre) == expected; }))
            << std::hex << "0x" << ScreenColor(centre) << " for 0x" << expected;
        EXPECT_EQ(Property(Native(popup), "_NET_WM_WINDOW_OPACITY").empty(), !compositor);

        // What is beneath changes, and shows through.
        HDC dc = GetDC(child);
        HBRUSH brush = CreateSolidBrush(kRepainted);
        RECT client;
        GetClientRect(child, &client);
        FillRect(dc, &client, brush);
        DeleteObject(brush);
        ReleaseDC(child, dc);
        XSync(m_probe, False);
        expected = compositor ? kFrameColor : blended(kFrameColor, kRepainted);
        EXPECT_TRUE(PumpUntil([&] { return ScreenColor(centre) == expected; }))
            << std::hex << "0x" << ScreenColor(centre) << " for 0x" << expected;

        DestroyWindow(popup);
        DestroyWindow(GetParent(child));
        XDestroyWindow(m_probe, owner);
        XSync(m_probe, False);
    }
}

TEST_F(X11DisplayTest, KeysReachTheFocusWindow) {
    HWND frame = ShowFrame(L"Keys");
    XSync(m_probe, False);
    ASSERT_TRUE(PumpUntil([&] { return ScreenColor(OnScreen(frame, {5, 5})) == kFrameColor; }));
    WPARAM keyDown = 0, character = 0;
    m_recorder->On(WM_KEYDOWN, [&](HWND, UINT, WPARAM wParam, LPARAM) -> LRESULT {
        keyDown = wParam;
        return 0;
    });
    m_recorder->On(WM_CHAR, [&](HWND, UINT, WPARAM wParam, LPARAM) -> LRESULT {
        character = wParam;
        return 0;
    });
    XSetInputFocus(m_probe, Native(frame), RevertToParent, CurrentTime);
    TypeKey(Native(frame), XK_a);

    EXPECT_TRUE(PumpUntil([&] { return character != 0; }));
    EXPECT_EQ(keyDown, WPARAM{'A'});
    EXPECT_EQ(character, WPARAM{L'a'});
    EXPECT_EQ(m_recorder->Take(), (std::vector<usertest::Entry>{{frame, WM_KEYDOWN}, {frame, WM_CHAR}}));
}

TEST_F(X11DisplayTest, WindowManagerCloseAndMoveReachTheWindow) {
    HWND frame = ShowFrame(L"Close");
    const ::Window native = Native(frame);
    ASSERT_NE(native, 0u);

    // The probe plays a window manager moving the window.
    XMoveWindow(m_probe, native, 200, 150);
    XSync(m_probe, False);
    RECT rect{};
    EXPECT_TRUE(PumpUntil([&] { return GetWindowRect(frame, &rect) && rect.left == 200 && rect.top == 150; }))
        << rect.left << "," << rect.top;
    EXPECT_EQ(rect.right - rect.left, 300);

    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = native;
    event.xclient.message_type = XInternAtom(m_probe, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(m_probe, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(m_probe, native, False, NoEventMask, &event);
    XSync(m_probe, False);

    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(frame); }));
    EXPECT_EQ(m_recorder->Take(), (std::vector<usertest::Entry>{{frame, WM_CLOSE}}));
    EXPECT_EQ(Native(frame), 0u);
}

// A window manager that does not grant a move of the program's puts the window where it will (its
// own size and place) and says nothing more. While the answer is awaited, that word is held back as
// stale; once the patience ends on the program's clock, with nothing after it, it is where the
// window is. The probe plays the manager: it takes the move's request and places the window itself.
TEST_F(X11DisplayTest, AManagersPlaceForAMoveItDidNotGrantIsTakenOnceItsAnswerIsNoLongerAwaited) {
    platform::kernel::Clock::SetManual(50'000'000);
    Display().AwaitAnswersOnProgramClock(true);
    const HWND frame = ShowFrame(L"Placed");
    const ::Window native = Native(frame);
    ASSERT_NE(native, 0u);
    ASSERT_TRUE(PumpUntil([&] {
        XWindowAttributes attributes{};
        return XGetWindowAttributes(m_probe, native, &attributes) && attributes.map_state == IsViewable;
    }));
    XSelectInput(m_probe, DefaultRootWindow(m_probe), SubstructureRedirectMask);
    XSync(m_probe, False);

    SetWindowPos(frame, nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    XEvent request{};
    ASSERT_TRUE(PumpUntil([&] {
        return XCheckTypedEvent(m_probe, ConfigureRequest, &request) &&
               request.xconfigurerequest.window == native;
    })) << "the move reached the manager";
    const RECT placed{40, 30, 540, 380};
    XMoveResizeWindow(m_probe, native, placed.left, placed.top, placed.right - placed.left,
                      placed.bottom - placed.top);
    // The pointer put over the window afterwards tells when the program read the manager's word.
    const POINT over{placed.left + 50, placed.top + 50};
    XWarpPointer(m_probe, None, DefaultRootWindow(m_probe), 0, 0, 0, 0, over.x, over.y);
    XSync(m_probe, False);
    ASSERT_TRUE(PumpUntil([&] { return CursorAt(over); }));
    RECT rect{};
    GetWindowRect(frame, &rect);
    EXPECT_EQ(rect.left, 300) << "the answer is still awaited";

    platform::kernel::Clock::Advance(501);
    EXPECT_TRUE(PumpUntil([&] { return GetWindowRect(frame, &rect) && EqualRect(&rect, &placed); }))
        << rect.left << "," << rect.top << " " << rect.right - rect.left << " x " << rect.bottom - rect.top;
}

// The pointer leaves the program's windows for the bare screen, and for another program's window that
// lies over one of them, moved there or dragged there with the button held: the cursor is where the
// server's pointer is, no window of the program is under it there, and the window that tracks the
// mouse hears that it left. The window that took the capture for the drag hears the drag outside.
TEST_F(X11DisplayTest, ThePointerThatLeftTheProgramsWindowsIsOverNoneOfThem) {
    displaytest::ServerPointer pointer(m_probe);
    if (!pointer.Available()) {
        GTEST_SKIP() << "the XTest library (libXtst.so.6) is not installed";
    }
    HWND frame = ShowFrame(L"Beneath");
    XSync(m_probe, False);
    ASSERT_TRUE(PumpUntil([&] { return ScreenColor(OnScreen(frame, {5, 5})) == kFrameColor; }));
    RECT frameRect{};
    GetWindowRect(frame, &frameRect);
    const POINT overFrame{frameRect.right - 40, frameRect.top + 60};
    HWND popup = m_recorder->Create(WS_POPUP | WS_VISIBLE, nullptr, 0, L"popup");
    MoveWindow(popup, 500, 400, 200, 100, TRUE);
    UpdateWindow(popup);
    // Over the popup where they meet, as over the frame.
    const ::Window other =
        ShowOtherProgramsWindow({overFrame.x - 30, overFrame.y - 30, overFrame.x + 170, overFrame.y + 90}, 0);
    const POINT inside{600, 450};
    ASSERT_TRUE(PumpUntil(
        [&] { return ScreenColor(inside) == kFrameColor && ScreenColor(overFrame) == kOtherColor; }));

    int leaves = 0;
    POINT heardAt{};
    m_recorder->On(WM_MOUSELEAVE, [&](HWND, UINT, WPARAM, LPARAM) -> LRESULT {
        ++leaves;
        return 0;
    });
    m_recorder->On(WM_MOUSEMOVE, [&](HWND hwnd, UINT, WPARAM, LPARAM lParam) -> LRESULT {
        heardAt = OnScreen(hwnd, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    });
    m_recorder->On(WM_LBUTTONDOWN, [&](HWND hwnd, UINT, WPARAM, LPARAM) -> LRESULT {
        SetCapture(hwnd);
        return 0;
    });
    m_recorder->On(WM_LBUTTONUP, [&](HWND, UINT, WPARAM, LPARAM) -> LRESULT {
        ReleaseCapture();
        return 0;
    });
    const struct {
        const char* what;
        POINT to;
        bool drag;
    } cases[] = {
        {"moved onto the bare screen", {900, 700}, false},
        {"moved onto another program's window over the frame", overFrame, false},
        {"dragged onto the bare screen", {900, 700}, true},
        {"dragged onto another program's window over the frame", overFrame, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pointer.MoveTo(inside);
        ASSERT_TRUE(PumpUntil([&] { return CursorAt(inside) && WindowFromPoint(inside) == popup; }));
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, popup, 0};
        ASSERT_TRUE(TrackMouseEvent(&track));
        leaves = 0;
        if (c.drag) {
            pointer.Button(true);
            ASSERT_TRUE(PumpUntil([&] { return GetCapture() == popup; }));
        }
        pointer.MoveTo(c.to);
        if (c.drag) {
            EXPECT_TRUE(PumpUntil([&] { return heardAt.x == c.to.x && heardAt.y == c.to.y; }))
                << "the drag was heard last at " << heardAt.x << "," << heardAt.y;
            pointer.Button(false);
        }
        EXPECT_TRUE(PumpUntil([&] { return CursorAt(c.to) && leaves == 1; }))
            << "the cursor at " << Cursor().x << "," << Cursor().y << " after " << leaves << " leaves";
        EXPECT_EQ(WindowFromPoint(c.to), nullptr);
        EXPECT_EQ(GetCapture(), nullptr);
    }
    pointer.MoveTo(inside);
    EXPECT_TRUE(PumpUntil([&] { return CursorAt(inside) && WindowFromPoint(inside) == popup; }))
        << "back over a window of the program";
    XDestroyWindow(m_probe, other);
    XSync(m_probe, False);
}

// While a window of the program holds the mouse capture, a press on another program's window or
// on the bare screen is the program's, at that point; once the capture goes, the other program's
// window gets its own presses again and the program hears none of them.
TEST_F(X11DisplayTest, TheCaptureHearsPressesOutsideTheProgramUntilReleased) {
    displaytest::ServerPointer pointer(m_probe);
    if (!pointer.Available()) {
        GTEST_SKIP() << "the XTest library (libXtst.so.6) is not installed";
    }
    HWND frame = ShowFrame(L"Capturing");
    MoveWindow(frame, 100, 100, 400, 300, TRUE);
    UpdateWindow(frame);
    const ::Window other = ShowOtherProgramsWindow({600, 150, 800, 270}, ButtonPressMask);
    const POINT overOther{700, 210};
    ASSERT_TRUE(PumpUntil([&] {
        return ScreenColor(OnScreen(frame, {5, 5})) == kFrameColor && ScreenColor(overOther) == kOtherColor;
    }));

    std::optional<POINT> pressedAt;
    m_recorder->On(WM_LBUTTONDOWN, [&](HWND hwnd, UINT, WPARAM, LPARAM lParam) -> LRESULT {
        pressedAt = OnScreen(hwnd, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    });
    const POINT inFrame = OnScreen(frame, {150, 150});
    const struct {
        const char* what;
        POINT at;
        bool onOther;
    } cases[] = {
        {"on another program's window", overOther, true},
        {"on the bare screen", {300, 700}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pressedAt.reset();
        PressesHeardBy(other);
        SetCapture(frame);
        pointer.Click(c.at);
        EXPECT_TRUE(PumpUntil([&] { return pressedAt.has_value(); })) << "the capture heard no press";
        if (pressedAt) {
            EXPECT_EQ(pressedAt->x, c.at.x);
            EXPECT_EQ(pressedAt->y, c.at.y);
        }
        EXPECT_EQ(PressesHeardBy(other), 0) << "the other program's window heard the press the capture took";

        ReleaseCapture();
        pressedAt.reset();
        pointer.Click(c.at);
        EXPECT_EQ(PressesHeardBy(other), c.onOther ? 1 : 0) << "the grab outlived the capture";
        // The server's events come in order: once the move that followed the press reached the
        // program, so had the press, had it been the program's.
        pointer.MoveTo(inFrame);
        EXPECT_TRUE(PumpUntil([&] { return CursorAt(inFrame); }));
        EXPECT_FALSE(pressedAt.has_value()) << "the program heard a press outside it after the capture";
    }
    XDestroyWindow(m_probe, other);
    XSync(m_probe, False);
}

// A popup menu the program tracks ends at a click on another program's window, which gets no
// press itself, and the next click there is that window's again.
TEST_F(X11DisplayTest, APopupMenuEndsAtAClickOnAnotherProgramsWindow) {
    displaytest::ServerPointer pointer(m_probe);
    if (!pointer.Available()) {
        GTEST_SKIP() << "the XTest library (libXtst.so.6) is not installed";
    }
    HWND frame = ShowFrame(L"Menu owner");
    MoveWindow(frame, 100, 100, 400, 300, TRUE);
    UpdateWindow(frame);
    const ::Window other = ShowOtherProgramsWindow({600, 150, 800, 270}, ButtonPressMask);
    const POINT overOther{700, 210};
    ASSERT_TRUE(PumpUntil([&] { return ScreenColor(OnScreen(frame, {5, 5})) == kFrameColor; }));

    bool clicked = false;
    std::atomic<bool> ended{false};
    std::atomic<bool> rescued{false};
    m_recorder->On(WM_ENTERIDLE, [&](HWND, UINT, WPARAM, LPARAM) -> LRESULT {
        if (!std::exchange(clicked, true)) {
            pointer.Click(overOther);
        }
        return 0;
    });
    // Should the click never end the menu, Escape does, so that the test ends.
    const DWORD thread = GetCurrentThreadId();
    std::thread watchdog([&] {
        if (!testsupport::WaitUntil([&] { return ended.load(); }, std::chrono::seconds(10))) {
            rescued = true;
            PostThreadMessageW(thread, WM_KEYDOWN, VK_ESCAPE, 0);
        }
    });
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 1, L"Open");
    AppendMenuW(menu, MF_STRING, 2, L"Close");
    TrackPopupMenu(menu, TPM_RETURNCMD, 150, 150, 0, frame, nullptr);
    ended = true;
    watchdog.join();
    DestroyMenu(menu);
    EXPECT_TRUE(clicked);
    EXPECT_FALSE(rescued) << "the click outside did not end the menu";
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(PressesHeardBy(other), 0) << "the other program's window heard the click that ended the menu";
    // A look for people: the owner and the other program's window, no menu left between them.
    const POINT underMenu{190, 160};
    EXPECT_TRUE(PumpUntil([&] { return ScreenColor(underMenu) == kFrameColor; })) << "the menu still shows";
    EXPECT_TRUE(uitest::SavePicture(m_probe, "x11-menu-clicked-away.png", RECT{80, 80, 820, 420}));
    pointer.Click(overOther);
    EXPECT_EQ(PressesHeardBy(other), 1) << "the menu's grab outlived it";
    XDestroyWindow(m_probe, other);
    XSync(m_probe, False);
}

// Another program holding the clipboard: a connection of its own that answers for the selection
// until it is told to stop.
class ForeignOwner {
public:
    ForeignOwner(const std::string& server, std::string text, std::string uris)
        : m_text(std::move(text)), m_uris(std::move(uris)) {
        m_display = XOpenDisplay(server.c_str());
        m_window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 1, 1, 0, 0, 0);
        XSetSelectionOwner(m_display, Intern("CLIPBOARD"), m_window, CurrentTime);
        XSync(m_display, False);
        m_thread = std::thread([this] { Serve(); });
    }
    ~ForeignOwner() {
        m_stop = true;
        m_thread.join();
        XCloseDisplay(m_display);
    }

private:
    ::Atom Intern(const char* name) { return XInternAtom(m_display, name, False); }

    void Serve() {
        while (!m_stop) {
            if (XPending(m_display) == 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                continue;
            }
            XEvent event{};
            XNextEvent(m_display, &event);
            if (event.type != SelectionRequest) {
                continue;
            }
            const XSelectionRequestEvent& request = event.xselectionrequest;
            XSelectionEvent reply{SelectionNotify,
                                  0,
                                  True,
                                  m_display,
                                  request.requestor,
                                  request.selection,
                                  request.target,
                                  request.property,
                                  request.time};
            if (request.target == Intern("TARGETS")) {
                const ::Atom targets[] = {Intern("TARGETS"), Intern("UTF8_STRING"), Intern("text/uri-list")};
                XChangeProperty(m_display, request.requestor, request.property, XA_ATOM, 32, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(targets), 3);
            } else if (request.target == Intern("UTF8_STRING") || request.target == Intern("text/uri-list")) {
                const std::string& data = request.target == Intern("UTF8_STRING") ? m_text : m_uris;
                XChangeProperty(m_display, request.requestor, request.property, request.target, 8,
                                PropModeReplace, reinterpret_cast<const unsigned char*>(data.data()),
                                static_cast<int>(data.size()));
            } else {
                reply.property = None;
            }
            XSendEvent(m_display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
            XFlush(m_display);
        }
    }

    ::Display* m_display = nullptr;
    ::Window m_window = 0;
    std::string m_text;
    std::string m_uris;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// The session ends under a running program: it ends at once with a message, never aborting with
// its threads mid-way (Xlib's own ending ran the statics' destructors on the thread that noticed).
TEST(X11DisplayEndTest, ALostServerEndsTheProgramWithAMessage) {
    if (displaytest::XvfbServer::Binary().empty()) {
        GTEST_SKIP() << "Xvfb is not installed; the X11 display is not tested";
    }
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            displaytest::XvfbDisplay x;
            if (!x.Failure().empty()) {
                std::_Exit(2);
            }
            Recorder recorder{std::set<UINT>{}};
            const HWND window = recorder.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
            UpdateWindow(window);
            x.StopServer();
            // The display notices the closed connection on its own thread or at the next request.
            for (int i = 0; i < 500; ++i) {
                MoveWindow(window, i % 50, 0, 200, 100, TRUE);
                MSG msg;
                while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                    DispatchMessageW(&msg);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            std::_Exit(3);
        },
        ::testing::ExitedWithCode(1), "connection to '.*' was lost; the program ends");
}

TEST(X11ClipboardTest, FileListsBecomeUrisAndBack) {
    const std::vector<std::wstring> files{L"/home/a b/r\u00e9sum\u00e9%.txt", L"/tmp/x"};
    const std::string uris = platform::display::FileUriList(files);
    EXPECT_EQ(uris, "file:///home/a%20b/r%C3%A9sum%C3%A9%25.txt\r\nfile:///tmp/x\r\n");
    EXPECT_EQ(platform::display::FilesFromUriList(uris), files);
    EXPECT_EQ(
        platform::display::FilesFromUriList("# a comment\nhttp://host/x\nfile://localhost/y\nfile://other/z"),
        std::vector<std::wstring>{L"/y"});
}

TEST(X11ClipboardTest, LinesEndInLfForOtherProgramsAndInCrLfForTheProgram) {
    struct Case {
        std::wstring program;
        std::wstring desktop;
    };
    const Case cases[] = {
        {L"", L""},
        {L"one line", L"one line"},
        {L"/a/b.mp3\r\n/c/d.mp3\r\n", L"/a/b.mp3\n/c/d.mp3\n"},
        {L"\r\n\r\nx", L"\n\nx"},
        {L"\u00e9\r\n\U0001F680", L"\u00e9\n\U0001F680"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::display::DesktopLineEnds(c.program), c.desktop);
        EXPECT_EQ(platform::display::ProgramLineEnds(c.desktop), c.program);
    }
    // Text another program already ended in CR LF keeps its ends; a CR alone stays in both ways.
    EXPECT_EQ(platform::display::ProgramLineEnds(L"a\r\nb\nc"), L"a\r\nb\r\nc");
    EXPECT_EQ(platform::display::DesktopLineEnds(L"a\rb"), L"a\rb");
    EXPECT_EQ(platform::display::ProgramLineEnds(L"a\rb"), L"a\rb");
}

TEST_F(X11DisplayTest, TheClipboardGoesBothWaysThroughTheSelection) {
    {
        ForeignOwner owner(m_x->ServerName(), "from another program \xe2\x80\x93 \xc3\xa9\nline two\n",
                           "file:///tmp/a%20b/%C3%BC.txt\r\n");
        ASSERT_TRUE(OpenClipboard(nullptr));
        EXPECT_TRUE(IsClipboardFormatAvailable(CF_HDROP));
        const auto text = platform::user::TextOfBlock(GetClipboardData(CF_UNICODETEXT));
        EXPECT_EQ(text, std::optional<std::wstring>(L"from another program \u2013 \u00e9\r\nline two\r\n"))
            << "the program's lines end in CR LF";
        EXPECT_EQ(platform::user::FilesOfDrop(GetClipboardData(CF_HDROP)),
                  std::vector<std::wstring>{L"/tmp/a b/\u00fc.txt"});
        EXPECT_EQ(GetClipboardOwner(), nullptr);
        CloseClipboard();
    }

    HWND frame = ShowFrame(L"Copy");
    ASSERT_TRUE(OpenClipboard(frame));
    EmptyClipboard();
    SetClipboardData(CF_UNICODETEXT, platform::user::TextBlock(L"R\u00e9sultat\r\n/srv/b.mp3\r\n"));
    SetClipboardData(CF_HDROP, platform::user::DropBlock({L"/srv/share/f.mp3"}));
    CloseClipboard();
    for (const char* form : {"UTF8_STRING", "text/plain;charset=utf-8"})
        EXPECT_EQ(displaytest::ReadClipboard(m_probe, form),
                  std::optional<std::string>("R\xc3\xa9sultat\n/srv/b.mp3\n"))
            << form << ": other programs' lines end in LF";
    EXPECT_EQ(displaytest::ReadClipboard(m_probe, "text/uri-list"),
              std::optional<std::string>("file:///srv/share/f.mp3\r\n"));
    const auto targets = displaytest::ReadClipboard(m_probe, "TARGETS");
    ASSERT_TRUE(targets.has_value());
    EXPECT_EQ(targets->size() / sizeof(long), 5u) << "TARGETS, two text forms and two file lists";
    EXPECT_EQ(displaytest::ReadClipboard(m_probe, "image/png"), std::nullopt);
    EXPECT_EQ(GetClipboardOwner(), frame) << "the program's own content stays its own";
}

// A window the user sizes tells a window manager the least size its WM_GETMINMAXINFO answers,
// through the size hints of its X11 window, and again when the answer changes.
TEST_F(X11DisplayTest, ASizedWindowsLeastSizeReachesTheServerAsItsSizeHints) {
    SIZE least{420, 310};
    m_recorder->On(WM_GETMINMAXINFO, [&least](HWND, UINT, WPARAM, LPARAM lParam) -> LRESULT {
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        info->ptMinTrackSize = POINT{least.cx, least.cy};
        return 0;
    });
    const HWND frame = ShowFrame(L"Least");
    const HWND fixed = m_recorder->Create(WS_POPUP | WS_CAPTION | WS_VISIBLE);
    MoveWindow(fixed, 40, 40, 100, 80, TRUE);
    const auto hintsOf = [this](HWND hwnd) {
        XSizeHints hints{};
        long supplied = 0;
        XSync(m_probe, False);
        XGetWMNormalHints(m_probe, Native(hwnd), &hints, &supplied);
        return hints;
    };
    for (const SIZE wanted : {SIZE{420, 310}, SIZE{640, 480}}) {
        least = wanted;
        MoveWindow(frame, 100, 100, 700, 500, TRUE);
        // The program's connection sends the hints when its queue is next pumped, not at once.
        XSizeHints hints{};
        EXPECT_TRUE(PumpUntil([&] {
            hints = hintsOf(frame);
            return (hints.flags & PMinSize) != 0 && hints.min_width == wanted.cx &&
                   hints.min_height == wanted.cy;
        })) << wanted.cx
            << " x " << wanted.cy << " asked, " << hints.min_width << " x " << hints.min_height << " seen";
    }
    EXPECT_EQ(hintsOf(fixed).flags & PMinSize, 0) << "a window the user does not size has no least size";
}

// A window manager offers only what a window allows: a dialog that cannot be maximised, minimised
// or sized says so in its Motif hints (functions and decorations); a main window allows it all.
TEST_F(X11DisplayTest, AWindowTellsTheManagerWhichOfMaximiseMinimiseAndSizeItAllows) {
    constexpr unsigned long kFunctionsFlag = 1, kDecorationsFlag = 2, kResize = 2, kMinimize = 8,
                            kMaximize = 16, kMinimizeButton = 32, kMaximizeButton = 64;
    const auto hintsOf = [this](HWND hwnd) {
        XSync(m_probe, False);
        const Atom motif = XInternAtom(m_probe, "_MOTIF_WM_HINTS", False);
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        std::vector<unsigned long> values;
        if (XGetWindowProperty(m_probe, Native(hwnd), motif, 0, 5, False, motif, &type, &format, &count,
                               &after, &data) == Success &&
            format == 32)
            values.assign(reinterpret_cast<unsigned long*>(data),
                          reinterpret_cast<unsigned long*>(data) + count);
        XFree(data);
        return values;
    };
    const HWND main = m_recorder->Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 0, L"Main");
    const HWND dialog =
        m_recorder->Create(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, main, 0, L"Dialog");
    const HWND sized =
        m_recorder->Create(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_VISIBLE,
                           nullptr, 0, L"Sized");
    EXPECT_TRUE(hintsOf(main).empty()) << "a main window allows everything";
    for (const auto& [hwnd, allowed] : {std::pair{dialog, 0UL}, std::pair{sized, kResize | kMinimize}}) {
        const std::vector<unsigned long> hints = hintsOf(hwnd);
        ASSERT_EQ(hints.size(), 5u);
        EXPECT_EQ(hints[0], kFunctionsFlag | kDecorationsFlag);
        EXPECT_EQ(hints[1] & (kResize | kMinimize | kMaximize), allowed);
        EXPECT_EQ(hints[2] & kMaximizeButton, 0u) << "no maximise button";
        EXPECT_EQ((hints[2] & kMinimizeButton) != 0, (allowed & kMinimize) != 0);
    }
}

TEST_F(X11DisplayTest, ShapesAndMinimisedWindowsReachTheServer) {
    HWND popup = m_recorder->Create(WS_POPUP | WS_VISIBLE);
    MoveWindow(popup, 600, 500, 50, 30, TRUE);
    SetWindowRgn(popup, CreateRectRgn(0, 0, 20, 10), TRUE);
    XSync(m_probe, False);
    const auto shapeOf = [&](HWND hwnd) {
        int count = 0, ordering = 0;
        XRectangle* rects = XShapeGetRectangles(m_probe, Native(hwnd), ShapeBounding, &count, &ordering);
        std::vector<RECT> shape;
        for (int i = 0; i < count; ++i) {
            shape.push_back(
                RECT{rects[i].x, rects[i].y, rects[i].x + rects[i].width, rects[i].y + rects[i].height});
        }
        XFree(rects);
        return shape;
    };
    // The program has flushed the shape, yet a busy server may answer the probe's round trip
    // before the program's requests queued ahead of it. Nothing is pumped while waiting: the shape
    // must have been sent by SetWindowRgn itself.
    const RECT wanted{0, 0, 20, 10};
    EXPECT_TRUE(testsupport::WaitUntil(
        [&] {
            const auto shape = shapeOf(popup);
            return shape.size() == 1 && EqualRect(&shape[0], &wanted);
        },
        std::chrono::seconds(10)))
        << "the server never showed the popup cut to its region";

    // A layered window painted all in its key colour leaves nothing to show.
    SetWindowRgn(popup, nullptr, FALSE);
    SetWindowLongW(popup, GWL_EXSTYLE, WS_EX_LAYERED);
    SetLayeredWindowAttributes(popup, kFrameColor, 255, LWA_COLORKEY);
    UpdateWindow(popup);
    XSync(m_probe, False);
    EXPECT_TRUE(PumpUntil([&] { return shapeOf(popup).empty(); }));

    // The probe plays a window manager bringing a minimised window back from its icon.
    HWND frame = ShowFrame(L"Icon");
    ShowWindow(frame, SW_MINIMIZE);
    XSync(m_probe, False);
    XUnmapWindow(m_probe, Native(frame));
    XMapWindow(m_probe, Native(frame));
    XSync(m_probe, False);
    EXPECT_TRUE(PumpUntil([&] { return !IsIconic(frame); }));
}

} // namespace
