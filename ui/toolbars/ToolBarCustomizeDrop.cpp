// The toolbar as a drop target while customizing: where a dragged button would go and the marker
// that shows it, the effect a drop would have, and the drop itself, which inserts the button, or,
// for a button dropped on its own place, starts or ends a group before it.

#include "ui/toolbars/ToolBar.h"

#include "platform/afx/AfxWin.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Pen.h"
#include "ui/docking/MiniFrameWnd.h"
#include "ui/foundation/GlobalData.h"
#include "ui/toolbars/ButtonAppearanceRunner.h"
#include "ui/toolbars/ToolBarCustomizeMath.h"
#include "ui/toolbars/ToolbarButton.h"
#include "ui/toolbars/ToolbarDropSource.h"

#include <cstdlib>
#include <vector>

namespace {

// A drop marker is repainted with a margin around it, for the I-beam's second pass.
constexpr int kMarkerMargin = 2;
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

void CQXVPToolBar::InvalidateDropMarker(const CRect& rectOld, const CRect& rectNew) {
    for (CRect rect : {rectOld, rectNew}) {
        if (rect.IsRectEmpty())
            continue;
        rect.InflateRect(kMarkerMargin, kMarkerMargin);
        ::InvalidateRect(m_hWnd, rect, TRUE);
    }
}

void CQXVPToolBar::DrawDragMarker(CDC* pDC) {
    CPen pen(PS_SOLID, 1, GlobalDataInstance().colorBtnText);
    CPen* pOldPen = pDC->SelectObject(&pen);
    const BOOL bHorz = IsHorizontal();
    for (int iPass = 0; iPass < 2; ++iPass) {
        CRect rect = m_rectDropMarker;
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
    if (m_bLocked)
        return DROPEFFECT_NONE;
    const std::unique_ptr<CQXVPToolbarButton> pButton(CQXVPToolbarButton::CreateFromOleData(pDataObject));
    if (pButton == nullptr || !pButton->CanBeDropped(this))
        return DROPEFFECT_NONE;
    m_bDragCopy = (dwKeyState & MK_CONTROL) != 0;
    if (m_pDraggedButton == nullptr && m_iSelected >= 0) {
        const int iOld = m_iSelected;
        m_iSelected = -1;
        InvalidateButton(iOld);
    }
    CRect rectMarker;
    const int iIndex = FindDropIndex(point, rectMarker);
    if (rectMarker != m_rectDropMarker) {
        InvalidateDropMarker(m_rectDropMarker, rectMarker);
        m_iDropIndex = iIndex;
        m_rectDropMarker = rectMarker;
    }
    const int iHot = HitTest(point);
    if (iHot != m_iHighlighted) {
        const int iOld = m_iHighlighted;
        m_iHighlighted = iHot;
        InvalidateButton(iOld);
        InvalidateButton(iHot);
        OnChangeHot(iHot);
    }
    UpdateWindow();
    CQXVPToolbarDropSource::Instance().m_bDeleteOnDrop = m_iDropIndex < 0;
    if (m_iDropIndex < 0)
        return DROPEFFECT_NONE;
    return m_bDragCopy ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

void CQXVPToolBar::OnDragLeave() {
    m_iDropIndex = -1;
    InvalidateDropMarker(m_rectDropMarker, CRect());
    m_rectDropMarker.SetRectEmpty();
    if (m_iHighlighted >= 0) {
        const int iOld = m_iHighlighted;
        m_iHighlighted = -1;
        InvalidateButton(iOld);
        OnChangeHot(-1);
    }
    UpdateWindow();
    CQXVPToolbarDropSource::Instance().m_bDeleteOnDrop = TRUE;
}

// ---- The drop ----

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

BOOL CQXVPToolBar::OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) {
    int iDropIndex = m_iDropIndex;
    if (iDropIndex < 0)
        return FALSE;
    CQXVPToolbarButton* pDragged = m_pDraggedButton;
    m_pDraggedButton = nullptr;
    OnDragLeave();

    std::unique_ptr<CQXVPToolbarButton> pButton = CreateDroppedButton(pDataObject);
    if (pButton == nullptr)
        return FALSE;
    if (!pButton->CanBeDropped(this))
        return TRUE;
    pButton->m_bDragFromCollection = FALSE;

    const int iOld = ButtonToIndex(pDragged);
    if (iOld >= 0 && (dropEffect & DROPEFFECT_COPY) == 0) {
        if (iDropIndex == iOld || iDropIndex == iOld + 1) {
            AddRemoveSeparator(pDragged, m_ptDragStart, point);
            return TRUE;
        }
        // Taking the old button out may take a separator with it (two gaps side by side, a gap
        // ending the bar), so the place is found again by the button the drop goes before; none
        // left (the end, a gap gone) is -1, which inserts after the last button, before a chevron.
        const CQXVPToolbarButton* pBefore = ButtonAt(iDropIndex);
        RemoveButton(iOld);
        iDropIndex = ButtonToIndex(pBefore);
    }
    if (InsertButton(std::move(pButton), iDropIndex) < 0)
        return FALSE;
    RelayoutAfterEdit();
    m_iSelected = -1;
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    UpdateWindow();
    return TRUE;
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
