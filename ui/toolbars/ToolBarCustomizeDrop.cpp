// The toolbar's own part in a drop while customizing: where a dragged button would go and the
// marker that shows it, the button the dropped data makes, and, for a button dropped on its own
// place, a group started or ended before it. The drag's state and the drop are its customizing
// helper's (ToolBarCustomizingDrop.cpp).

#include "ui/toolbars/ToolBar.h"

#include "platform/afx/AfxWin.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Pen.h"
#include "ui/docking/MiniFrameWnd.h"
#include "ui/foundation/GlobalData.h"
#include "ui/toolbars/ButtonAppearanceRunner.h"
#include "ui/toolbars/ToolBarCustomizeMath.h"
#include "ui/toolbars/ToolbarButton.h"

#include <cstdlib>
#include <vector>

namespace {

// How far along the bar a button dropped on its own place must go to start or end a group.
constexpr int kGroupMove = 5;

} // namespace

// ---- Where a drop would go ----

int CQXVPToolBar::FindDropIndex(CPoint point, CRect& rectMarker) {
    CRect rectClient;
    GetClientRect(rectClient);
    std::vector<toolbars::DropItem> items;
    items.reserve(Buttons().size());
    for (const CQXVPToolbarButton* pButton : Buttons())
        items.push_back({pButton->Rect(), pButton->IsHidden() != FALSE, pButton->m_bWrap != FALSE});
    // The chevron stays last: nothing lands after it.
    const int iChevron = GetCustomizeButton() != nullptr ? GetCount() - 1 : -1;
    const toolbars::DropPlace place =
        toolbars::FindDropPlace(items, rectClient, point, IsHorizontal() != FALSE, iChevron);
    rectMarker = place.marker;
    return place.index;
}

void CQXVPToolBar::DrawDragMarker(CDC* pDC) {
    CPen pen(PS_SOLID, 1, GlobalDataInstance().colorBtnText);
    CPen* pOldPen = pDC->SelectObject(&pen);
    const BOOL bHorz = IsHorizontal();
    for (int iPass = 0; iPass < 2; ++iPass) {
        CRect rect = GetDropMarkerRect();
        rect.DeflateRect(iPass, iPass);
        if (bHorz) {
            const int x = rect.CenterPoint().x;
            pDC->MoveTo(x, rect.top);
            pDC->LineTo(x, rect.bottom);
            pDC->MoveTo(rect.left, rect.top);
            pDC->LineTo(rect.right, rect.top);
            pDC->MoveTo(rect.left, rect.bottom - 1);
            pDC->LineTo(rect.right, rect.bottom - 1);
        } else {
            const int y = rect.CenterPoint().y;
            pDC->MoveTo(rect.left, y);
            pDC->LineTo(rect.right, y);
            pDC->MoveTo(rect.left, rect.top);
            pDC->LineTo(rect.left, rect.bottom);
            pDC->MoveTo(rect.right - 1, rect.top);
            pDC->LineTo(rect.right - 1, rect.bottom);
        }
    }
    pDC->SelectObject(pOldPen);
}

// ---- The drag over the bar ----

DROPEFFECT CQXVPToolBar::OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
    return OnDragOver(pDataObject, dwKeyState, point);
}

DROPEFFECT CQXVPToolBar::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
    return m_Customizing.OnDragOver(pDataObject, dwKeyState, point);
}

void CQXVPToolBar::OnDragLeave() {
    m_Customizing.OnDragLeave();
}

// ---- The drop ----

BOOL CQXVPToolBar::OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) {
    return m_Customizing.OnDrop(pDataObject, dropEffect, point);
}

std::unique_ptr<CQXVPToolbarButton> CQXVPToolBar::CreateDroppedButton(COleDataObject* pDataObject) {
    std::unique_ptr<CQXVPToolbarButton> pButton(CQXVPToolbarButton::CreateFromOleData(pDataObject));
    if (pButton == nullptr)
        return nullptr;
    const int iTab = pButton->m_strText.Find(L'\t');
    if (iTab >= 0)
        pButton->m_strText = pButton->m_strText.Left(iTab);
    if (pButton->m_bDragFromCollection) {
        pButton->m_bText = FALSE;
        pButton->m_bImage = TRUE;
        if (pButton->GetImage() < 0 && pButton->m_strText.IsEmpty() &&
            !CQXVPButtonAppearanceRunner::Run(pButton.get(), this, m_bMenuMode))
            return nullptr;
    }
    if (pButton->GetImage() < 0) {
        pButton->m_bImage = FALSE;
        pButton->m_bText = TRUE;
    }
    return pButton;
}

void CQXVPToolBar::AddRemoveSeparator(const CQXVPToolbarButton* pButton, const CPoint& ptStart,
                                      const CPoint& ptDrop) {
    const int iIndex = ButtonToIndex(pButton);
    if (iIndex <= 0)
        return;
    const int nMove = IsHorizontal() ? ptDrop.x - ptStart.x : ptDrop.y - ptStart.y;
    if (std::abs(nMove) <= kGroupMove)
        return;
    const BOOL bGroup = IsSeparatorBefore(iIndex);
    if (nMove > 0 && !bGroup)
        InsertSeparator(iIndex);
    else if (nMove < 0 && bGroup && ButtonAt(iIndex - 1)->IsVisible())
        RemoveButton(iIndex - 1);
    RelayoutAfterEdit();
    m_iSelected = -1;
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    UpdateWindow();
}

void CQXVPToolBar::RelayoutAfterEdit() {
    AdjustLocations();
    RefreshLayout();
    if (CQXVPMiniFrameWnd* pMiniFrame = GetParentMiniFrame())
        pMiniFrame->SizeToContent();
}
