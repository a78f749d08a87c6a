/*
 * Asks for the CLIPBOARD selection with a throwaway window as requestor, waits for the
 * SelectionNotify that answers it, and copies the bytes the owner left in that window's property.
 * Other events that arrive on the connection meanwhile are taken off its queue and dropped.
 */
#include "tests/support/xvfb/X11Selection.h"

#include <chrono>

#include <X11/Xlib.h>
#include <poll.h>

namespace displaytest {
namespace {

constexpr auto kPatience = std::chrono::seconds(10);

std::string Property(::Display* display, ::Window window, Atom property) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display, window, property, 0, 1 << 16, False, AnyPropertyType, &type, &format, &count,
                       &after, &data);
    // Xlib hands format 32 items over as longs, so three atoms are 24 bytes where a long has 8,
    // not 12.
    const std::size_t unit = format == 32 ? sizeof(long) : format == 16 ? 2 : 1;
    std::string value(reinterpret_cast<const char*>(data), data != nullptr ? count * unit : 0);
    XFree(data);
    return value;
}

} // namespace

std::optional<std::string> ReadClipboard(_XDisplay* display, const char* target) {
    const ::Window requestor = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Atom property = XInternAtom(display, "PROBE_SELECTION", False);
    XConvertSelection(display, XInternAtom(display, "CLIPBOARD", False), XInternAtom(display, target, False),
                      property, requestor, CurrentTime);
    XFlush(display);
    std::optional<std::string> answer;
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    for (bool answered = false; !answered && std::chrono::steady_clock::now() < deadline;) {
        // Xlib's own queue is looked at before the socket: an event already read into it would not
        // wake poll. The 100 ms limit lets the loop check its deadline again.
        if (XPending(display) == 0) {
            // Waits for the server to say something, not for a time.
            pollfd connection{ConnectionNumber(display), POLLIN, 0};
            ::poll(&connection, 1, 100);
            continue;
        }
        XEvent event{};
        XNextEvent(display, &event);
        if (event.type == SelectionNotify && event.xselection.requestor == requestor) {
            answered = true;
            // A property of None means a refusal or no owner and leaves the answer unset; an owner
            // that converts to nothing gives an empty string instead.
            if (event.xselection.property != None)
                answer = Property(display, requestor, property);
        }
    }
    XDestroyWindow(display, requestor);
    XFlush(display);
    return answer;
}

} // namespace displaytest
