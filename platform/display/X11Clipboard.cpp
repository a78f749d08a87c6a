#include "platform/display/X11Clipboard.h"

#include "platform/base/TextCodec.h"
#include "platform/display/FileUris.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include <X11/Xatom.h>
#include <X11/extensions/Xfixes.h>

namespace platform::display {
namespace {

constexpr auto kPatience = std::chrono::seconds(1);

} // namespace

X11Clipboard::X11Clipboard(::Display* display, ::Window root, std::function<void()> flush)
    : m_display(display), m_flush(std::move(flush)) {
    XSetWindowAttributes attributes{};
    attributes.event_mask = PropertyChangeMask;
    m_window = XCreateWindow(display, root, -10, -10, 1, 1, 0, CopyFromParent, InputOnly, CopyFromParent,
                             CWEventMask, &attributes);
    m_clipboard = XInternAtom(display, "CLIPBOARD", False);
    m_targets = XInternAtom(display, "TARGETS", False);
    m_utf8 = XInternAtom(display, "UTF8_STRING", False);
    m_plainUtf8 = XInternAtom(display, "text/plain;charset=utf-8", False);
    m_uriList = XInternAtom(display, "text/uri-list", False);
    m_property = XInternAtom(display, "ORVANE_SELECTION", False);
    m_incr = XInternAtom(display, "INCR", False);
    int errorBase = 0;
    if (XFixesQueryExtension(display, &m_fixesEvent, &errorBase)) {
        XFixesSelectSelectionInput(display, m_window, m_clipboard,
                                   XFixesSetSelectionOwnerNotifyMask |
                                       XFixesSelectionWindowDestroyNotifyMask |
                                       XFixesSelectionClientCloseNotifyMask);
    } else {
        m_fixesEvent = -1;
    }
}

X11Clipboard::~X11Clipboard() {
    XDestroyWindow(m_display, m_window);
}

void X11Clipboard::Offer(const ClipboardContent& content) {
    std::lock_guard lock(m_mutex);
    m_offered = Offered{content.text ? text::WideToUtf8(*content.text) : std::string(),
                        FileUriList(content.files), content.text.has_value()};
    if (content.Empty()) {
        if (m_owner) {
            XSetSelectionOwner(m_display, m_clipboard, None, CurrentTime);
        }
        m_owner = false;
    } else {
        XSetSelectionOwner(m_display, m_clipboard, m_window, CurrentTime);
        m_owner = XGetSelectionOwner(m_display, m_clipboard) == m_window;
    }
    m_flush();
}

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
        const auto* atoms = reinterpret_cast<const Atom*>(targets->data());
        const std::size_t count = targets->size() / sizeof(Atom);
        return std::find(atoms, atoms + count, target) != atoms + count;
    };
    if (offers(m_utf8)) {
        if (const auto text = Convert(m_utf8)) {
            content.text = text::Utf8ToWide(*text);
        }
    }
    if (offers(m_uriList)) {
        if (const auto uris = Convert(m_uriList)) {
            content.files = FilesFromUriList(*uris);
        }
    }
    std::lock_guard lock(m_mutex);
    m_cached = content;
    m_cachedAt = changes;
    return content;
}

std::optional<std::string> X11Clipboard::Convert(Atom target) {
    std::unique_lock lock(m_mutex);
    m_asked = target;
    m_answered = false;
    m_answer.reset();
    XConvertSelection(m_display, m_clipboard, target, m_property, m_window, CurrentTime);
    m_flush();
    m_received.wait_for(lock, kPatience, [this] { return m_answered; });
    m_asked = 0;
    return m_answered ? std::move(m_answer) : std::nullopt;
}

bool X11Clipboard::Handle(const XEvent& event) {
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
        const bool ours = m_owner && request.selection == m_clipboard;
        const bool text = request.target == m_utf8 || request.target == m_plainUtf8;
        // Data beyond what one request carries would need the incremental protocol; it is refused.
        const auto fits = [this](const std::string& data) {
            return data.size() + 1024 <= static_cast<std::size_t>(XExtendedMaxRequestSize(m_display) != 0
                                                                      ? XExtendedMaxRequestSize(m_display)
                                                                      : XMaxRequestSize(m_display)) *
                                             4;
        };
        if (ours && request.target == m_targets) {
            std::vector<Atom> targets{m_targets};
            if (m_offered.hasText) {
                targets.insert(targets.end(), {m_utf8, m_plainUtf8});
            }
            if (!m_offered.uris.empty()) {
                targets.push_back(m_uriList);
            }
            XChangeProperty(m_display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(targets.data()),
                            static_cast<int>(targets.size()));
            reply.property = property;
        } else if (ours && ((text && m_offered.hasText) ||
                            (request.target == m_uriList && !m_offered.uris.empty()))) {
            const std::string& data = text ? m_offered.text : m_offered.uris;
            if (fits(data)) {
                XChangeProperty(m_display, request.requestor, property, request.target, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(data.data()),
                                static_cast<int>(data.size()));
                reply.property = property;
            }
        }
    }
    XSendEvent(m_display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
    m_flush();
}

void X11Clipboard::Receive(const XSelectionEvent& event) {
    std::optional<std::string> answer;
    if (event.property != None) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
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
    if (m_asked == event.target) {
        m_answer = std::move(answer);
        m_answered = true;
        m_received.notify_all();
    }
}

} // namespace platform::display
