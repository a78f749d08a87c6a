#pragma once
// Watches what the desktop's density is read from while the program runs: the settings manager's
// settings (the property on the window that owns the screen's XSETTINGS selection), a manager that
// starts, restarts or goes away, and the root window's resource database. The display's event thread
// shows it every event.

#include <X11/Xlib.h>

namespace platform::display {

class X11DensityWatch {
public:
    // Asks the server for the events that tell of changes; the root's are added to what the
    // connection already hears of it.
    X11DensityWatch(::Display* display, ::Window root, int screen);
    X11DensityWatch(const X11DensityWatch&) = delete;
    X11DensityWatch& operator=(const X11DensityWatch&) = delete;

    // On the event thread: true when the event may have changed the density. A new manager is
    // watched from then on.
    bool Changes(const XEvent& event);

private:
    // Watches the selection's owner now, if any.
    void FollowOwner();

    ::Display* m_display;
    ::Window m_root;
    Atom m_selection; // _XSETTINGS_S<screen>
    Atom m_settings;  // _XSETTINGS_SETTINGS
    Atom m_manager;   // MANAGER, which a new owner announces itself with
    Atom m_resources;
    ::Window m_owner = 0;
};

} // namespace platform::display
