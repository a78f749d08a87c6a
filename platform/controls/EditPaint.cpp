#include "platform/controls/Edit.h"

#include "platform/controls/ControlWindow.h"
#include "platform/gdi/Text.h"

namespace platform::controls {

namespace {

// A DC with the control's font selected, for measuring.
class FontDC {
public:
    FontDC(HWND hwnd, HFONT font) : m_hwnd(hwnd), m_dc(GetDC(hwnd)) {
        m_old = SelectObject(m_dc, font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
    }
    ~FontDC() {
        SelectObject(m_dc, m_old);
        ReleaseDC(m_hwnd, m_dc);
    }
    FontDC(const FontDC&) = delete;
    FontDC& operator=(const FontDC&) = delete;
    HDC Get() const { return m_dc; }

private:
    HWND m_hwnd;
    HDC m_dc;
    HGDIOBJ m_old;
};

// The caret stays this far inside the right edge so that it shows.
constexpr int kCaretRoom = 1;

} // namespace

std::wstring Edit::Shown() const {
    return m_password != 0 ? std::wstring(m_text.size(), m_password) : m_text;
}

int Edit::TextWidth(int from, int to) const {
    if (to <= from) {
        return 0;
    }
    const FontDC dc(m_hwnd, m_font);
    const std::wstring shown = Shown();
    SIZE size{};
    GetTextExtentPoint32W(dc.Get(), shown.c_str() + from, to - from, &size);
    return size.cx;
}

int Edit::LineHeight() const {
    return TextHeight(m_font);
}

RECT Edit::FormatRect() const {
    RECT rc;
    GetClientRect(m_hwnd, &rc);
    rc.left += m_leftMargin;
    rc.right -= m_rightMargin;
    rc.top += 1;
    return rc;
}

int Edit::Origin() const {
    const RECT format = FormatRect();
    const int room = format.right - format.left - TextWidth(0, Length());
    if (room > 0 && Has(ES_CENTER)) {
        return format.left + room / 2;
    }
    if (room > 0 && Has(ES_RIGHT)) {
        return format.left + room - kCaretRoom;
    }
    return format.left - m_scroll;
}

int Edit::XOfChar(int index) const {
    return Origin() + TextWidth(0, index);
}

int Edit::CharFromX(int x) const {
    const int origin = Origin();
    int previous = origin;
    for (int i = 1; i <= Length(); ++i) {
        const int right = origin + TextWidth(0, i);
        if (x < (previous + right) / 2) {
            return i - 1;
        }
        previous = right;
    }
    return Length();
}

void Edit::ScrollToCaret() {
    if (!Has(ES_AUTOHSCROLL)) {
        m_scroll = 0;
        return;
    }
    const RECT format = FormatRect();
    const int width = format.right - format.left - kCaretRoom;
    const int caretX = TextWidth(0, m_caret);
    if (caretX < m_scroll) {
        // Going left shows a quarter of the box before the caret, as Windows does.
        m_scroll = std::max(caretX - width / 4, 0);
    } else if (caretX - m_scroll > width) {
        m_scroll = caretX - width;
    }
    m_scroll = std::clamp(m_scroll, 0, std::max(TextWidth(0, Length()) - width, 0));
    if (caretX > m_scroll + width) {
        m_scroll = caretX - width;
    }
}

void Edit::PlaceCaret() const {
    if (m_focused) {
        SetCaretPos(XOfChar(m_caret), FormatRect().top);
    }
}

HBRUSH Edit::Background(HDC dc) const {
    // A box the user cannot type in looks like a static text.
    const bool inert = Has(ES_READONLY) || !IsWindowEnabled(m_hwnd);
    HWND parent = GetParent(m_hwnd);
    auto brush = parent != nullptr ? reinterpret_cast<HBRUSH>(SendMessageW(
                                         parent, inert ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT,
                                         reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(m_hwnd)))
                                   : nullptr;
    if (brush == nullptr) {
        const int face = inert ? COLOR_BTNFACE : COLOR_WINDOW;
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(face));
        brush = GetSysColorBrush(face);
    }
    return brush;
}

void Edit::Paint(HDC dc) const {
    RECT rc;
    GetClientRect(m_hwnd, &rc);
    const int saved = SaveDC(dc);
    SelectObject(dc, m_font != nullptr ? m_font : GetStockObject(DEFAULT_GUI_FONT));
    FillRect(dc, &rc, Background(dc));
    if (!IsWindowEnabled(m_hwnd)) {
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    }
    const RECT format = FormatRect();
    IntersectClipRect(dc, format.left, rc.top, format.right, rc.bottom);
    SetBkMode(dc, TRANSPARENT);
    const std::wstring shown = Shown();
    const int origin = Origin();
    TextOutW(dc, origin, format.top, shown.c_str(), static_cast<int>(shown.size()));
    const bool showSelection = (m_focused || Has(ES_NOHIDESEL)) && SelMin() != SelMax();
    if (showSelection) {
        const int left = XOfChar(SelMin());
        const int right = XOfChar(SelMax());
        RECT band{left, format.top, right, format.top + LineHeight()};
        FillRect(dc, &band, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        TextOutW(dc, left, format.top, shown.c_str() + SelMin(), SelMax() - SelMin());
    }
    RestoreDC(dc, saved);
}

} // namespace platform::controls
