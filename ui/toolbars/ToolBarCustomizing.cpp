// The mouse on a toolbar while customizing: a click selects a button and a press drags it to
// another place, another bar or off the bars; a press near the right edge of a stretchable button
// (a combo box, an edit box) widens or narrows it; the cursor tells a press there that it resizes.

#include "ui/toolbars/ToolBarCustomizing.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/OleDataSource.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Image.h"
#include "platform/user/Cursor.h"
#include "platform/user/MouseApi.h"
#include "ui/toolbars/ToolBar.h"
#include "ui/toolbars/ToolbarButton.h"
#include "ui/toolbars/ToolbarDropSource.h"

#include <cstdlib>
#include <utility>

namespace {

// How near the right edge of a stretchable button a press starts a resize.
constexpr int kResizeEdge = 7;
// A button is never made narrower than this, nor changed by a release this near its old edge.
constexpr int kLeastResize = 4;
constexpr int kResizeStillZone = 6;
// The tracking frame while resizing, and how far it stands out around a button with a window.
constexpr SIZE kTrackFrame{2, 2};
constexpr int kTrackMargin = 2;
constexpr UINT kSizeCursor = 30980;

HCURSOR SizeCursor() {
    static const HCURSOR hCursor = ::LoadCursorW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(kSizeCursor));
    return hCursor;
}

BOOL IsNearRightEdge(const CQXVPToolbarButton& button, CPoint point) {
    return button.CanBeStretched() && button.Rect().PtInRect(point) &&
           button.Rect().right - point.x <= kResizeEdge;
}

} // namespace

// ---- Selecting and dragging ----

void CQXVPToolBarCustomizing::OnLButtonDown(UINT nFlags, CPoint point) {
    const int iButton = m_bar.HitTest(point);
    CQXVPToolbarButton* pButton = m_bar.ButtonAt(iButton);
    if (pButton == nullptr) {
        m_bar.SelectButton(-1);
        m_bar.OnChangeHot(-1);
        m_bar.CQXVPBaseToolBar::OnLButtonDown(nFlags, point);
        return;
    }
    m_bar.SelectButton(iButton);
    m_pDraggedButton = pButton;
    m_bDragCopy = (nFlags & MK_CONTROL) != 0;
    if (!pButton->CanBeStored()) {
        // Buttons the program keeps for itself are neither edited nor moved.
        m_bar.SelectButton(-1);
        m_pDraggedButton = nullptr;
        return;
    }
    if (IsNearRightEdge(*pButton, point)) {
        StartResize(*pButton);
        return;
    }
    if (pButton->IsEditable() && pButton->OnBeforeDrag())
        DragButton(pButton, point);
    m_ptDragStart = CPoint(-1, -1);
    m_pDraggedButton = nullptr;
}

void CQXVPToolBarCustomizing::DragButton(CQXVPToolbarButton* pButton, CPoint point) {
    COleDataSource data;
    pButton->PrepareDrag(data);
    m_bar.ShowCommandMessageString(pButton->m_nID);
    CQXVPToolbarDropSource& source = CQXVPToolbarDropSource::Instance();
    source.m_bEscapePressed = FALSE;
    source.m_bDeleteOnDrop = TRUE;
    m_ptDragStart = point;
    const HWND hWnd = m_bar.m_hWnd;
    const DROPEFFECT effect = data.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE, nullptr, &source);
    if (!::IsWindow(hWnd))
        return;

    // Where the button went is told by the window it was let go over, not by this bar's rectangle:
    // a floating bar may lie over this one, and a drop there is a move away from it.
    CPoint ptDrop;
    ::GetCursorPos(&ptDrop);
    const HWND hwndDrop = ::WindowFromPoint(ptDrop);
    const BOOL bOverThisBar = hwndDrop == m_bar.m_hWnd || ::IsChild(m_bar.m_hWnd, hwndDrop);
    // A move within this bar has already put a new button in this one's place.
    const int iIndex = m_bar.ButtonToIndex(pButton);
    const BOOL bStarted = source.m_bDragStarted;
    if (iIndex >= 0 && bStarted && !bOverThisBar && (effect & DROPEFFECT_COPY) == 0 &&
        !source.m_bEscapePressed && m_bar.MayRemoveDraggedButton(pButton, effect)) {
        m_bar.RemoveButton(iIndex);
        m_bar.RelayoutAfterEdit();
    } else if (iIndex >= 0 && (!bStarted || bOverThisBar)) {
        m_bar.OnChangeHot(iIndex);
    } else {
        m_bar.InvalidateButton(iIndex);
    }
    m_bar.UpdateWindow();
}

