/*
 * Lays out the line, places it in the box and draws it. LaidOut shapes the shown text and keeps
 * the result until the text, font or direction changes. Origin places that layout within the
 * format rectangle, and the caret, the mouse and the selection bands all add it to the layout's x
 * values, so they agree with the text Paint draws. ScrollToCaret sets the scroll offset that
 * Origin subtracts, so it has to run before the caret is placed or the box painted for a move to
 * show.
 */
#include "platform/controls/Edit.h"

#include "platform/controls/ControlWindow.h"
#include "platform/gdi/Text.h"

#include <numeric>
#include <utility>

namespace platform::controls {

namespace {

// The text alignment the box draws with; measuring takes the same, so that the line is laid out
// in the direction it is drawn in.
UINT TextAlignOf(bool rightToLeft) {
    return TA_LEFT | TA_TOP | (rightToLeft ? TA_RTLREADING : 0);
}

// A DC with the control's font and reading order selected, for measuring.
class FontDC {
public:
    FontDC(HWND hwnd, HFONT font, bool rightToLeft) : m_hwnd(hwnd), m_dc(GetDC(hwnd)) {
        m_old = SelectObject(m_dc, font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
        m_oldAlign = SetTextAlign(m_dc, TextAlignOf(rightToLeft));
    }
    // The old alignment and font go back before the release, so the control's font is not left
    // selected in a DC that may be used again.
    ~FontDC() {
        SetTextAlign(m_dc, m_oldAlign);
        SelectObject(m_dc, m_old);
        ReleaseDC(m_hwnd, m_dc);
    }
    // A copy would release the same DC twice.
    FontDC(const FontDC&) = delete;
    FontDC& operator=(const FontDC&) = delete;
    HDC Get() const { return m_dc; }

private:
    HWND m_hwnd;
    HDC m_dc;
    HGDIOBJ m_old;
    UINT m_oldAlign;
};

// The caret stays this far inside the right edge so that it shows.
constexpr int kCaretRoom = 1;

} // namespace

// The mask has one character for each one in m_text, so an index means the same position in both.
std::wstring Edit::Shown() const {
    return m_password != 0 ? std::wstring(m_text.size(), m_password) : m_text;
}

const Edit::Layout& Edit::LaidOut() const {
    std::wstring shown = Shown();
    const bool rightToLeft = ReadsRightToLeft();
    // The caret list is empty only before the first layout, as even an empty text gets one
    // position. The font is compared by handle.
    if (!m_layout.carets.empty() && m_layout.font == m_font && m_layout.rightToLeft == rightToLeft &&
        m_layout.text == shown) {
        return m_layout;
    }
    Layout& layout = m_layout;
    const int length = static_cast<int>(shown.size());
    const auto size = static_cast<std::size_t>(length);
    layout.text = std::move(shown);
    layout.font = m_font;
    layout.rightToLeft = rightToLeft;
    // There is one more caret position than there are characters, for the place after the last. An
    // empty text skips the measuring and keeps its single position at x 0.
    layout.carets.assign(size + 1, 0);
    layout.cells.assign(size, {0, 0});
    layout.width = 0;
    std::vector<int> advances(size, 0);
    std::vector<UINT> places(size, 0);
    if (length > 0) {
        const FontDC dc(m_hwnd, m_font, rightToLeft);
        GCP_RESULTSW results{};
        results.lStructSize = sizeof(results);
        results.lpOrder = places.data();
        results.lpDx = advances.data();
        results.lpCaretPos = layout.carets.data();
        results.nGlyphs = static_cast<UINT>(length) + 1;
        GetCharacterPlacementW(dc.Get(), layout.text.c_str(), length, 0, &results, 0);
    }
    // The characters from left to right give each its cell; the rest of a cluster shares its
    // first character's.
    std::vector<int> atPlace(size);
    // Starting in text order leaves a valid index in a place that no character claims.
    std::iota(atPlace.begin(), atPlace.end(), 0);
    for (std::size_t i = 0; i < size; ++i) {
        if (places[i] < size) {
            atPlace[places[i]] = static_cast<int>(i);
        }
    }
    // With advances 5 and 7 and the two characters in places 1 and 0, the second gets the cell 0
    // to 7 and the first 7 to 12.
    for (const int i : atPlace) {
        const auto at = static_cast<std::size_t>(i);
        layout.cells[at] = {layout.width, layout.width + advances[at]};
        layout.width += advances[at];
    }
    // No advance and the same caret x as the character before mark the rest of a cluster. Going in
    // text order hands the cell on through clusters of three or more.
    for (std::size_t i = 1; i < size; ++i) {
        if (advances[i] == 0 && layout.carets[i] == layout.carets[i - 1]) {
            layout.cells[i] = layout.cells[i - 1];
        }
    }
    layout.byX.resize(size + 1);
    std::iota(layout.byX.begin(), layout.byX.end(), 0);
    // A stable sort keeps positions with the same x in text order.
    std::stable_sort(layout.byX.begin(), layout.byX.end(), [&layout](int a, int b) {
        return layout.carets[static_cast<std::size_t>(a)] < layout.carets[static_cast<std::size_t>(b)];
    });
    return layout;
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

// Centring and right alignment count only while the text leaves room. In a format rectangle 100
// wide, a text of 60 starts 20 in when centred and 39 in when right-aligned, one pixel being kept
// for the caret. A text that fills the box starts at the left, less the scroll.
int Edit::Origin() const {
    const RECT format = FormatRect();
    const int room = format.right - format.left - ShownWidth();
    if (room > 0 && Has(ES_CENTER)) {
        return format.left + room / 2;
    }
    if (room > 0 && AlignsRight()) {
        return format.left + room - kCaretRoom;
    }
    return format.left - m_scroll;
}

int Edit::XOfChar(int index) const {
    return Origin() + LaidOut().carets[static_cast<std::size_t>(index)];
}

int Edit::CharFromX(int x) const {
    // The caret position nearest the point among those on screen, which run left to right in
    // another order than the text's where it changes direction.
    const Layout& layout = LaidOut();
    const int origin = Origin();
    // The border between two positions is the midpoint: with carets at 0, 10 and 18 and the origin
    // at 0, an x of 12 is past 5 but short of 14 and gives the second. Points beyond the last
    // midpoint give the rightmost position.
    for (std::size_t k = 0; k + 1 < layout.byX.size(); ++k) {
        const int here = origin + layout.carets[static_cast<std::size_t>(layout.byX[k])];
        const int next = origin + layout.carets[static_cast<std::size_t>(layout.byX[k + 1])];
        if (x < (here + next) / 2) {
            return layout.byX[k];
        }
    }
    return layout.byX.back();
}

std::vector<RECT> Edit::SelectionBands() const {
    const Layout& layout = LaidOut();
    std::vector<std::pair<int, int>> cells(layout.cells.begin() + SelMin(), layout.cells.begin() + SelMax());
    // Sorting by left edge brings neighbours on screen together, so cells 0 to 5 and 5 to 12 join
    // into one band and a gap starts another. Cells without width start none.
    std::sort(cells.begin(), cells.end());
    const int origin = Origin();
    const int top = FormatRect().top;
    std::vector<RECT> bands;
    for (const auto& [left, right] : cells) {
        if (!bands.empty() && origin + left <= bands.back().right) {
            bands.back().right = std::max<LONG>(bands.back().right, origin + right);
        } else if (right > left) {
            bands.push_back({origin + left, top, origin + right, top + LineHeight()});
        }
    }
    return bands;
}

void Edit::ScrollToCaret() {
    if (!Has(ES_AUTOHSCROLL)) {
        m_scroll = 0;
        return;
    }
    const RECT format = FormatRect();
    const int width = format.right - format.left - kCaretRoom;
    const int caretX = LaidOut().carets[static_cast<std::size_t>(m_caret)];
    // With a width of 80 and a scroll of 150, a caret at 100 moves the scroll to 80, which leaves
    // 20 pixels before it.
    if (caretX < m_scroll) {
        // Going left shows a quarter of the box before the caret, as Windows does.
        m_scroll = std::max(caretX - width / 4, 0);
    } else if (caretX - m_scroll > width) {
        m_scroll = caretX - width;
    }
    // After a deletion the text may end short of the right edge; the clamp pulls it back so that
    // no scroll is left over.
    m_scroll = std::clamp(m_scroll, 0, std::max(ShownWidth() - width, 0));
    // The clamp goes by the text's width, so a caret standing further right than that is brought
    // into view again here.
    if (caretX > m_scroll + width) {
        m_scroll = caretX - width;
    }
}

void Edit::PlaceCaret() const {
    // A thread's windows share one system caret, so moving it without the focus could move another
    // window's.
    if (m_focused) {
        SetCaretPos(XOfChar(m_caret), FormatRect().top);
    }
}

HBRUSH Edit::Background(HDC dc) const {
    // A box the user cannot type in looks like a static text.
    const bool inert = Has(ES_READONLY) || !IsWindowEnabled(m_hwnd);
    HWND parent = GetParent(m_hwnd);
    // The parent may set the DC's colours and return a brush; without a parent or a brush the
    // system colours serve.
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
    // This comes after Background, which sets the text colour or lets the parent set it, so that
    // the grey wins.
    if (!IsWindowEnabled(m_hwnd)) {
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    }
    const RECT format = FormatRect();
    // The fill above covers the margins as well; from here on, scrolled text is kept out of them.
    IntersectClipRect(dc, format.left, rc.top, format.right, rc.bottom);
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TextAlignOf(ReadsRightToLeft()));
    const std::wstring shown = Shown();
    const int origin = Origin();
    TextOutW(dc, origin, format.top, shown.c_str(), static_cast<int>(shown.size()));
    const bool showSelection = (m_focused || Has(ES_NOHIDESEL)) && SelMin() != SelMax();
    if (showSelection) {
        // The selected glyphs drawn again over the highlight, each band showing its own part of
        // the line, so that they stand exactly where the line put them.
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        for (const RECT& band : SelectionBands()) {
            FillRect(dc, &band, GetSysColorBrush(COLOR_HIGHLIGHT));
            // Each band's clip is dropped before the next, as clips only narrow and two separate
            // bands would leave nothing to draw in.
            const int inBand = SaveDC(dc);
            IntersectClipRect(dc, band.left, band.top, band.right, band.bottom);
            TextOutW(dc, origin, format.top, shown.c_str(), static_cast<int>(shown.size()));
            RestoreDC(dc, inBand);
        }
    }
    RestoreDC(dc, saved);
}

} // namespace platform::controls
