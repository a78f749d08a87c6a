/*
 * Swaps a window's procedure for another and keeps the old one, with the control's handle, as
 * properties on the window itself. The new procedure passes messages on through CallWindowOwnProc,
 * which finds the old one there.
 */
#include "platform/controls/WindowSubclass.h"

namespace platform::controls {

namespace {

constexpr const wchar_t* kControlProp = L"OrvaneSubclassingControl";
constexpr const wchar_t* kOwnProc = L"OrvaneSubclassedOwnProc";

} // namespace

// Calling this twice without UnsubclassWindow in between would store the first hook as the
// window's own procedure.
void SubclassWindow(HWND window, HWND control, WNDPROC proc) {
    SetPropW(window, kControlProp, control);
    SetPropW(
        window, kOwnProc,
        reinterpret_cast<HANDLE>(SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc))));
}

void UnsubclassWindow(HWND window) {
    if (window == nullptr || GetPropW(window, kOwnProc) == nullptr) {
        return;
    }
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(GetPropW(window, kOwnProc)));
    RemovePropW(window, kControlProp);
    RemovePropW(window, kOwnProc);
}

HWND SubclassingWindow(HWND window) {
    return static_cast<HWND>(GetPropW(window, kControlProp));
}

LRESULT CallWindowOwnProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Read before UnsubclassWindow removes the property, so that WM_NCDESTROY still reaches the
    // window's own procedure.
    auto* own = reinterpret_cast<WNDPROC>(GetPropW(window, kOwnProc));
    if (message == WM_NCDESTROY) {
        UnsubclassWindow(window);
    }
    return own != nullptr ? CallWindowProcW(own, window, message, wParam, lParam)
                          : DefWindowProcW(window, message, wParam, lParam);
}

} // namespace platform::controls
