// A dragged button over a toolbar while customizing: the marker where it would drop, the effect a
// drop would have, and the drop itself, which inserts the button, or, for a button dropped on its
// own place, starts or ends a group before it.

#include "ui/toolbars/ToolBarCustomizing.h"

#include "platform/afx/AfxWin.h"
#include "ui/toolbars/ToolBar.h"
#include "ui/toolbars/ToolbarButton.h"
#include "ui/toolbars/ToolbarDropSource.h"

#include <memory>
#include <utility>

namespace {

// A drop marker is repainted with a margin around it, for the I-beam's second pass.
constexpr int kMarkerMargin = 2;

} // namespace

void CQXVPToolBarCustomizing::InvalidateDropMarker(const CRect& rectOld, const CRect& rectNew) {
    for (CRect rect : {rectOld, rectNew}) {
        if (rect.IsRectEmpty())
            continue;
        rect.InflateRect(kMarkerMargin, kMarkerMargin);
        ::InvalidateRect(m_bar.m_hWnd, rect, TRUE);
    }
}

DROPEFFECT CQXVPToolBarCustomizing::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
    if (m_bar.m_bLocked)
        return DROPEFFECT_NONE;
    const std::unique_ptr<CQXVPToolbarButton> pButton(CQXVPToolbarButton::CreateFromOleData(pDataObject));
    if (pButton == nullptr || !pButton->CanBeDropped(&m_bar))
        return DROPEFFECT_NONE;
    m_bDragCopy = (dwKeyState & MK_CONTROL) != 0;
    if (m_pDraggedButton == nullptr && m_bar.m_iSelected >= 0) {
        const int iOld = std::exchange(m_bar.m_iSelected, -1);
        m_bar.InvalidateButton(iOld);
    }
    CRect rectMarker;
    const int iIndex = m_bar.FindDropIndex(point, rectMarker);
    if (rectMarker != m_rectDropMarker) {
        InvalidateDropMarker(m_rectDropMarker, rectMarker);
        m_iDropIndex = iIndex;
        m_rectDropMarker = rectMarker;
    }
    const int iHot = m_bar.HitTest(point);
    if (iHot != m_bar.m_iHighlighted) {
        const int iOld = std::exchange(m_bar.m_iHighlighted, iHot);
        m_bar.InvalidateButton(iOld);
        m_bar.InvalidateButton(iHot);
        m_bar.OnChangeHot(iHot);
    }
    m_bar.UpdateWindow();
    CQXVPToolbarDropSource::Instance().m_bDeleteOnDrop = m_iDropIndex < 0;
    if (m_iDropIndex < 0)
        return DROPEFFECT_NONE;
    return m_bDragCopy ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

void CQXVPToolBarCustomizing::OnDragLeave() {
    m_iDropIndex = -1;
    InvalidateDropMarker(m_rectDropMarker, CRect());
    m_rectDropMarker.SetRectEmpty();
    if (m_bar.m_iHighlighted >= 0) {
        const int iOld = std::exchange(m_bar.m_iHighlighted, -1);
        m_bar.InvalidateButton(iOld);
        m_bar.OnChangeHot(-1);
    }
    m_bar.UpdateWindow();
    CQXVPToolbarDropSource::Instance().m_bDeleteOnDrop = TRUE;
}

BOOL CQXVPToolBarCustomizing::OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) {
    int iDropIndex = m_iDropIndex;
    if (iDropIndex < 0)
        return FALSE;
    CQXVPToolbarButton* pDragged = std::exchange(m_pDraggedButton, nullptr);
    m_bar.OnDragLeave();

    std::unique_ptr<CQXVPToolbarButton> pButton = m_bar.CreateDroppedButton(pDataObject);
    if (pButton == nullptr)
        return FALSE;
    if (!pButton->CanBeDropped(&m_bar))
        return TRUE;
    pButton->m_bDragFromCollection = FALSE;

    const int iOld = m_bar.ButtonToIndex(pDragged);
    if (iOld >= 0 && (dropEffect & DROPEFFECT_COPY) == 0) {
        if (iDropIndex == iOld || iDropIndex == iOld + 1) {
            m_bar.AddRemoveSeparator(pDragged, m_ptDragStart, point);
            return TRUE;
        }
        // Taking the old button out may take a separator with it (two gaps side by side, a gap
        // ending the bar), so the place is found again by the button the drop goes before; none
        // left (the end, a gap gone) is -1, which inserts after the last button, before a chevron.
        const CQXVPToolbarButton* pBefore = m_bar.ButtonAt(iDropIndex);
        m_bar.RemoveButton(iOld);
        iDropIndex = m_bar.ButtonToIndex(pBefore);
    }
    if (m_bar.InsertButton(std::move(pButton), iDropIndex) < 0)
        return FALSE;
    m_bar.RelayoutAfterEdit();
    m_bar.m_iSelected = -1;
    ::InvalidateRect(m_bar.m_hWnd, nullptr, TRUE);
    m_bar.UpdateWindow();
    return TRUE;
}
