#pragma once
// The X11 server's screen as the program's screen: the size of the root window, one monitor for
// each output that shows something (RandR), and the work area the desktop's window manager
// publishes on the root window (_NET_WORKAREA of the current desktop). The display's event thread shows it
// every event; those that may change the screen make it read the screen again.

#include "platform/display/ScreenLayout.h"

#include <X11/Xlib.h>

namespace platform::display {

class X11Screen {
public:
    // Asks the server for the events that tell of changes: RandR's, and the root's properties.
    X11Screen(::Display* display, ::Window root);
    X11Screen(const X11Screen&) = delete;
    X11Screen& operator=(const X11Screen&) = delete;

    // A work area is read only while a window manager runs: one that left leaves its last one
    // behind on the root window.
    ScreenLayout Read(bool managerRuns) const;
    // On the event thread: true when the event may have changed the screen.
    bool Changes(XEvent& event) const;

private:
    ::Display* m_display;
    ::Window m_root;
    int m_randrEvent = -1; // RandR's first event number; -1 without RandR
    Atom m_workArea;
    Atom m_currentDesktop;
};

} // namespace platform::display
