/*
 * Derives the class name from everything that sets one class apart from another, so a repeated
 * call with equal arguments finds the first registration and only returns its name.
 */
#include "ui/docking/DockingWindowClass.h"

#include "platform/afx/AfxWin.h"

CString RegisterDockingWindowClass(LPCWSTR lpszPrefix, UINT nClassStyle) {
    const HINSTANCE hInstance = AfxGetInstanceHandle();
    const HCURSOR hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    // A system colour index plus one stands in for a brush handle, so nothing has to be created or
    // deleted here.
    const auto hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    CString strClassName;
    strClassName.Format(L"%s:%x:%x:%x:%x", lpszPrefix, reinterpret_cast<UINT_PTR>(hInstance), nClassStyle,
                        reinterpret_cast<UINT_PTR>(hCursor), reinterpret_cast<UINT_PTR>(hbrBackground));
    WNDCLASSW wc{};
    if (!::GetClassInfoW(hInstance, strClassName, &wc)) {
        wc.style = nClassStyle;
        wc.lpfnWndProc = &AfxWndProc;
        wc.hInstance = hInstance;
        wc.hCursor = hCursor;
        wc.hbrBackground = hbrBackground;
        wc.lpszClassName = strClassName;
        if (::RegisterClassW(&wc) == 0)
            AfxThrowResourceException();
    }
    return strClassName;
}
