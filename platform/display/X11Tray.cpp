/*
 * Shows tray icons in one of two ways: through a StatusNotifierTray on the session bus, or else as
 * small X11 windows docked in the tray that owns the screen's tray selection. The list m_shown
 * holds the icons of both kinds; an entry's window is 0 while it is not docked. WatcherChanged
 * moves icons between the two ways as the bus watcher comes and goes, and Handle serves the events
 * of docked windows. m_mutex guards the list, and click handlers are called only after it is
 * released.
 */
#include "platform/display/X11Tray.h"

#include "platform/base/TextCodec.h"
#include "platform/display/TrayIconSize.h"
#include "platform/display/X11State.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include <X11/Xutil.h>

namespace platform::display {
namespace {

constexpr long kRequestDock = 0;
constexpr long kXembedMapped = 1;

} // namespace

X11Tray::X11Tray(const X11Display::State& state) : m_state(state) {
    // Each X screen has its own tray selection: screen 0 gives "_NET_SYSTEM_TRAY_S0".
    const std::string selection = "_NET_SYSTEM_TRAY_S" + std::to_string(state.screenNumber);
    m_selection = XInternAtom(state.display, selection.c_str(), False);
    m_opcode = XInternAtom(state.display, "_NET_SYSTEM_TRAY_OPCODE", False);
    m_xembedInfo = XInternAtom(state.display, "_XEMBED_INFO", False);
}

X11Tray::~X11Tray() {
    // Its thread may be telling of the watcher, which takes the lock: it ends first.
    m_notifier.reset();
    // Destroying the windows takes the display connection, so the tray must go before the
    // connection is closed.
    for (Shown& shown : m_shown) {
        Undock(shown);
    }
}

// Lock held. The pointer leads into m_shown and is good only until an entry is added or erased.
X11Tray::Shown* X11Tray::Find(HWND owner, UINT id) {
    const auto found = std::find_if(m_shown.begin(), m_shown.end(),
                                    [&](const Shown& s) { return s.icon.owner == owner && s.icon.id == id; });
    return found != m_shown.end() ? &*found : nullptr;
}

X11Tray::Shown* X11Tray::Find(::Window window) {
    // Undocked entries all have window 0, so that value is ruled out first; otherwise an event for
    // window 0 would match one of them.
    const auto found = std::find_if(m_shown.begin(), m_shown.end(),
                                    [&](const Shown& s) { return s.window != 0 && s.window == window; });
    return found != m_shown.end() ? &*found : nullptr;
}

// Adds the icon or updates the one with the same owner and id, then tries the notifier and,
// failing that, the X11 tray. False means neither took it, and the entry is gone again.
bool X11Tray::Show(const TrayIcon& icon, TrayClickHandler onClick) {
    std::lock_guard lock(m_mutex);
    Shown* shown = Find(icon.owner, icon.id);
    if (shown == nullptr) {
        shown = &m_shown.emplace_back();
    }
    shown->icon = icon;
    // Copied, not moved: the notifier gets its own below, and this one serves clicks should the
    // icon be docked, now or later.
    shown->onClick = onClick;
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // The notifier is made at the first Show that finds a bus address, and then kept. An empty
    // address counts as none, and a later Show looks again.
    if (!m_notifier && bus != nullptr && *bus != '\0') {
        m_notifier =
            std::make_unique<StatusNotifierTray>(bus, [this](bool present) { WatcherChanged(present); });
    }
    if (m_notifier && m_notifier->Show(icon, std::move(onClick))) {
        // The icon may still be docked from an earlier call; left there it would show twice.
        Undock(*shown);
        m_state.Flush();
        return true;
    }
    if (Dock(*shown)) {
        m_state.Flush();
        return true;
    }
    // Shown nowhere, so not kept either.
    if (m_notifier) {
        m_notifier->Remove(icon.owner, icon.id);
    }
    m_shown.erase(m_shown.begin() + (shown - m_shown.data()));
    return false;
}

// Lock held. Makes the icon's window and asks the tray to take it in; for an icon already docked
// it only renews the name and picture. False when no tray owns the selection. The requests are
// only queued, so the caller flushes. A new window is not painted here: that comes with its first
// Expose or ConfigureNotify, in Handle.
bool X11Tray::Dock(Shown& shown) {
    if (shown.window != 0) {
        Name(shown);
        Paint(shown);
        return true;
    }
    ::Display* display = m_state.display;
    const ::Window tray = XGetSelectionOwner(display, m_selection);
    if (tray == 0) {
        return false;
    }
    XSetWindowAttributes attributes{};
    // The tray's own background shows around and through the icon.
    attributes.background_pixmap = ParentRelative;
    attributes.colormap = m_state.colormap;
    // These bring the events Handle acts on: Expose, the button events, and ConfigureNotify
    // through StructureNotifyMask.
    attributes.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | StructureNotifyMask;
    shown.window =
        XCreateWindow(display, m_state.root, 0, 0, kLeastTrayIconSide, kLeastTrayIconSide, 0, m_state.depth,
                      InputOutput, m_state.visual, CWBackPixmap | CWColormap | CWEventMask, &attributes);
    shown.gc = XCreateGC(display, shown.window, 0, nullptr);
    shown.width = shown.height = kLeastTrayIconSide;
    // Trays that size their icons from the window's hints find the least square there.
    XSizeHints hints{};
    hints.flags = PMinSize | PBaseSize;
    hints.min_width = hints.min_height = hints.base_width = hints.base_height = kLeastTrayIconSide;
    XSetWMNormalHints(display, shown.window, &hints);
    // The window is not mapped here: the flag asks the tray to map it once it has taken it in.
    const long embedding[2] = {0, kXembedMapped};
    XChangeProperty(display, shown.window, m_xembedInfo, m_xembedInfo, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(embedding), 2);
    Name(shown);

    // Sent after the hints, the embedding info and the name are set, so that a tray reading them
    // on the request finds them in place.
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = tray;
    request.xclient.message_type = m_opcode;
    request.xclient.format = 32;
    request.xclient.data.l[0] = CurrentTime;
    request.xclient.data.l[1] = kRequestDock;
    request.xclient.data.l[2] = static_cast<long>(shown.window);
    // With no event mask the message goes to the client that created the tray's window.
    XSendEvent(display, tray, False, NoEventMask, &request);
    // True says that the request was sent, not that the tray has taken the window.
    return true;
}

// The tray lets go of a window that is destroyed.
void X11Tray::Undock(Shown& shown) {
    // Nothing happens for an undocked icon, so callers need not check. Setting the window back to
    // 0 lets Dock make a new one later.
    if (shown.window != 0) {
        XFreeGC(m_state.display, shown.gc);
        XDestroyWindow(m_state.display, shown.window);
        shown.window = 0;
        shown.gc = nullptr;
    }
}

void X11Tray::Remove(HWND owner, UINT id) {
    std::lock_guard lock(m_mutex);
    if (m_notifier) {
        m_notifier->Remove(owner, id);
    }
    if (Shown* shown = Find(owner, id)) {
        Undock(*shown);
        // The pointer leads into the vector's own storage, so its distance from the start is the
        // index to erase.
        m_shown.erase(m_shown.begin() + (shown - m_shown.data()));
        m_state.Flush();
    }
}

// Called by the notifier. When a watcher appears, the docked windows go, since the notifier shows
// the icons again; when it leaves, each icon not yet docked is docked. If there is no tray either,
// the entry stays with window 0, ready for the next change.
void X11Tray::WatcherChanged(bool present) {
    std::lock_guard lock(m_mutex);
    for (Shown& shown : m_shown) {
        if (present) {
            Undock(shown);
        } else if (shown.window == 0) {
            Dock(shown);
        }
    }
    m_state.Flush();
}

// Trays that show a name take the tip as the window's name.
void X11Tray::Name(const Shown& shown) const {
    const std::string name = text::WideToUtf8(shown.icon.tip);
    XChangeProperty(m_state.display, shown.window, m_state.netWmName, m_state.utf8String, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(name.data()), static_cast<int>(name.size()));
    XStoreName(m_state.display, shown.window, name.c_str());
}

// The icon scaled to the square of its window, over the tray's background: pixels at least half
// opaque are the icon's, the rest the background's.
void X11Tray::Paint(const Shown& shown) const {
    ::Display* display = m_state.display;
    // Pixels outside the mask are not drawn, so without clearing first the old picture would
    // remain there. An icon with no image ends up as background alone.
    XClearWindow(display, shown.window);
    const gdi::Surface* icon = shown.icon.image.get();
    const int side = std::min(shown.width, shown.height);
    const std::unique_ptr<gdi::Surface> image = icon != nullptr ? ScaledTrayIcon(*icon, side) : nullptr;
    if (!image)
        return;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(side) * side);
    // Mask rows are padded to whole bytes: a side of 22 takes 3 bytes a row, a side of 16 takes 2.
    const int maskStride = (side + 7) / 8;
    std::vector<char> mask(static_cast<std::size_t>(maskStride) * side, 0);
    for (int y = 0; y < side; ++y) {
        const BYTE* row = image->Row(y);
        for (int x = 0; x < side; ++x) {
            const BYTE* p = row + 4 * x;
            // Blue goes in the lowest byte, then green and red. Alpha is left out, as the mask
            // alone decides what shows.
            pixels[static_cast<std::size_t>(y) * side + x] =
                std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16;
            // The lowest bit of a byte is its leftmost pixel, the order XCreateBitmapFromData
            // reads: x = 10 sets bit 2 of byte 1. Alpha 128 is drawn, 127 is not.
            if (p[3] >= 128)
                mask[static_cast<std::size_t>(y) * maskStride + x / 8] |= static_cast<char>(1 << (x % 8));
        }
    }
    // Centres the square: a window of 24 by 22 gets a side of 22 at (1, 0).
    const POINT at{(shown.width - side) / 2, (shown.height - side) / 2};
    const Pixmap clip = XCreateBitmapFromData(display, shown.window, mask.data(), static_cast<unsigned>(side),
                                              static_cast<unsigned>(side));
    XSetClipMask(display, shown.gc, clip);
    // The mask is placed by the clip origin, not by where the pixels go, so both must use the same
    // offset.
    XSetClipOrigin(display, shown.gc, at.x, at.y);
    m_state.PutPixels(shown.window, shown.gc, pixels.data(), side, side, RECT{0, 0, side, side}, at);
    // The GC lets go of the mask before its bitmap is freed.
    XSetClipMask(display, shown.gc, 0);
    XFreePixmap(display, clip);
}

