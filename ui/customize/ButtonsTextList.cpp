// CButtonsTextList: the rows of the Commands page's list, and dragging a command out of it.

#include "ui/customize/ButtonsTextList.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/ClientDC.h"
#include "platform/afx/MessageMap.h"
#include "platform/afx/OleDataSource.h"
#include "platform/afx/WndMessageMap.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Image.h"
#include "ui/foundation/VisualManager.h"
#include "ui/toolbars/ToolBar.h"
#include "ui/toolbars/ToolbarButton.h"
#include "ui/toolbars/ToolbarDropSource.h"

namespace {

constexpr UINT kIdcDragCommand = 16133;

} // namespace

// clang-format off
BEGIN_MESSAGE_MAP(CButtonsTextList, CListBox)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()
// clang-format on

void CButtonsTextList::PreSubclassWindow() {
    CListBox::PreSubclassWindow();
    // The row height comes from the menu image plus 6 pixels: an image 16 high asks for rows of
    // 22.
    const CSize sizeImage = CQXVPToolBar::GetMenuImageSize();
    m_iButtonWidth = sizeImage.cx + 6;
    m_iButtonHeight = sizeImage.cy + 6;
}

CQXVPToolbarButton* CButtonsTextList::GetButton(int iItem) const {
    // With nothing selected GetCurSel gives -1, and an empty list may ask for item -1 to be drawn;
    // both end here as null.
    if (iItem < 0 || iItem >= GetCount())
        return nullptr;
    return static_cast<CQXVPToolbarButton*>(GetItemDataPtr(iItem));
}

void CButtonsTextList::MeasureItem(LPMEASUREITEMSTRUCT lpMIS) {
    // Only raises the height: a taller row, as it came in, is kept.
    lpMIS->itemHeight = std::max<UINT>(lpMIS->itemHeight, static_cast<UINT>(m_iButtonHeight));
}

void CButtonsTextList::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    const CRect rect(lpDIS->rcItem);
    VisualManagerInstance()->OnFillCommandsListBackground(pDC, rect, FALSE);
    CQXVPToolbarButton* pButton = GetButton(static_cast<int>(lpDIS->itemID));
    if (pButton == nullptr)
        return;
    // The row shows the list's text for the command, which may be the button's second text.
    CString strRow;
    GetText(static_cast<int>(lpDIS->itemID), strRow);
    const CString strText = pButton->m_strText;
    // The drawing call takes no text, so the row's text is lent to the button and its own text is
    // put back afterwards.
    pButton->m_strText = strRow;
    // A selected row is highlighted only while the list also has the focus.
    const BOOL bSelected = (lpDIS->itemState & ODS_SELECTED) != 0 && (lpDIS->itemState & ODS_FOCUS) != 0;
    pButton->OnDrawOnCustomizeList(pDC, rect, bSelected);
    pButton->m_strText = strText;
}

BOOL CButtonsTextList::OnEraseBkgnd(CDC* pDC) {
    CRect rectClient;
    GetClientRect(rectClient);
    VisualManagerInstance()->OnFillCommandsListBackground(pDC, rectClient, FALSE);
    return TRUE;
}

void CButtonsTextList::OnPaint() {
    Default();
    // The list leaves the room below its last row in its own colour: it takes the rows' instead.
    CRect rectEmpty;
    GetClientRect(rectEmpty);
    if (const int nCount = GetCount(); nCount > 0) {
        CRect rectLast;
        GetItemRect(nCount - 1, rectLast);
        // With the last row ending at 66 in a client area 100 high, 66 to 100 is filled. When the
        // rows reach the bottom the rectangle is empty and nothing is drawn.
        rectEmpty.top = std::max(rectEmpty.top, rectLast.bottom);
    }
    if (rectEmpty.IsRectEmpty())
        return;
    // The list's own painting has already validated the update region, so a paint DC would be
    // clipped to nothing here.
    CClientDC dc(this);
    VisualManagerInstance()->OnFillCommandsListBackground(&dc, rectEmpty, FALSE);
}

void CButtonsTextList::OnLButtonDown(UINT nFlags, CPoint point) {
    // The list handles the press first, so GetCurSel already gives the row under the mouse and one
    // press both selects and drags.
    Default();
    const int iSelected = GetCurSel();
    CQXVPToolbarButton* pButton = GetButton(iSelected);
    CRect rectItem;
    // A press in the empty room below the rows may leave a row selected elsewhere; the point test
    // keeps it from starting a drag.
    if (pButton == nullptr || GetItemRect(iSelected, rectItem) == LB_ERR || !rectItem.PtInRect(point))
        return;
    // The list lets go of the mouse, which the drag takes over.
    SendMessage(WM_LBUTTONUP, nFlags, MAKELPARAM(point.x, point.y));

    COleDataSource data;
    pButton->m_bDragFromCollection = TRUE;
    pButton->PrepareDrag(data);
    pButton->m_bDragFromCollection = FALSE;
    ::SetCursor(::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kIdcDragCommand)));

    CQXVPToolbarDropSource& source = CQXVPToolbarDropSource::Instance();
    // The drop source is one shared object, so what an earlier drag left in it is set anew before
    // each drag.
    source.m_bEscapePressed = FALSE;
    source.m_bDeleteOnDrop = TRUE;
    // DoDragDrop holds its start rectangle against the cursor's screen position, so the row is
    // converted first.
    ClientToScreen(rectItem);
    data.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE, rectItem, &source);
}
