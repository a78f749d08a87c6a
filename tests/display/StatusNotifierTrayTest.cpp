// The notification icon on a desktop whose notification area hosts status items: a session bus and
// a watcher of the test's own, the program's display on an Xvfb of the test's own, and the probe's
// connection playing an older system tray where one is wanted.

#include "platform/display/Display.h"
#include "platform/kernel/Clock.h"
#include "tests/display/TestWatcher.h"
#include "tests/support/SessionBusDaemon.h"
#include "tests/support/xvfb/XvfbDisplay.h"
#include "tests/support/xvfb/XvfbServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <mutex>
#include <poll.h>

#include <X11/Xlib.h>

namespace {

namespace display = platform::display;
using display::MouseButton;
using display::TrayClick;

// Only a key: together with kTrayId it names the icon in ShowTrayIcon and RemoveTrayIcon, and no
// window stands behind it.
const HWND kTrayOwner = reinterpret_cast<HWND>(0x4711);
// The item's Id property must end in this number, which the first test checks as "-7".
constexpr UINT kTrayId = 7;
constexpr const char* kItemInterface = "org.kde.StatusNotifierItem";

// One (iiay) struct of an item's pixmap array, with its bytes copied out: four a pixel, in the
// order A, R, G, B.
struct Pixmap {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> argb;
};

// The iterator must stand on the array itself, not inside it. An array without elements gives an
// empty vector, because the type at its end is not a struct.
std::vector<Pixmap> ReadPixmaps(DBusMessageIter* array) {
    std::vector<Pixmap> pixmaps;
    DBusMessageIter each;
    dbus_message_iter_recurse(array, &each);
    for (; dbus_message_iter_get_arg_type(&each) == DBUS_TYPE_STRUCT; dbus_message_iter_next(&each)) {
        DBusMessageIter field, bytes;
        dbus_message_iter_recurse(&each, &field);
        Pixmap pixmap;
        dbus_message_iter_get_basic(&field, &pixmap.width);
        dbus_message_iter_next(&field);
        dbus_message_iter_get_basic(&field, &pixmap.height);
        dbus_message_iter_next(&field);
        // The fixed-array read wants an iterator inside the byte array, hence one more step down.
        dbus_message_iter_recurse(&field, &bytes);
        const unsigned char* data = nullptr;
        int count = 0;
        dbus_message_iter_get_fixed_array(&bytes, &data, &count);
        // The data pointer leads into the message, so the bytes are copied and the result may
        // outlive it.
        pixmap.argb.assign(data, data + count);
        pixmaps.push_back(std::move(pixmap));
    }
    return pixmaps;
}

// The value inside the answer's variant, for the reader to read.
DBusMessageIter VariantOf(DBusMessage* answer) {
    DBusMessageIter outer, inner;
    dbus_message_iter_init(answer, &outer);
    dbus_message_iter_recurse(&outer, &inner);
    // The iterator points into the answer, so the caller has to keep the message alive while
    // reading.
    return inner;
}

// The text and boolean properties among all of them, as text ("false" and "true" for booleans),
// and the signature of every one.
std::map<std::string, std::string> PlainProperties(DBusMessage* all,
                                                   std::map<std::string, std::string>* types) {
    // Properties of other types, such as the pixmaps, leave only their signature in types and no
    // entry here.
    std::map<std::string, std::string> values;
    DBusMessageIter outer, entries;
    dbus_message_iter_init(all, &outer);
    dbus_message_iter_recurse(&outer, &entries);
    for (; dbus_message_iter_get_arg_type(&entries) == DBUS_TYPE_DICT_ENTRY;
         dbus_message_iter_next(&entries)) {
        DBusMessageIter entry, value;
        // Each entry is a name followed by a variant, so the value takes a second step down, into
        // the variant.
        dbus_message_iter_recurse(&entries, &entry);
        const char* name = nullptr;
        dbus_message_iter_get_basic(&entry, &name);
        dbus_message_iter_next(&entry);
        dbus_message_iter_recurse(&entry, &value);
        char* signature = dbus_message_iter_get_signature(&value);
        (*types)[name] = signature;
        // The signature string is the caller's to free, and only with dbus_free; the map holds its
        // own copy by now.
        dbus_free(signature);
        if (dbus_message_iter_get_arg_type(&value) == DBUS_TYPE_STRING) {
            const char* text = nullptr;
            dbus_message_iter_get_basic(&value, &text);
            values[name] = text;
        } else if (dbus_message_iter_get_arg_type(&value) == DBUS_TYPE_BOOLEAN) {
            // D-Bus booleans are read as 32 bits, so a plain bool here would be written past its
            // end.
            dbus_bool_t flag = FALSE;
            dbus_message_iter_get_basic(&value, &flag);
            values[name] = flag ? "true" : "false";
        }
    }
    return values;
}

// The tooltip's title: the third of its icon name, pixmaps, title and description.
std::string ToolTipTitle(DBusMessage* answer) {
    // The signature is (sa(iiay)ss): two steps forward pass the icon name and the pixmaps and land
    // on the title.
    DBusMessageIter tip = VariantOf(answer), field;
    dbus_message_iter_recurse(&tip, &field);
    dbus_message_iter_next(&field);
    dbus_message_iter_next(&field);
    const char* title = nullptr;
    dbus_message_iter_get_basic(&field, &title);
    return title;
}

// B,G,R,A pixels: orange, with a transparent top-left pixel and a half-opaque dark one beside it.
std::shared_ptr<const platform::gdi::Surface> Picture() {
    std::shared_ptr<platform::gdi::Surface> picture =
        platform::gdi::Surface::Create(16, 16, platform::gdi::PixelFormat::Bgra32);
    for (int y = 0; y < 16; ++y) {
        BYTE* row = picture->Row(y);
        for (int x = 0; x < 16; ++x) {
            // Blue 20, green 120, red 230, opaque. On the bus the same pixel has to read 255, 230,
            // 120, 20.
            const BYTE pixel[4] = {20, 120, 230, 255};
            std::copy_n(pixel, 4, row + 4 * x);
        }
    }
    // Two pixels that replace the first two of the top row. The second, 10, 20, 30 at alpha 128,
    // must arrive as 128, 30, 20, 10: reordered, with its colours not scaled by the alpha.
    const BYTE corner[8] = {0, 0, 0, 0, 10, 20, 30, 128};
    std::copy_n(corner, 8, picture->Row(0));
    return picture;
}

// Gives each test a fresh bus and X display, and collects the clicks the program reports. Tests
// show the icon through Show, play the watcher with a TestWatcher on m_bus, and play the older
// tray through m_probe.
class StatusNotifierTrayTest : public ::testing::Test {
protected:
    // A skip or a failed assertion here keeps the test body from running, but TearDown still
    // follows, so it has to cope with members that were not made.
    void SetUp() override {
        if (displaytest::XvfbServer::Binary().empty() || testsupport::SessionBusDaemon::Binary().empty()) {
            GTEST_SKIP() << "Xvfb or dbus-daemon is not installed; status items are not tested";
        }
        m_bus = std::make_unique<testsupport::SessionBusDaemon>();
        ASSERT_EQ(m_bus->Failure(), "");
        m_x = std::make_unique<displaytest::XvfbDisplay>();
        ASSERT_EQ(m_x->Failure(), "");
        // Borrowed from m_x, and of no use once TearDown has reset it; the fixture does not close
        // it.
        m_probe = m_x->Probe();
    }

