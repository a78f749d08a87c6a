// A floating pane moved in the smart docking mode: the dock site's side markers and, over the pane
// or the view under the cursor, the central group follow the cursor; while a marker is lit the
// frame stays where it is and the place highlight shows where a release would dock it. Over a
// pane's caption or tab area (or another floating pane's caption) the pane is offered as a tab.

#include "platform/afx/AfxWin.h"
#include "ui/docking/DockManager.h"
#include "ui/docking/DockingControlBar.h"
#include "ui/docking/GlobalUtils.h"
#include "ui/docking/MiniFrameWnd.h"
#include "ui/docking/SmartDockingManager.h"
#include "ui/docking/SmartDockingMath.h"

namespace {

CQXVPDockingControlBar* PaneOf(const CQXVPMiniFrameWnd& frame) {
    return DYNAMIC_DOWNCAST(CQXVPDockingControlBar, frame.GetFirstVisibleBar());
}

DWORD EnabledSides(const CQXVPBaseControlBar& bar) {
    return bar.GetEnabledAlignment() & CBRS_ALIGN_ANY;
}

BOOL CanTab(const CQXVPDockingControlBar& pane, const CQXVPDockingControlBar& target) {
    return EnabledSides(pane) == EnabledSides(target) && pane.CanBeAttached() && target.CanBeAttached();
}

// Whether the screen point lies on the pane's caption or in one of its tab areas.
BOOL IsOnCaptionOrTabs(const CQXVPDockingControlBar& pane, CPoint pt) {
    CRect rectWindow;
    pane.GetWindowRect(rectWindow);
    if (rectWindow.PtInRect(pt) && pt.y - rectWindow.top < pane.GetCaptionHeight())
        return TRUE;
    CRect rectTop;
    CRect rectBottom;
    pane.GetTabArea(rectTop, rectBottom);
    return rectTop.PtInRect(pt) || rectBottom.PtInRect(pt);
}

} // namespace

BOOL CQXVPMiniFrameWnd::CanStartSmartDocking() const {
    const CQXVPDockingControlBar* pPane = PaneOf(*this);
    return pPane != nullptr && EnabledSides(*pPane) != 0 && GetDockManager() != nullptr;
}

CQXVPSmartDockingManager* CQXVPMiniFrameWnd::FindSmartDocking() const {
    CQXVPDockManager* pDockManager = GetDockManager();
    return pDockManager != nullptr ? pDockManager->FindSmartDockingManager() : nullptr;
}

void CQXVPMiniFrameWnd::StopSmartDocking() {
    if (CQXVPSmartDockingManager* pSmart = FindSmartDocking())
        pSmart->Stop();
}

CQXVPDockingControlBar* CQXVPMiniFrameWnd::SmartTabTarget(CQXVPDockingControlBar& pane, CPoint ptCursor,
                                                          CQXVPDockingControlBar*& pPaneUnder) {
    CQXVPDockManager* pDockManager = GetDockManager();
    CQXVPGlobalUtils& utils = GlobalUtilsInstance();
    pPaneUnder = nullptr;
    if (CQXVPMiniFrameWnd* pOther = pDockManager->MiniFrameFromPoint(ptCursor, this)) {
        CQXVPDockingControlBar* pOtherPane = PaneOf(*pOther);
        if (pOtherPane != nullptr && CanTab(pane, *pOtherPane) && CanBeAttached(pOtherPane) &&
            utils.CanFloatMulti(this)) {
            CRect rectCaption;
            pOther->GetCaptionRect(rectCaption);
            CRect rectWindow;
            pOther->GetWindowRect(rectWindow);
            rectCaption.OffsetRect(rectWindow.TopLeft());
            if (rectCaption.PtInRect(ptCursor))
                return pOtherPane;
        }
    }
    pPaneUnder =
        DYNAMIC_DOWNCAST(CQXVPDockingControlBar,
                         pDockManager->ControlBarFromPoint(ptCursor, CQXVPDockManager::s_dockSensitivity,
                                                           TRUE, nullptr, TRUE, &pane));
    if (pPaneUnder == nullptr)
        return nullptr;
    const BOOL bTabPossible = (pPaneUnder->GetParentMiniFrame() == nullptr || utils.CanFloatMulti(this)) &&
                              CanTab(pane, *pPaneUnder);
    return bTabPossible && IsOnCaptionOrTabs(*pPaneUnder, ptCursor) ? pPaneUnder : nullptr;
}

