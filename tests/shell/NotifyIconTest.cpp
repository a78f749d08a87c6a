/*
 * Exercises Shell_NotifyIconW from both ends: what a program may ask for, and what the tray then
 * shows and reports back. One fixture runs on the headless display, whose list of tray icons can
 * be read and clicked directly. The other runs on an Xvfb server where the test plays the tray
 * over its own connection, docking the icon's window and reading pixels from the screen. Clicks
 * come back as messages to a window of the test, whose procedure records them in g_callbacks, so a
 * test must pump the queue before it looks there.
 */
#include "platform/shell/ShellApi.h"

#include "platform/base/WinError.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/display/X11Display.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Image.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/Wait.h"
#include "platform/user/User.h"
#include "tests/support/ui/Picture.h"
#include "tests/support/xvfb/X11Screen.h"
#include "tests/support/xvfb/XvfbDisplay.h"

#include <gtest/gtest.h>

#include <poll.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

namespace display = platform::display;

// Messages from WM_APP upwards are left to applications, so this one cannot be taken for a system
// message.
constexpr UINT kCallback = WM_APP + 7;
constexpr COLORREF kIconColor = RGB(230, 120, 20);

// The callback messages a window of the test got: wParam, lParam.
std::vector<std::pair<WPARAM, LPARAM>> g_callbacks;

// Records the callback in a global, which each SetUp clears, since a window procedure has no test
// object to write to. Other messages get the default handling.
LRESULT CallbackProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kCallback) {
        g_callbacks.emplace_back(wParam, lParam);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND CreateOwner() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = CallbackProc;
    wc.lpszClassName = L"NotifyIconTestOwner";
    RegisterClassW(&wc); // a later test finds it registered
    // The window is never shown; it is there to own icons and receive their messages.
    return CreateWindowExW(0, wc.lpszClassName, L"Owner", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                           nullptr, nullptr, nullptr);
}

// A square icon, its left half of one colour and its right half of another, opaque but for a
// transparent corner pixel.
HICON HalvesIcon(int size, COLORREF left, COLORREF right) {
    const auto argb = [](COLORREF color) {
        return 0xFF000000u | (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
    };
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * size);
    // i % size is the pixel's column, so at size 16 columns 0 to 7 take the left colour and 8 to
    // 15 the right.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = argb(static_cast<int>(i) % size < size / 2 ? left : right);
    // Zero alpha in the top left pixel lets the tests check that transparency survives the way to
    // the tray.
    pixels[0] = 0;
    const HBITMAP colorBits = CreateBitmap(size, size, 1, 32, pixels.data());
    const HBITMAP mask = CreateBitmap(size, size, 1, 1, nullptr);
    ICONINFO info{TRUE, 0, 0, mask, colorBits};
    const HICON icon = CreateIconIndirect(&info);
    // CreateIconIndirect copies both bitmaps, so the originals remain ours to delete.
    DeleteObject(colorBits);
    DeleteObject(mask);
    return icon;
}

// The transparent corner is kept, and the middle pixel is the colour whichever half it falls in.
HICON SolidIcon(int size, COLORREF color) {
    return HalvesIcon(size, color, color);
}

// Fills the callback message and the icon whatever the flags say. A test chooses with flags alone
// which of the fields count.
NOTIFYICONDATAW Data(HWND hwnd, UINT id, UINT flags, HICON icon, const wchar_t* tip) {
    // The zeroed structure also ends the tip: wcsncpy adds no terminator when it reaches its
    // limit, and the last character is never written.
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = hwnd;
    data.uID = id;
    data.uFlags = flags;
    data.uCallbackMessage = kCallback;
    data.hIcon = icon;
    if (tip)
        std::wcsncpy(data.szTip, tip, std::size(data.szTip) - 1);
    return data;
}

// Handles what the window's queue holds; with a limit, first waits that long at most for
// something to arrive.
void Pump(DWORD limitMs = 0) {
    // With no handles to wait for, this returns as soon as a message or other input arrives, or
    // when the time is up.
    if (limitMs)
        MsgWaitForMultipleObjects(0, nullptr, FALSE, limitMs, QS_ALLINPUT);
    MSG msg;
    // The null window takes messages for any window of this thread, not just the owner's.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&msg);
}