    void TearDown() override {
        // The display and its bus thread go before the bus.
        m_x.reset();
        m_bus.reset();
    }

    // Owner, id and picture are the same at each call, so showing again changes nothing but the
    // tip. False means the icon found no place.
    bool Show(const std::wstring& tip) {
        return display::Current().ShowTrayIcon(display::TrayIcon{kTrayOwner, kTrayId, m_picture, tip},
                                               [this](const TrayClick& click) {
                                                   // Clicks can come on another thread than the test's,
                                                   // so the list is touched only under the lock.
                                                   std::lock_guard lock(m_mutex);
                                                   m_clicks.push_back(click);
                                               });
    }

    std::vector<TrayClick> TakeClicks() {
        std::lock_guard lock(m_mutex);
        // Leaves the list empty, so that each step of a test sees only the clicks made since the
        // last take.
        return std::exchange(m_clicks, {});
    }

    // The probe's system tray: a window owning the selection, whose dock requests reach the probe.
    void StartSystemTray() {
        // The window is not mapped; it is there to own the selection and to be the target of dock
        // requests. No events are selected on it, because a client message sent with an empty mask
        // goes to the client that created the window.
        const ::Window tray = XCreateSimpleWindow(m_probe, DefaultRootWindow(m_probe), 0, 0, 64, 32, 0, 0, 0);
        XSetSelectionOwner(m_probe, XInternAtom(m_probe, "_NET_SYSTEM_TRAY_S0", False), tray, CurrentTime);
        // The program looks for the tray over another connection. Without the round trip the
        // selection request could still lie in this connection's buffer when Show is called.
        XSync(m_probe, False);
    }

