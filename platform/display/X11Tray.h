#pragma once
// Notification icons, shown where the desktop hosts them. Current desktops host status items on
// the session bus (StatusNotifierTray.h): where a watcher of them runs, every icon is one. Elsewhere,
// and while no watcher runs, icons go to an X11 server's system tray, a client of the server that
// owns the selection _NET_SYSTEM_TRAY_S<screen>: each icon is a small window of ours that it is
// asked to embed (SYSTEM_TRAY_REQUEST_DOCK), painting the icon over the tray's own background and
// reporting its clicks. With neither there is no notification area, and no icon is shown. The
// display's event thread hands the tray the events of its windows.

#include "platform/display/Display.h"
#include "platform/display/StatusNotifierTray.h"
#include "platform/display/TrayPresses.h"
#include "platform/display/X11Display.h"

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include <X11/Xlib.h>

namespace platform::display {

class X11Tray {
public:
    explicit X11Tray(const X11Display::State& state);
    ~X11Tray();
    X11Tray(const X11Tray&) = delete;
    X11Tray& operator=(const X11Tray&) = delete;

    // The first icon looks for a watcher on the session bus that DBUS_SESSION_BUS_ADDRESS names.
    bool Show(const TrayIcon& icon, TrayClickHandler onClick);
    void Remove(HWND owner, UINT id);
    // On the event thread: takes the event when it is one of an icon's window.
    bool Handle(const XEvent& event);

private:
    struct Shown {
        TrayIcon icon;
        TrayClickHandler onClick;
        // Its window in the server's system tray; 0 while it is not docked there.
        ::Window window = 0;
        GC gc = nullptr;
        int width = 0;
        int height = 0;
        TrayPresses presses;
    };

    // Lock held.
    Shown* Find(HWND owner, UINT id);
    Shown* Find(::Window window);
    // Lock held. Has the server's system tray show the icon, or show it anew; false when there is
    // no tray.
    bool Dock(Shown& shown);
    void Undock(Shown& shown);
    void Name(const Shown& shown) const;
    void Paint(const Shown& shown) const;
    // The click the event makes; none for buttons that make none.
    std::optional<TrayClick> Click(Shown& shown, const XButtonEvent& event) const;
    // From the bus thread: icons leave the system tray for a watcher that came, and go back to it
    // when the watcher goes.
    void WatcherChanged(bool present);

    const X11Display::State& m_state;
    Atom m_selection, m_opcode, m_xembedInfo;

    std::mutex m_mutex; // guards what follows
    std::vector<Shown> m_shown;
    // Made with the first icon, when a session bus is named.
    std::unique_ptr<StatusNotifierTray> m_notifier;
};

} // namespace platform::display
