/*
 * Keeps a position within a range and draws it as a bar. The messages that change the range or
 * position go through SetPos, which clamps and asks for a repaint; Paint then works out the filled
 * length afresh from the fields, so nothing about the drawing is stored.
 */
#include "platform/controls/Progress.h"

#include <algorithm>
#include <utility>

namespace platform::controls {

namespace {

// The old range as the 16-bit messages answer it.
LRESULT PackRange(int low, int high) {
    return MAKELONG(static_cast<WORD>(low), static_cast<WORD>(high));
}

// The default is looked up at each paint, so the bar follows the system colours until a colour is
// set.
COLORREF Or(COLORREF colour, int fallback) {
    return colour == CLR_DEFAULT ? GetSysColor(fallback) : colour;
}

} // namespace

Progress::Progress(HWND hwnd, const CREATESTRUCTW&) : m_hwnd(hwnd) {}

LRESULT Progress::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case PBM_SETRANGE:
        // Both ends come as unsigned 16-bit halves of lParam, so this form reaches 0 to 65535
        // only.
        return SetRange(LOWORD(lParam), HIWORD(lParam));
    case PBM_SETRANGE32:
        return SetRange(static_cast<int>(wParam), static_cast<int>(lParam));
    case PBM_GETRANGE:
        if (auto* range = reinterpret_cast<PBRANGE*>(lParam)) {
            *range = PBRANGE{m_low, m_high};
        }
        return wParam != 0 ? m_low : m_high;
    case PBM_SETPOS:
        return SetPos(static_cast<int>(wParam));
    case PBM_DELTAPOS:
        // The cast to int lets a caller pass a negative delta.
        return SetPos(m_pos + static_cast<int>(wParam));
    case PBM_GETPOS:
        return m_pos;
    case PBM_SETSTEP:
        return std::exchange(m_step, static_cast<int>(wParam));
    case PBM_STEPIT: {
        // Stepping past either end starts again from the other.
        int next = m_pos + m_step;
        const int span = m_high - m_low;
        if (span > 0 && (next > m_high || next < m_low)) {
            // In 0 to 100, a step to 105 becomes 5 and one to -5 becomes 95; adding span keeps the
            // remainder from being negative. Landing exactly on the high end does not wrap, so a
            // full bar can show.
            next = m_low + (((next - m_low) % span) + span) % span;
        }
        return SetPos(next);
    }
    case PBM_SETBARCOLOR: {
        const COLORREF old = std::exchange(m_bar, static_cast<COLORREF>(lParam));
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return old;
    }
    case PBM_SETBKCOLOR: {
        const COLORREF old = std::exchange(m_bk, static_cast<COLORREF>(lParam));
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return old;
    }
    case WM_ERASEBKGND:
        // Paint fills the whole background, so erasing first would only flicker.
        return TRUE;
    case WM_PAINT:
        Paint();
        return 0;
    default:
        return DefWindowProcW(m_hwnd, message, wParam, lParam);
    }
}

LRESULT Progress::SetRange(int low, int high) {
    const LRESULT old = PackRange(m_low, m_high);
    if (low == high) {
        return old; // an empty range would leave nothing to show
    }
    m_low = low;
    m_high = high;
    // Brings the old position into the new range.
    SetPos(m_pos);
    InvalidateRect(m_hwnd, nullptr, TRUE);
    return old;
}

int Progress::SetPos(int pos) {
    const int old = m_pos;
    // The range may run backwards, with low above high, while std::clamp needs its bounds in
    // order.
    m_pos = std::clamp(pos, std::min(m_low, m_high), std::max(m_low, m_high));
    if (m_pos != old) {
        InvalidateRect(m_hwnd, nullptr, TRUE);
    }
    return old;
}

void Progress::Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hwnd, &ps);
    RECT rect;
    GetClientRect(m_hwnd, &rect);
    DrawEdge(dc, &rect, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    HBRUSH bk = CreateSolidBrush(Or(m_bk, COLOR_BTNFACE));
    FillRect(dc, &rect, bk);
    DeleteObject(bk);
    InflateRect(&rect, -1, -1);
    const DWORD style = static_cast<DWORD>(GetWindowLongW(m_hwnd, GWL_STYLE));
    const bool vertical = (style & PBS_VERTICAL) != 0;
    const int length = vertical ? rect.bottom - rect.top : rect.right - rect.left;
    // Widened because the ends may lie further apart than an int holds. A length of 200 at 25 in 0
    // to 100 gives 50 filled.
    const long long span = static_cast<long long>(m_high) - m_low;
    const int filled =
        span == 0 ? 0 : static_cast<int>(length * (static_cast<long long>(m_pos) - m_low) / span);
    HBRUSH bar = CreateSolidBrush(Or(m_bar, COLOR_HIGHLIGHT));
    // Blocks two thirds as long as the bar is thick, with a gap between; the last may be cut.
    const int thickness = vertical ? rect.right - rect.left : rect.bottom - rect.top;
    const bool smooth = (style & PBS_SMOOTH) != 0;
    // A smooth bar is one block of the full length, so the loop runs once. Otherwise a thickness
    // of 15 gives blocks of 10 starting at 0, 12, 24; with 30 filled the last is cut to 6.
    const int block = smooth ? filled : std::max(1, thickness * 2 / 3);
    const int gap = smooth ? 0 : 2;
    for (int at = 0; at < filled; at += block + gap) {
        const int end = std::min(filled, at + block);
        const RECT piece = vertical ? RECT{rect.left, rect.bottom - end, rect.right, rect.bottom - at}
                                    : RECT{rect.left + at, rect.top, rect.left + end, rect.bottom};
        FillRect(dc, &piece, bar);
    }
    DeleteObject(bar);
    EndPaint(m_hwnd, &ps);
}

} // namespace platform::controls
