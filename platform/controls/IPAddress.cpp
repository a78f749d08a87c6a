/*
 * Turns the control's messages into reads and writes of four child edits, whose text is the only
 * store of the address. Typed parses a field's text, Value clamps it to the field's range, and
 * GetAddress packs the clamped values. Changes asked for by message run inside Quietly, where
 * m_quiet holds back the edits' own EN_CHANGE. WM_CREATE has to build the edits first, since the
 * other methods use their handles. Layout places them, and Paint and FieldAt read the positions
 * back from the windows.
 */
#include "platform/controls/IPAddress.h"

#include "platform/controls/BasicControls.h"
#include "platform/controls/ControlWindow.h"
#include "platform/gdi/Text.h"

#include <algorithm>
#include <string>

namespace platform::controls {

namespace {

constexpr int kDigits = 3;

HFONT FontOr(HFONT font) {
    return font != nullptr ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// The font's line height and the width of a dot.
SIZE DotSize(HWND hwnd, HFONT font) {
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(dc, FontOr(font));
    SIZE size{};
    GetTextExtentPoint32W(dc, L".", 1, &size);
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    return size;
}

} // namespace

IPAddress::IPAddress(HWND hwnd, const CREATESTRUCTW&) : m_hwnd(hwnd) {}

bool IPAddress::CreateFields() {
    for (int i = 0; i < kFields; ++i) {
        Field& field = m_fields[static_cast<size_t>(i)];
        // The control ID is the field's index, which the field's window procedure reads back to
        // say which field a key or focus change belongs to. The size stays zero until Layout runs.
        field.edit = CreateWindowExW(
            0, L"Edit", L"", WS_CHILD | WS_VISIBLE | ES_CENTER | ES_NUMBER | ES_AUTOHSCROLL, 0, 0, 0, 0,
            m_hwnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(i)), nullptr, nullptr);
        if (field.edit == nullptr) {
            // This makes WM_CREATE answer -1, which cancels the creation of the control; edits
            // already made go with their parent window.
            return false;
        }
        SendMessageW(field.edit, EM_LIMITTEXT, kDigits, 0);
        SubclassIPAddressField(field.edit, m_hwnd);
    }
    Layout();
    return true;
}

int IPAddress::Typed(int field) const {
    wchar_t text[kDigits + 2] = {};
    // An empty field gives -1, which keeps it apart from a typed 0.
    if (GetWindowTextW(m_fields[static_cast<size_t>(field)].edit, text, kDigits + 2) == 0) {
        return -1;
    }
    int value = 0;
    for (const wchar_t* c = text; *c != L'\0'; ++c) {
        // A character that isn't a digit counts as a 0 digit, so "1a2" reads as 102.
        value = value * 10 + (*c >= L'0' && *c <= L'9' ? *c - L'0' : 0);
    }
    return value;
}

int IPAddress::Value(int field) const {
    const int typed = Typed(field);
    const Field& f = m_fields[static_cast<size_t>(field)];
    // With a range of 10 to 20, a typed 5 counts as 10 and a typed 99 as 20; a blank field stays
    // -1 and is not raised to the low end.
    return typed < 0 ? -1 : std::clamp<int>(typed, f.low, f.high);
}

void IPAddress::SetValue(int field, int value) {
    const std::wstring text = value < 0 ? std::wstring() : std::to_wstring(value);
    wchar_t now[kDigits + 2] = {};
    GetWindowTextW(m_fields[static_cast<size_t>(field)].edit, now, kDigits + 2);
    // Writing text that is already there could raise a needless EN_CHANGE and disturb the caret,
    // so only a real difference is written. The comparison is on text: "05" is rewritten as "5"
    // although both read as 5.
    if (text != now) {
        SetWindowTextW(m_fields[static_cast<size_t>(field)].edit, text.c_str());
    }
}

// Takes the typed numbers before and after the change and sends a single EN_CHANGE if any of them
// differ. While m_quiet is set, WM_COMMAND drops what the edits report. A rewrite from "05" to "5"
// leaves the number alone and so sends nothing.
template <class Change> void IPAddress::Quietly(Change change) {
    std::array<int, kFields> before{};
    for (int i = 0; i < kFields; ++i) {
        before[static_cast<size_t>(i)] = Typed(i);
    }
    m_quiet = true;
    change();
    m_quiet = false;
    for (int i = 0; i < kFields; ++i) {
        if (Typed(i) != before[static_cast<size_t>(i)]) {
            NotifyCommand(m_hwnd, EN_CHANGE);
            return;
        }
    }
}

LRESULT IPAddress::GetAddress(DWORD* address) const {
    DWORD packed = 0;
    int filled = 0;
    for (int i = 0; i < kFields; ++i) {
        const int value = Value(i);
        filled += value >= 0 ? 1 : 0;
        // Shifting once per field leaves the first in the high byte. Fields 192, 168, blank and 1
        // pack to 0xC0A80001, the blank one as 0, and the count returned is 3.
        packed = (packed << 8) | static_cast<DWORD>(std::max(value, 0));
    }
    if (address != nullptr) {
        *address = packed;
    }
    return filled;
}

bool IPAddress::IsBlank() const {
    for (int i = 0; i < kFields; ++i) {
        if (Typed(i) >= 0) {
            return false;
        }
    }
    return true;
}

bool IPAddress::SetRange(int field, BYTE low, BYTE high) {
    if (field < 0 || field >= kFields || low > high) {
        return false;
    }
    Field& f = m_fields[static_cast<size_t>(field)];
    f.low = low;
    f.high = high;
    // A value already there keeps to the new range, so the address read back does too.
    const int value = Value(field);
    if (value >= 0) {
        Quietly([&] { SetValue(field, value); });
    }
    return true;
}

void IPAddress::FocusField(int field, int anchor, int caret) {
    HWND edit = m_fields[static_cast<size_t>(field)].edit;
    // SetFocus sends the focus messages before it returns, so a field being left has been through
    // FieldLeft by the time the new selection is set.
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(anchor), caret);
}

