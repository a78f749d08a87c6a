/*
 * Paints the list from the outside in: Paint finds the rows that meet the invalid area, PaintRow
 * the columns that do, and PaintCell fills the cell and draws its icons and text. The parent can
 * join in through NM_CUSTOMDRAW, where its answer at one stage decides whether default drawing
 * happens, whether the next inner stage is announced and whether a closing stage follows. Colours
 * and state the parent changes for a row are the starting point of its cells. Its code runs in the
 * middle of painting and can delete rows, hence the repeated Valid checks.
 */
#include "platform/controls/ListView.h"

#include "platform/controls/ControlWindow.h"
#include "platform/gdi/Text.h"

#include <algorithm>

namespace platform::controls {

namespace {

UINT ColumnJustify(int format) {
    switch (format & LVCFMT_JUSTIFYMASK) {
    case LVCFMT_RIGHT:
        return DT_RIGHT;
    case LVCFMT_CENTER:
        return DT_CENTER;
    default:
        return DT_LEFT;
    }
}

// CLR_NONE stands for no background, so what is already there shows through.
void FillListRect(HDC dc, const RECT& rect, COLORREF colour) {
    if (colour == CLR_NONE) {
        return;
    }
    const HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

} // namespace

// The structure goes by reference, so colours and state the parent writes into it are there for
// the caller afterwards.
LRESULT ListView::CustomDraw(NMLVCUSTOMDRAW& cd, DWORD stage) {
    cd.nmcd.dwDrawStage = stage;
    return Notify(m_hwnd, NM_CUSTOMDRAW, cd.nmcd.hdr);
}

void ListView::Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hwnd, &ps);
    const HGDIOBJ oldFont = SelectObject(dc, m_font != nullptr ? m_font : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    NMLVCUSTOMDRAW cd{};
    cd.nmcd.hdc = dc;
    GetClientRect(m_hwnd, &cd.nmcd.rc);
    cd.clrText = m_textColor;
    cd.clrTextBk = m_textBkColor;
    const LRESULT prepaint = CustomDraw(cd, CDDS_PREPAINT);
    // Skipping leaves out rows and grid lines, but a closing stage the parent asked for is still
    // sent.
    if ((prepaint & CDRF_SKIPDEFAULT) == 0) {
        RECT paint;
        const RECT area = ListArea();
        if (IntersectRect(&paint, &ps.rcPaint, &area)) {
            const std::vector<ColumnPlace> places = Places();
            // With the area's top at 24, rows of 20 and m_top 10, a paint area from 64 to 104
            // gives first 10 + 40 / 20 = 12 and last 10 + 79 / 20 = 13. The bottom edge is
            // exclusive; without the - 1, row 14 would be painted too.
            const int first = m_top + (paint.top - area.top) / RowHeight();
            const int last = std::min(Count() - 1, m_top + (paint.bottom - area.top - 1) / RowHeight());
            for (int item = first; item <= last && Valid(item); ++item) {
                PaintRow(dc, item, places, paint, prepaint);
            }
            // Drawn after the rows, whose cell backgrounds would cover the lines.
            if ((m_exStyle & LVS_EX_GRIDLINES) != 0) {
                PaintGridLines(dc, places, area);
            }
        }
    }
    if ((prepaint & CDRF_NOTIFYPOSTPAINT) != 0) {
        CustomDraw(cd, CDDS_POSTPAINT);
    }
    SelectObject(dc, oldFont);
    EndPaint(m_hwnd, &ps);
}

void ListView::PaintRow(HDC dc, int item, const std::vector<ColumnPlace>& places, const RECT& paint,
                        LRESULT prepaint) {
    const UINT state = m_rows[item].state;
    const bool focused = HasFocus();
    NMLVCUSTOMDRAW cd{};
    cd.nmcd.hdc = dc;
    cd.nmcd.rc = RowBounds(item, places);
    cd.nmcd.dwItemSpec = static_cast<DWORD_PTR>(item);
    cd.nmcd.lItemlParam = m_rows[item].lParam;
    // A drop target is highlighted whether or not the list has the focus; a selected row without
    // it needs LVS_SHOWSELALWAYS.
    const bool shown = (state & LVIS_DROPHILITED) != 0 ||
                       ((state & LVIS_SELECTED) != 0 && (focused || (Style() & LVS_SHOWSELALWAYS) != 0));
    cd.nmcd.uItemState =
        (shown ? CDIS_SELECTED : 0) | ((state & LVIS_FOCUSED) != 0 && focused ? CDIS_FOCUS : 0);
    // Each row starts from the list's own colours, not from any the parent set at CDDS_PREPAINT.
    cd.clrText = m_textColor;
    cd.clrTextBk = m_textBkColor;
    LRESULT itemAnswer = CDRF_DODEFAULT;
    if ((prepaint & CDRF_NOTIFYITEMDRAW) != 0) {
        itemAnswer = CustomDraw(cd, CDDS_ITEMPREPAINT);
        if ((itemAnswer & CDRF_SKIPDEFAULT) != 0 || !Valid(item)) {
            return;
        }
    }
    // A font the parent chose for the row lasts for the row; one chosen for a cell, for the cell.
    const HGDIOBJ rowFont = GetCurrentObject(dc, OBJ_FONT);
    for (const ColumnPlace& place : places) {
        if (place.right <= paint.left || place.left >= paint.right) {
            continue;
        }
        // A copy for each cell, so a colour chosen for one does not carry over to the next.
        NMLVCUSTOMDRAW cell = cd;
        cell.iSubItem = place.column;
        LRESULT cellAnswer = CDRF_DODEFAULT;
        if ((itemAnswer & CDRF_NOTIFYSUBITEMDRAW) != 0) {
            cell.nmcd.rc = CellRect(item, place);
            cellAnswer = CustomDraw(cell, CDDS_SUBITEM | CDDS_ITEMPREPAINT);
            if (!Valid(item)) {
                return;
            }
        }
        if ((cellAnswer & CDRF_SKIPDEFAULT) == 0) {
            PaintCell(dc, item, places, place, cell.nmcd.uItemState, cell.clrText, cell.clrTextBk);
        }
        if ((cellAnswer & CDRF_NOTIFYPOSTPAINT) != 0) {
            CustomDraw(cell, CDDS_SUBITEM | CDDS_ITEMPOSTPAINT);
        }
        SelectObject(dc, rowFont);
    }
    // Read back from the structure, so a parent that cleared CDIS_FOCUS at the row's first stage
    // gets no focus rectangle. It comes after the cells, which would paint over it.
    if ((cd.nmcd.uItemState & CDIS_FOCUS) != 0) {
        RECT focus;
        ItemRect(item, LVIR_SELECTBOUNDS, &focus, places);
        DrawFocusRect(dc, &focus);
    }
    if ((itemAnswer & CDRF_NOTIFYPOSTPAINT) != 0) {
        CustomDraw(cd, CDDS_ITEMPOSTPAINT);
    }
}

void ListView::PaintCell(HDC dc, int item, const std::vector<ColumnPlace>& places, const ColumnPlace& place,
                         UINT itemState, COLORREF text, COLORREF back) {
    const RECT cell = CellRect(item, place);
    // Saves the clipping and text colour changed below; RestoreDC at the end undoes both, so the
    // next cell is not clipped to this one.
    SaveDC(dc);
    IntersectClipRect(dc, cell.left, cell.top, cell.right, cell.bottom);
    FillListRect(dc, cell, back);
    const bool focused = HasFocus();
    const bool fullRow = (m_exStyle & LVS_EX_FULLROWSELECT) != 0;
    // Taken from itemState rather than the row, so the parent can switch the highlight of a cell
    // on or off.
    const bool highlighted = (itemState & CDIS_SELECTED) != 0 && (fullRow || place.column == 0);
    const COLORREF highlight = GetSysColor(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
    const COLORREF highlightText = GetSysColor(focused ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT);
    const std::wstring value = Text(item, place.subItem);
    RECT textRect{cell.left + kCellMargin, cell.top, cell.right - kCellMargin, cell.bottom};
    if (highlighted && fullRow) {
        FillListRect(dc, cell, highlight);
    }
    if (place.column == 0) {
        const UINT state = m_rows[item].state;
        RECT icon;
        ItemRect(item, LVIR_ICON, &icon, places);
        // State images count from one, with zero for none: a state of 0x2000 gives 2, which draws
        // image 1 of the list.
        const int stateImage = static_cast<int>((state & LVIS_STATEIMAGEMASK) >> 12);
        if (stateImage > 0 && m_images[LVSIL_STATE] != nullptr) {
            ImageList_Draw(m_images[LVSIL_STATE], stateImage - 1, dc, icon.left - StateIconWidth(), icon.top,
                           ILD_TRANSPARENT);
        }
        const int image = Image(item);
        if (image >= 0 && m_images[LVSIL_SMALL] != nullptr) {
            int cx = 0;
            int cy = 0;
            ImageList_GetIconSize(m_images[LVSIL_SMALL], &cx, &cy);
            UINT style = ILD_TRANSPARENT | INDEXTOOVERLAYMASK((state & LVIS_OVERLAYMASK) >> 8);
            style |= (itemState & CDIS_SELECTED) != 0 && focused ? ILD_SELECTED : 0;
            style |= (state & LVIS_CUT) != 0 ? ILD_BLEND50 : 0;
            // Centred on the height of the icon's place: from 20 to 40 with an image 16 high, (20
            // + 40 - 16) / 2 puts its top at 22.
            ImageList_Draw(m_images[LVSIL_SMALL], image, dc, icon.left, (icon.top + icon.bottom - cy) / 2,
                           style);
        }
        RECT label;
        ItemRect(item, LVIR_LABEL, &label, places);
        // In the first column the text begins after the icons, so the label's bounds replace those
        // taken from the cell.
        textRect = RECT{label.left + kLabelMargin, label.top, label.right - kLabelMargin, label.bottom};
        if (highlighted && !fullRow) {
            // Without full-row selection only the label's text shows the selection.
            RECT marked = label;
            marked.right = std::min<int>(label.right, label.left + TextWidth(value) + 2 * kLabelMargin);
            FillListRect(dc, marked, highlight);
        }
    }
    SetTextColor(dc, highlighted ? highlightText : text);
    if (!value.empty()) {
        // The first column is left-aligned whatever its format says, and DT_NOPREFIX shows an
        // ampersand as it is instead of underlining the next letter.
        DrawTextW(dc, value.c_str(), static_cast<int>(value.size()), &textRect,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS |
                      (place.column == 0 ? DT_LEFT : ColumnJustify(place.format)));
    }
    RestoreDC(dc, -1);
}

void ListView::PaintGridLines(HDC dc, const std::vector<ColumnPlace>& places, const RECT& area) {
    // A system brush belongs to the system and is not deleted, unlike the one FillListRect
    // creates.
    const HBRUSH brush = GetSysColorBrush(COLOR_BTNFACE);
    const int right = places.empty() ? area.right : std::max<int>(area.right, places.back().right);
    // Lines lie on the last pixel of each row and go on below the last item: with the top at 24
    // and rows of 20, at 43, 63 and so on.
    for (int y = area.top + RowHeight() - 1; y < area.bottom; y += RowHeight()) {
        const RECT line{area.left, y, right, y + 1};
        FillRect(dc, &line, brush);
    }
    for (const ColumnPlace& place : places) {
        const RECT line{place.right - 1, area.top, place.right, area.bottom};
        FillRect(dc, &line, brush);
    }
}

} // namespace platform::controls
