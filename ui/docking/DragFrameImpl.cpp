/*
 * Follows a dragged window with an outline and remembers where a drop would go. Init finds the
 * dock manager, without which moves and the end do nothing; each MoveDragFrame then shifts the
 * floating rectangle, asks the manager for a dock rectangle and hands the old and new outlines to
 * DrawFrame. A dock rectangle that is not empty takes precedence over the floating one. When smart
 * docking is started, its place highlight replaces the inverted drawing. EndDrawDragFrame has to
 * run while the last rectangle and thickness are still stored, because erasing repeats exactly
 * that drawing.
 */
#include "ui/docking/DragFrameImpl.h"

#include "platform/afx/AfxWin.h"
#include "platform/user/SystemApi.h"
#include "platform/user/WindowApi.h"
#include "ui/docking/ControlBar.h"
#include "ui/docking/DockManager.h"
#include "ui/docking/GlobalUtils.h"
#include "ui/docking/MiniFrameWnd.h"
#include "ui/docking/SmartDockingManager.h"
#include "ui/foundation/GlobalData.h"

#include <cstdlib>

namespace {

// How far the cursor moves before a press becomes a drag; read once, as the system gives it.
CSize DragDistance() {
    static const CSize size(::GetSystemMetrics(SM_CXDRAG), ::GetSystemMetrics(SM_CYDRAG));
    return size;
}

} // namespace

CQXVPSmartDockingManager* CQXVPDragFrameImpl::ShownSmartDocking() const {
    CQXVPSmartDockingManager* pSmart =
        m_pDockManager != nullptr ? m_pDockManager->FindSmartDockingManager() : nullptr;
    return pSmart != nullptr && pSmart->IsStarted() ? pSmart : nullptr;
}

// Starts from the configured floating thickness, which overrides the default of 4 in the class.
CQXVPDragFrameImpl::CQXVPDragFrameImpl() : m_nOldThickness(GlobalDataInstance().dragThicknessFloat) {
    m_rectDrag.SetRectEmpty();
    m_rectExpectedDocked.SetRectEmpty();
}

CQXVPDragFrameImpl::~CQXVPDragFrameImpl() = default;

// A bar that floats is resolved through its mini frame's dock site, a docked one through its own.
// A window of another kind, or one without a site, leaves the manager null.
void CQXVPDragFrameImpl::Init(CWnd* pDraggedWnd) {
    m_pDraggedWnd = pDraggedWnd;
    m_pDockManager = nullptr;
    CWnd* pDockSite = nullptr;
    if (auto* pMiniFrame = DYNAMIC_DOWNCAST(CQXVPMiniFrameWnd, pDraggedWnd)) {
        pDockSite = pMiniFrame->GetDockSiteFrameWnd();
    } else if (auto* pBar = DYNAMIC_DOWNCAST(CQXVPControlBar, pDraggedWnd)) {
        CQXVPMiniFrameWnd* pParentFrame = pBar->IsFloating() ? pBar->GetParentMiniFrame() : nullptr;
        pDockSite =
            pParentFrame != nullptr ? pParentFrame->GetDockSiteFrameWnd() : pBar->GetDockSiteFrameWnd();
    }
    if (pDockSite != nullptr)
        m_pDockManager = GlobalUtilsInstance().GetDockManager(pDockSite);
}

// Only forgets state and draws nothing, so an outline still on the screen must first be taken away
// by EndDrawDragFrame. The window and manager set by Init stay.
void CQXVPDragFrameImpl::Reset() {
    m_ptHot = CPoint(-1, -1);
    m_rectDrag.SetRectEmpty();
    m_rectExpectedDocked.SetRectEmpty();
    m_pOldTargetBar = nullptr;
    m_pTabbedTarget = nullptr;
    m_bDockToTab = FALSE;
    m_bDragStarted = FALSE;
    m_nInsertedTabID = -1;
}