    // The window the system tray is asked to dock next, within 10 s; 0 when none.
    ::Window NextDockRequest() {
        const Atom opcode = XInternAtom(m_probe, "_NET_SYSTEM_TRAY_OPCODE", False);
        XEvent event;
        while (NextEvent(ClientMessage, event)) {
            // In the system tray protocol the second long is the opcode, 0 for a dock request, and
            // the third is the window to dock.
            if (event.xclient.message_type == opcode && event.xclient.data.l[1] == 0) {
                return static_cast<::Window>(event.xclient.data.l[2]);
            }
        }
        return 0;
    }

    // Whether the window is destroyed, or is within 10 s; the probe listens to it meanwhile.
    bool Destroyed(::Window window) {
        // The window may be gone already, and Xlib's default handler would end the process on the
        // BadWindow that follows. The handler belongs to the whole process, so the previous one is
        // put back before returning.
        int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        // Listening comes before asking: a window destroyed between the two still sends its
        // DestroyNotify, and one destroyed earlier makes the query fail. The other order would
        // leave a gap in which the end goes unheard.
        XSelectInput(m_probe, window, StructureNotifyMask);
        XWindowAttributes attributes;
        // This waits for the server's answer, so an error from the selection above also arrives
        // while the quiet handler is in place.
        bool gone = XGetWindowAttributes(m_probe, window, &attributes) == 0;
        XEvent event;
        while (!gone && NextEvent(DestroyNotify, event)) {
            gone = event.xdestroywindow.window == window;
        }
        XSetErrorHandler(previous);
        return gone;
    }

    // The next event of the kind on the probe's connection, waiting on the server at most 10 s.
    bool NextEvent(int type, XEvent& event) {
        // Events of other kinds are taken off the queue and dropped, so a test must ask for events
        // in the order it expects them. A dock request that comes while Destroyed waits is lost to
        // NextDockRequest.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            // Drained before polling, as events Xlib has already read from the socket would not
            // wake poll. XPending also sends out requests still in the buffer.
            while (XPending(m_probe) > 0) {
                XNextEvent(m_probe, &event);
                if (event.type == type) {
                    return true;
                }
            }
            pollfd wait{ConnectionNumber(m_probe), POLLIN, 0};
            // Wakes at least every 100 ms to look at the deadline again.
            poll(&wait, 1, 100);
        }
        return false;
    }

    std::unique_ptr<testsupport::SessionBusDaemon> m_bus;
    std::unique_ptr<displaytest::XvfbDisplay> m_x;
    ::Display* m_probe = nullptr;
    // One picture for each Show of a test, so a second call brings a new tip and no new icon.
    std::shared_ptr<const platform::gdi::Surface> m_picture = Picture();
    // Guards m_clicks, which the click callback fills and TakeClicks empties.
    std::mutex m_mutex;
    std::vector<TrayClick> m_clicks;
};

