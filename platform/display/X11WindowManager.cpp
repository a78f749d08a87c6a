/*
 * Reads what a window manager publishes in X11 properties, writes those by which a window
 * describes itself, and sends client messages for what the manager must do. The constructor
 * interns the atoms, listens on the root window and looks for a running manager; Changes renews
 * that answer, kept in m_check, from the events it is given. Initial states are written as
 * properties before mapping, while later changes are asked for by messages to the root. The
 * outcome comes back as property changes on the window, which State and Frame read. ProbeFrame
 * runs such an exchange on a window of its own.
 */
#include "platform/display/X11WindowManager.h"

#include "platform/base/TextCodec.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <poll.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace platform::display {
namespace {

// Actions of a _NET_WM_STATE message, carried in its first data item.
constexpr long kRemove = 0, kAdd = 1;
// EWMH's source indication for a normal application, as opposed to a pager. RequestMaximized sends
// it as an item of its own, MoveResize packs it into bits 12 and up.
constexpr long kFromApplication = 1;
// The class a desktop groups the program's windows by, and its instance name.
constexpr char kClass[] = "orvane\0Orvane";
// _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status.
constexpr unsigned long kMotifFunctionsFlag = 1, kMotifDecorationsFlag = 2;
// Bit 1 is missing on purpose from this list and the next: in Motif it means "all" and turns the
// other bits into exceptions, whereas Describe lists what is allowed.
constexpr unsigned long kMotifResize = 2, kMotifMove = 4, kMotifMinimize = 8, kMotifMaximize = 16,
                        kMotifClose = 32;
constexpr unsigned long kMotifBorder = 2, kMotifResizeHandles = 4, kMotifTitle = 8, kMotifMenu = 16,
                        kMotifMinimizeButton = 32, kMotifMaximizeButton = 64;
// Bounds the wait in ProbeFrame, since a manager may list the request as supported and still not
// answer.
constexpr auto kFrameQuestionPatience = std::chrono::seconds(1);

// The values of a 32-bit property of the window in the type; empty when it has none.
std::vector<unsigned long> Values(::Display* display, ::Window window, Atom property, Atom type) {
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> values;
    // The length counts 32-bit units, so at most 1024 items are read. A property of another type
    // comes back with its actual type and no items, which the checks below turn into an empty
    // result.
    if (XGetWindowProperty(display, window, property, 0, 1024, False, type, &actualType, &format, &count,
                           &after, &data) == Success &&
        actualType == type && format == 32) {
        const auto* items = reinterpret_cast<const unsigned long*>(data); // Xlib hands 32-bit items as longs
        values.assign(items, items + count);
    }
    XFree(data);
    return values;
}

// An empty list holds nothing, so a property the window lacks reads as a state that is not set.
bool Holds(const std::vector<unsigned long>& values, Atom atom) {
    for (unsigned long value : values) {
        if (value == atom) {
            return true;
        }
    }
    return false;
}

} // namespace

