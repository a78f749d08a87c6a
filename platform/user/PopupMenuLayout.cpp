/*
 * Turns a menu into rows, sizes and pixels. ReadPopupItems copies the items out of the menu table,
 * MeasurePopup measures their texts and has LayoutPopupRows place them, and DrawPopup paints the
 * same items into that layout, matching them by index. Measuring and drawing have to agree on
 * fonts, text formats and the check column, or texts no longer fit their rows. PlacePopup and
 * PlaceSubmenu then choose where a popup of the measured size lies within the work area.
 */
#include "platform/user/PopupMenuLayout.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Text.h"
#include "platform/user/MenuTable.h"
#include "platform/user/PopupMenu.h"
#include "platform/user/SystemSettings.h"

#include <algorithm>
#include <cwchar>

namespace platform::user {
namespace {

constexpr int kAccelGap = 12;

// Reserved at both ends of a row: on the left for the check mark, on the right for the submenu
// arrow.
int CheckColumn() {
    return GetSystemMetrics(SM_CXMENUCHECK) + 4;
}

// The caller owns the font and must delete it, after selecting it out of its DC.
HFONT MenuFont(bool bold) {
    NONCLIENTMETRICSW metrics = NonClientMetrics();
    if (bold) {
        metrics.lfMenuFont.lfWeight = FW_BOLD;
    }
    return CreateFontIndirectW(&metrics.lfMenuFont);
}

// The format must be the one the text is drawn with: 0 for labels, where an ampersand marks the
// mnemonic and takes no width, DT_NOPREFIX for accelerators, where it is a plain character.
int TextWidth(HDC dc, const std::wstring& text, UINT format) {
    if (text.empty()) {
        return 0;
    }
    RECT r{0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_SINGLELINE | format);
    return r.right - r.left;
}

// A glyph of the decoration face, centred in the box.
void DrawSymbol(HDC dc, const RECT& box, const wchar_t* symbol, COLORREF colour) {
    LOGFONTW lf{};
    lf.lfHeight = GetSystemMetrics(SM_CYMENUCHECK);
    lf.lfCharSet = SYMBOL_CHARSET;
    std::wcsncpy(lf.lfFaceName, L"Marlett", LF_FACESIZE - 1);
    const HFONT font = CreateFontIndirectW(&lf);
    // The old font goes back before the deletion, since a font must not be deleted while a DC
    // holds it. The text colour is not put back; DrawItemText sets its own.
    const HGDIOBJ previous = SelectObject(dc, font);
    SetTextColor(dc, colour);
    RECT r = box;
    DrawTextW(dc, symbol, 1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, previous);
    DeleteObject(font);
}

// Grayed text in the classic look: etched, a highlight under the shadow.
void DrawItemText(HDC dc, const PopupItemLook& item, RECT label, RECT accel, COLORREF colour, bool etched) {
    const auto draw = [&](int dx, COLORREF c) {
        SetTextColor(dc, c);
        // Copies, so that both passes of an etched text start from the same rectangles.
        RECT l = label, a = accel;
        OffsetRect(&l, dx, dx);
        OffsetRect(&a, dx, dx);
        DrawTextW(dc, item.label.c_str(), static_cast<int>(item.label.size()), &l,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        DrawTextW(dc, item.accel.c_str(), static_cast<int>(item.accel.size()), &a,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    };
    if (etched) {
        // The highlight goes first, one pixel right and down, so that the shadow lies on top of
        // it.
        draw(1, GetSysColor(COLOR_3DHILIGHT));
        draw(0, GetSysColor(COLOR_3DSHADOW));
    } else {
        draw(0, colour);
    }
}

// The start of a span of `length` that lies at `start`, or ends at `flipped` when it would pass
// `high` from there, kept within [low, high).
int Fit(int start, int flipped, int length, int low, int high) {
    // With high at 1024, a span of 100 starting at 950 would end at 1050, so it takes the flipped
    // start. A start below low is not flipped, only clamped.
    if (start + length > high) {
        start = flipped;
    }
    // The lower bound is applied last, so a span longer than the room starts at low and overruns
    // at the far end.
    return std::max(low, std::min(start, high - length));
}

} // namespace

// TPM_RIGHTALIGN wins over TPM_CENTERALIGN, and TPM_BOTTOMALIGN over TPM_VCENTERALIGN, when both
// are given. A popup 200 wide at x 1000 in a work area ending at 1024 flips to the left of the
// point and starts at 800.
RECT PlacePopup(POINT at, SIZE size, UINT flags, const RECT& work) {
    const int left = (flags & TPM_RIGHTALIGN) != 0    ? at.x - size.cx
                     : (flags & TPM_CENTERALIGN) != 0 ? at.x - size.cx / 2
                                                      : at.x;
    const int top = (flags & TPM_BOTTOMALIGN) != 0    ? at.y - size.cy
                    : (flags & TPM_VCENTERALIGN) != 0 ? at.y - size.cy / 2
                                                      : at.y;
    const int x = Fit(left, at.x - size.cx, size.cx, work.left, work.right);
    const int y = Fit(top, at.y - size.cy, size.cy, work.top, work.bottom);
    return RECT{x, y, x + size.cx, y + size.cy};
}

// The borders of the two popups overlap. Going up by one border puts the submenu's first row level
// with the item that opened it; when flipped upwards, its last row ends level with the item's
// bottom instead.
RECT PlaceSubmenu(const RECT& item, const RECT& parent, SIZE size, const RECT& work) {
    const int x = Fit(parent.right - kPopupBorder, parent.left - size.cx + kPopupBorder, size.cx, work.left,
                      work.right);
    const int y =
        Fit(item.top - kPopupBorder, item.bottom + kPopupBorder - size.cy, size.cy, work.top, work.bottom);
    return RECT{x, y, x + size.cx, y + size.cy};
}

// Gives one rectangle for each item, in the same order, relative to the popup's corner. With a
// border of 3, a column of 17, a widest label of 80 and a widest accelerator of 40, labels start
// at 20, accelerators at 20 + 80 + 12 = 112, and the width is 112 + 40 + 17 + 3 = 172. The gap is
// dropped when no item has an accelerator.
PopupLayout LayoutPopupRows(const std::vector<PopupItemSize>& items, int itemHeight, int separatorHeight,
                            int column) {
    PopupLayout layout;
    int label = 0;
    int accel = 0;
    for (const PopupItemSize& item : items) {
        label = std::max(label, item.labelWidth);
        accel = std::max(accel, item.accelWidth);
    }
    layout.labelLeft = kPopupBorder + column;
    layout.accelLeft = layout.labelLeft + label + (accel > 0 ? kAccelGap : 0);
    const int width = layout.accelLeft + accel + column + kPopupBorder;
    int y = kPopupBorder;
    for (const PopupItemSize& item : items) {
        const int height = item.separator ? separatorHeight : itemHeight;
        layout.items.push_back(RECT{kPopupBorder, y, width - kPopupBorder, y + height});
        y += height;
    }
    layout.size = SIZE{width, y + kPopupBorder};
    return layout;
}

// Works on copies, so the table's lock is not held while the items are measured or drawn. An
// unknown menu gives an empty list.
std::vector<PopupItemLook> ReadPopupItems(HMENU menu) {
    auto lock = MenuTable::Lock();
    std::vector<PopupItemLook> looks;
    const Menu* m = MenuTable::Get(menu);
    if (m == nullptr) {
        return looks;
    }
    for (const MenuItem& item : m->Items()) {
        PopupItemLook look{item.type, item.state, {}, {}, item.submenu != nullptr};
        if (item.IsString()) {
            // The first tab splits the text: "Open\tCtrl+O" gives the label "Open" and the
            // accelerator "Ctrl+O". Without a tab the whole text is the label. Items that are not
            // strings keep empty texts but still get an entry, so indexes match the menu's.
            const size_t tab = item.text.find(L'\t');
            look.label = item.text.substr(0, tab);
            look.accel = tab == std::wstring::npos ? std::wstring() : item.text.substr(tab + 1);
        }
        looks.push_back(std::move(look));
    }
    return looks;
}

PopupLayout MeasurePopup(const std::vector<PopupItemLook>& items) {
    const HDC dc = CreateCompatibleDC(nullptr);
    const HFONT normal = MenuFont(false);
    const HFONT bold = MenuFont(true);
    const HGDIOBJ previous = SelectObject(dc, normal);
    std::vector<PopupItemSize> sizes;
    for (const PopupItemLook& item : items) {
        // The default item is drawn bold, so it is measured bold too; the wider text could
        // otherwise be cut off.
        SelectObject(dc, (item.state & MFS_DEFAULT) != 0 ? bold : normal);
        sizes.push_back(PopupItemSize{item.Separator(), TextWidth(dc, item.label, 0),
                                      TextWidth(dc, item.accel, DT_NOPREFIX)});
    }
    SelectObject(dc, previous);
    DeleteObject(normal);
    DeleteObject(bold);
    DeleteDC(dc);
    return LayoutPopupRows(sizes, GetSystemMetrics(SM_CYMENU), GetSystemMetrics(SM_CYMENU) / 2,
                           CheckColumn());
}

void DrawPopup(HDC dc, const std::vector<PopupItemLook>& items, const PopupLayout& layout, int selected) {
    RECT frame{0, 0, layout.size.cx, layout.size.cy};
    FillRect(dc, &frame, GetSysColorBrush(COLOR_MENU));
    DrawEdge(dc, &frame, EDGE_RAISED, BF_RECT);
    const HFONT normal = MenuFont(false);
    const HFONT bold = MenuFont(true);
    const HGDIOBJ previous = SelectObject(dc, normal);
    // Keeps the text from filling its background, which would cover the highlight bar and, in
    // etched text, the first pass.
    SetBkMode(dc, TRANSPARENT);
    const int column = CheckColumn();
    for (size_t i = 0; i < items.size() && i < layout.items.size(); ++i) {
        const PopupItemLook& item = items[i];
        const RECT& row = layout.items[i];
        if (item.Separator()) {
            // Two pixels around the middle of the row: a row from 23 to 32 gives a line from 26 to
            // 28. A separator is finished here and never shows as selected.
            RECT line{row.left, (row.top + row.bottom) / 2 - 1, row.right, (row.top + row.bottom) / 2 + 1};
            DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
            continue;
        }
        const bool hot = static_cast<int>(i) == selected;
        const bool grayed = (item.state & MF_GRAYED) != 0;
        if (hot) {
            FillRect(dc, &row, GetSysColorBrush(COLOR_HIGHLIGHT));
        }
        // For a grayed item that is not selected this colour goes unused: its symbols take the
        // shadow colour and its text is etched.
        const COLORREF colour =
            GetSysColor(hot ? (grayed ? COLOR_GRAYTEXT : COLOR_HIGHLIGHTTEXT) : COLOR_MENUTEXT);
        if ((item.state & MFS_CHECKED) != 0) {
            // Marlett: a is the check mark, h the radio bullet.
            const RECT check{row.left, row.top, row.left + column, row.bottom};
            DrawSymbol(dc, check, (item.type & MFT_RADIOCHECK) != 0 ? L"h" : L"a",
                       grayed && !hot ? GetSysColor(COLOR_3DSHADOW) : colour);
        }
        if (item.submenu) {
            const RECT arrow{row.right - column, row.top, row.right, row.bottom};
            DrawSymbol(dc, arrow, L"8", grayed && !hot ? GetSysColor(COLOR_3DSHADOW) : colour);
        }
        SelectObject(dc, (item.state & MFS_DEFAULT) != 0 ? bold : normal);
        const RECT label{layout.labelLeft, row.top, layout.accelLeft, row.bottom};
        // Stops short of the right column, which belongs to the submenu arrow.
        const RECT accel{layout.accelLeft, row.top, row.right - column, row.bottom};
        DrawItemText(dc, item, label, accel, colour, grayed && !hot);
    }
    SelectObject(dc, previous);
    DeleteObject(normal);
    DeleteObject(bold);
}

} // namespace platform::user
