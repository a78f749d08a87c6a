#include "platform/display/X11InputMethod.h"

#include <clocale>
#include <cstdio>
#include <cstring>
#include <langinfo.h>

#include <X11/Xutil.h>

namespace platform::display {
namespace {

// LC_CTYPE, while it lives, is a UTF-8 locale that Xlib supports: the one asked for, else the one
// in force when it is UTF-8, else the environment's, else C.UTF-8. Xlib takes the locale when a
// method opens and keeps it for the method's life, so the program's own locale comes back after.
class Utf8Locale {
public:
    explicit Utf8Locale(const std::string& wanted) {
        const char* now = std::setlocale(LC_CTYPE, nullptr);
        m_previous = now != nullptr ? now : "C";
        for (const char* candidate :
             {wanted.c_str(), m_previous.c_str(), "", "C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
            if ((candidate != wanted.c_str() || !wanted.empty()) && Try(candidate)) {
                return;
            }
        }
        std::setlocale(LC_CTYPE, m_previous.c_str());
    }
    ~Utf8Locale() {
        if (!m_name.empty() && m_name != m_previous) {
            std::setlocale(LC_CTYPE, m_previous.c_str());
        }
    }
    Utf8Locale(const Utf8Locale&) = delete;
    Utf8Locale& operator=(const Utf8Locale&) = delete;

    // Empty when no such locale could be had.
    const std::string& Name() const { return m_name; }

private:
    bool Try(const char* candidate) {
        const char* set = std::setlocale(LC_CTYPE, candidate);
        if (set == nullptr || std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0 || !XSupportsLocale()) {
            return false;
        }
        m_name = set;
        return true;
    }

    std::string m_previous;
    std::string m_name;
};

// Modifiers that name a server rather than the local method.
bool NamesServer(const char* modifiers) {
    const char* name = modifiers != nullptr ? std::strstr(modifiers, "@im=") : nullptr;
    if (name == nullptr) {
        return false;
    }
    name += std::strlen("@im=");
    const std::size_t length = std::strcspn(name, "@");
    const auto is = [&](const char* word) {
        return length == std::strlen(word) && std::strncmp(name, word, length) == 0;
    };
    return length > 0 && !is("none") && !is("local");
}

// The preedit attributes that show what the method composes at the spot, in the font set when
// there is one.
class SpotAttributes {
public:
    SpotAttributes(POINT spot, XFontSet fontSet)
        : m_spot{static_cast<short>(spot.x), static_cast<short>(spot.y)},
          m_list(fontSet != nullptr
                     ? XVaCreateNestedList(0, XNSpotLocation, &m_spot, XNFontSet, fontSet, nullptr)
                     : XVaCreateNestedList(0, XNSpotLocation, &m_spot, nullptr)) {}
    ~SpotAttributes() { XFree(m_list); }
    SpotAttributes(const SpotAttributes&) = delete;
    SpotAttributes& operator=(const SpotAttributes&) = delete;

