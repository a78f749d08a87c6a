/*
 * Draws the frame, background and drop button, and the selected item when there is no edit child
 * to show it. Paint brackets the work with BeginPaint and EndPaint and passes its device context
 * to PaintField, which asks the list for the item. An owner-draw field goes to the parent as
 * WM_DRAWITEM instead of being drawn here. Focus, enabled and dropped state are read afresh on
 * each paint, so a change shows only once the window is invalidated.
 */
#include "platform/controls/ComboBox.h"

#include "platform/gdi/Image.h"

#include <string>

namespace platform::controls {

void ComboBox::Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hwnd, &ps);
    RECT client;
    GetClientRect(m_hwnd, &client);
    client.bottom = FieldHeight(); // a simple combo box's list paints itself below
    const bool disabled = IsWindowEnabled(m_hwnd) == 0;
    DrawEdge(dc, &client, EDGE_SUNKEN, BF_RECT);
    RECT inner{client.left + kEdge, client.top + kEdge, client.right - kEdge, client.bottom - kEdge};
    FillRect(dc, &inner, GetSysColorBrush(disabled ? COLOR_BTNFACE : COLOR_WINDOW));
    if (!Simple()) {
        RECT button = ButtonRect();
        DrawFrameControl(dc, &button, DFC_SCROLL,
                         DFCS_SCROLLCOMBOBOX | (m_dropped ? DFCS_PUSHED | DFCS_FLAT : 0U) |
                             (disabled ? DFCS_INACTIVE : 0U));
    }
    // The edit, where there is one, shows the text.
    if (m_edit == nullptr) {
        PaintField(dc);
    }
    EndPaint(m_hwnd, &ps);
}

// The field shows the selection, highlighted while the combo box has the focus and the list is up.
void ComboBox::PaintField(HDC dc) {
    const RECT field = FieldRect();
    const int sel = CurSel();
    const bool disabled = IsWindowEnabled(m_hwnd) == 0;
    const bool highlighted = m_focused && !m_dropped && !disabled;
    if (OwnerDraw()) {
        // With nothing selected the item id is -1 as unsigned, 0xFFFFFFFF, and the item data is 0,
        // so the parent must be ready to draw an empty field.
        DRAWITEMSTRUCT dis{ODT_COMBOBOX,
                           static_cast<UINT>(GetDlgCtrlID(m_hwnd)),
                           static_cast<UINT>(sel),
                           ODA_DRAWENTIRE,
                           ODS_COMBOBOXEDIT,
                           m_hwnd,
                           dc,
                           field,
                           sel >= 0 ? static_cast<ULONG_PTR>(List(LB_GETITEMDATA, static_cast<WPARAM>(sel)))
                                    : 0};
        dis.itemState |= (highlighted ? ODS_SELECTED | ODS_FOCUS : 0U) | (disabled ? ODS_DISABLED : 0U);
        SendMessageW(GetParent(m_hwnd), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
        return;
    }
    FillRect(dc, &field,
             GetSysColorBrush(highlighted ? COLOR_HIGHLIGHT
                              : disabled  ? COLOR_BTNFACE
                                          : COLOR_WINDOW));
    if (sel >= 0) {
        // Sized to the text alone; the terminator that LB_GETTEXT writes falls on the string's
        // own.
        std::wstring text(static_cast<size_t>(List(LB_GETTEXTLEN, static_cast<WPARAM>(sel))), L'\0');
        List(LB_GETTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(text.data()));
        const HGDIOBJ oldFont =
            SelectObject(dc, m_font != nullptr ? m_font : GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(highlighted ? COLOR_HIGHLIGHTTEXT
                                     : disabled  ? COLOR_GRAYTEXT
                                                 : COLOR_WINDOWTEXT));
        RECT textRect = field;
        textRect.left += 2;
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textRect,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        // The earlier font goes back so that m_font is not left selected in the device context.
        SelectObject(dc, oldFont);
    }
    if (highlighted) {
        // DrawFocusRect inverts pixels, so it relies on the fill above: drawn twice over the same
        // field it would vanish.
        DrawFocusRect(dc, &field);
    }
}

} // namespace platform::controls
