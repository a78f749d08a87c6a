/*
 * Draws the part of the tree that a paint request covers. Paint brings the scroll bar up to date,
 * turns the update rectangle into a range of rows and hands them one by one to PaintRow, which
 * places lines, button, images and label from left to right. Drawing goes from back to front, so
 * the button covers the lines and the text lies on its highlight.
 */
#include "platform/controls/TreeView.h"

#include "platform/gdi/Text.h"

#include <algorithm>

namespace platform::controls {

namespace {

// Odd, so that the box has a middle pixel for the signs: 9 / 2 = 4 leaves four pixels on each side
// of the centre.
constexpr int kButtonSize = 9;

void FillTreeRect(HDC dc, const RECT& rect, COLORREF colour) {
    const HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

// The classic dotted line: every other pixel, on a grid fixed to the window so that lines of
// neighbouring rows meet.
void DottedLine(HDC dc, int x0, int y0, int x1, int y1, COLORREF colour) {
    for (int x = x0; x <= x1; ++x) {
        for (int y = y0; y <= y1; ++y) {
            if (((x + y) & 1) == 0) {
                SetPixel(dc, x, y, colour);
            }
        }
    }
}

} // namespace

void TreeView::Paint() {
    // Showing or hiding the bar changes the client area, so this comes before the client rectangle
    // is read.
    if (m_scrollStale) {
        UpdateScrollBars();
    }
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hwnd, &ps);
    const HGDIOBJ oldFont = SelectObject(dc, m_font != nullptr ? m_font : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    RECT client;
    GetClientRect(m_hwnd, &client);
    // Called before m_top is read, since rebuilding a stale list can lower m_top.
    const auto& rows = Rows();
    // With 16-pixel rows, m_top 3 and an update from y 20 to 50, first is 3 + 20 / 16 = 4 and last
    // is 3 + 49 / 16 = 6. The bottom edge is exclusive, hence the - 1.
    const int first = m_top + std::max(0, static_cast<int>(ps.rcPaint.top)) / ItemHeight();
    const int last =
        std::min(static_cast<int>(rows.size()) - 1, m_top + (ps.rcPaint.bottom - 1) / ItemHeight());
    for (int row = first; row <= last; ++row) {
        PaintRow(dc, rows[row], row, client);
    }
    SelectObject(dc, oldFont);
    EndPaint(m_hwnd, &ps);
}

void TreeView::PaintRow(HDC dc, Index index, int row, const RECT& client) {
    const Node& node = m_nodes[index];
    const DWORD style = Style();
    const int top = (row - m_top) * ItemHeight();
    const int content = ContentLeft(index);
    const bool column = content >= m_indent - m_scrollX; // the item has a lines-and-button column
    if ((style & TVS_HASLINES) != 0 && column) {
        PaintLines(dc, index, top);
    }
    if ((style & TVS_HASBUTTONS) != 0 && column && HasChildren(index)) {
        PaintButton(dc, content - m_indent / 2, top + ItemHeight() / 2, (node.state & TVIS_EXPANDED) != 0);
    }
    // The state image number sits in bits 12 to 15, and 0 means the item has none.
    const int stateImage = static_cast<int>((node.state & TVIS_STATEIMAGEMASK) >> 12);
    int x = content;
    if (stateImage > 0 && m_state != nullptr) {
        int cx = 0;
        int cy = 0;
        ImageList_GetIconSize(m_state, &cx, &cy);
        ImageList_Draw(m_state, stateImage, dc, x, top + (ItemHeight() - cy) / 2, ILD_TRANSPARENT);
        x += cx;
    }
    const bool selected = (node.state & (TVIS_SELECTED | TVIS_DROPHILITED)) != 0;
    const bool focused = HasFocus();
    if (m_normal != nullptr) {
        int cx = 0;
        int cy = 0;
        ImageList_GetIconSize(m_normal, &cx, &cy);
        const int image = selected ? node.selectedImage : node.image;
        if (image >= 0) {
            ImageList_Draw(m_normal, image, dc, x, top + (ItemHeight() - cy) / 2,
                           ILD_TRANSPARENT | (node.state & TVIS_CUT ? ILD_BLEND50 : 0));
        }
    }
    const RECT label = LabelRect(index, row);
    // Without the focus a selected item is highlighted only under TVS_SHOWSELALWAYS, and then in
    // the button colours. A drop target gets the full highlight colours either way.
    const bool highlighted =
        (node.state & TVIS_DROPHILITED) != 0 ||
        ((node.state & TVIS_SELECTED) != 0 && (focused || (style & TVS_SHOWSELALWAYS) != 0));
    COLORREF text = m_textColor != CLR_NONE ? m_textColor : GetSysColor(COLOR_WINDOWTEXT);
    if (highlighted) {
        const bool active = focused || (node.state & TVIS_DROPHILITED) != 0;
        FillTreeRect(dc, label, GetSysColor(active ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
        text = GetSysColor(active ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT);
    }
    SetTextColor(dc, text);
    // The text rectangle reaches at least to the client's right edge, so text wider than the label
    // is not cut off at it.
    RECT textRect{label.left + kLabelPad, label.top, std::max(label.right, client.right), label.bottom};
    DrawTextW(dc, node.text.c_str(), static_cast<int>(node.text.size()), &textRect,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
    // DrawFocusRect inverts pixels, so it has to come after the fill and the text.
    if (index == m_caret && focused) {
        DrawFocusRect(dc, &label);
    }
}

void TreeView::PaintLines(HDC dc, Index index, int top) {
    const COLORREF colour = GetSysColor(COLOR_GRAYTEXT);
    const int bottom = top + ItemHeight() - 1;
    const int middle = top + ItemHeight() / 2;
    const Node& node = m_nodes[index];
    // The line runs down the middle of the indent column: with m_indent 19 and content at 38, x is
    // 29 and the horizontal stub covers 29 to 37.
    int x = ContentLeft(index) - m_indent / 2;
    DottedLine(dc, x, middle, x + m_indent / 2 - 1, middle, colour);
    // The first top-level item has nothing above it to join, so its line starts at the middle; a
    // last sibling's line ends there.
    const bool above = node.prev != kNone || node.parent != kRoot;
    DottedLine(dc, x, above ? top : middle, x, node.next != kNone ? bottom : middle, colour);
    // Every ancestor with a later sibling carries its line on through this row.
    for (Index up = node.parent; up != kRoot; up = m_nodes[up].parent) {
        x -= m_indent;
        if (m_nodes[up].next != kNone && x >= -m_indent / 2) {
            DottedLine(dc, x, top, x, bottom, colour);
        }
    }
}

void TreeView::PaintButton(HDC dc, int centreX, int centreY, bool expanded) {
    const int half = kButtonSize / 2;
    // Right and bottom edges are exclusive: around centreX 20 the box covers 16 to 24, its inside
    // 17 to 23 and the minus 18 to 22.
    const RECT box{centreX - half, centreY - half, centreX + half + 1, centreY + half + 1};
    FillTreeRect(dc, box, GetSysColor(COLOR_BTNSHADOW));
    const RECT inside{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
    FillTreeRect(dc, inside, m_bkColor != CLR_NONE ? m_bkColor : GetSysColor(COLOR_WINDOW));
    const COLORREF sign = GetSysColor(COLOR_WINDOWTEXT);
    const RECT minus{centreX - 2, centreY, centreX + 3, centreY + 1};
    FillTreeRect(dc, minus, sign);
    if (!expanded) {
        const RECT bar{centreX, centreY - 2, centreX + 1, centreY + 3};
        FillTreeRect(dc, bar, sign);
    }
}

} // namespace platform::controls
