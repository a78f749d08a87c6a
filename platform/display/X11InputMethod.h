#pragma once
// The input method of the X11 keyboard: the input method server that XMODIFIERS names, else the
// local one, which composes dead keys and Compose sequences by the locale's table. It opens in a
// UTF-8 locale whatever locale the C library has, since the program's text on X11 is UTF-8, and
// a server that starts or ends while the program runs is taken up or let go. Each top-level window
// gets an input context when it first needs one.
//
// Opening the method reads the locale's Compose table, tens of milliseconds of work that no window
// needs to appear: it opens when the event thread is first idle after a window was exposed, so the
// first picture comes before it, or at the first key, which it composes, if that comes sooner.
//
// Xlib's input method reads its server's replies from the event queue, which only the display's
// event thread empties, so every call here is made on that thread; the constructor and destructor
// run while that thread is not running.

#include "platform/base/Rect.h"

#include <optional>
#include <string>
#include <unordered_map>

#include <X11/Xlib.h>

namespace platform::display {

class X11InputMethod {
public:
    explicit X11InputMethod(::Display* display);
    ~X11InputMethod();
    X11InputMethod(const X11InputMethod&) = delete;
    X11InputMethod& operator=(const X11InputMethod&) = delete;

    // True when the method took the event: a key it composes with others, or its own messages.
    bool Filter(XEvent& event);
    // The event thread has handled every event it had: the method opens now if a window has been
    // exposed.
    void Idle();
    // The UTF-8 text of a key press the method did not take, or of text it composed; none when the
    // window has no input context, so that the caller reads the key without one.
    std::optional<std::string> Lookup(XKeyEvent& event);
    // The window has the keyboard now, or lost it.
    void Focus(::Window window, bool focused);
    // The window is gone: its input context goes too.
    void Forget(::Window window);
    // Where the window's text goes in (window coordinates of the baseline's start), for a method
    // that shows what it composes over the text.
    void SpotAt(::Window window, POINT spot);

private:
    struct Context {
        XIC ic = nullptr;
        bool focused = false;
        POINT spot{};
    };

    // Opens the method the first time it is asked, and gives the window with the keyboard its
    // context.
    void OpenOnce();
    // Opens the server's method when XMODIFIERS names one that runs, else the local one.
    void Open();
    void Close();
    // The window's input context, made now if it has none; null when it cannot have one.
    Context* ContextOf(::Window window);
    // Null when the method refuses the style.
    XIC CreateContext(::Window window, POINT spot, XIMStyle style);
    void Unfocus(::Window window);
    // Asks the server for the key events the context needs, where the window does not have them.
    void SelectFilterEvents(::Window window, XIC ic);
    void PlaceSpot(const Context& context);
    // Xlib's calls, from inside XFilterEvent: the work waits until it returns.
    static void ServerStarted(::Display* display, XPointer self, XPointer);
    static void MethodDestroyed(XIM method, XPointer self, XPointer);

    ::Display* m_display;
    XIM m_method = nullptr;
    XIMStyle m_style = 0;
    XIMStyle m_plainStyle = 0;    // one without a spot, where the method refuses one
    XFontSet m_fontSet = nullptr; // for a method that shows its text over the spot
    // The locale the method was first opened in, and whether a server is awaited in it.
    std::string m_locale;
    bool m_awaitingServer = false;
    bool m_reopenDue = false;
    bool m_opened = false;  // asked to open once, whether or not a method came
    bool m_exposed = false; // a window of the display was asked for its pixels
    std::unordered_map<::Window, Context> m_contexts;
    ::Window m_focused = 0;
};

} // namespace platform::display