void CQXVPDragFrameImpl::MoveDragFrame(BOOL bForceFrame) {
    m_pOldTargetBar = nullptr;
    if (m_pDraggedWnd == nullptr || m_pDockManager == nullptr)
        return;

    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    if (!bForceFrame && !m_bDragStarted) {
        const CSize sizeDrag = DragDistance();
        // Reaching the distance on one axis is enough: with a distance of 4 by 4, a move of 4
        // across and 0 down starts the drag.
        if (std::abs(ptCursor.x - m_ptHot.x) < sizeDrag.cx && std::abs(ptCursor.y - m_ptHot.y) < sizeDrag.cy)
            return;
    }

    const BOOL bWasDrawn = m_bDragStarted;
    m_bDragStarted = TRUE;
    m_pDockManager->LockUpdate(TRUE);
    // Taken before either rectangle changes, since the XOR erase must hit the very pixels of the
    // previous outline.
    const CRect rectOld = m_rectExpectedDocked.IsRectEmpty() ? m_rectDrag : m_rectExpectedDocked;

    // Empty only until the first drawn move; later moves shift the stored rectangle instead of
    // reading the window again.
    if (m_rectDrag.IsRectEmpty()) {
        m_pDraggedWnd->GetWindowRect(m_rectDrag);
        auto* pBar = DYNAMIC_DOWNCAST(CQXVPControlBar, m_pDraggedWnd);
        if (pBar != nullptr && !pBar->IsFloating()) {
            // A docked bar shows the size it will have floating.
            const CRect& rectFloat = pBar->m_recentDockInfo.m_rectRecentFloatingRect;
            m_rectDrag.right = m_rectDrag.left + rectFloat.Width();
            m_rectDrag.bottom = m_rectDrag.top + rectFloat.Height();
        }
        // The floating size can be narrower than the docked bar, leaving the grabbed point
        // outside. With left 100 and the point at x 400, the shift is 295, so left becomes 395 and
        // the cursor sits 5 pixels inside.
        if (pBar != nullptr && !m_rectDrag.PtInRect(m_ptHot))
            m_rectDrag.OffsetRect(m_ptHot.x - 5 - m_rectDrag.left, 0);
    }

    CRect rectDocked;
    BOOL bDrawTab = FALSE;
    CQXVPDockingControlBar* pTarget = nullptr;
    m_pDockManager->GetDockPreviewRect(m_pDraggedWnd, ptCursor, rectDocked, bDrawTab, pTarget);
    m_pFinalTargetBar = pTarget;

    // The offset is the step since the last move, so m_ptHot must be updated after it: from
    // (100,100) to (107,98) the rectangle moves by (7,-2).
    m_rectDrag.OffsetRect(ptCursor - m_ptHot);
    m_rectExpectedDocked = rectDocked;
    m_ptHot = ptCursor;

    const QXVGlobalData& globalData = GlobalDataInstance();
    const int nThickness =
        m_rectExpectedDocked.IsRectEmpty() ? globalData.dragThicknessFloat : globalData.dragThicknessDock;
    // If the cursor is still outside, the rectangle is centred on it horizontally with its top
    // edge 5 pixels above, as if held by a caption.
    if (!m_rectDrag.PtInRect(ptCursor))
        m_rectDrag.OffsetRect(ptCursor.x - m_rectDrag.CenterPoint().x, ptCursor.y - 5 - m_rectDrag.top);
    const CRect rectNew = m_rectExpectedDocked.IsRectEmpty() ? m_rectDrag : m_rectExpectedDocked;

    // With smart docking the place highlight stands for the outline, and shows only a dock place.
    if (ShownSmartDocking() != nullptr && m_rectExpectedDocked.IsRectEmpty())
        return;
    // Until an outline is on the screen there is nothing to take away first.
    DrawFrame(rectOld, rectNew, bForceFrame || !bWasDrawn, nThickness, m_nOldThickness);
    // Kept for the next erase, which must use the width this outline was drawn with.
    m_nOldThickness = nThickness;
}

void CQXVPDragFrameImpl::EndDrawDragFrame(BOOL bClearInternalRects) {
    if (m_pDockManager == nullptr)
        return;
    CQXVPSmartDockingManager* pSmart = ShownSmartDocking();
    if (pSmart != nullptr)
        pSmart->HidePlace();
    // While a tab preview is up its outline is erased by RemovePlaceholderTab, so here it is only
    // recorded as the drop target. This must come before that call, which sets the ID back to -1.
    if (m_nInsertedTabID == -1) {
        const CRect rectLast = m_rectExpectedDocked.IsRectEmpty() ? m_rectDrag : m_rectExpectedDocked;
        // Only an outline that is on the screen is inverted back; one never drawn would appear.
        if (m_bDragStarted && pSmart == nullptr)
            DrawFrame(nullptr, rectLast, FALSE, m_nOldThickness, GlobalDataInstance().dragThicknessFloat);
    } else {
        m_bDockToTab = TRUE;
    }
    if (bClearInternalRects) {
        RemovePlaceholderTab(nullptr);
        m_rectDrag.SetRectEmpty();
        m_rectExpectedDocked.SetRectEmpty();
        // The target of the last move stays readable here after the drag ends, until the next
        // MoveDragFrame or Reset clears it.
        m_pOldTargetBar = m_pFinalTargetBar;
        m_pFinalTargetBar = nullptr;
    }
    // Cleared after the erase, so a second call cannot invert the outline back onto the screen.
    m_bDragStarted = FALSE;
    if (pSmart == nullptr)
        m_pDockManager->LockUpdate(FALSE);
}

