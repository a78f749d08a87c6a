// Where a window dropped over a group of docked panes would go: on a pane's tab or caption it
// joins the pane as a tab, on one of its edge bands it takes a part of the pane at that edge.

#include "ui/docking/GlobalUtils.h"

#include "platform/user/WindowApi.h"
#include "ui/docking/BarContainerManager.h"
#include "ui/docking/BarContainerMath.h"
#include "ui/docking/DockManager.h"
#include "ui/docking/DockingControlBar.h"
#include "ui/docking/MiniFrameWnd.h"
#include "ui/docking/Slider.h"

// The floating caption is tried first, then the pane lookup, then the edge bands. dwAlign is
// written by the edge test alone, so after a caption or tab hit it still holds what the caller put
// in.
BOOL CQXVPGlobalUtils::FindDockTargetInContainer(CQXVPBarContainerManager* pManager, CPoint pt,
                                                 CQXVPDockingControlBar*& pTarget, DWORD& dwAlign,
                                                 BOOL& bOnTab, BOOL& bOnCaption) {
    pTarget = nullptr;
    bOnTab = FALSE;
    bOnCaption = FALSE;
    if (pManager == nullptr)
        return TRUE;
    if (pManager->BarFromMiniFrameCaption(pt, pTarget)) {
        bOnCaption = TRUE;
        return TRUE;
    }
    const int nSensitivity = CQXVPDockManager::s_dockSensitivity;
    pTarget = pManager->ControlBarFromPoint(pt, nSensitivity, TRUE, bOnTab, bOnCaption);
    // A point over the middle of a pane, clear of its tab, caption and edge bands, counts as no
    // target.
    if (pTarget != nullptr && !bOnTab && !bOnCaption &&
        !HitTestEdge(pt, pTarget, nSensitivity, nullptr, FALSE, dwAlign, CBRS_ALIGN_ANY, nullptr))
        pTarget = nullptr;
    return TRUE;
}

// The tests run from cheap to specific, and pTarget is filled only once the pane may take the
// window. A return before that leaves it null and the rectangle empty.
void CQXVPGlobalUtils::CalcDropRectInContainer(CQXVPBarContainerManager* pManager, CWnd* pMoved, CPoint pt,
                                               CRect& rectOut, BOOL& bDrawTab,
                                               CQXVPDockingControlBar*& pTarget) {
    bDrawTab = FALSE;
    pTarget = nullptr;
    rectOut.SetRectEmpty();
    // The high bit means the key is down at this moment: holding Ctrl keeps the window floating.
    if ((::GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0)
        return;
    // A starting value is needed because a tab or caption hit leaves the alignment untouched.
    DWORD dwAlign = CBRS_ALIGN_LEFT;
    BOOL bOnTab = FALSE;
    BOOL bOnCaption = FALSE;
    CQXVPDockingControlBar* pFound = nullptr;
    FindDockTargetInContainer(pManager, pt, pFound, dwAlign, bOnTab, bOnCaption);
    if (pFound == nullptr)
        return;
    // A floating frame is judged by the bar it shows. A frame whose bar is hidden yields null
    // here, and the cast below then ends the search.
    CWnd* pMovedBarWnd = pMoved;
    auto* pMovedFrame = DYNAMIC_DOWNCAST(CQXVPMiniFrameWnd, pMoved);
    if (pMovedFrame != nullptr)
        pMovedBarWnd = pMovedFrame->GetFirstVisibleBar();
    auto* pMovedBar = DYNAMIC_DOWNCAST(CQXVPBaseControlBar, pMovedBarWnd);
    if (pMovedBar == nullptr)
        return;
    const BOOL bTargetFloats = pFound->GetParentMiniFrame() != nullptr;
    // A floating target asks for identical sets of enabled sides; a docked one asks only that its
    // present side be among the moved bar's. A bar enabled for left and right therefore passes
    // over a pane docked left that allows left alone.
    if (bTargetFloats ? pMovedBar->GetEnabledAlignment() != pFound->GetEnabledAlignment()
                      : (pFound->GetCurrentAlignment() & pMovedBar->GetEnabledAlignment()) == 0)
        return;
    if (bOnTab || bOnCaption) {
        // The sets are compared again for tabs because a docked target has so far been tested for
        // one shared side only.
        if (!pFound->CanBeAttached() || !CanBeAttached(pMoved) ||
            pFound->GetEnabledAlignment() != pMovedBar->GetEnabledAlignment())
            return;
        bDrawTab = TRUE;
    }
    if ((bTargetFloats && !CanFloatMulti(pMoved)) || !pFound->CanAcceptBar(pMovedBar)) {
        bDrawTab = FALSE;
        return;
    }
    const CQXVPMiniFrameWnd* pTargetFrame = pFound->GetParentMiniFrame();
    if (pFound == pMoved || pFound == pMovedBar || (pMovedFrame != nullptr && pTargetFrame == pMovedFrame))
        return;
    pTarget = pFound;
    CRect rectTarget;
    pFound->GetWindowRect(rectTarget);
    if (bDrawTab) {
        rectOut = rectTarget;
        return;
    }
    // The edge hit must also be a side the moved bar allows. pTarget is already set by now, so it
    // has to be cleared again.
    if ((pMovedBar->GetEnabledAlignment() & dwAlign) == 0) {
        pTarget = nullptr;
        return;
    }
    CRect rectMoved;
    pMovedBar->GetWindowRect(rectMoved);
    CWnd* pDockSite = pManager->GetDockSite();
    const bool bRightToLeft = pDockSite != nullptr && (pDockSite->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    docking::BesidePlacement placement;
    if (docking::PlaceBeside(rectTarget, rectMoved.Size(), dwAlign, bRightToLeft, CQXVPSlider::s_defaultWidth,
                             placement))
        rectOut = placement.rectNew;
}
