#pragma once
// The keyboard of the X11 display: key presses and releases become virtual keys and the text they
// type, handed to the sink. The display's event thread shows it every event first (an input
// method may take some for itself), then the key events, and tells it of its windows and of
// where their text input is.
//
// Text comes from the input method (X11InputMethod.h) in UTF-8, in any script; text a method
// composed without a key standing for it arrives with virtual key 0. Virtual keys follow the Latin
// letters of the layout's groups whatever group is active (X11Keys.h), so shortcuts work in any
// layout; a key held with Ctrl or Alt is a shortcut and types no text of its own.

#include "platform/base/Rect.h"
#include "platform/display/InputSink.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <X11/Xlib.h>

namespace platform::display {

class X11InputMethod;

class X11Keyboard {
public:
    X11Keyboard(::Display* display, InputSink& sink);
    ~X11Keyboard();
    X11Keyboard(const X11Keyboard&) = delete;
    X11Keyboard& operator=(const X11Keyboard&) = delete;

    // On the event thread, before anything else sees the event: true when it was taken.
    bool Filter(XEvent& event);
    // On the event thread, when it has handled every event it had.
    void Idle();
    // On the event thread: a key went down or up in one of the display's windows.
    void Key(XKeyEvent& event);
    // A top-level X11 window of the display was made, or is about to go. Any thread.
    void WindowCreated(::Window window);
    void WindowDestroyed(::Window window);
    // On the event thread: the window server gave the window the keyboard focus or took it.
    void FocusChanged(::Window window, bool focused);
    // Where text typed into the window goes now (window coordinates of the caret); empty when the
    // window has no caret, which leaves an input method's text where it was. Any thread.
    void TextInputAt(::Window window, const RECT& caret);
    // The text the key with this virtual key types, Shift up or down, in the group active now:
    // empty for a key that types none, none when no key of the keyboard has that virtual key.
    // Any thread.
    std::optional<std::wstring> KeyText(BYTE vk, bool shift) const;

private:
    struct Request {
        ::Window window = 0;
        bool gone = false; // else the caret moved
        RECT caret{};
    };

    // What other threads told, done on the event thread as it handles its next event: Xlib's input
    // method may only be used there.
    void TakeRequests();
    BYTE VirtualKeyOf(const XKeyEvent& event) const;
    BYTE VirtualKeyOfKeycode(unsigned keycode, unsigned activeGroup) const;
    std::wstring TypedText(XKeyEvent& event);

    ::Display* m_display;
    InputSink& m_sink;
    int m_xkbEvent = -1; // the XKB extension's event code; -1 without it
    std::unique_ptr<X11InputMethod> m_method;

    std::mutex m_mutex; // guards what follows
    std::vector<Request> m_requests;
};

} // namespace platform::display
