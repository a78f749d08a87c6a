#pragma once
// The program's side of the X11 CLIPBOARD selection. What the program puts on its clipboard is
// offered to other clients as UTF-8 text and as a list of file URIs; what another client holds is
// read in the same forms. A hidden window of its own owns the selection and receives the
// conversions it asks for; the display's event thread hands it the events meant for it.

#include "platform/display/Display.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include <X11/Xlib.h>

namespace platform::display {

class X11Clipboard {
public:
    // `flush` sends what is queued and wakes the event thread.
    X11Clipboard(::Display* display, ::Window root, std::function<void()> flush);
    ~X11Clipboard();
    X11Clipboard(const X11Clipboard&) = delete;
    X11Clipboard& operator=(const X11Clipboard&) = delete;

    void Offer(const ClipboardContent& content);
    // Waits for the owner's answers, at most a second for each.
    std::optional<ClipboardContent> Foreign();
    // On the event thread: takes the event when it is the clipboard's.
    bool Handle(const XEvent& event);

private:
    struct Offered {
        std::string text; // UTF-8
        std::string uris; // text/uri-list
        bool hasText = false;
    };

    // Asks the owner for the selection in the target's form; none when it refuses or is silent.
    std::optional<std::string> Convert(Atom target);
    void Serve(const XSelectionRequestEvent& request);
    void Receive(const XSelectionEvent& event);

    ::Display* m_display;
    ::Window m_window = 0;
    std::function<void()> m_flush;
    Atom m_clipboard, m_targets, m_utf8, m_plainUtf8, m_uriList, m_property, m_incr;
    int m_fixesEvent = -1; // the XFixes event base; -1 without the extension

    std::mutex m_mutex; // guards what follows
    std::condition_variable m_received;
    Offered m_offered;
    bool m_owner = false;
    // The conversion under way and its answer.
    Atom m_asked = 0;
    bool m_answered = false;
    std::optional<std::string> m_answer;
    // Another client took the selection this many times; the content read at m_cachedAt stands
    // until it changes again.
    unsigned long m_ownerChanges = 0;
    unsigned long m_cachedAt = 0;
    std::optional<ClipboardContent> m_cached;

    std::mutex m_fetching; // one reader at a time
};

} // namespace platform::display