// The icon must have a picture, since the pointer is followed unchecked; one added without
// NIF_ICON has none.
COLORREF MiddleOf(const display::TrayIcon& icon) {
    const platform::gdi::Surface& image = *icon.image;
    const BYTE* p = image.Row(image.Height() / 2) + 4 * (image.Width() / 2);
    return RGB(p[2], p[1], p[0]);
}

class NotifyIconTest : public testing::Test {
protected:
    void SetUp() override {
        // Comes before the window, so that the window is created with the headless display in
        // place.
        display::Install(nullptr);
        g_callbacks.clear();
        m_owner = CreateOwner();
        ASSERT_TRUE(m_owner);
    }
    void TearDown() override { DestroyWindow(m_owner); }

    // The cast to a reference throws std::bad_cast if another display is current, which fails the
    // test at once.
    display::HeadlessDisplay& Tray() { return dynamic_cast<display::HeadlessDisplay&>(display::Current()); }

    HWND m_owner = nullptr;
};

// An icon is identified by its window and id together. The steps build on each other: two icons
// are added, one is changed field by field, then both are deleted.
TEST_F(NotifyIconTest, IconsAreAddedChangedAndDeletedOncePerWindowAndId) {
    const HICON orange = SolidIcon(16, kIconColor), blue = SolidIcon(16, RGB(0, 0, 255));
    NOTIFYICONDATAW data = Data(m_owner, 171, NIF_MESSAGE | NIF_ICON | NIF_TIP, orange, L"Orvane");
    EXPECT_TRUE(Shell_NotifyIconW(NIM_ADD, &data));
    EXPECT_FALSE(Shell_NotifyIconW(NIM_ADD, &data)) << "the same icon twice";
    // Without NIF_ICON the icon is still added, but has no picture.
    NOTIFYICONDATAW other = Data(m_owner, 172, NIF_TIP, nullptr, L"second");
    EXPECT_TRUE(Shell_NotifyIconW(NIM_ADD, &other));
    // The area keeps its own copy of the picture.
    DestroyIcon(orange);

    // This is a copy of the list at this moment, so it has to be fetched again after a change.
    std::vector<display::TrayIcon> shown = Tray().TrayIcons();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].owner, m_owner);
    EXPECT_EQ(shown[0].id, 171u);
    EXPECT_EQ(shown[0].tip, L"Orvane");
    ASSERT_TRUE(shown[0].image);
    EXPECT_EQ(shown[0].image->Width(), 16);
    EXPECT_EQ(MiddleOf(shown[0]), kIconColor);
    EXPECT_EQ(shown[0].image->Row(0)[3], 0) << "the transparent corner";
    EXPECT_EQ(shown[1].tip, L"second");
    EXPECT_FALSE(shown[1].image);

    NOTIFYICONDATAW tip = Data(m_owner, 171, NIF_TIP, nullptr, L"Orvane - searching");
    EXPECT_TRUE(Shell_NotifyIconW(NIM_MODIFY, &tip));
    shown = Tray().TrayIcons();
    EXPECT_EQ(shown[0].tip, L"Orvane - searching");
    ASSERT_TRUE(shown[0].image) << "a tip alone leaves the picture";
    EXPECT_EQ(MiddleOf(shown[0]), kIconColor);
    // The reverse of the change above: a new picture alone must leave the tip as it was.
    NOTIFYICONDATAW picture = Data(m_owner, 171, NIF_ICON, blue, nullptr);
    EXPECT_TRUE(Shell_NotifyIconW(NIM_MODIFY, &picture));
    EXPECT_EQ(MiddleOf(Tray().TrayIcons()[0]), RGB(0, 0, 255));
    EXPECT_EQ(Tray().TrayIcons()[0].tip, L"Orvane - searching");

    // The window is known but the id is not, so there is nothing to change or delete.
    NOTIFYICONDATAW missing = Data(m_owner, 999, NIF_TIP, nullptr, L"x");
    EXPECT_FALSE(Shell_NotifyIconW(NIM_MODIFY, &missing));
    EXPECT_FALSE(Shell_NotifyIconW(NIM_DELETE, &missing));
    // Deleting goes by window and id: it works although data still carries the handle of the icon
    // destroyed above. The second attempt finds nothing.
    EXPECT_TRUE(Shell_NotifyIconW(NIM_DELETE, &data));
    EXPECT_FALSE(Shell_NotifyIconW(NIM_DELETE, &data));
    EXPECT_TRUE(Shell_NotifyIconW(NIM_DELETE, &other));
    EXPECT_TRUE(Tray().TrayIcons().empty());
    DestroyIcon(blue);
}

