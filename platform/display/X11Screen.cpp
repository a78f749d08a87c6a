/*
 * Reads the monitors, the root window's size and the published work area from the X server, and
 * hands them to LayoutScreen to be made into a layout. The constructor asks for the events that
 * tell of changes, Changes picks those out of the event stream, and Read then queries the server
 * anew. No layout is kept between reads. Without RandR the event base stays -1, which turns off
 * both the output query and the checks for RandR's events.
 */
#include "platform/display/X11Screen.h"

#include <X11/Xatom.h>
#include <X11/extensions/Xrandr.h>

namespace platform::display {
namespace {

// The values of a 32-bit CARDINAL property of the window; empty when it has none.
std::vector<long> Cardinals(::Display* display, ::Window window, Atom property) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    // Asks for at most 1024 32-bit items from the start of the property. A missing property, or
    // one of another type or format, fails the checks and leaves the list empty.
    if (XGetWindowProperty(display, window, property, 0, 1024, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data) == Success &&
        type == XA_CARDINAL && format == 32) {
        const auto* longs = reinterpret_cast<const long*>(data); // Xlib hands 32-bit items as longs
        values.assign(longs, longs + count);
    }
    // The buffer belongs to Xlib, so the values were copied out before it is released.
    XFree(data);
    return values;
}

std::vector<OutputArea> Outputs(::Display* display, ::Window root) {
    std::vector<OutputArea> outputs;
    // The "Current" call returns what the server already knows; XRRGetScreenResources would have
    // it probe the hardware, which can be slow.
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, root);
    if (resources == nullptr) {
        return outputs;
    }
    const RROutput primary = XRRGetOutputPrimary(display, root);
    for (int i = 0; i < resources->noutput; ++i) {
        XRROutputInfo* output = XRRGetOutputInfo(display, resources, resources->outputs[i]);
        if (output == nullptr) {
            continue;
        }
        // A connected output without a CRTC is switched off and shows nothing, so it gives no
        // area. An output whose connection is unknown still counts if it has one.
        if (output->connection != RR_Disconnected && output->crtc != 0) {
            if (XRRCrtcInfo* crtc = XRRGetCrtcInfo(display, resources, output->crtc)) {
                if (crtc->mode != 0) {
                    // Right and bottom are exclusive: a CRTC at x 1920 with width 1280 spans 1920
                    // to 3200. Outputs that mirror each other on one CRTC each add the same area;
                    // they are not merged here.
                    const RECT area{crtc->x, crtc->y, crtc->x + static_cast<LONG>(crtc->width),
                                    crtc->y + static_cast<LONG>(crtc->height)};
                    outputs.push_back(OutputArea{area, resources->outputs[i] == primary});
                }
                XRRFreeCrtcInfo(crtc);
            }
        }
        XRRFreeOutputInfo(output);
    }
    XRRFreeScreenResources(resources);
    return outputs;
}

} // namespace

X11Screen::X11Screen(::Display* display, ::Window root)
    : m_display(display), m_root(root), m_workArea(XInternAtom(display, "_NET_WORKAREA", False)),
      m_currentDesktop(XInternAtom(display, "_NET_CURRENT_DESKTOP", False)) {
    int eventBase = 0, errorBase = 0;
    if (XRRQueryExtension(display, &eventBase, &errorBase)) {
        m_randrEvent = eventBase;
        XRRSelectInput(display, root,
                       RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask);
    }
    // Added to what the connection already hears of the root, which other parts may have asked for.
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, root, &attributes);
    // XSelectInput replaces this connection's mask for the window as a whole, so the present mask
    // has to be passed along with the new bit.
    XSelectInput(display, root, attributes.your_event_mask | PropertyChangeMask);
}

ScreenLayout X11Screen::Read(bool managerRuns) const {
    XWindowAttributes attributes{};
    XGetWindowAttributes(m_display, m_root, &attributes);
    std::optional<RECT> work;
    if (managerRuns) {
        // The work area property covers all desktops in one list, so the current desktop's index
        // goes with it; when that is not published, desktop 0 is taken.
        const std::vector<long> desktop = Cardinals(m_display, m_root, m_currentDesktop);
        work =
            DesktopWorkArea(Cardinals(m_display, m_root, m_workArea), desktop.empty() ? 0 : desktop.front());
    }
    // An empty list of outputs leaves LayoutScreen the root's size to go by.
    return LayoutScreen(m_randrEvent >= 0 ? Outputs(m_display, m_root) : std::vector<OutputArea>{},
                        SIZE{attributes.width, attributes.height}, work);
}

bool X11Screen::Changes(XEvent& event) const {
    if (m_randrEvent >= 0 && event.type == m_randrEvent + RRScreenChangeNotify) {
        // Xlib keeps its own copy of the screen's size and brings it up to date only when given
        // this event, which is why the event is not const.
        XRRUpdateConfiguration(&event);
        return true;
    }
    // CRTC and output changes share this one event code and differ only in a subtype; either may
    // alter the layout, so the subtype is not looked at.
    if (m_randrEvent >= 0 && event.type == m_randrEvent + RRNotify) {
        return true;
    }
    // Window managers change many properties of the root; only these two bear on the work area,
    // and the rest must not cause a new read.
    return event.type == PropertyNotify && event.xproperty.window == m_root &&
           (event.xproperty.atom == m_workArea || event.xproperty.atom == m_currentDesktop);
}

} // namespace platform::display
