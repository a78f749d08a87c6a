/*
 * Keeps what a subclassed child needs in two window properties on the child itself: the control in
 * front of it and the procedure that was replaced. SubclassChild writes both, and CallChildProc
 * reads them until it removes them at WM_NCDESTROY.
 */
#include "platform/controls/ChildSubclass.h"

namespace platform::controls {

namespace {

constexpr const wchar_t* kControlProp = L"OrvaneSubclassingControl";
constexpr const wchar_t* kChildProc = L"OrvaneSubclassedChildProc";

} // namespace

void SubclassChild(HWND child, HWND control, WNDPROC proc) {
    SetPropW(child, kControlProp, control);
    SetPropW(
        child, kChildProc,
        reinterpret_cast<HANDLE>(SetWindowLongPtrW(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc))));
}

HWND SubclassingWindow(HWND child) {
    return static_cast<HWND>(GetPropW(child, kControlProp));
}

LRESULT CallChildProc(HWND child, UINT message, WPARAM wParam, LPARAM lParam) {
    // Read before the properties go, because WM_NCDESTROY itself still has to reach this procedure
    // below.
    auto* own = reinterpret_cast<WNDPROC>(GetPropW(child, kChildProc));
    if (message == WM_NCDESTROY) {
        RemovePropW(child, kControlProp);
        RemovePropW(child, kChildProc);
        SetWindowLongPtrW(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(own));
    }
    return own != nullptr ? CallWindowProcW(own, child, message, wParam, lParam)
                          : DefWindowProcW(child, message, wParam, lParam);
}

} // namespace platform::controls