// False lets the server create an atom nobody has named yet. The atoms therefore stay valid for
// comparison even when a manager that uses them starts later.
X11WindowManager::X11WindowManager(::Display* display, ::Window root)
    : m_display(display), m_root(root),
      m_supportingCheck(XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False)),
      m_netWmState(XInternAtom(display, "_NET_WM_STATE", False)),
      m_maximizedVert(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False)),
      m_maximizedHorz(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False)),
      m_hidden(XInternAtom(display, "_NET_WM_STATE_HIDDEN", False)),
      m_wmState(XInternAtom(display, "WM_STATE", False)),
      m_frameExtents(XInternAtom(display, "_NET_FRAME_EXTENTS", False)),
      m_requestFrameExtents(XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False)),
      m_supported(XInternAtom(display, "_NET_SUPPORTED", False)),
      m_utf8String(XInternAtom(display, "UTF8_STRING", False)),
      m_netWmName(XInternAtom(display, "_NET_WM_NAME", False)),
      m_netWmIcon(XInternAtom(display, "_NET_WM_ICON", False)),
      m_netWmPid(XInternAtom(display, "_NET_WM_PID", False)),
      m_windowType(XInternAtom(display, "_NET_WM_WINDOW_TYPE", False)),
      m_typeNormal(XInternAtom(display, "_NET_WM_WINDOW_TYPE_NORMAL", False)),
      m_typeDialog(XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False)),
      m_typeUtility(XInternAtom(display, "_NET_WM_WINDOW_TYPE_UTILITY", False)),
      m_typeDock(XInternAtom(display, "_NET_WM_WINDOW_TYPE_DOCK", False)),
      m_strut(XInternAtom(display, "_NET_WM_STRUT", False)),
      m_strutPartial(XInternAtom(display, "_NET_WM_STRUT_PARTIAL", False)),
      m_motifHints(XInternAtom(display, "_MOTIF_WM_HINTS", False)),
      m_moveResize(XInternAtom(display, "_NET_MOVERESIZE_WINDOW", False)) {
    char host[256] = {};
    // One byte is held back so that the zeroed buffer stays terminated even if a long name is cut.
    gethostname(host, sizeof host - 1);
    m_host = host;
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, root, &attributes);
    // XSelectInput replaces this client's whole mask on the window, so the events already selected
    // are added back. Listening starts before the search below; a manager that arrives in between
    // is then still heard.
    XSelectInput(display, root, attributes.your_event_mask | PropertyChangeMask);
    m_check = FindCheckWindow();
}

::Window X11WindowManager::FindCheckWindow() const {
    const std::vector<unsigned long> named = Values(m_display, m_root, m_supportingCheck, XA_WINDOW);
    if (named.empty()) {
        return 0;
    }
    const auto check = static_cast<::Window>(named.front());
    // A manager that ended leaves the root's property behind: its window is gone, or names
    // nothing. Its end is heard as the window's destruction.
    XSelectInput(m_display, check, StructureNotifyMask);
    // Read after the selection above: a check window that goes away later is reported by its
    // DestroyNotify, and one already gone yields no value here. Only a window that names itself
    // counts.
    const std::vector<unsigned long> self = Values(m_display, check, m_supportingCheck, XA_WINDOW);
    return !self.empty() && self.front() == check ? check : 0;
}

// Handles both ends of a manager's life: its check window destroyed, or the root's property
// rewritten by a new one. True means the answer was looked at again, not that it differs from
// before.
bool X11WindowManager::Changes(const XEvent& event) {
    if (event.type == DestroyNotify && m_check != 0 && event.xdestroywindow.window == m_check) {
        m_check = 0; // the root still names it, but it is gone with its manager
        return true;
    }
    if (event.type == PropertyNotify && event.xproperty.window == m_root &&
        event.xproperty.atom == m_supportingCheck) {
        m_check = FindCheckWindow();
        return true;
    }
    return false;
}

// Writes the state directly, which EWMH provides for only while the window is unmapped. Once it is
// mapped the manager keeps _NET_WM_STATE, and RequestMaximized has to ask for a change.
void X11WindowManager::SetInitialState(::Window window, bool maximized, bool minimized) const {
    if (maximized) {
        const Atom states[] = {m_maximizedVert, m_maximizedHorz};
        // Format 32 takes an array of longs whatever their size in memory, which Atom matches; the
        // final 2 counts items, not bytes.
        XChangeProperty(m_display, window, m_netWmState, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(states), 2);
    } else {
        XDeleteProperty(m_display, window, m_netWmState);
    }
    XWMHints hints{};
    // InputHint with input True tells the manager that the window wants keyboard focus given to
    // it; StateHint makes initial_state count.
    hints.flags = InputHint | StateHint;
    hints.input = True;
    hints.initial_state = minimized ? IconicState : NormalState;
    XSetWMHints(m_display, window, &hints);
}

