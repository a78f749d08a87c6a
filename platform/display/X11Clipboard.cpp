/*
 * Exchanges the CLIPBOARD selection with other X11 clients through a hidden window. Offer stores
 * the forms and claims the selection, and requests that reach Handle are then answered from those
 * forms by Serve. Foreign goes the other way: it asks for one conversion at a time and sleeps in
 * Convert until Handle passes the reply to Receive. It therefore has to run on another thread than
 * Handle, or each wait would run out. m_mutex guards what the two threads share, and m_flush is
 * called with it held in places, so that callback must not call back into the clipboard.
 */
#include "platform/display/X11Clipboard.h"

#include "platform/base/TextCodec.h"
#include "platform/display/ClipboardLineEnds.h"
#include "platform/display/FileUris.h"

#include <algorithm>
#include <chrono>
#include <poll.h>

#include <X11/Xatom.h>
#include <X11/extensions/Xfixes.h>

namespace platform::display {
namespace {

// The limit for one conversion. Foreign makes at most four of them, and stops after the first when
// the owner does not answer that.
constexpr auto kPatience = std::chrono::seconds(1);
// How long a clipboard manager may take to save the offer when the program goes.
constexpr auto kHandOverPatience = std::chrono::seconds(2);

// Data beyond what one request carries would need the incremental protocol.
bool FitsOneRequest(::Display* display, std::size_t size) {
    // This is 0 when the server lacks the big requests extension. Both limits count units of 4
    // bytes.
    const long extended = XExtendedMaxRequestSize(display);
    const long units = extended != 0 ? extended : XMaxRequestSize(display);
    // The 1024 bytes leave room for the request's own header. A limit of 65535 units is 262140
    // bytes, so data of up to 261116 bytes fits.
    return size + 1024 <= static_cast<std::size_t>(units) * 4;
}

} // namespace

X11Clipboard::X11Clipboard(::Display* display, ::Window root, std::function<void()> flush)
    : m_display(display), m_flush(std::move(flush)) {
    XSetWindowAttributes attributes{};
    attributes.event_mask = PropertyChangeMask;
    // An InputOnly window draws nothing but can still own selections and hold properties, which is
    // all that is needed here. It is never mapped.
    m_window = XCreateWindow(display, root, -10, -10, 1, 1, 0, CopyFromParent, InputOnly, CopyFromParent,
                             CWEventMask, &attributes);
    m_clipboard = XInternAtom(display, "CLIPBOARD", False);
    m_targets = XInternAtom(display, "TARGETS", False);
    m_multiple = XInternAtom(display, "MULTIPLE", False);
    m_atomPair = XInternAtom(display, "ATOM_PAIR", False);
    m_utf8 = XInternAtom(display, "UTF8_STRING", False);
    m_plainUtf8 = XInternAtom(display, "text/plain;charset=utf-8", False);
    m_uriList = XInternAtom(display, "text/uri-list", False);
    m_copiedFiles = XInternAtom(display, "x-special/gnome-copied-files", False);
    m_property = XInternAtom(display, "ORVANE_SELECTION", False);
    m_incr = XInternAtom(display, "INCR", False);
    m_manager = XInternAtom(display, "CLIPBOARD_MANAGER", False);
    m_saveTargets = XInternAtom(display, "SAVE_TARGETS", False);
    int errorBase = 0;
    if (XFixesQueryExtension(display, &m_fixesEvent, &errorBase)) {
        // The destroy and close masks make an owner that exits count as a change too, so content
        // cached from it is not taken for current.
        XFixesSelectSelectionInput(display, m_window, m_clipboard,
                                   XFixesSetSelectionOwnerNotifyMask |
                                       XFixesSelectionWindowDestroyNotifyMask |
                                       XFixesSelectionClientCloseNotifyMask);
    } else {
        // Without the extension no changes are counted, so Foreign never uses its cache and asks
        // the owner each time.
        m_fixesEvent = -1;
    }
}

X11Clipboard::~X11Clipboard() {
    // This has to come before the window is destroyed: the server drops a selection whose owner
    // window goes, and the manager's requests are addressed to that window.
    HandOverToManager();
    XDestroyWindow(m_display, m_window);
}

void X11Clipboard::Offer(const ClipboardContent& content) {
    std::lock_guard lock(m_mutex);
    // The lock is held from here to the end, so Serve sees either the old forms with the old
    // ownership or the new ones with the new.
    m_offered.clear();
    if (content.text) {
        const std::string text = text::WideToUtf8(DesktopLineEnds(*content.text));
        m_offered.insert(m_offered.end(), {{m_utf8, text}, {m_plainUtf8, text}});
    }
    if (!content.files.empty()) {
        m_offered.insert(m_offered.end(), {{m_uriList, FileUriList(content.files)},
                                           {m_copiedFiles, CopiedFilesList(content.files)}});
    }
    if (content.Empty()) {
        // The selection is given up only when it is the program's, so emptying the clipboard here
        // does not clear what another client has put there.
        if (m_owner) {
            XSetSelectionOwner(m_display, m_clipboard, None, CurrentTime);
        }
        m_owner = false;
    } else {
        XSetSelectionOwner(m_display, m_clipboard, m_window, CurrentTime);
        // XSetSelectionOwner reports no failure, so the server is asked who owns the selection
        // now.
        m_owner = XGetSelectionOwner(m_display, m_clipboard) == m_window;
    }
    // The reply read just before may have pulled events into Xlib's queue, where waiting on the
    // socket would not show them; the flush also wakes the event thread to take them.
    m_flush();
}

// Gives nullopt when the program itself or nobody owns the selection. An owner that gives none of
// the known forms yields empty content instead. m_fetching is taken before m_mutex and held
// throughout, because Convert has room for one question only, while m_mutex is let go so that the
// event thread can deliver the answers.
std::optional<ClipboardContent> X11Clipboard::Foreign() {
    std::lock_guard fetching(m_fetching);
    unsigned long changes = 0;
    {
        std::lock_guard lock(m_mutex);
        if (m_owner) {
            return std::nullopt;
        }
        const ::Window owner = XGetSelectionOwner(m_display, m_clipboard);
        m_flush(); // the reply may have brought events along
        if (owner == None || owner == m_window) {
            return std::nullopt;
        }
        // The count is taken before the questions. If it is 7 here and the owner changes during
        // the reading, the content is stored as of 7 while the count stands at 8, and the next
        // call reads afresh.
        changes = m_ownerChanges;
        if (m_fixesEvent >= 0 && m_cached && m_cachedAt == changes) {
            return m_cached;
        }
    }
    ClipboardContent content;
    const std::optional<std::string> targets = Convert(m_targets);
    // An owner that does not list its forms is not asked for them: each question could cost the
    // whole patience.
    const auto offers = [&](Atom target) {
        if (!targets) {
            return false;
        }
        // Receive keeps a format 32 property as an array of longs, so the bytes can be read as
        // Atoms directly.
        const auto* atoms = reinterpret_cast<const Atom*>(targets->data());
        const std::size_t count = targets->size() / sizeof(Atom);
        return std::find(atoms, atoms + count, target) != atoms + count;
    };
    if (offers(m_utf8)) {
        if (const auto text = Convert(m_utf8)) {
            content.text = ProgramLineEnds(text::Utf8ToWide(*text));
        }
    }
    if (offers(m_uriList)) {
        if (const auto uris = Convert(m_uriList)) {
            content.files = FilesFromUriList(*uris);
        }
    }
    // File managers may offer their copied files in their own list alone.
    if (content.files.empty() && offers(m_copiedFiles)) {
        if (const auto copied = Convert(m_copiedFiles)) {
            content.files = FilesFromCopiedFiles(*copied);
        }
    }
    std::lock_guard lock(m_mutex);
    m_cached = content;
    m_cachedAt = changes;
    return content;
}

// Must be called without m_mutex held. The question is noted before the request goes out, and the
// wait releases the lock so that Receive can store the answer.
std::optional<std::string> X11Clipboard::Convert(Atom target) {
    std::unique_lock lock(m_mutex);
    m_asked = target;
    m_answered = false;
    m_answer.reset();
    XConvertSelection(m_display, m_clipboard, target, m_property, m_window, CurrentTime);
    m_flush();
    m_received.wait_for(lock, kPatience, [this] { return m_answered; });
    // With no question open, an answer that comes after the patience has run out matches nothing
    // in Receive and is dropped.
    m_asked = 0;
    // A refusal counts as answered with no data, so it returns none at once and does not use up
    // the second.
    return m_answered ? std::move(m_answer) : std::nullopt;
}

bool X11Clipboard::Handle(const XEvent& event) {
    // Extension events are numbered from a base known only at run time, so this one cannot be a
    // case of the switch.
    if (m_fixesEvent >= 0 && event.type == m_fixesEvent + XFixesSelectionNotify) {
        std::lock_guard lock(m_mutex);
        ++m_ownerChanges;
        return true;
    }
    switch (event.type) {
    case SelectionRequest:
        Serve(event.xselectionrequest);
        return true;
    case SelectionClear:
        if (event.xselectionclear.window == m_window) {
            std::lock_guard lock(m_mutex);
            // The forms stay stored, but Serve refuses requests as long as this is false.
            m_owner = false;
            return true;
        }
        return false;
    case SelectionNotify:
        if (event.xselection.requestor == m_window) {
            Receive(event.xselection);
            return true;
        }
        return false;
    default:
        return false;
    }
}

// Every request gets a reply, since a requestor left without one would wait. A refusal is a reply
// whose property is None. The other fields repeat the request so that the requestor can match the
// two.
void X11Clipboard::Serve(const XSelectionRequestEvent& request) {
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.display = request.display;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.time = request.time;
    // Old clients name no property and expect the target's name used as one.
    const Atom property = request.property != None ? request.property : request.target;
    {
        std::lock_guard lock(m_mutex);
        bool answered = false;
        if (m_owner && request.selection == m_clipboard) {
            // A request for several forms at once names its pairs on a property of its own.
            answered = request.target == m_multiple
                           ? request.property != None && AnswerMultiple(request.requestor, property)
                           : Answer(request.requestor, property, request.target);
        }
        reply.property = answered ? property : None;
    }
    // The data has to be on the property before this event is sent, because the requestor reads it
    // when the event arrives.
    XSendEvent(m_display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
    m_flush();
}

bool X11Clipboard::Answer(::Window requestor, Atom property, Atom target) {
    if (target == m_targets) {
        std::vector<Atom> targets{m_targets};
        for (const auto& [form, data] : m_offered) {
            targets.push_back(form);
        }
        // For format 32 Xlib expects an array of longs and a count of elements, not bytes.
        XChangeProperty(m_display, requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(targets.data()),
                        static_cast<int>(targets.size()));
        return true;
    }
    const auto found = std::find_if(m_offered.begin(), m_offered.end(),
                                    [target](const auto& form) { return form.first == target; });
    // Data too large for one request is refused, as an oversized request would be an X error.
    if (found == m_offered.end() || !FitsOneRequest(m_display, found->second.size())) {
        return false;
    }
    XChangeProperty(m_display, requestor, property, target, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(found->second.data()),
                    static_cast<int>(found->second.size()));
    return true;
}

bool X11Clipboard::AnswerMultiple(::Window requestor, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // The length counts 4-byte units, so up to 65536 atoms are read. The property is not deleted,
    // as the answered list is written back to it below.
    if (XGetWindowProperty(m_display, requestor, property, 0, 0x10000, False, AnyPropertyType, &type, &format,
                           &count, &after, &data) != Success ||
        data == nullptr) {
        return false;
    }
    // Format 32 comes as longs in memory, which Atom is.
    std::vector<Atom> pairs;
    if ((type == m_atomPair || type == XA_ATOM) && format == 32) {
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        // An odd atom at the end has no partner and is dropped: 5 atoms make 2 pairs.
        pairs.assign(atoms, atoms + (count - count % 2));
    }
    XFree(data);
    if (pairs.empty()) {
        return false;
    }
    // A pair that cannot be answered has its target replaced by None, as the requestor expects.
    for (std::size_t i = 0; i < pairs.size(); i += 2) {
        if (pairs[i + 1] == None || pairs[i] == m_multiple || !Answer(requestor, pairs[i + 1], pairs[i])) {
            pairs[i] = None;
        }
    }
    // Writing the list back tells the requestor which of its pairs failed.
    XChangeProperty(m_display, requestor, property, type, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(pairs.data()), static_cast<int>(pairs.size()));
    return true;
}

// Reads the converted data off the window's property, then hands it to the waiting Convert. The
// reading is done before the lock is taken, so a slow transfer does not hold up the other users of
// the state.
void X11Clipboard::Receive(const XSelectionEvent& event) {
    std::optional<std::string> answer;
    if (event.property != None) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        // Passing True deletes the property once it is read in full, which tells the owner that
        // the data has been taken.
        if (XGetWindowProperty(m_display, m_window, event.property, 0, 0x7FFFFFF, True, AnyPropertyType,
                               &type, &format, &count, &after, &data) == Success &&
            type != m_incr && data != nullptr) {
            // Format 32 comes as longs in memory, whatever their size on the wire.
            const std::size_t unit = format == 32 ? sizeof(long) : static_cast<std::size_t>(format / 8);
            answer.emplace(reinterpret_cast<const char*>(data), count * unit);
        }
        if (data != nullptr) {
            XFree(data);
        }
    }
    std::lock_guard lock(m_mutex);
    // Only the answer to the open question is taken.
    if (m_asked == event.target) {
        m_answer = std::move(answer);
        m_answered = true;
        m_received.notify_all();
    }
}

void X11Clipboard::HandOverToManager() {
    // The server is asked instead of m_owner, because a SelectionClear may still be waiting
    // unread.
    if (XGetSelectionOwner(m_display, m_clipboard) != m_window ||
        XGetSelectionOwner(m_display, m_manager) == None) {
        return;
    }
    std::vector<Atom> targets;
    {
        // The lock covers only the copying: Handle takes the same mutex in the loop below and
        // would deadlock if it were still held.
        std::lock_guard lock(m_mutex);
        for (const auto& [form, data] : m_offered) {
            targets.push_back(form);
        }
    }
    // The manager converts the forms named on the property, then answers.
    XChangeProperty(m_display, m_window, m_property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(targets.data()), static_cast<int>(targets.size()));
    XConvertSelection(m_display, m_manager, m_saveTargets, m_property, m_window, CurrentTime);
    XFlush(m_display);
    const auto deadline = std::chrono::steady_clock::now() + kHandOverPatience;
    for (;;) {
        // Xlib's queue is emptied before the socket is polled, as events already read into it
        // would not wake the poll.
        while (XPending(m_display) > 0) {
            XEvent event;
            XNextEvent(m_display, &event);
            if (event.type == SelectionNotify && event.xselection.requestor == m_window &&
                event.xselection.selection == m_manager) {
                // Success and refusal end the wait alike.
                return;
            }
            // The manager fetches each form with ordinary selection requests, which Serve answers
            // here. Serve also calls m_flush, so that callback has to stay usable until the
            // destructor is done.
            Handle(event);
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // Leaving at 0 or below also keeps a negative timeout from poll, which would make it wait
        // without end.
        if (left.count() <= 0) {
            return;
        }
        pollfd wait{ConnectionNumber(m_display), POLLIN, 0};
        poll(&wait, 1, static_cast<int>(left.count()));
    }
}

} // namespace platform::display
