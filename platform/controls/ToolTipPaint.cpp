/*
 * Computes a tip's size, places it on the screen and draws it. A tip is measured first, the
 * resulting size goes to Place, and Paint later draws the stored text. Measuring and drawing must
 * agree on font, margins and DT_ flags, or text is cut off or wraps differently; both therefore
 * take the flags from TextFormat and fall back to the same stock font when none is set.
 */
#include "platform/controls/ToolTip.h"

#include "platform/gdi/Text.h"

#include <algorithm>

namespace platform::controls {

namespace {

// The border and the space between it and the text.
constexpr int kMarginX = 3;
constexpr int kMarginY = 2;

} // namespace

UINT ToolTip::TextFormat() const {
    UINT format = DT_EXPANDTABS | DT_LEFT | DT_TOP;
    format |= (m_style & TTS_NOPREFIX) != 0 ? DT_NOPREFIX : 0;
    // Without a maximum width a tip is a single line; with one, words wrap and line breaks count.
    format |= m_maxWidth >= 0 ? DT_WORDBREAK : DT_SINGLELINE;
    return format;
}

// DT_CALCRECT makes DrawTextW draw nothing and grow the rectangle to the text instead. The margins
// are added on both sides, so text of 50 by 13 pixels gives a tip of 56 by 17.
SIZE ToolTip::Measure(const std::wstring& text) const {
    HDC dc = GetDC(m_hwnd);
    HGDIOBJ old = SelectObject(dc, m_font != nullptr ? m_font : GetStockObject(DEFAULT_GUI_FONT));
    RECT rect{0, 0, m_maxWidth >= 0 ? m_maxWidth : 0, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, TextFormat() | DT_CALCRECT);
    SelectObject(dc, old);
    ReleaseDC(m_hwnd, dc);
    return SIZE{rect.right - rect.left + 2 * kMarginX, rect.bottom - rect.top + 2 * kMarginY};
}

void ToolTip::Place(const Tool& tool, SIZE size) {
    POINT at = m_lastScreen;
    if (m_tracking) {
        at = m_trackPos;
        if ((tool.flags & TTF_ABSOLUTE) == 0) {
            at.y += GetSystemMetrics(SM_CYCURSOR) / 2;
        }
    } else if ((tool.flags & TTF_CENTERTIP) != 0) {
        // Centred under the tool rather than under the pointer.
        const bool whole = (tool.flags & TTF_IDISHWND) != 0;
        HWND window = whole ? reinterpret_cast<HWND>(tool.id) : tool.hwnd;
        RECT rect = tool.rect;
        if (whole) {
            GetClientRect(window, &rect);
        }
        // Both corners are converted, since the tool's rectangle is in client coordinates while
        // the tip is placed in screen coordinates.
        POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
        ClientToScreen(window, &corners[0]);
        ClientToScreen(window, &corners[1]);
        // For a tool from x = 100 to 200 on screen and a tip 60 wide, x is (300 - 60) / 2 = 120.
        at = POINT{(corners[0].x + corners[1].x - size.cx) / 2, corners[1].y + 2};
    } else {
        // Below the pointer, clear of the arrow's tip.
        at.y += GetSystemMetrics(SM_CYCURSOR) * 3 / 4;
    }
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // With a work area ending at 600, a pointer at y = 590 and a tip 20 high, the tip moves up to
    // 590 - 20 - 2 = 568.
    if (at.y + size.cy > work.bottom) {
        // No room below: above the pointer instead.
        at.y = (m_tracking ? m_trackPos.y : m_lastScreen.y) - size.cy - 2;
    }
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // doesn't allow. A tip wider than the work area starts at its left edge.
    at.x = std::clamp<int>(at.x, work.left, std::max<int>(work.left, work.right - size.cx));
    at.y = std::clamp<int>(at.y, work.top, std::max<int>(work.top, work.bottom - size.cy));
    SetWindowPos(m_hwnd, HWND_TOPMOST, at.x, at.y, size.cx, size.cy, SWP_NOACTIVATE);
}

void ToolTip::Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hwnd, &ps);
    RECT client;
    GetClientRect(m_hwnd, &client);
    HBRUSH bk = CreateSolidBrush(m_bk);
    FillRect(dc, &client, bk);
    DeleteObject(bk);
    HBRUSH frame = CreateSolidBrush(GetSysColor(COLOR_WINDOWFRAME));
    FrameRect(dc, &client, frame);
    // The brush is deleted once used; the font selected next is not owned by this method, so it is
    // only deselected at the end.
    DeleteObject(frame);
    HGDIOBJ old = SelectObject(dc, m_font != nullptr ? m_font : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, m_textColor);
    RECT text{client.left + kMarginX, client.top + kMarginY, client.right - kMarginX,
              client.bottom - kMarginY};
    DrawTextW(dc, m_shownText.c_str(), static_cast<int>(m_shownText.size()), &text, TextFormat());
    SelectObject(dc, old);
    EndPaint(m_hwnd, &ps);
}

} // namespace platform::controls