TEST_F(NotifyIconTest, BadCallsAreRefused) {
    NOTIFYICONDATAW data = Data(m_owner, 1, NIF_TIP, nullptr, L"x");
    // A size that is not that of the structure is refused.
    data.cbSize = sizeof data - 4;
    // Cleared first, so that the error read below must come from this call.
    SetLastError(0);
    EXPECT_FALSE(Shell_NotifyIconW(NIM_ADD, &data));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_FALSE(Shell_NotifyIconW(NIM_ADD, nullptr));
    // A handle that belongs to no window cannot own an icon.
    NOTIFYICONDATAW noWindow = Data(reinterpret_cast<HWND>(0x7fff0001), 1, NIF_TIP, nullptr, L"x");
    EXPECT_FALSE(Shell_NotifyIconW(NIM_ADD, &noWindow));
    NOTIFYICONDATAW fine = Data(m_owner, 1, NIF_TIP, nullptr, L"x");
    // The structure is in order this time; 7 is no NIM_ message, so the request itself is refused.
    EXPECT_FALSE(Shell_NotifyIconW(7, &fine));
    EXPECT_TRUE(Tray().TrayIcons().empty());
}

TEST_F(NotifyIconTest, ClicksArePostedToTheWindowAsItsCallbackMessage) {
    NOTIFYICONDATAW data = Data(m_owner, 171, NIF_MESSAGE | NIF_TIP, nullptr, L"Orvane");
    ASSERT_TRUE(Shell_NotifyIconW(NIM_ADD, &data));
    // Data fills in the callback message here too, but without NIF_MESSAGE it does not count, and
    // clicks on this icon are reported to nobody.
    NOTIFYICONDATAW silent = Data(m_owner, 172, NIF_TIP, nullptr, L"no callback");
    ASSERT_TRUE(Shell_NotifyIconW(NIM_ADD, &silent));
    using display::MouseButton;
    struct Case {
        UINT id;
        display::TrayClick click;
        LPARAM message; // 0: none arrives
    };
    // The flags after the button say whether it went down and whether it was the second press of a
    // double click. A double click therefore arrives in place of the button down message.
    const Case cases[] = {
        {171, {MouseButton::Left, true, false}, WM_LBUTTONDOWN},
        {171, {MouseButton::Left, false, false}, WM_LBUTTONUP},
        {171, {MouseButton::Left, true, true}, WM_LBUTTONDBLCLK},
        {171, {MouseButton::Right, true, false}, WM_RBUTTONDOWN},
        {171, {MouseButton::Right, false, false}, WM_RBUTTONUP},
        {171, {MouseButton::Right, true, true}, WM_RBUTTONDBLCLK},
        {171, {MouseButton::Middle, true, false}, WM_MBUTTONDOWN},
        {171, {MouseButton::Middle, false, false}, WM_MBUTTONUP},
        {172, {MouseButton::Left, true, false}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        g_callbacks.clear();
        // The click counts as delivered to the icon even when the icon asked for no callback.
        ASSERT_TRUE(Tray().ClickTrayIcon(m_owner, c.id, c.click));
        // Posted, not sent: nothing has arrived before the queue is read.
        EXPECT_TRUE(g_callbacks.empty());
        Pump();
        // The window learns which icon was clicked from wParam, the id, and what happened from
        // lParam, the mouse message.
        if (c.message)
            EXPECT_EQ(g_callbacks, (std::vector<std::pair<WPARAM, LPARAM>>{{c.id, c.message}}));
        else
            EXPECT_TRUE(g_callbacks.empty());
    }
    Shell_NotifyIconW(NIM_DELETE, &data);
    Shell_NotifyIconW(NIM_DELETE, &silent);
}

// An X server where the test itself may play the system tray.
class X11NotifyIconTest : public NotifyIconTest {
protected:
    // Does not call the base version, which would install the null display. After a skip the
    // window and the server are both unset.
    void SetUp() override {
        if (displaytest::XvfbServer::Binary().empty())
            GTEST_SKIP() << "Xvfb is not installed; the system tray is not tested";
        m_x = std::make_unique<displaytest::XvfbDisplay>();
        ASSERT_EQ(m_x->Failure(), "");
        m_probe = m_x->Probe();
        g_callbacks.clear();
        m_owner = CreateOwner();
        ASSERT_TRUE(m_owner);
    }
    // Also runs after a skipped or failed SetUp, hence the check for a window. The window goes
    // before the server connection it was made on.
    void TearDown() override {
        if (m_owner)
            DestroyWindow(m_owner);
        m_x.reset();
    }

    // The next event of the kind on the probe's connection, waiting on the server at most 10 s.
    bool NextEvent(int type, XEvent& event) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Events of other kinds are taken off the queue and dropped, so a test has to ask for
        // events in the order in which they come.
        while (std::chrono::steady_clock::now() < deadline) {
            while (XPending(m_probe) > 0) {
                XNextEvent(m_probe, &event);
                if (event.type == type)
                    return true;
            }
            // Sleeps until the connection has data, but for 100 ms at most, so that the deadline
            // is looked at again.
            pollfd wait{ConnectionNumber(m_probe), POLLIN, 0};
            poll(&wait, 1, 100);
        }
        return false;
    }

    // The test's tray at the rectangle: a window that owns the selection and holds the icons it is
    // asked to dock.
    ::Window MakeTray(const RECT& rect) {
        const ::Window tray =
            XCreateSimpleWindow(m_probe, DefaultRootWindow(m_probe), rect.left, rect.top,
                                static_cast<unsigned>(rect.right - rect.left),
                                static_cast<unsigned>(rect.bottom - rect.top), 0, 0, 0x303030);
        // Owning this selection is what makes a window the system tray of screen 0. Programs look
        // up its owner and send their dock requests there.
        XSetSelectionOwner(m_probe, XInternAtom(m_probe, "_NET_SYSTEM_TRAY_S0", False), tray, CurrentTime);
        XMapWindow(m_probe, tray);
        // The icon code does not share the probe's connection, so the server must have handled the
        // requests above before an icon is added. Otherwise it might not find the tray yet.
        XSync(m_probe, False);
        return tray;
    }
    // The window the tray is asked to dock next; 0 when no request came.
    ::Window DockRequest() {
        XEvent event;
        if (!NextEvent(ClientMessage, event))
            return 0;
        // In the tray protocol the data holds a timestamp, the opcode and then the window to dock.
        // Opcode 0 is the request to dock.
        EXPECT_EQ(event.xclient.message_type, XInternAtom(m_probe, "_NET_SYSTEM_TRAY_OPCODE", False));
        EXPECT_EQ(event.xclient.data.l[1], 0) << "SYSTEM_TRAY_REQUEST_DOCK";
        return static_cast<::Window>(event.xclient.data.l[2]);
    }

    std::unique_ptr<displaytest::XvfbDisplay> m_x;
    Display* m_probe = nullptr;
};