TEST_F(StatusNotifierTrayTest, TheIconRegistersWithItsPictureAndTipAndGoesWithItsName) {
    displaytest::TestWatcher watcher(m_bus->Address());
    ASSERT_EQ(watcher.Failure(), "");
    // The dash U+2013 and the accented U+00E9 leave as UTF-8, e2 80 93 and c3 a9, which the title
    // and tooltip are compared with below.
    ASSERT_TRUE(Show(L"Orvane \u2013 r\u00e9sultats"));
    const std::string item = watcher.NextRegistration();
    // rfind from position 0 is a prefix test: the item has to register under a bus name of this
    // form.
    ASSERT_EQ(item.rfind("org.kde.StatusNotifierItem-", 0), 0u) << item;

    std::string error;
    const auto all = watcher.GetAllProperties(item, &error);
    ASSERT_TRUE(all) << error;
    std::map<std::string, std::string> types;
    std::map<std::string, std::string> values = PlainProperties(all.get(), &types);
    EXPECT_EQ(values["Category"], "ApplicationStatus");
    EXPECT_EQ(values["Status"], "Active");
    EXPECT_EQ(values["Title"], "Orvane \xe2\x80\x93 r\xc3\xa9sultats");
    EXPECT_EQ(values["ItemIsMenu"], "false");
    EXPECT_EQ(values["Id"].substr(values["Id"].size() - 2), "-7") << values["Id"];
    // Hosts read these by their exact signature, so the types are pinned as well as the contents.
    EXPECT_EQ(types["IconPixmap"], "a(iiay)");
    EXPECT_EQ(types["ToolTip"], "(sa(iiay)ss)");

    const auto icon = watcher.GetProperty(item, "IconPixmap", &error);
    ASSERT_TRUE(icon) << error;
    DBusMessageIter pixmaps = VariantOf(icon.get());
    const std::vector<Pixmap> read = ReadPixmaps(&pixmaps);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].width, 16);
    EXPECT_EQ(read[0].height, 16);
    ASSERT_EQ(read[0].argb.size(), 16u * 16u * 4u);
    // A, R, G, B a pixel: the transparent corner, the half-opaque one, then the orange.
    EXPECT_EQ(std::vector<unsigned char>(read[0].argb.begin(), read[0].argb.begin() + 12),
              (std::vector<unsigned char>{0, 0, 0, 0, 128, 30, 20, 10, 255, 230, 120, 20}));

    const auto tip = watcher.GetProperty(item, "ToolTip", &error);
    ASSERT_TRUE(tip) << error;
    EXPECT_EQ(ToolTipTitle(tip.get()), "Orvane \xe2\x80\x93 r\xc3\xa9sultats");

    // A new tip: hosts are told, and read it.
    ASSERT_TRUE(Show(L"Orvane - 3 found"));
    // The watcher hands out item signals in the order they came since it joined, so this also
    // demands that the first Show sent none.
    EXPECT_EQ(watcher.NextItemSignal(), "NewTitle");
    EXPECT_EQ(watcher.NextItemSignal(), "NewToolTip");
    const auto newTip = watcher.GetProperty(item, "ToolTip", &error);
    ASSERT_TRUE(newTip) << error;
    EXPECT_EQ(ToolTipTitle(newTip.get()), "Orvane - 3 found");

    display::Current().RemoveTrayIcon(kTrayOwner, kTrayId);
    // Removing the icon has to give up the bus name, which is how the watcher learns that the item
    // is gone.
    EXPECT_TRUE(watcher.NameGone(item));
}

