/*
 * Holds the plumbing that controls share: class registration, notifications to the parent, font
 * handling and the modifier state. Classes registered here reserve the extra bytes in which
 * ControlProc keeps the pointer to the control's object.
 */
#include "platform/controls/ControlWindow.h"

#include "platform/gdi/Text.h"

namespace platform::controls {

void RegisterControlClass(LPCWSTR name, WNDPROC proc, UINT style, LPCWSTR cursor) {
    WNDCLASSW wc{};
    wc.style = style | CS_GLOBALCLASS;
    wc.lpfnWndProc = proc;
    // Room for one pointer at offset 0, which ControlProc reads and writes; without it no object
    // could be attached.
    wc.cbWndExtra = sizeof(LONG_PTR);
    wc.hCursor = LoadCursorW(nullptr, cursor);
    wc.lpszClassName = name;
    RegisterClassW(&wc);
}

LRESULT Notify(HWND hwnd, UINT code, NMHDR& hdr) {
    hdr.hwndFrom = hwnd;
    hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
    hdr.code = code;
    HWND parent = GetParent(hwnd);
    return parent != nullptr ? SendMessageW(parent, WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr))
                             : 0;
}

void TakeFont(HWND hwnd, HFONT& font, WPARAM wParam, LPARAM lParam) {
    font = reinterpret_cast<HFONT>(wParam);
    if (LOWORD(lParam) != 0) {
        InvalidateRect(hwnd, nullptr, TRUE);
    }
}

int TextHeight(HFONT font) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    // The font is not ours, so it is selected out before the DC goes.
    SelectObject(dc, old);
    DeleteDC(dc);
    return tm.tmHeight;
}

UINT ModifierFlags() {
    UINT flags = 0;
    flags |= GetKeyState(VK_MENU) < 0 ? LVKF_ALT : 0;
    flags |= GetKeyState(VK_CONTROL) < 0 ? LVKF_CONTROL : 0;
    flags |= GetKeyState(VK_SHIFT) < 0 ? LVKF_SHIFT : 0;
    return flags;
}

} // namespace platform::controls