std::optional<TrayClick> X11Tray::Click(Shown& shown, const XButtonEvent& event) const {
    MouseButton button = MouseButton::Left;
    switch (event.button) {
    case Button1:
        break;
    case Button2:
        button = MouseButton::Middle;
        break;
    case Button3:
        button = MouseButton::Right;
        break;
    default:
        // Other buttons, the wheel's among them, give no click.
        return std::nullopt;
    }
    TrayClick click{button, event.type == ButtonPress};
    if (click.down) {
        // Only presses are counted, by the server's millisecond timestamps. The count is kept per
        // icon, so quick presses on two icons do not add up to a double click.
        click.doubleClick = shown.presses.Press(button, static_cast<std::uint32_t>(event.time));
    }
    return click;
}

// True for any event of a docked icon's window, even one nothing is done about; false leaves the
// event to others.
bool X11Tray::Handle(const XEvent& event) {
    TrayClickHandler handler;
    std::optional<TrayClick> click;
    {
        std::lock_guard lock(m_mutex);
        Shown* shown = Find(event.xany.window);
        if (!shown)
            return false;
        switch (event.type) {
        case Expose:
            // A series of exposures counts down to 0. Paint draws the whole window, so once, at
            // the last, is enough.
            if (event.xexpose.count == 0) {
                Paint(*shown);
                // Sends the drawing now; it could otherwise sit in Xlib's buffer while the event
                // thread sleeps in poll.
                XFlush(m_state.display);
            }
            break;
        case ConfigureNotify: {
            shown->width = event.xconfigure.width;
            shown->height = event.xconfigure.height;
            // The icon takes a square of the space given; the tray hears of the change and may
            // place it anew.
            const int side = TrayIconSide(shown->width, shown->height);
            // Nothing is painted when a resize is asked for: once it takes effect, another
            // ConfigureNotify comes through this case with the new size.
            if (side != shown->width || side != shown->height) {
                XResizeWindow(m_state.display, shown->window, static_cast<unsigned>(side),
                              static_cast<unsigned>(side));
            } else {
                // A window made smaller hears no exposure: the picture at its new size is painted now.
                Paint(*shown);
            }
            XFlush(m_state.display);
            break;
        }
        case ButtonPress:
        case ButtonRelease:
            click = Click(*shown, event.xbutton);
            // Copied under the lock, so that it outlives the entry if the icon is removed before
            // or during the call.
            handler = shown->onClick;
            break;
        default:
            break;
        }
    }
    // Heard unlocked: the handler may show or remove icons.
    if (click && handler)
        handler(*click);
    return true;
}

} // namespace platform::display