TEST_F(StatusNotifierTrayTest, HostsCallsAreTheClicksOfAMouse) {
    // With the clock set by hand, the time between two clicks is exactly what the cases say,
    // however slow the machine is.
    platform::kernel::Clock::SetManual(1'000'000);
    displaytest::TestWatcher watcher(m_bus->Address());
    ASSERT_EQ(watcher.Failure(), "");
    ASSERT_TRUE(Show(L"Orvane"));
    const std::string item = watcher.NextRegistration();
    ASSERT_FALSE(item.empty());

    struct Case {
        const char* method;
        ULONGLONG afterMs; // since the call before
        std::vector<TrayClick> heard;
    };
    // One call from a host is heard as a press and a release, and only the press can carry the
    // double-click mark.
    const auto click = [](MouseButton button, bool doubleClick = false) {
        return std::vector<TrayClick>{{button, true, doubleClick}, {button, false, false}};
    };
    // The cases build on each other. The Activate calls come at 0, 200 and 400 ms: the second
    // pairs with the first, and the third has no partner left. The ContextMenu calls at 500 and
    // 2500 ms are too far apart to pair.
    const Case cases[] = {
        {"Activate", 0, click(MouseButton::Left)},
        {"Activate", 200, click(MouseButton::Left, true)},
        {"Activate", 200, click(MouseButton::Left)}, // a third click starts over
        {"ContextMenu", 100, click(MouseButton::Right)},
        {"ContextMenu", 2000, click(MouseButton::Right)}, // too late for a double click
        {"SecondaryActivate", 2000, click(MouseButton::Middle)},
        {"Scroll", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        platform::kernel::Clock::Advance(c.afterMs);
        auto call = displaytest::TestWatcher::ItemCall(item, kItemInterface, c.method);
        const dbus_int32_t number = 120;
        const char* text = "vertical";
        // Scroll carries a distance and a direction, the other methods a position x, y. The
        // arguments must match the method's signature.
        if (std::string(c.method) == "Scroll") {
            dbus_message_append_args(call.get(), DBUS_TYPE_INT32, &number, DBUS_TYPE_STRING, &text,
                                     DBUS_TYPE_INVALID);
        } else {
            dbus_message_append_args(call.get(), DBUS_TYPE_INT32, &number, DBUS_TYPE_INT32, &number,
                                     DBUS_TYPE_INVALID);
        }
        std::string error;
        EXPECT_TRUE(watcher.Call(call.get(), &error)) << error;
        // The program hears the click before the host hears the answer.
        EXPECT_EQ(TakeClicks(), c.heard);
    }
    std::string error;
    // An unknown method must be answered with an error at once, not left until the call times out.
    EXPECT_FALSE(
        watcher.Call(displaytest::TestWatcher::ItemCall(item, kItemInterface, "Quit").get(), &error));
    // Call puts the error's name before its message, so the name is looked for at the start.
    EXPECT_EQ(error.rfind(DBUS_ERROR_UNKNOWN_METHOD, 0), 0u) << error;
    // The setting outlives this test, so later ones get the running clock back.
    platform::kernel::Clock::SetAutomatic();
}

TEST_F(StatusNotifierTrayTest, TheIconFollowsTheWatcherAndFallsBackToTheSystemTray) {
    // Needs to come before StartSystemTray, while there is no place for the icon at all.
    EXPECT_FALSE(Show(L"Orvane")) << "neither a watcher nor a system tray";

    StartSystemTray();
    ASSERT_TRUE(Show(L"Orvane"));
    const ::Window docked = NextDockRequest();
    ASSERT_NE(docked, 0u);

    // Kept outside the block, as the name is compared with what the second watcher hears.
    std::string item;
    {
        // The block bounds the watcher's life: at its end the destructor closes the connection,
        // and the bus takes the watcher's name away.
        displaytest::TestWatcher watcher(m_bus->Address());
        ASSERT_EQ(watcher.Failure(), "");
        item = watcher.NextRegistration();
        EXPECT_FALSE(item.empty()) << "a watcher that comes hears of the item";
        EXPECT_TRUE(Destroyed(docked)) << "the icon leaves the system tray";
    }
    // Nobody calls Show again here; the program has to notice the watcher's end and dock a window
    // by itself.
    const ::Window again = NextDockRequest();
    EXPECT_NE(again, 0u) << "the watcher went, and the icon is back in the system tray";

    displaytest::TestWatcher next(m_bus->Address());
    ASSERT_EQ(next.Failure(), "");
    // The icon moves over once more, and under the same bus name as before.
    EXPECT_EQ(next.NextRegistration(), item);
    EXPECT_TRUE(Destroyed(again));
}

} // namespace