    XVaNestedList List() const { return m_list; }

private:
    XPoint m_spot;
    XVaNestedList m_list;
};

// A server shows what it composes over the spot in a font set of the client's, of the server's core
// fonts: any that has the characters will do.
constexpr const char* kFontSetNames =
    "-*-*-medium-r-normal--16-*-*-*-*-*-*-*,-*-*-*-*-*--16-*-*-*-*-*-*-*,fixed";

// Over the spot first, where the text goes in; then in the method's own window; then without any.
// Without `overTheSpot` only the styles that need no place.
XIMStyle ChooseStyle(XIM method, bool overTheSpot) {
    XIMStyles* offered = nullptr;
    if (XGetIMValues(method, XNQueryInputStyle, &offered, nullptr) != nullptr || offered == nullptr) {
        return 0;
    }
    const XIMStyle preferred[] = {XIMPreeditPosition | XIMStatusNothing, XIMPreeditPosition | XIMStatusNone,
                                  XIMPreeditNothing | XIMStatusNothing, XIMPreeditNothing | XIMStatusNone,
                                  XIMPreeditNone | XIMStatusNone};
    XIMStyle chosen = 0;
    for (const XIMStyle style : preferred) {
        for (unsigned short i = 0; i < offered->count_styles && chosen == 0; ++i) {
            if (offered->supported_styles[i] == style && (overTheSpot || (style & XIMPreeditPosition) == 0)) {
                chosen = style;
            }
        }
    }
    XFree(offered);
    return chosen;
}

} // namespace

X11InputMethod::X11InputMethod(::Display* display) : m_display(display) {}

X11InputMethod::~X11InputMethod() {
    Close();
    if (m_awaitingServer) {
        // Xlib finds the registration by the locale it was made in.
        Utf8Locale locale(m_locale);
        XUnregisterIMInstantiateCallback(m_display, nullptr, nullptr, nullptr, &ServerStarted,
                                         reinterpret_cast<XPointer>(this));
    }
}

void X11InputMethod::OpenOnce() {
    if (m_opened) {
        return;
    }
    m_opened = true;
    Open();
    if (m_focused != 0) {
        Focus(m_focused, true);
    }
}

void X11InputMethod::Open() {
    Utf8Locale locale(m_locale);
    if (locale.Name().empty()) {
        std::fprintf(stderr, "X11 keyboard: no UTF-8 locale that X11 supports; keys are read without an "
                             "input method\n");
        return;
    }
    if (m_locale.empty()) {
        m_locale = locale.Name();
    }
    // Empty modifiers take XMODIFIERS, where the user names an input method server.
    const bool server = NamesServer(XSetLocaleModifiers(""));
    m_method = XOpenIM(m_display, nullptr, nullptr, nullptr);
    if (m_method != nullptr && m_awaitingServer) {
        XUnregisterIMInstantiateCallback(m_display, nullptr, nullptr, nullptr, &ServerStarted,
                                         reinterpret_cast<XPointer>(this));
        m_awaitingServer = false;
    }
    if (m_method == nullptr && server && !m_awaitingServer) {
        // Desktop sessions may start the server after the programs: it is taken up when it comes.
        m_awaitingServer =
            XRegisterIMInstantiateCallback(m_display, nullptr, nullptr, nullptr, &ServerStarted,
                                           reinterpret_cast<XPointer>(this)) == True;
    }
    if (m_method == nullptr) {
        XSetLocaleModifiers("@im=none");
        m_method = XOpenIM(m_display, nullptr, nullptr, nullptr);
    }
    if (m_method == nullptr) {
        std::fprintf(stderr, "X11 keyboard: no input method opens in the locale %s\n", locale.Name().c_str());
        return;
    }
    XIMCallback destroyed{reinterpret_cast<XPointer>(this), &MethodDestroyed};
    XSetIMValues(m_method, XNDestroyCallback, &destroyed, nullptr);
    m_style = ChooseStyle(m_method, true);
    m_plainStyle = ChooseStyle(m_method, false);
    if ((m_style & XIMPreeditPosition) != 0) {
        char** missing = nullptr;
        int missingCount = 0;
        char* absent = nullptr;
        m_fontSet = XCreateFontSet(m_display, kFontSetNames, &missing, &missingCount, &absent);
        if (missing != nullptr) {
            XFreeStringList(missing);
        }
        if (m_fontSet == nullptr) {
            m_style = m_plainStyle;
        }
    }
}

void X11InputMethod::Close() {
    for (auto& [window, context] : m_contexts) {
        if (context.ic != nullptr) {
            XDestroyIC(context.ic);
        }
        context.ic = nullptr;
        context.focused = false;
    }
    if (m_fontSet != nullptr) {
        XFreeFontSet(m_display, m_fontSet);
        m_fontSet = nullptr;
    }
    if (m_method != nullptr) {
        // Closing it is no news of the server's end.
        XIMCallback none{nullptr, nullptr};
        XSetIMValues(m_method, XNDestroyCallback, &none, nullptr);
        XCloseIM(m_method);
        m_method = nullptr;
    }
}

bool X11InputMethod::Filter(XEvent& event) {
    // Keys come where the keyboard is, whether or not a focus event said so before.
    if (event.type == KeyPress || event.type == KeyRelease) {
        OpenOnce();
        Focus(event.xkey.window, true);
    }
    m_exposed = m_exposed || event.type == Expose;
    const bool taken = XFilterEvent(&event, None) == True;
    if (m_reopenDue) {
        m_reopenDue = false;
        Close();
        Open();
        if (m_focused != 0) {
            Focus(m_focused, true);
        }
    }
    return taken;
}

void X11InputMethod::Idle() {
    if (m_exposed) {
        OpenOnce();
    }
}

std::optional<std::string> X11InputMethod::Lookup(XKeyEvent& event) {
    const auto found = m_contexts.find(event.window);
    if (found == m_contexts.end() || found->second.ic == nullptr) {
        return std::nullopt;
    }
    std::string text(32, '\0');
    KeySym keysym = 0;
    Status status = 0;
    int length = Xutf8LookupString(found->second.ic, &event, text.data(), static_cast<int>(text.size()),
                                   &keysym, &status);
    if (status == XBufferOverflow) {
        // What the method composed waits for a buffer that holds it.
        text.resize(static_cast<std::size_t>(length));
        length = Xutf8LookupString(found->second.ic, &event, text.data(), static_cast<int>(text.size()),
                                   &keysym, &status);
    }
    const bool typed = status == XLookupChars || status == XLookupBoth;
    text.resize(typed && length > 0 ? static_cast<std::size_t>(length) : 0);
    return text;
}

void X11InputMethod::Focus(::Window window, bool focused) {
    if (!focused) {
        if (m_focused == window) {
            Unfocus(window);
            m_focused = 0;
        }
        return;
    }
    if (m_focused != window) {
        Unfocus(m_focused);
        m_focused = window;
    }
    if (!m_opened) {
        return; // the context comes as the method opens
    }
    Context* context = ContextOf(window);
    if (context != nullptr && !context->focused) {
        XSetICFocus(context->ic);
        context->focused = true;
    }
}

void X11InputMethod::Unfocus(::Window window) {
    const auto found = m_contexts.find(window);
    if (found != m_contexts.end() && found->second.ic != nullptr && found->second.focused) {
        XUnsetICFocus(found->second.ic);
        found->second.focused = false;
    }
}

void X11InputMethod::Forget(::Window window) {
    const auto found = m_contexts.find(window);
    if (found == m_contexts.end()) {
        return;
    }
    if (found->second.ic != nullptr) {
        XDestroyIC(found->second.ic);
    }
    m_contexts.erase(found);
    if (m_focused == window) {
        m_focused = 0;
    }
}

void X11InputMethod::SpotAt(::Window window, POINT spot) {
    Context& context = m_contexts[window];
    context.spot = spot;
    if (context.ic != nullptr) {
        PlaceSpot(context);
    }
}

X11InputMethod::Context* X11InputMethod::ContextOf(::Window window) {
    Context& context = m_contexts[window];
    if (context.ic == nullptr && m_method != nullptr) {
        context.ic = CreateContext(window, context.spot, m_style);
        if (context.ic == nullptr && m_style != m_plainStyle) {
            // The method refused the spot: its own window shows what it composes from now on.
            m_style = m_plainStyle;
            context.ic = CreateContext(window, context.spot, m_style);
        }
        if (context.ic != nullptr) {
            SelectFilterEvents(window, context.ic);
        }
    }
    return context.ic != nullptr ? &context : nullptr;
}

XIC X11InputMethod::CreateContext(::Window window, POINT spot, XIMStyle style) {
    if (style == 0) {
        return nullptr;
    }
    if ((style & XIMPreeditPosition) == 0) {
        return XCreateIC(m_method, XNInputStyle, style, XNClientWindow, window, XNFocusWindow, window,
                         nullptr);
    }
    const SpotAttributes preedit(spot, m_fontSet);
    return XCreateIC(m_method, XNInputStyle, style, XNClientWindow, window, XNFocusWindow, window,
                     XNPreeditAttributes, preedit.List(), nullptr);
}

void X11InputMethod::SelectFilterEvents(::Window window, XIC ic) {
    long wanted = 0;
    XWindowAttributes attributes{};
    if (XGetICValues(ic, XNFilterEvents, &wanted, nullptr) != nullptr ||
        XGetWindowAttributes(m_display, window, &attributes) == 0 ||
        (attributes.your_event_mask & wanted) == wanted) {
        return;
    }
    XSelectInput(m_display, window, attributes.your_event_mask | wanted);
}

void X11InputMethod::PlaceSpot(const Context& context) {
    if ((m_style & XIMPreeditPosition) == 0) {
        return;
    }
    const SpotAttributes preedit(context.spot, nullptr);
    XSetICValues(context.ic, XNPreeditAttributes, preedit.List(), nullptr);
}

void X11InputMethod::ServerStarted(::Display*, XPointer self, XPointer) {
    reinterpret_cast<X11InputMethod*>(self)->m_reopenDue = true;
}

void X11InputMethod::MethodDestroyed(XIM, XPointer self, XPointer) {
    // The server went, and its contexts with it: they are dropped, not destroyed.
    auto* method = reinterpret_cast<X11InputMethod*>(self);
    method->m_method = nullptr;
    for (auto& [window, context] : method->m_contexts) {
        context.ic = nullptr;
        context.focused = false;
    }
    method->m_reopenDue = true;
}

} // namespace platform::display