void CQXVPDragFrameImpl::DrawFrame(LPCRECT lpRectOld, LPCRECT lpRectNew, BOOL bFirstTime, int nNewThickness,
                                   int nOldThickness) {
    if (CQXVPSmartDockingManager* pSmart = ShownSmartDocking()) {
        // A null new rectangle leaves the highlight as it is; the old rectangle and both
        // thicknesses play no part here.
        if (lpRectNew != nullptr)
            pSmart->ShowPlaceAtRect(*lpRectNew);
        return;
    }
    CWindowDC dc(CWnd::FromHandle(::GetDesktopWindow()));
    // With a null old rectangle the new one is simply inverted, which draws it or, if it is
    // already there, erases it.
    dc.DrawDragRect(lpRectNew, CSize(nNewThickness, nNewThickness), bFirstTime ? nullptr : lpRectOld,
                    CSize(nOldThickness, nOldThickness));
}

void CQXVPDragFrameImpl::DrawTabOutline(CWnd* pPane, BOOL bErase) {
    if (pPane == nullptr)
        return;
    CRect rect;
    pPane->GetWindowRect(rect);
    const int h = GlobalDataInstance().textHeight;
    const int w = GlobalDataInstance().dragThicknessDock;

    // A pane of (0,0,200,150) with text height 16 and thickness 4 gives the body (0,0,200,134),
    // the tab (10,134,50,150) and the joint (14,130,46,138).
    CRect rectBody = rect;
    rectBody.bottom -= h;
    CRect rectTab(rect.left + 10, rect.bottom - h, rect.left + 50, rect.bottom);
    // A pane of 50 pixels or less has no room for the full tab; at width 40 and thickness 4 the
    // tab ends at 32.
    if (rect.left + 50 >= rect.right)
        rectTab.right = rect.right - w - 4;
    // Inverting the joint a second time opens the body's bottom edge where the tab hangs from it.
    const CRect rectJoint(rectTab.left + w, rectTab.top - w, rectTab.right - w, rectTab.top + w);

    m_bFrameTabDrawn = !bErase;
    if (CQXVPSmartDockingManager* pSmart = ShownSmartDocking()) {
        if (bErase)
            pSmart->HidePlace();
        else
            pSmart->ShowPlaceAt(rectBody, 10, rectTab.Width(), rectTab.Height());
        return;
    }
    // XOR drawing: the same three inversions draw the outline and take it away again.
    for (const CRect& r : {rectBody, rectTab, rectJoint})
        DrawFrame(nullptr, r, TRUE, w, w);
}

void CQXVPDragFrameImpl::ShowTabPreview(CWnd* pTargetWnd) {
    // A second call while the outline is up would invert it away, so it is ignored, even for
    // another pane.
    if (pTargetWnd == nullptr || m_bFrameTabDrawn)
        return;
    DrawTabOutline(pTargetWnd, FALSE);
    m_pTabbedTarget = pTargetWnd;
    // The value serves only as a mark: the code that reads it tests for -1 alone.
    m_nInsertedTabID = 1;
}

void CQXVPDragFrameImpl::InsertPlaceholderTab(CQXVPBaseTabbedBar*, BOOL) {
    // Tabbed bars come with the docking panes; until then no target can take a placeholder tab.
}

void CQXVPDragFrameImpl::RemovePlaceholderTab(CWnd* pTargetWnd) {
    if (m_nInsertedTabID == -1)
        return;
    // A pane passed in must be the one the outline was drawn on, at the same place, because the
    // erase computes the shape again from its window rectangle.
    CWnd* pTarget = pTargetWnd != nullptr ? pTargetWnd : m_pTabbedTarget;
    if (m_bFrameTabDrawn)
        DrawTabOutline(pTarget, TRUE);
    m_nInsertedTabID = -1;
    m_pTabbedTarget = nullptr;
}
