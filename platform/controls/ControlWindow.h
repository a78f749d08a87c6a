#pragma once
// What every control shares: its object lives in the window's first extra bytes from
// WM_NCCREATE to WM_NCDESTROY, and it tells its parent about things through WM_NOTIFY.

#include "platform/controls/CommCtrl.h"
#include "platform/user/User.h"

#include <memory>

namespace platform::controls {

// Sends the notification to the window's parent, with the header filled in for the window.
LRESULT Notify(HWND hwnd, UINT code, NMHDR& hdr);

// WM_SETFONT for a control that draws with the font it is given: keeps it and repaints when the
// message asks for it.
void TakeFont(HWND hwnd, HFONT& font, WPARAM wParam, LPARAM lParam);

// The end of the Handle of a control that draws all of itself with the font it is given: no
// background erase, WM_PAINT through `paint` on the window's paint DC, the font kept and answered;
// every other message is the default window's.
template <class Paint>
LRESULT HandleDrawnControlMessage(HWND hwnd, HFONT& font, UINT message, WPARAM wParam, LPARAM lParam,
                                  Paint&& paint) {
    switch (message) {
    case WM_ERASEBKGND:
        return TRUE;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        paint(dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_SETFONT:
        TakeFont(hwnd, font, wParam, lParam);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(font);
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

// The point a mouse message carries: client coordinates, or screen ones for the messages that give
// those.
inline POINT MousePoint(LPARAM lParam) {
    return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

// The height of a line of text in the font, or in the GUI font for none; what rows and fields are
// sized from.
int TextHeight(HFONT font);

// The modifier keys down now, as LVKF_ flags.
UINT ModifierFlags();

// Registers a control's class as a global class (so dialogs of any module make it), with room for
// its object in the window's extra bytes and the system cursor it shows (the arrow, the I-beam where
// text is typed).
void RegisterControlClass(LPCWSTR name, WNDPROC proc, UINT style, LPCWSTR cursor = IDC_ARROW);

// A window procedure for a control class T, constructed as T(HWND, const CREATESTRUCTW&) and
// asked T::Handle(message, wParam, lParam) for every message while it lives.
template <class T> LRESULT ControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto control = std::make_unique<T>(hwnd, *reinterpret_cast<const CREATESTRUCTW*>(lParam));
        SetWindowLongPtrW(hwnd, 0, reinterpret_cast<LONG_PTR>(control.release()));
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    auto* control = reinterpret_cast<T*>(GetWindowLongPtrW(hwnd, 0));
    if (control == nullptr) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, 0, 0);
        const std::unique_ptr<T> owned(control);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return control->Handle(message, wParam, lParam);
}

} // namespace platform::controls