TEST_F(X11NotifyIconTest, WithoutATrayNoIconIsAdded) {
    const HICON icon = SolidIcon(16, kIconColor);
    NOTIFYICONDATAW data = Data(m_owner, 171, NIF_MESSAGE | NIF_ICON | NIF_TIP, icon, L"Orvane");
    // No MakeTray here, so nobody owns the tray selection and the add has to fail rather than
    // leave an icon waiting.
    EXPECT_FALSE(Shell_NotifyIconW(NIM_ADD, &data));
    EXPECT_FALSE(Shell_NotifyIconW(NIM_DELETE, &data)) << "nothing was added";
    DestroyIcon(icon);
}

TEST_F(X11NotifyIconTest, TheTrayIsAskedToDockAWindowThatShowsTheIconAndReportsClicks) {
    const ::Window root = DefaultRootWindow(m_probe);
    const ::Window tray = MakeTray({100, 100, 164, 132});

    const HICON icon = SolidIcon(16, kIconColor);
    NOTIFYICONDATAW data = Data(m_owner, 171, NIF_MESSAGE | NIF_ICON | NIF_TIP, icon, L"Orvane");
    ASSERT_TRUE(Shell_NotifyIconW(NIM_ADD, &data));
    // Destroyed before the window is docked, so the picture seen on the screen below must be the
    // tray icon's own copy.
    DestroyIcon(icon);

    const ::Window docked = DockRequest();
    ASSERT_NE(docked, 0u);

    const Atom xembed = XInternAtom(m_probe, "_XEMBED_INFO", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* info = nullptr;
    // Asks for two 32-bit items, the protocol version and the flags. Xlib returns such items as an
    // array of long even where long has 64 bits, hence the cast below.
    XGetWindowProperty(m_probe, docked, xembed, 0, 2, False, xembed, &type, &format, &count, &after, &info);
    ASSERT_EQ(count, 2u);
    EXPECT_EQ(reinterpret_cast<long*>(info)[1] & 1, 1) << "XEMBED_MAPPED";
    XFree(info);

    // Docked as a tray does it: into the tray's window, given its place and shown.
    XReparentWindow(m_probe, docked, tray, 8, 8);
    XMapWindow(m_probe, docked);
    XSync(m_probe, False);
    // The tray is at 100,100 and the icon 8 further in, so its corner is at 108,108 and the middle
    // of its 16 pixels at 116,116.
    EXPECT_EQ(displaytest::WaitForScreenPixel(m_probe, {116, 116}, kIconColor), kIconColor);
    EXPECT_EQ(displaytest::WaitForScreenPixel(m_probe, {108, 108}, RGB(0x30, 0x30, 0x30)),
              RGB(0x30, 0x30, 0x30))
        << "the transparent corner shows the tray";
    const RECT area{100, 100, 164, 132};
    // build/shell-tray-x11.png: the test's tray with the icon docked in it.
    EXPECT_TRUE(uitest::SavePicture(m_probe, "shell-tray-x11.png", area));

    // A right click on the icon, as the server delivers it.
    for (const int kind : {ButtonPress, ButtonRelease}) {
        // Press and release are both sent with their own event mask, so they reach the clients
        // that listen for them on the docked window. The position 8,8 is the middle of the icon.
        XEvent click{};
        click.xbutton.type = kind;
        click.xbutton.window = docked;
        click.xbutton.root = root;
        click.xbutton.button = Button3;
        click.xbutton.x = click.xbutton.y = 8;
        click.xbutton.same_screen = True;
        XSendEvent(m_probe, docked, False, kind == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &click);
    }
    XSync(m_probe, False);
    // Waits about 10 s at most, in steps of 100 ms, and stops as soon as both callbacks are in.
    for (int round = 0; round < 100 && g_callbacks.size() < 2; ++round)
        Pump(100);
    EXPECT_EQ(g_callbacks,
              (std::vector<std::pair<WPARAM, LPARAM>>{{171, WM_RBUTTONDOWN}, {171, WM_RBUTTONUP}}));

    // Deleting the icon destroys its window, which lets the tray go.
    EXPECT_TRUE(Shell_NotifyIconW(NIM_DELETE, &data));
    // The docked window is a child of the tray, so its destruction is reported to whoever watches
    // the tray's children.
    XSelectInput(m_probe, tray, SubstructureNotifyMask);
    XSync(m_probe, False);
    XWindowAttributes attributes;
    XEvent event;
    // Asking about a destroyed window raises an X error, and Xlib's default handler ends the
    // process. The handler applies to the whole process, so the former one is put back after the
    // loop.
    int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    bool gone = false;
    for (int round = 0; round < 100 && !gone; ++round) {
        // Zero means that the call failed because the window is gone. This also covers a window
        // destroyed before the events were selected, for which no event would come.
        gone = XGetWindowAttributes(m_probe, docked, &attributes) == 0;
        if (!gone)
            NextEvent(DestroyNotify, event);
    }
    XSetErrorHandler(previous);
    EXPECT_TRUE(gone);
}

// The tray gives the icon's window a size: the icon takes a square of it, at least 16 pixels, and
// draws its picture scaled to the square. A tray that reads no size from the window leaves it 1
// pixel wide and as high as the tray.
TEST_F(X11NotifyIconTest, TheIconTakesASquareOfTheSizeItsTrayGivesAndDrawsItsPictureToIt) {
    // Two colours, unlike the other tests: a picture drawn unscaled or off its place would put the
    // wrong colour at the points checked.
    constexpr COLORREF kLeft = RGB(230, 120, 20), kRight = RGB(20, 90, 220);
    const RECT area{100, 100, 164, 164};
    const ::Window tray = MakeTray(area);
    const HICON icon = HalvesIcon(16, kLeft, kRight);
    NOTIFYICONDATAW data = Data(m_owner, 171, NIF_ICON | NIF_TIP, icon, L"Orvane");
    ASSERT_TRUE(Shell_NotifyIconW(NIM_ADD, &data));
    DestroyIcon(icon);
    const ::Window docked = DockRequest();
    ASSERT_NE(docked, 0u);

    XSizeHints hints{};
    long supplied = 0;
    // A tray may size the window from these hints, so the smallest useful size has to be set
    // before docking. Zero would mean there are none.
    ASSERT_NE(XGetWMNormalHints(m_probe, docked, &hints, &supplied), 0);
    EXPECT_EQ(hints.flags & PMinSize, PMinSize);
    EXPECT_EQ(hints.min_width, 16);
    EXPECT_EQ(hints.min_height, 16);

    const POINT at{104, 104};
    XReparentWindow(m_probe, docked, tray, at.x - area.left, at.y - area.top);
    XMapWindow(m_probe, docked);
    struct Case {
        SIZE given;
        int side;
    };
    // The side is the smaller of the two lengths, so 20 by 40 gives 20, but never below 16, so 8
    // by 8 gives 16. A width of 1 means the tray set none, and the height counts: 1 by 24 gives
    // 24. The same window goes through the sizes in turn.
    for (const Case& c : {Case{{1, 24}, 24}, Case{{48, 48}, 48}, Case{{8, 8}, 16}, Case{{20, 40}, 20}}) {
        SCOPED_TRACE(std::to_string(c.given.cx) + " x " + std::to_string(c.given.cy));
        XResizeWindow(m_probe, docked, static_cast<unsigned>(c.given.cx), static_cast<unsigned>(c.given.cy));
        XSync(m_probe, False);
        XWindowAttributes attributes{};
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        do {
            // The icon's side of the exchange runs in this same thread, so without pumping it
            // could not react to the new size, and the loop would wait in vain until the deadline.
            Pump(20);
            XGetWindowAttributes(m_probe, docked, &attributes);
        } while ((attributes.width != c.side || attributes.height != c.side) &&
                 std::chrono::steady_clock::now() < deadline);
        EXPECT_EQ(attributes.width, c.side);
        EXPECT_EQ(attributes.height, c.side);
        // The halves fill the square: each half's middle, and the last column, are the icon's.
        const int middle = at.y + c.side / 2;
        // For a side of 48 the points are 116,128 in the left half, 140,128 in the right half and
        // 151,151 in the last corner. That last one fails if the picture stops short of the
        // square.
        EXPECT_EQ(displaytest::WaitForScreenPixel(m_probe, {at.x + c.side / 4, middle}, kLeft), kLeft);
        EXPECT_EQ(displaytest::WaitForScreenPixel(m_probe, {at.x + c.side * 3 / 4, middle}, kRight), kRight);
        EXPECT_EQ(displaytest::WaitForScreenPixel(m_probe, {at.x + c.side - 1, at.y + c.side - 1}, kRight),
                  kRight);
        EXPECT_EQ(displaytest::WaitForScreenPixel(m_probe, at, RGB(0x30, 0x30, 0x30)), RGB(0x30, 0x30, 0x30))
            << "the transparent corner shows the tray";
        // One picture is enough for looking, and 48 is the largest of the sizes.
        if (c.side == 48) {
            // build/shell-tray-x11-48.png: the icon drawn at 48 pixels in a tray that gave it that.
            EXPECT_TRUE(uitest::SavePicture(m_probe, "shell-tray-x11-48.png", area));
        }
    }
    EXPECT_TRUE(Shell_NotifyIconW(NIM_DELETE, &data));
}

} // namespace
