/*
 * Docks windows as desktop bars through SHAppBarMessage and checks what follows: the strip each
 * bar gets, the work area left over, the callbacks to other bars and the one hiding bar an edge
 * may have. The bars share one window procedure that writes to two globals, so a test pumps the
 * message queue before it reads them. The expected numbers rest on a screen of 1280 by 1024. The
 * last fixture docks a bar on an Xvfb server and reads its properties through a second connection,
 * polling until they arrive.
 */
#include "platform/shell/AppBar.h"

#include "platform/display/HeadlessDisplay.h"
#include "platform/user/Screen.h"
#include "platform/user/User.h"
#include "tests/support/xvfb/PumpUntil.h"
#include "tests/support/xvfb/XvfbDisplay.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

namespace display = platform::display;

// Each bar hands this number over when it registers, and its notifications then come back under it
// with the notification code in wParam.
constexpr UINT kBarCallback = WM_APP + 11;

// What the test's windows heard: the bars' callbacks (window, notification) and work area changes.
std::vector<std::pair<HWND, WPARAM>> g_barNotes;
int g_workAreaChanges = 0;

// Both bars of a fixture run through here, so one work area change may be counted once per window.
// The counted message still goes on to DefWindowProcW, while the callback ends here.
LRESULT BarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kBarCallback) {
        g_barNotes.emplace_back(hwnd, wParam);
        return 0;
    }
    if (message == WM_SETTINGCHANGE && wParam == SPI_SETWORKAREA) {
        ++g_workAreaChanges;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND CreateBarWindow(const wchar_t* title) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = BarProc;
    wc.lpszClassName = L"AppBarTestBar";
    RegisterClassW(&wc); // a later test finds it registered
    return CreateWindowExW(WS_EX_TOOLWINDOW, wc.lpszClassName, title, WS_POPUP | WS_VISIBLE, 300, 300, 100,
                           100, nullptr, nullptr, nullptr, nullptr);
}

// Dispatches what is queued now and returns at once when nothing is left. It does not wait, so it
// suits only messages already on their way.
void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&msg);
}

// The defaults are enough for calls that only name the bar. ABM_SETAUTOHIDEBAR also reads lParam:
// TRUE claims the edge for hiding, FALSE gives it up.
APPBARDATA Data(HWND hwnd, UINT edge = ABE_LEFT, RECT rc = {}, LPARAM lParam = 0) {
    APPBARDATA data{};
    data.cbSize = sizeof data;
    data.hWnd = hwnd;
    data.uCallbackMessage = kBarCallback;
    data.uEdge = edge;
    data.rc = rc;
    data.lParam = lParam;
    return data;
}

// Docks the registered bar at the edge of the screen at its thickness, the way a bar asks:
// the proposed strip, moved by the service, its thickness set again, then kept.
RECT Dock(HWND hwnd, UINT edge, int thickness) {
    const RECT screen = platform::user::VirtualScreen();
    // The whole screen is proposed, so the service alone decides how far the docked side moves in.
    APPBARDATA data = Data(hwnd, edge, screen);
    EXPECT_TRUE(SHAppBarMessage(ABM_QUERYPOS, &data));
    RECT& rc = data.rc;
    // The thickness is measured from the side the service has just placed. A bar of 40 below a top
    // bar of 60 comes back with top 60, so its bottom becomes 100. Setting the thickness before
    // the query would lose it whenever the side moves.
    switch (edge) {
    case ABE_LEFT:
        rc.right = rc.left + thickness;
        break;
    case ABE_TOP:
        rc.bottom = rc.top + thickness;
        break;
    case ABE_RIGHT:
        rc.left = rc.right - thickness;
        break;
    default:
        rc.top = rc.bottom - thickness;
        break;
    }
    EXPECT_TRUE(SHAppBarMessage(ABM_SETPOS, &data));
    // Read back after ABM_SETPOS, since the service may change the rectangle in that call too.
    return data.rc;
}