void X11WindowManager::RequestMaximized(::Window window, bool maximized) const {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = m_netWmState;
    event.xclient.format = 32;
    event.xclient.data.l[0] = maximized ? kAdd : kRemove;
    // One message can carry two states, so both directions change together and the window does not
    // pass through a half-maximised state.
    event.xclient.data.l[1] = static_cast<long>(m_maximizedVert);
    event.xclient.data.l[2] = static_cast<long>(m_maximizedHorz);
    event.xclient.data.l[3] = kFromApplication;
    // Sent to the root, with the window concerned named inside the event. A manager holds
    // SubstructureRedirect on the root, so this mask is what delivers the message to it.
    XSendEvent(m_display, m_root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

ManagedState X11WindowManager::State(::Window window) const {
    const std::vector<unsigned long> states = Values(m_display, window, m_netWmState, XA_ATOM);
    const std::vector<unsigned long> wmState = Values(m_display, window, m_wmState, m_wmState);
    ManagedState state;
    // Both directions are needed: a window stretched only vertically is not reported as maximised.
    state.maximized = Holds(states, m_maximizedVert) && Holds(states, m_maximizedHorz);
    // WM_STATE is a property whose type is its own atom, with the state as first item: 3
    // (IconicState) means minimised, 1 (NormalState) does not. _NET_WM_STATE_HIDDEN alone is
    // enough too.
    state.minimized = (!wmState.empty() && wmState.front() == IconicState) || Holds(states, m_hidden);
    return state;
}

// Matches exactly the two properties State reads, so a true answer is the cue to call it again.
bool X11WindowManager::IsStateChange(const XPropertyEvent& event) const {
    return event.atom == m_netWmState || event.atom == m_wmState;
}

std::optional<RECT> X11WindowManager::ProbeFrame() const {
    // Asks only when the manager lists the request in _NET_SUPPORTED; otherwise the whole patience
    // would be spent waiting for nothing.
    if (!Running() || !Holds(Values(m_display, m_root, m_supported, XA_ATOM), m_requestFrameExtents)) {
        return std::nullopt;
    }
    XSetWindowAttributes attributes{};
    // Selected at creation, before the question is sent, so the answer's PropertyNotify cannot
    // slip by. The probe is never mapped and so never appears.
    attributes.event_mask = PropertyChangeMask;
    const ::Window probe = XCreateWindow(m_display, m_root, 0, 0, 200, 100, 0, CopyFromParent, InputOutput,
                                         CopyFromParent, CWEventMask, &attributes);
    RequestFrame(probe);
    XFlush(m_display);
    std::optional<RECT> frame;
    const auto deadline = std::chrono::steady_clock::now() + kFrameQuestionPatience;
    while (!frame && std::chrono::steady_clock::now() < deadline) {
        XEvent event;
        // Takes only the probe's own property events off the queue; events of other windows stay
        // there for whoever reads them next.
        if (XCheckTypedWindowEvent(m_display, probe, PropertyNotify, &event)) {
            if (event.xproperty.atom == m_frameExtents) {
                // Stays empty if the property does not hold four values, and the loop then goes on
                // waiting.
                frame = Frame(probe);
            }
            continue;
        }
        // Sleeps until the connection has data, but no longer than 20 ms, so the deadline is
        // checked about 50 times in a silent second.
        pollfd wait{ConnectionNumber(m_display), POLLIN, 0};
        poll(&wait, 1, 20);
    }
    XDestroyWindow(m_display, probe);
    return frame;
}

void X11WindowManager::Introduce(::Window window) const {
    XClassHint hint{};
    hint.res_name = const_cast<char*>(kClass);
    // kClass holds two strings in one array. The first has 6 characters, so the class starts at
    // offset 7, just past the first terminator.
    hint.res_class = const_cast<char*>(kClass + std::strlen(kClass) + 1);
    XSetClassHint(m_display, window, &hint);
    XTextProperty machine{};
    char* host = const_cast<char*>(m_host.c_str());
    // A nonzero result means success; Xlib then allocated the value, which must be freed once the
    // property is set.
    if (XStringListToTextProperty(&host, 1, &machine) != 0) {
        XSetWMClientMachine(m_display, window, &machine);
        XFree(machine.value);
    }
    // A process number means something only on its own machine, which is why the host name is set
    // along with it. The variable is a long because format 32 reads one.
    const unsigned long pid = static_cast<unsigned long>(getpid());
    XChangeProperty(m_display, window, m_netWmPid, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
}

void X11WindowManager::Describe(::Window window, const WindowPlacement& placement, ::Window owner) const {
    const bool floating = placement.kind == WindowKind::Floating;
    // The first match wins: a bar that reserves an edge is a dock even if it floats, and a
    // floating window with an owner is a utility window, not a dialog.
    const Atom type = placement.reservedEdge ? m_typeDock
                      : floating             ? m_typeUtility
                      : owner != 0           ? m_typeDialog
                                             : m_typeNormal;
    XChangeProperty(m_display, window, m_windowType, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&type), 1);
    if (floating) {
        // The window draws its own caption and frame.
        const unsigned long hints[5] = {kMotifDecorationsFlag, 0, 0, 0, 0};
        XChangeProperty(m_display, window, m_motifHints, m_motifHints, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(hints), 5);
    } else if (!placement.maximizable || !placement.minimizable || !placement.sizable) {
        // Only what the window allows is offered: a dialog shows no maximise button.
        unsigned long functions = kMotifMove | kMotifClose;
        // With none of the three allowed, functions is 4 + 32 = 36 and decorations 2 + 8 + 16 =
        // 26, giving the hints {3, 36, 26, 0, 0}. Being minimizable adds 8 to the first and 32 to
        // the second.
        unsigned long decorations = kMotifBorder | kMotifTitle | kMotifMenu;
        if (placement.sizable) {
            functions |= kMotifResize;
            decorations |= kMotifResizeHandles;
        }
        if (placement.minimizable) {
            functions |= kMotifMinimize;
            decorations |= kMotifMinimizeButton;
        }
        if (placement.maximizable) {
            functions |= kMotifMaximize;
            decorations |= kMotifMaximizeButton;
        }
        const unsigned long hints[5] = {kMotifFunctionsFlag | kMotifDecorationsFlag, functions, decorations,
                                        0, 0};
        XChangeProperty(m_display, window, m_motifHints, m_motifHints, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(hints), 5);
    } else {
        // A window that allows everything needs no hints; deleting them also clears those of an
        // earlier description. The owner below is treated the same way.
        XDeleteProperty(m_display, window, m_motifHints);
    }
    if (owner != 0) {
        XSetTransientForHint(m_display, window, owner);
    } else {
        XDeleteProperty(m_display, window, XA_WM_TRANSIENT_FOR);
    }
}

void X11WindowManager::SetStrut(::Window window, const std::optional<EdgeReservation>& reserved) const {
    if (!reserved) {
        XDeleteProperty(m_display, window, m_strutPartial);
        XDeleteProperty(m_display, window, m_strut);
        return;
    }
    ::Window root = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    // Struts are measured from the edges of the whole root window, so its present size is needed
    // for the right and bottom edges.
    XGetGeometry(m_display, m_root, &root, &x, &y, &width, &height, &border, &depth);
    // Left, right, top, bottom, then the first and last pixel the strip covers along each edge.
    long values[12] = {};
    const RECT& s = reserved->strip;
    // The property holds unsigned values, so a strip lying beyond the edge reserves 0 rather than
    // a wrapped, huge amount.
    const auto thickness = [](long value) { return std::max(0L, value); };
    switch (reserved->edge) {
    case ScreenEdge::Left:
        values[0] = thickness(s.right);
        // RECT's end is exclusive while the strut's last pixel is inclusive: a strip from 0 to
        // 1080 gives 0 and 1079.
        values[4] = s.top, values[5] = s.bottom - 1;
        break;
    case ScreenEdge::Right:
        // The distance from the strip's inner side to the root's edge: with a root 1920 wide and a
        // strip starting at 1880, 40 pixels are kept clear.
        values[1] = thickness(static_cast<long>(width) - s.left);
        values[6] = s.top, values[7] = s.bottom - 1;
        break;
    case ScreenEdge::Top:
        values[2] = thickness(s.bottom);
        values[8] = s.left, values[9] = s.right - 1;
        break;
    case ScreenEdge::Bottom:
        values[3] = thickness(static_cast<long>(height) - s.top);
        values[10] = s.left, values[11] = s.right - 1;
        break;
    }
    XChangeProperty(m_display, window, m_strutPartial, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values), 12);
    // The older property is the first four values of the same array, so the two cannot disagree.
    XChangeProperty(m_display, window, m_strut, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values), 4);
}