void CQXVPMiniFrameWnd::PlaceCentralGroup(CQXVPSmartDockingManager& smart, CQXVPDockingControlBar& pane,
                                          CQXVPDockingControlBar* pPaneUnder, CPoint ptCursor) {
    const DWORD dwSides = EnabledSides(pane);
    if (pPaneUnder != nullptr && pPaneUnder->CanAcceptBar(&pane) &&
        (pPaneUnder->GetParentMiniFrame() == nullptr || GlobalUtilsInstance().CanFloatMulti(this))) {
        const BOOL bBeside =
            (pPaneUnder->GetCurrentAlignment() & dwSides) != 0 && pPaneUnder->GetDefaultSlider() != nullptr;
        const BOOL bFloatingAlike = pPaneUnder->IsFloating() && EnabledSides(*pPaneUnder) == dwSides;
        if (bBeside || bFloatingAlike) {
            CRect rectPane;
            pPaneUnder->GetWindowRect(rectPane);
            smart.MoveCentralGroup(rectPane, QueryBarState() && CanTab(pane, *pPaneUnder), dwSides);
            smart.ShowCentralGroup(TRUE, CBRS_ALIGN_ANY);
            return;
        }
    }
    CRect rectInner = GetDockManager()->GetClientAreaBounds();
    if (CWnd* pDockSite = GetDockSiteFrameWnd())
        pDockSite->ClientToScreen(rectInner);
    const int nLit = smart.GetHighlightedCode();
    if (rectInner.PtInRect(ptCursor)) {
        smart.MoveCentralGroup(rectInner, FALSE, dwSides);
        smart.ShowCentralGroup(TRUE, dwSides);
    } else if (nLit < docking::kSideMarkerFirst || nLit > docking::kSideMarkerLast) {
        smart.ShowCentralGroup(FALSE, dwSides);
    }
}

BOOL CQXVPMiniFrameWnd::TrackSmartDocking(CQXVPSmartDockingManager& smart, CPoint ptCursor) {
    CQXVPDockingControlBar* pPane = PaneOf(*this);
    if (pPane == nullptr)
        return FALSE;
    const BOOL bCtrl = ::GetKeyState(VK_CONTROL) < 0;
    if (bCtrl) {
        smart.ShowMarkers(FALSE);
    } else {
        CQXVPDockingControlBar* pPaneUnder = nullptr;
        if (CQXVPDockingControlBar* pTabTarget = SmartTabTarget(*pPane, ptCursor, pPaneUnder)) {
            // The tab-shaped place is shown first: it stays while the side markers go.
            m_dragFrameImpl.ShowTabPreview(pTabTarget);
            smart.ShowMarkers(FALSE);
            return TRUE;
        }
        smart.ShowMarkers(TRUE);
        PlaceCentralGroup(smart, *pPane, pPaneUnder, ptCursor);
    }

    if (smart.GetHighlightedCode() != docking::kMarkerNone && !bCtrl) {
        // The frame does not follow the cursor meanwhile: what the drag frame moves is put back.
        const CPoint ptHot = m_dragFrameImpl.m_ptHot;
        const CRect rectDrag = m_dragFrameImpl.m_rectDrag;
        m_dragFrameImpl.MoveDragFrame();
        m_dragFrameImpl.m_ptHot = ptHot;
        m_dragFrameImpl.m_rectDrag = rectDrag;
        return TRUE;
    }
    m_dragFrameImpl.RemovePlaceholderTab(nullptr);
    smart.HidePlace();
    return FALSE;
}
