#pragma once
// Notification icons in an X11 server's system tray. The tray is a client of the server that
// owns the selection _NET_SYSTEM_TRAY_S<screen>; each icon is a small window of ours that it is
// asked to embed (SYSTEM_TRAY_REQUEST_DOCK), painting the icon over the tray's own background and
// reporting its clicks. With no owner of the selection there is no tray, and no icon is shown.
// The display's event thread hands the tray the events of its windows.

#include "platform/display/Display.h"
#include "platform/display/X11Display.h"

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

    bool Show(const TrayIcon& icon, TrayClickHandler onClick);
    void Remove(HWND owner, UINT id);
    // On the event thread: takes the event when it is one of an icon's window.
    bool Handle(const XEvent& event);

private:
    struct Shown {
        TrayIcon icon;
        TrayClickHandler onClick;
        ::Window window = 0;
        GC gc = nullptr;
        int width = 0;
        int height = 0;
        // The last press, which a second press of the button soon after makes a double click.
        unsigned pressedButton = 0;
        Time pressedAt = 0;
    };

    // Lock held.
    Shown* Find(HWND owner, UINT id);
    Shown* Find(::Window window);
    void Name(const Shown& shown) const;
    void Paint(const Shown& shown) const;
    // The click the event makes; none for buttons that make none.
    std::optional<TrayClick> Click(Shown& shown, const XButtonEvent& event) const;

    const X11Display::State& m_state;
    Atom m_selection, m_opcode, m_xembedInfo;

    std::mutex m_mutex; // guards what follows
    std::vector<Shown> m_shown;
};

} // namespace platform::display
