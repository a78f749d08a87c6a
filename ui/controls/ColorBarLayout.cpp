// The colour bar's size, the places of its items and their tooltips.

#include "platform/afx/AfxWin.h"
#include "ui/controls/ColorBar.h"
#include "ui/controls/ColorButton.h"

#include <cwchar>

// Gives one kind per button, in button order, so that AdjustLocations can match places to buttons
// by index. Anything that is not a CColorButton counts as a gap, and of several gaps in a row only
// the first takes room: cell, gap, gap gives Cell, Separator, None.
std::vector<QXVColorItem> CQXVPColorBar::LayoutKinds() const {
    std::vector<QXVColorItem> kinds;
    kinds.reserve(static_cast<size_t>(GetCount()));
    BOOL bAfterSeparator = FALSE;
    for (const CQXVPToolbarButton* pItem : Buttons()) {
        const auto* pButton = DYNAMIC_DOWNCAST(const CColorButton, pItem);
        if (pButton == nullptr) {
            kinds.push_back(bAfterSeparator ? QXVColorItem::None : QXVColorItem::Separator);
            bAfterSeparator = TRUE;
            continue;
        }
        bAfterSeparator = FALSE;
        // Tested before the label and the plain cell, since a swatch without its highlight must
        // take no room instead of a place in the grid.
        if (pButton->m_bIsOtherColor)
            kinds.push_back(pButton->m_bHighlight ? QXVColorItem::Swatch : QXVColorItem::None);
        else if (pButton->HasLabel())
            kinds.push_back(QXVColorItem::LabelRow);
        else
            kinds.push_back(QXVColorItem::Cell);
    }
    return kinds;
}

CSize CQXVPColorBar::CalcSize(BOOL bVertDock) {
    const QXVColorGrid grid = QXVColorGridOf(static_cast<int>(m_colors.size()), m_nNumColumns, m_nHorzRows,
                                             m_nVertColumns, bVertDock);
    // Measured with the cell and row sizes as they stand; AdjustLocations may change both for a
    // control.
    const CSize extent = QXVColorBarExtent(LayoutKinds(), m_BoxSize, m_nRowHeight, grid.nColumns);
    return CSize(extent.cx + 2 * m_nHorzMargin, extent.cy + 2 * m_nVertMargin);
}

void CQXVPColorBar::AdjustLocations() {
    if (GetSafeHwnd() == nullptr)
        return;
    const QXVColorGrid grid = QXVColorGridOf(static_cast<int>(m_colors.size()), m_nNumColumns, m_nHorzRows,
                                             m_nVertColumns, !IsHorizontal());
    CRect rectWork;
    GetClientRect(rectWork);
    rectWork.DeflateRect(m_nHorzMargin, m_nVertMargin);
    // A control has its size given, so the cells adapt to the room. The row height must keep the 3
    // / 2 that QXVColorCellToFit measures with, or the label rows could overrun the room; a 15
    // pixel cell gives rows of 22.
    if (m_bIsControl) {
        m_BoxSize = QXVColorCellToFit(LayoutKinds(), m_BoxSize, grid.nColumns, rectWork.Size());
        m_nRowHeight = m_BoxSize.cy * 3 / 2;
    }
    // A bar wider than its grid keeps the grid in the middle.
    const int nExtra = rectWork.Width() - grid.nColumns * m_BoxSize.cx;
    // Eight columns of 18 take 144 of 150 pixels, so the grid starts 3 further right.
    if (nExtra > 0)
        rectWork.left += nExtra / 2;
    const std::vector<CRect> places =
        QXVColorBarPlaces(LayoutKinds(), rectWork, m_BoxSize, m_nRowHeight, grid.nColumns);
    int i = 0;
    for (CQXVPToolbarButton* pButton : Buttons()) {
        if (pButton->Rect() != places[static_cast<size_t>(i)])
            pButton->SetRect(places[static_cast<size_t>(i)]);
        ++i;
    }
    UpdateTooltips();
}

CString CQXVPColorBar::TipOfColor(COLORREF color) {
    if (const auto found = s_ColorNames.find(color); found != s_ColorNames.end())
        return found->second;
    CString strTip;
    // RGB(255, 128, 0) reads Hex={FF,80,00} when it has no name.
    strTip.Format(L"Hex={%02X,%02X,%02X}", GetRValue(color), GetGValue(color), GetBValue(color));
    return strTip;
}

INT_PTR CQXVPColorBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
    if (!m_bShowTooltips)
        return -1;
    const int iHit = const_cast<CQXVPColorBar*>(this)->HitTest(point);
    const auto* pButton = DYNAMIC_DOWNCAST(const CColorButton, GetButton(iHit));
    if (pButton == nullptr || (pButton->m_nStyle & TBBS_DISABLED) != 0)
        return -1;
    const CString strTip = pButton->HasLabel() ? pButton->m_strText : TipOfColor(pButton->m_Color);
    if (strTip.IsEmpty())
        return -1;
    // Tool numbers start at 1: the item at index 0 answers 1.
    const INT_PTR nHit = iHit + 1;
    if (pTI == nullptr)
        return nHit;
    // A heap copy, since strTip ends with this call; whoever takes the structure has to release it
    // with free. A null pTI has returned above, so a bare hit test allocates nothing.
    pTI->lpszText = ::wcsdup(strTip);
    pTI->rect = pButton->Rect();
    pTI->uId = static_cast<UINT_PTR>(nHit);
    pTI->hwnd = m_hWnd;
    return nHit;
}