void X11WindowManager::SetTitle(::Window window, const std::wstring& title) const {
    // Format 8 counts bytes, so the length passed below is that of the UTF-8 text, without a
    // terminator, and not the number of characters.
    const std::string utf8 = text::WideToUtf8(title);
    XChangeProperty(m_display, window, m_netWmName, m_utf8String, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()));
    // The older names too, for managers and tools that read only them; as UTF-8, which keeps every
    // character whatever the program's locale.
    XChangeProperty(m_display, window, XA_WM_NAME, m_utf8String, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()));
    XChangeProperty(m_display, window, XA_WM_ICON_NAME, m_utf8String, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()));
}

void X11WindowManager::SetIcon(::Window window, const gdi::Surface* icon) const {
    // Any other pixel format counts as no icon, and the window's previous one is removed.
    if (icon == nullptr || icon->Format() != gdi::PixelFormat::Bgra32) {
        XDeleteProperty(m_display, window, m_netWmIcon);
        return;
    }
    // Width, height, then the pixels as ARGB values, which is how B,G,R,A bytes read as one number.
    std::vector<unsigned long> values{static_cast<unsigned long>(icon->Width()),
                                      static_cast<unsigned long>(icon->Height())};
    for (int y = 0; y < icon->Height(); ++y) {
        const BYTE* row = icon->Row(y);
        for (int x = 0; x < icon->Width(); ++x) {
            // Copied bytewise, so the row needs no particular alignment. On a little-endian
            // machine the bytes 10 20 30 FF (hex) become 0xFF302010. Each pixel then takes one
            // long: a 16 by 16 icon makes 2 + 256 = 258 items.
            std::uint32_t pixel = 0;
            std::memcpy(&pixel, row + 4 * x, 4);
            values.push_back(pixel);
        }
    }
    XChangeProperty(m_display, window, m_netWmIcon, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values.data()), static_cast<int>(values.size()));
}

