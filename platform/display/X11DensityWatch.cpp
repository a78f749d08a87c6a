/*
 * Keeps event selections on the root window and on the owner of the screen's XSETTINGS selection,
 * and sorts events by whether they can alter the density. The root's events are selected before
 * the owner is first looked up; a manager's announcement or the owner's destruction repeats the
 * lookup.
 */
#include "platform/display/X11DensityWatch.h"

#include <string>

#include <X11/Xatom.h>

namespace platform::display {

X11DensityWatch::X11DensityWatch(::Display* display, ::Window root, int screen)
    : m_display(display), m_root(root),
      m_selection(XInternAtom(display, ("_XSETTINGS_S" + std::to_string(screen)).c_str(), False)),
      m_settings(XInternAtom(display, "_XSETTINGS_SETTINGS", False)),
      m_manager(XInternAtom(display, "MANAGER", False)), m_resources(XA_RESOURCE_MANAGER) {
    // A manager announces itself to the root's structure listeners.
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, root, &attributes);
    // XSelectInput replaces this connection's whole mask for the window, so the mask in force is
    // read first and kept.
    XSelectInput(display, root, attributes.your_event_mask | StructureNotifyMask | PropertyChangeMask);
    FollowOwner();
}

void X11DensityWatch::FollowOwner() {
    XGrabServer(m_display); // so that the owner found does not go before it is watched
    m_owner = XGetSelectionOwner(m_display, m_selection);
    if (m_owner != 0) {
        XSelectInput(m_display, m_owner, PropertyChangeMask | StructureNotifyMask);
    }
    XUngrabServer(m_display);
    XFlush(m_display);
}

bool X11DensityWatch::Changes(const XEvent& event) {
    switch (event.type) {
    case PropertyNotify:
        return (event.xproperty.window == m_owner && m_owner != 0 && event.xproperty.atom == m_settings) ||
               (event.xproperty.window == m_root && event.xproperty.atom == m_resources);
    case ClientMessage:
        if (event.xclient.window != m_root || event.xclient.message_type != m_manager ||
            static_cast<Atom>(event.xclient.data.l[1]) != m_selection) {
            return false;
        }
        FollowOwner();
        return true;
    case DestroyNotify:
        if (m_owner == 0 || event.xdestroywindow.window != m_owner) {
            return false;
        }
        // This finds 0, or a successor that has taken the selection already.
        FollowOwner();
        return true;
    default:
        return false;
    }
}

} // namespace platform::display
