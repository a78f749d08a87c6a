#include "platform/display/X11Keyboard.h"

#include "platform/display/X11Keys.h"

#include <string>

#include <X11/Xutil.h>

namespace platform::display {
namespace {

std::wstring KeyText(XKeyEvent& event, KeySym& shifted) {
    char bytes[16];
    const int length = XLookupString(&event, bytes, sizeof bytes, &shifted, nullptr);
    // XLookupString answers in Latin-1, whose codes are the first 256 of Unicode.
    std::wstring text;
    for (int i = 0; i < length; ++i) {
        text.push_back(static_cast<wchar_t>(static_cast<unsigned char>(bytes[i])));
    }
    return text;
}

} // namespace

X11Keyboard::X11Keyboard(::Display* display, InputSink& sink) : m_display(display), m_sink(sink) {}

X11Keyboard::~X11Keyboard() = default;

bool X11Keyboard::Filter(XEvent&) {
    return false;
}

void X11Keyboard::Key(XKeyEvent& event) {
    KeySym shifted = 0;
    const std::wstring text = KeyText(event, shifted);
    const BYTE vk = x11::VirtualKeyFromKeysym(XLookupKeysym(&event, 0));
    if (vk != 0 || !text.empty()) {
        m_sink.KeyEvent(vk, event.type == KeyPress, text);
    }
}

void X11Keyboard::WindowCreated(::Window) {}

void X11Keyboard::WindowDestroyed(::Window) {}

void X11Keyboard::FocusChanged(::Window, bool) {}

void X11Keyboard::TextInputAt(::Window, const RECT&) {}

} // namespace platform::display