void X11WindowManager::MoveResize(::Window window, const RECT& outer, SIZE size) const {
    // Without a manager, or with one that does not list the message, the server is asked directly
    // by an ordinary configure request.
    if (!Running() || !Holds(Values(m_display, m_root, m_supported, XA_ATOM), m_moveResize)) {
        XMoveResizeWindow(m_display, window, outer.left, outer.top, static_cast<unsigned>(size.cx),
                          static_cast<unsigned>(size.cy));
        return;
    }
    // Bits 8 to 11 say which of x, y, width and height are given; all four are.
    constexpr long kAllFields = 0xF << 8;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = m_moveResize;
    event.xclient.format = 32;
    // Comes to 1 + 0xF00 + 0x1000 = 0x1F01. North-west gravity makes the position that of the
    // frame's corner, while the size remains that of the window inside the frame.
    event.xclient.data.l[0] = NorthWestGravity | kAllFields | (kFromApplication << 12);
    event.xclient.data.l[1] = outer.left;
    event.xclient.data.l[2] = outer.top;
    event.xclient.data.l[3] = size.cx;
    event.xclient.data.l[4] = size.cy;
    XSendEvent(m_display, m_root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

// The message carries no data beyond the window. The answer arrives as a change of
// _NET_FRAME_EXTENTS on that window, which IsFrameChange recognises and Frame reads.
void X11WindowManager::RequestFrame(::Window window) const {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = m_requestFrameExtents;
    event.xclient.format = 32;
    XSendEvent(m_display, m_root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

std::optional<RECT> X11WindowManager::Frame(::Window window) const {
    const std::vector<unsigned long> extents = Values(m_display, window, m_frameExtents, XA_CARDINAL);
    if (extents.size() != 4) {
        return std::nullopt;
    }
    // Left, right, top, bottom.
    return RECT{static_cast<LONG>(extents[0]), static_cast<LONG>(extents[2]), static_cast<LONG>(extents[1]),
                static_cast<LONG>(extents[3])};
}

} // namespace platform::display