void IPAddress::FocusFieldEnd(int field) {
    const int length = GetWindowTextLengthW(m_fields[static_cast<size_t>(field)].edit);
    FocusField(field, length, length);
}

void IPAddress::FieldLeft(int field) {
    const int typed = Typed(field);
    const int value = Value(field);
    // Typed and Value differ just when the number lies outside the range, for example 300 against
    // 255, and that is what the beep reports.
    if (typed != value) {
        MessageBeep(MB_OK);
    }
    NMIPADDRESS nm{};
    nm.iField = field;
    nm.iValue = value;
    Notify(m_hwnd, IPN_FIELDCHANGED, nm.hdr);
    // The parent may put another value of the range in, never one outside it.
    const Field& f = m_fields[static_cast<size_t>(field)];
    // For a range of 0 to 255, an answer of 40 is written as 40, 999 as 255, and any negative
    // number blanks the field. This runs outside Quietly, so an EN_CHANGE from the rewrite goes on
    // to the parent.
    SetValue(field, nm.iValue < 0 ? -1 : std::clamp<int>(nm.iValue, f.low, f.high));
}

RECT IPAddress::FieldRect(int field) const {
    RECT r{};
    GetWindowRect(m_fields[static_cast<size_t>(field)].edit, &r);
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    ScreenToClient(m_hwnd, &corners[0]);
    ScreenToClient(m_hwnd, &corners[1]);
    return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

int IPAddress::FieldAt(int x) const {
    for (int i = 0; i < kFields - 1; ++i) {
        // Comparing with the next field's left edge gives the gap around a dot to the field before
        // it.
        if (x < FieldRect(i + 1).left) {
            return i;
        }
    }
    return kFields - 1;
}

void IPAddress::Layout() {
    RECT client;
    GetClientRect(m_hwnd, &client);
    const SIZE dot = DotSize(m_hwnd, m_font);
    // The dots take the room between the fields; the fields share the rest.
    const int gap = std::max<int>(dot.cx + 2, 4);
    const int width = std::max<int>((client.right - 3 * gap) / kFields, 0);
    const int height = std::min<int>(dot.cy + 2, client.bottom);
    const int top = (client.bottom - height) / 2;
    for (int i = 0; i < kFields; ++i) {
        const int left = i * (width + gap);
        // The last field takes the pixels lost in the division. With a client width of 150 and a
        // gap of 5, each width is 33, the fields start at 0, 38, 76 and 114, and the last one runs
        // on to 150.
        const int right = i == kFields - 1 ? std::max<int>(client.right, left) : left + width;
        MoveWindow(m_fields[static_cast<size_t>(i)].edit, left, top, right - left, height, TRUE);
    }
}

void IPAddress::Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hwnd, &ps);
    RECT client;
    GetClientRect(m_hwnd, &client);
    const bool enabled = IsWindowEnabled(m_hwnd) != FALSE;
    FillRect(dc, &client, GetSysColorBrush(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
    HGDIOBJ old = SelectObject(dc, FontOr(m_font));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    for (int i = 0; i < kFields - 1; ++i) {
        const RECT left = FieldRect(i);
        const RECT right = FieldRect(i + 1);
        // On the fields' first line of text, which starts a pixel below their top.
        RECT between{left.right, left.top + 1, right.left, left.bottom};
        DrawTextW(dc, L".", 1, &between, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    }
    SelectObject(dc, old);
    EndPaint(m_hwnd, &ps);
}

LRESULT IPAddress::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        return CreateFields() ? 0 : -1;
    case IPM_CLEARADDRESS:
        Quietly([&] {
            for (int i = 0; i < kFields; ++i) {
                SetValue(i, -1);
            }
        });
        return 0;
    case IPM_SETADDRESS: {
        const auto address = static_cast<DWORD>(lParam);
        Quietly([&] {
            for (int i = 0; i < kFields; ++i) {
                const Field& f = m_fields[static_cast<size_t>(i)];
                // The shifts are 24, 16, 8 and 0, so 0x0A000001 fills the fields with 10, 0, 0 and
                // 1 before each is clamped to its range.
                SetValue(i, std::clamp<int>((address >> (8 * (kFields - 1 - i))) & 0xFF, f.low, f.high));
            }
        });
        return TRUE;
    }
    case IPM_GETADDRESS:
        return GetAddress(reinterpret_cast<DWORD*>(lParam));
    case IPM_ISBLANK:
        return IsBlank() ? TRUE : FALSE;
    case IPM_SETRANGE:
        return SetRange(static_cast<int>(wParam), LOBYTE(lParam), HIBYTE(lParam)) ? TRUE : FALSE;
    case IPM_SETFOCUS: {
        int field = static_cast<int>(wParam);
        // WPARAM is unsigned, so a negative index also ends up here. With 10 and 0 typed and the
        // rest blank, the search stops at field 2.
        if (wParam >= kFields) {
            // Past the last field: the first blank one, else the first.
            field = 0;
            while (field < kFields && Typed(field) >= 0) {
                ++field;
            }
            field = field == kFields ? 0 : field;
        }
        FocusField(field, 0, -1);
        return 0;
    }
    case WM_COMMAND:
        if (HIWORD(wParam) == EN_CHANGE && !m_quiet) {
            NotifyCommand(m_hwnd, EN_CHANGE);
        }
        return 0;
    case WM_SETFOCUS:
        FocusField(0, 0, -1);
        return 0;
    case WM_LBUTTONDOWN:
        // The edits receive their own clicks, so this one fell on a dot or on the space around the
        // fields.
        FocusField(FieldAt(GET_X_LPARAM(lParam)), 0, -1);
        return 0;
    case WM_SETFONT:
        TakeFont(m_hwnd, m_font, wParam, lParam);
        for (const Field& f : m_fields) {
            SendMessageW(f.edit, WM_SETFONT, wParam, lParam);
        }
        // Both the gap for the dots and the field height come from the font, so a new font moves
        // the edits.
        Layout();
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_font);
    case WM_SIZE:
        Layout();
        return 0;
    case WM_ENABLE:
        for (const Field& f : m_fields) {
            EnableWindow(f.edit, static_cast<BOOL>(wParam));
        }
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return 0;
    case WM_ERASEBKGND:
        // Paint fills the whole client area itself; erasing first would only add flicker.
        return TRUE;
    case WM_PAINT:
        Paint();
        return 0;
    default:
        return DefWindowProcW(m_hwnd, message, wParam, lParam);
    }
}

} // namespace platform::controls