// ---- Resizing a stretchable button ----

CRect CQXVPToolBarCustomizing::ResizeTrackRect(const CQXVPToolbarButton& button, int nRight) const {
    CRect rect = button.Rect();
    rect.right = nRight;
    if (const_cast<CQXVPToolbarButton&>(button).GetHwnd() != nullptr)
        rect.InflateRect(kTrackMargin, kTrackMargin);
    return rect;
}

void CQXVPToolBarCustomizing::StartResize(CQXVPToolbarButton& button) {
    m_bResizingButton = TRUE;
    m_rectResizeTrack = ResizeTrackRect(button, button.Rect().right);
    m_bar.m_hwndLastCapture = ::GetCapture();
    ::SetCapture(m_bar.m_hWnd);
    // Escape ends the resize through the bar's pre-translation, which the focus walks through.
    ::SetFocus(m_bar.m_hWnd);
    ::SetCursor(SizeCursor());
    DrawResizeTrack(m_rectResizeTrack);
}

void CQXVPToolBarCustomizing::DrawResizeTrack(const CRect& rectNew) {
    CClientDC dc(&m_bar);
    const CRect rectOld = std::exchange(m_rectResizeTrack, rectNew);
    dc.DrawDragRect(rectNew, rectNew.IsRectEmpty() ? CSize(0, 0) : CSize(kTrackFrame), rectOld,
                    rectOld.IsRectEmpty() ? CSize(0, 0) : CSize(kTrackFrame));
}

void CQXVPToolBarCustomizing::TrackResize(CPoint point) {
    const CQXVPToolbarButton* pButton = m_bar.ButtonAt(m_bar.m_iSelected);
    if (pButton != nullptr && point.x - pButton->Rect().left >= kLeastResize + 1)
        DrawResizeTrack(ResizeTrackRect(*pButton, point.x));
    ::SetCursor(SizeCursor());
}

void CQXVPToolBarCustomizing::EndResize(CPoint point, BOOL bApply) {
    if (!m_bResizingButton)
        return;
    m_bResizingButton = FALSE;
    DrawResizeTrack(CRect());
    CQXVPToolbarButton* pButton = m_bar.ButtonAt(m_bar.m_iSelected);
    if (bApply && pButton != nullptr && point.x - pButton->Rect().left > kLeastResize &&
        std::abs(point.x - pButton->Rect().right) > kResizeStillZone) {
        pButton->OnSize(point.x - pButton->Rect().left);
        m_bar.AdjustLocations();
        ::InvalidateRect(m_bar.m_hWnd, nullptr, TRUE);
    }
    m_bar.ReturnCapture();
    m_bar.RestoreFocus();
    m_bar.AdjustSizeToLayout();
    m_pDraggedButton = nullptr;
    m_bar.UpdateWindow();
}

BOOL CQXVPToolBarCustomizing::SetResizeCursor(CPoint point) const {
    BOOL bSizing = m_bResizingButton;
    if (!bSizing && CQXVPToolBar::IsCustomizeMode() && !m_bar.m_bLocked &&
        CQXVPToolBar::GetSelectedToolbar() == &m_bar) {
        const CQXVPToolbarButton* pSelected = m_bar.ButtonAt(m_bar.m_iSelected);
        bSizing = pSelected != nullptr && IsNearRightEdge(*pSelected, point);
    }
    if (bSizing)
        ::SetCursor(SizeCursor());
    return bSizing;
}
