#pragma once
// The program's side of the X11 CLIPBOARD selection. What the program puts on its clipboard is
// offered to other clients as UTF-8 text and as lists of files (text/uri-list and the file
// managers' own x-special/gnome-copied-files); what another client holds is read in the same
// forms. A hidden window of its own owns the selection and receives the conversions it asks for;
// the display's event thread hands it the events meant for it.
//
// What the program offers outlives it where a clipboard manager runs: when the clipboard goes
// while the program still owns the selection, the manager (the owner of CLIPBOARD_MANAGER) is
// asked to save every form, and served until it answers, for a bounded time.

#include "platform/display/Display.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <X11/Xlib.h>

namespace platform::display {

class X11Clipboard {
public:
    // `flush` sends what is queued and wakes the event thread.
    X11Clipboard(::Display* display, ::Window root, std::function<void()> flush);
    // Once the event thread has ended: hands the offer to a clipboard manager, reading the
    // connection's events itself meanwhile.
    ~X11Clipboard();
    X11Clipboard(const X11Clipboard&) = delete;
    X11Clipboard& operator=(const X11Clipboard&) = delete;

    void Offer(const ClipboardContent& content);
    // Waits for the owner's answers, at most a second for each.
    std::optional<ClipboardContent> Foreign();
    // On the event thread: takes the event when it is the clipboard's.
    bool Handle(const XEvent& event);

private:
    // Each target offered and its bytes.
    using Forms = std::vector<std::pair<Atom, std::string>>;

    // Asks the owner for the selection in the target's form; none when it refuses or is silent.
    std::optional<std::string> Convert(Atom target);
    void Serve(const XSelectionRequestEvent& request);
    // Lock held. Puts the offer in the target's form on the requestor's property; false when it
    // has no such form or the form is too large for one request.
    bool Answer(::Window requestor, Atom property, Atom target);
    // Lock held. Each (target, property) pair the requestor listed on its property, answered;
    // false when it listed none.
    bool AnswerMultiple(::Window requestor, Atom property);
    void Receive(const XSelectionEvent& event);
    void HandOverToManager();

    ::Display* m_display;
    ::Window m_window = 0;
    std::function<void()> m_flush;
    Atom m_clipboard, m_targets, m_multiple, m_atomPair, m_utf8, m_plainUtf8, m_uriList, m_copiedFiles,
        m_property, m_incr, m_manager, m_saveTargets;
    int m_fixesEvent = -1; // the XFixes event base; -1 without the extension

    std::mutex m_mutex; // guards what follows
    std::condition_variable m_received;
    Forms m_offered;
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