RECT WorkArea() {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

RECT MonitorWork() {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    // The middle of the 1280 by 1024 screen, which no strip in these tests reaches.
    POINT centre{640, 512};
    GetMonitorInfoW(MonitorFromPoint(centre, MONITOR_DEFAULTTOPRIMARY), &info);
    return info.rcWork;
}

class AppBarTest : public testing::Test {
protected:
    // The screen goes back to its defaults and the globals are emptied before the windows exist,
    // so nothing from an earlier test enters the counts.
    void SetUp() override {
        display::Install(nullptr);
        platform::user::ConfigureScreen({});
        g_barNotes.clear();
        g_workAreaChanges = 0;
        for (HWND& bar : m_bars) {
            bar = CreateBarWindow(L"Bar");
            ASSERT_TRUE(bar);
        }
    }
    // A strip left registered would shrink the work area of the next test. The results are ignored
    // because some tests never register a bar, or have already removed or destroyed it.
    void TearDown() override {
        for (HWND bar : m_bars) {
            APPBARDATA data = Data(bar);
            SHAppBarMessage(ABM_REMOVE, &data);
            DestroyWindow(bar);
        }
    }
    // Answers false when the window is already registered, which the first docking test relies on.
    bool Register(HWND hwnd) {
        APPBARDATA data = Data(hwnd);
        return SHAppBarMessage(ABM_NEW, &data) != FALSE;
    }

    HWND m_bars[2] = {};
};

// Calls the placing function directly, without windows or fixture. Only the docked side and the
// span along the edge move, and the side facing the desktop stays as proposed. The first case
// therefore comes back with left 100 and right 80, which is inside out until the caller sets the
// thickness again, as Dock does. In the last case the span 200 to 400 already lies within 30 to
// 990 and is kept.
TEST(AppBarPlaceTest, TheSideAtTheEdgeGoesToTheFreeAreaAndTheSpanIsCutToIt) {
    const RECT free{100, 30, 1200, 990};
    struct Case {
        UINT edge;
        RECT proposed;
        RECT placed;
    } cases[] = {
        {ABE_LEFT, {0, 0, 80, 1024}, {100, 30, 80, 990}},
        {ABE_RIGHT, {1200, 0, 1280, 1024}, {1200, 30, 1200, 990}},
        {ABE_TOP, {0, 0, 1280, 60}, {100, 30, 1200, 60}},
        {ABE_BOTTOM, {0, 964, 1280, 1024}, {100, 964, 1200, 990}},
        {ABE_LEFT, {0, 200, 80, 400}, {100, 200, 80, 400}},
    };
    for (const Case& c : cases) {
        const RECT placed = platform::shell::PlaceAtEdge(c.edge, c.proposed, free);
        EXPECT_TRUE(EqualRect(&placed, &c.placed))
            << "edge " << c.edge << ": " << placed.left << "," << placed.top << "," << placed.right << ","
            << placed.bottom;
    }
}

TEST_F(AppBarTest, ADockedBarTakesItsStripFromTheWorkAreaUntilItIsRemoved) {
    ASSERT_TRUE(Register(m_bars[0]));
    EXPECT_FALSE(Register(m_bars[0])) << "a bar registers once";
    const RECT strip = Dock(m_bars[0], ABE_LEFT, 80);
    // EqualRect wants pointers; std::data gives the address of a temporary that lives until the
    // end of the full expression.
    EXPECT_TRUE(EqualRect(&strip, std::data({RECT{0, 0, 80, 1024}})));
    const RECT shrunk{80, 0, 1280, 1024};
    RECT work = WorkArea();
    EXPECT_TRUE(EqualRect(&work, &shrunk));
    work = MonitorWork();
    EXPECT_TRUE(EqualRect(&work, &shrunk));
    // The full-screen width follows the work area: 1280 less the strip of 80.
    EXPECT_EQ(GetSystemMetrics(SM_CXFULLSCREEN), 1200);
    Pump();
    // The count is a lower bound, because both windows of the fixture add to the same counter.
    EXPECT_GE(g_workAreaChanges, 1) << "top-level windows hear the work area changed";

    APPBARDATA data = Data(m_bars[0]);
    EXPECT_TRUE(SHAppBarMessage(ABM_REMOVE, &data));
    work = WorkArea();
    EXPECT_TRUE(EqualRect(&work, std::data({RECT{0, 0, 1280, 1024}})));
    EXPECT_FALSE(SHAppBarMessage(ABM_REMOVE, &data)) << "only a registered bar is removed";
}

TEST_F(AppBarTest, BarsAtOneEdgeStandSideBySideAndEachHearsTheOthersMove) {
    ASSERT_TRUE(Register(m_bars[0]));
    ASSERT_TRUE(Register(m_bars[1]));
    Dock(m_bars[0], ABE_TOP, 60);
    Pump();
    // Drops what the first docking caused, so that the count below belongs to the second bar's
    // move alone.
    g_barNotes.clear();
    const RECT second = Dock(m_bars[1], ABE_TOP, 40);
    // The first bar holds rows 0 to 60, so the second starts at 60 and ends at 100.
    EXPECT_TRUE(EqualRect(&second, std::data({RECT{0, 60, 1280, 100}})));
    RECT work = WorkArea();
    EXPECT_TRUE(EqualRect(&work, std::data({RECT{0, 100, 1280, 1024}})));
    Pump();
    // Exactly one note: the bar that moved is not told of its own move.
    ASSERT_EQ(g_barNotes.size(), 1u);
    EXPECT_EQ(g_barNotes[0], std::make_pair(m_bars[0], ABN_POSCHANGED));

    // Each asks again for its place: the second does not stand beside its own strip, and the
    // first, which came first, keeps the edge.
    const RECT again = Dock(m_bars[1], ABE_TOP, 40);
    // Had its own strip counted against it, the bar would have slid on to 100 to 140.
    EXPECT_TRUE(EqualRect(&again, &second));
    const RECT first = Dock(m_bars[0], ABE_TOP, 60);
    // The later bar's strip at 60 to 100 does not push the earlier one, otherwise asking again
    // would make the two swap places.
    EXPECT_TRUE(EqualRect(&first, std::data({RECT{0, 0, 1280, 60}})));
}

TEST_F(AppBarTest, AnEdgeHasOneHidingBar) {
    ASSERT_TRUE(Register(m_bars[0]));
    ASSERT_TRUE(Register(m_bars[1]));
    APPBARDATA first = Data(m_bars[0], ABE_RIGHT, {}, TRUE);
    APPBARDATA second = Data(m_bars[1], ABE_RIGHT, {}, TRUE);
    EXPECT_EQ(SHAppBarMessage(ABM_GETAUTOHIDEBAR, &first), 0u);
    EXPECT_TRUE(SHAppBarMessage(ABM_SETAUTOHIDEBAR, &first));
    EXPECT_FALSE(SHAppBarMessage(ABM_SETAUTOHIDEBAR, &second)) << "the right edge already has a hiding bar";
    // The second bar asks and gets the first bar's window: the answer depends on the edge, not on
    // who asks.
    EXPECT_EQ(SHAppBarMessage(ABM_GETAUTOHIDEBAR, &second), reinterpret_cast<UINT_PTR>(m_bars[0]));
    APPBARDATA left = Data(m_bars[1], ABE_LEFT, {}, TRUE);
    EXPECT_TRUE(SHAppBarMessage(ABM_SETAUTOHIDEBAR, &left)) << "another edge is free";

    second.lParam = FALSE;
    // The edge must still belong to the first bar after this refusal, or its own release below
    // would fail.
    EXPECT_FALSE(SHAppBarMessage(ABM_SETAUTOHIDEBAR, &second)) << "only the hiding bar stops hiding";
    first.lParam = FALSE;
    EXPECT_TRUE(SHAppBarMessage(ABM_SETAUTOHIDEBAR, &first));
    second.lParam = TRUE;
    // The edge refused to this bar earlier is open to it once the holder has let go.
    EXPECT_TRUE(SHAppBarMessage(ABM_SETAUTOHIDEBAR, &second));
}

TEST_F(AppBarTest, ABarWhoseWindowIsGoneGivesBackItsStripAndItsEdge) {
    ASSERT_TRUE(Register(m_bars[0]));
    ASSERT_TRUE(Register(m_bars[1]));
    Dock(m_bars[0], ABE_BOTTOM, 50);
    // A bar can hold a strip at one edge and the hiding place at another, so its end has to free
    // both.
    APPBARDATA hiding = Data(m_bars[0], ABE_TOP, {}, TRUE);
    ASSERT_TRUE(SHAppBarMessage(ABM_SETAUTOHIDEBAR, &hiding));
    // Destroyed without ABM_REMOVE on purpose: the service has to notice by itself that the window
    // is gone.
    DestroyWindow(m_bars[0]);
    APPBARDATA asks = Data(m_bars[1], ABE_TOP);
    EXPECT_EQ(SHAppBarMessage(ABM_GETAUTOHIDEBAR, &asks), 0u);
    RECT work = WorkArea();
    EXPECT_TRUE(EqualRect(&work, std::data({RECT{0, 0, 1280, 1024}})));
}

TEST_F(AppBarTest, CallsOfUnregisteredBarsAndUnknownEdgesAreRefused) {
    // The edge, rectangle and lParam are all valid, so the missing registration is the only ground
    // for refusal in the first loop.
    APPBARDATA data = Data(m_bars[0], ABE_LEFT, {0, 0, 80, 1024}, TRUE);
    for (DWORD message : {ABM_QUERYPOS, ABM_SETPOS, ABM_SETAUTOHIDEBAR, ABM_ACTIVATE, ABM_WINDOWPOSCHANGED})
        EXPECT_FALSE(SHAppBarMessage(message, &data)) << "message " << message;
    ASSERT_TRUE(Register(m_bars[0]));
    // One past ABE_BOTTOM, the last of the four edges, which run from 0 to 3. The bar is
    // registered by now, so only the edge can be at fault.
    data.uEdge = 4;
    for (DWORD message : {ABM_QUERYPOS, ABM_SETPOS, ABM_SETAUTOHIDEBAR, ABM_GETAUTOHIDEBAR})
        EXPECT_FALSE(SHAppBarMessage(message, &data)) << "message " << message;
    EXPECT_FALSE(SHAppBarMessage(ABM_NEW, nullptr));
    RECT work = WorkArea();
    EXPECT_TRUE(EqualRect(&work, std::data({RECT{0, 0, 1280, 1024}})));
    EXPECT_EQ(SHAppBarMessage(ABM_GETSTATE, &data), ABS_ALWAYSONTOP) << "the desktop's panels never hide";
}

// Another client of the X server reads the bar's place as a window manager would.
class X11AppBarTest : public AppBarTest {
protected:
    // Does not call the base SetUp: the server has to be up before the window is created, and only
    // the first bar is used, so m_bars[1] stays null.
    void SetUp() override {
        if (displaytest::XvfbServer::Binary().empty())
            GTEST_SKIP() << "Xvfb is not installed; the bar's strip on a server is not tested";
        m_x = std::make_unique<displaytest::XvfbDisplay>();
        ASSERT_EQ(m_x->Failure(), "");
        m_probe = m_x->Probe();
        m_bars[0] = CreateBarWindow(L"Strut bar");
        ASSERT_TRUE(m_bars[0]);
    }
    void TearDown() override {
        APPBARDATA data = Data(m_bars[0]);
        SHAppBarMessage(ABM_REMOVE, &data);
        DestroyWindow(m_bars[0]);
        // The display goes last, after the bar's window has been destroyed on it.
        m_x.reset();
    }

    // The 32-bit values of a property of the top-level window of the title, read anew.
    std::vector<long> Property(const char* title, const char* name, Atom type) {
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        std::vector<long> values;
        XQueryTree(m_probe, DefaultRootWindow(m_probe), &root, &parent, &children, &count);
        for (unsigned i = 0; i < count && values.empty(); ++i) {
            Atom actual = 0;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char* data = nullptr;
            // The length counts units of 32 bits, so up to 256 bytes of the title are read.
            XGetWindowProperty(m_probe, children[i], XA_WM_NAME, 0, 64, False, AnyPropertyType, &actual,
                               &format, &items, &after, &data);
            const bool named = data != nullptr && std::string(reinterpret_cast<char*>(data), items) == title;
            XFree(data);
            // Without this the XFree at the end of the loop would free the title a second time
            // when the window is not the one sought.
            data = nullptr;
            // A missing property reports format 0, and one of another type reports no items, so
            // both leave the values empty and the search goes on.
            if (named &&
                XGetWindowProperty(m_probe, children[i], XInternAtom(m_probe, name, False), 0, 64, False,
                                   type, &actual, &format, &items, &after, &data) == Success &&
                format == 32) {
                // Xlib hands out values of format 32 as longs, even where a long has 64 bits.
                const auto* longs = reinterpret_cast<const long*>(data);
                values.assign(longs, longs + items);
            }
            XFree(data);
        }
        XFree(children);
        return values;
    }

    std::unique_ptr<displaytest::XvfbDisplay> m_x;
    Display* m_probe = nullptr;
};

TEST_F(X11AppBarTest, AnotherClientSeesTheDockedBarsStripAndKind) {
    ASSERT_TRUE(Register(m_bars[0]));
    Dock(m_bars[0], ABE_LEFT, 80);
    // The order is left, right, top, bottom, then a start and end for each side. A left bar of 80
    // over the full height reserves rows 0 to 1023, the end being inclusive.
    const std::vector<long> wanted{80, 0, 0, 0, 0, 1023, 0, 0, 0, 0, 0, 0};
    std::vector<long> strut;
    // The property reaches the other connection by way of the server, so it is polled. The last
    // value read stays in strut for the failure message.
    EXPECT_TRUE(displaytest::PumpUntil([&] {
        strut = Property("Strut bar", "_NET_WM_STRUT_PARTIAL", XA_CARDINAL);
        return strut == wanted;
    })) << "strut of "
        << strut.size() << " values";
    const std::vector<long> type = Property("Strut bar", "_NET_WM_WINDOW_TYPE", XA_ATOM);
    ASSERT_EQ(type.size(), 1u);
    EXPECT_EQ(static_cast<Atom>(type[0]), XInternAtom(m_probe, "_NET_WM_WINDOW_TYPE_DOCK", False));
    RECT work = WorkArea();
    EXPECT_EQ(work.left, 80);

    APPBARDATA data = Data(m_bars[0]);
    ASSERT_TRUE(SHAppBarMessage(ABM_REMOVE, &data));
    EXPECT_TRUE(displaytest::PumpUntil(
        [&] { return Property("Strut bar", "_NET_WM_STRUT_PARTIAL", XA_CARDINAL).empty(); }));
}

} // namespace
