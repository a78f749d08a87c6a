#pragma once
// The keyboard of the X11 display: key presses and releases become virtual keys and the text they
// type, handed to the sink. The display's event thread shows it every event first (an input
// method may take some for itself), then the key events, and tells it of its windows and of
// where their text input is.

#include "platform/base/Rect.h"
#include "platform/display/InputSink.h"

#include <X11/Xlib.h>

namespace platform::display {

class X11Keyboard {
public:
    X11Keyboard(::Display* display, InputSink& sink);
    ~X11Keyboard();
    X11Keyboard(const X11Keyboard&) = delete;
    X11Keyboard& operator=(const X11Keyboard&) = delete;

    // On the event thread, before anything else sees the event: true when it was taken.
    bool Filter(XEvent& event);
    // On the event thread: a key went down or up in one of the display's windows.
    void Key(XKeyEvent& event);
    // A top-level X11 window of the display was made, or is about to go.
    void WindowCreated(::Window window);
    void WindowDestroyed(::Window window);
    // On the event thread: the window server gave the window the keyboard focus or took it.
    void FocusChanged(::Window window, bool focused);
    // Where text typed into the window goes now (window coordinates of the caret).
    void TextInputAt(::Window window, const RECT& caret);

private:
    ::Display* m_display;
    InputSink& m_sink;
};

} // namespace platform::display
