/*
 * Turns the X server's key events into virtual keys and text for the sink. Filter takes keyboard
 * map changes and whatever the input method composes with; a key it leaves goes to Key, whose text
 * lookup relies on the input context that Filter has just made and focused. Caret places and
 * destroyed windows are only queued under the mutex, and the next Filter hands them over, because
 * the input method may be called on the event thread alone.
 */
#include "platform/display/X11Keyboard.h"

#include "platform/base/TextCodec.h"
#include "platform/display/X11InputMethod.h"
#include "platform/display/X11Keys.h"

#include <algorithm>
#include <array>
#include <string>

#include <X11/XKBlib.h>
#include <X11/Xutil.h>

namespace platform::display {
namespace {

// Control characters come from the window system's own translation of the virtual key.
bool IsControl(wchar_t ch) {
    return ch < 0x20 || (ch >= 0x7F && ch < 0xA0);
}

} // namespace

X11Keyboard::X11Keyboard(::Display* display, InputSink& sink) : m_display(display), m_sink(sink) {
    int opcode = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    if (XkbQueryExtension(display, &opcode, &m_xkbEvent, &error, &major, &minor)) {
        // A layout loaded while the program runs (setxkbmap, the desktop's settings) reaches the keys
        // at once.
        constexpr unsigned kLayoutEvents = XkbNewKeyboardNotifyMask | XkbMapNotifyMask;
        // The first mask says which event bits to change, the second gives their new values; the
        // same mask twice switches exactly these on.
        XkbSelectEvents(display, XkbUseCoreKbd, kLayoutEvents, kLayoutEvents);
    } else {
        // No X event has a negative type, so the test in Filter never matches without XKB.
        m_xkbEvent = -1;
    }
    m_method = std::make_unique<X11InputMethod>(display);
}

X11Keyboard::~X11Keyboard() = default;

bool X11Keyboard::Filter(XEvent& event) {
    TakeRequests();
    if (event.type == m_xkbEvent) {
        // All XKB events arrive under one type number, and xkb_type tells them apart.
        auto& xkb = reinterpret_cast<XkbEvent&>(event);
        if (xkb.any.xkb_type == XkbMapNotify) {
            XkbRefreshKeyboardMapping(&xkb.map);
        }
        return true;
    }
    if (event.type == MappingNotify) {
        // Xlib caches the key map; without this, later lookups would give the old keysyms.
        XRefreshKeyboardMapping(&event.xmapping);
        return true;
    }
    return m_method->Filter(event);
}

void X11Keyboard::Idle() {
    m_method->Idle();
}

void X11Keyboard::Key(XKeyEvent& event) {
    const bool down = event.type == KeyPress;
    const BYTE vk = VirtualKeyOf(event);
    // Xutf8LookupString is defined for presses only, so a release carries no text.
    const std::wstring text = down ? TypedText(event) : std::wstring();
    if (vk != 0 || !text.empty()) {
        m_sink.KeyEvent(vk, down, text);
    }
}

// Contexts are made when a window first has the keyboard, so the menus and tooltips that never
// have it cost an input method server nothing.
void X11Keyboard::WindowCreated(::Window) {}

void X11Keyboard::WindowDestroyed(::Window window) {
    std::lock_guard lock(m_mutex);
    // Queued behind any caret place of the same window: SpotAt makes an entry for a window it does
    // not know, and Forget then erases it.
    m_requests.push_back(Request{window, true, RECT{}});
}

void X11Keyboard::FocusChanged(::Window window, bool focused) {
    m_method->Focus(window, focused);
}

void X11Keyboard::TextInputAt(::Window window, const RECT& caret) {
    // An empty rectangle leaves the last place standing.
    if (caret.left >= caret.right || caret.top >= caret.bottom) {
        return;
    }
    std::lock_guard lock(m_mutex);
    // Only the latest place of a caret matters.
    std::erase_if(m_requests, [window](const Request& r) { return r.window == window && !r.gone; });
    m_requests.push_back(Request{window, false, caret});
}

void X11Keyboard::TakeRequests() {
    std::vector<Request> requests;
    {
        std::lock_guard lock(m_mutex);
        // Swapping keeps the lock short: no caller waits while the input method talks to its
        // server.
        requests.swap(m_requests);
    }
    for (const Request& request : requests) {
        if (request.gone) {
            m_method->Forget(request.window);
        } else {
            // The method's text sits on the caret's baseline.
            m_method->SpotAt(request.window, POINT{request.caret.left, request.caret.bottom});
        }
    }
}

BYTE X11Keyboard::VirtualKeyOf(const XKeyEvent& event) const {
    // The layout group sits in bits 13 and 14 of the state: 0x2000 gives group 1.
    return VirtualKeyOfKeycode(event.keycode, XkbGroupForCoreState(event.state));
}

BYTE X11Keyboard::VirtualKeyOfKeycode(unsigned keycode, unsigned activeGroup) const {
    std::array<unsigned long, XkbNumKbdGroups> keysyms{};
    for (int group = 0; group < XkbNumKbdGroups; ++group) {
        keysyms[group] = XkbKeycodeToKeysym(m_display, static_cast<KeyCode>(keycode), group, 0);
    }
    return x11::VirtualKeyOfKey(keysyms, activeGroup, keycode);
}

// The lowest matching keycode decides. An empty string means that its key types nothing printable,
// nullopt that no key gives vk.
std::optional<std::wstring> X11Keyboard::KeyText(BYTE vk, bool shift) const {
    XkbStateRec state{};
    const unsigned group = XkbGetState(m_display, XkbUseCoreKbd, &state) == Success ? state.group : 0;
    int minKeycode = 0, maxKeycode = 0;
    XDisplayKeycodes(m_display, &minKeycode, &maxKeycode);
    for (int keycode = minKeycode; keycode <= maxKeycode; ++keycode) {
        if (VirtualKeyOfKeycode(static_cast<unsigned>(keycode), group) != vk) {
            continue;
        }
        const KeySym keysym = XkbKeycodeToKeysym(m_display, static_cast<KeyCode>(keycode),
                                                 static_cast<int>(group), shift ? 1 : 0);
        std::wstring text = x11::TextOfKeysym(keysym);
        std::erase_if(text, IsControl);
        return text;
    }
    return std::nullopt;
}

std::wstring X11Keyboard::TypedText(XKeyEvent& event) {
    if ((event.state & (ControlMask | Mod1Mask)) != 0) {
        return {};
    }
    std::wstring text;
    // An empty result still counts as an answer; only nullopt, for a window with no context, leads
    // to the keysym.
    if (const std::optional<std::string> typed = m_method->Lookup(event)) {
        text = text::Utf8ToWide(*typed);
    } else {
        // Without an input method only the keysym is trusted: XLookupString's bytes are Latin-1.
        KeySym keysym = NoSymbol;
        char bytes[8];
        XLookupString(&event, bytes, sizeof bytes, &keysym, nullptr);
        text = x11::TextOfKeysym(keysym);
    }
    std::erase_if(text, IsControl);
    return text;
}

} // namespace platform::display
