/*
 * Answers questions that bars and floating frames share: which manager serves a window, which edge
 * a point is near, and whether a window may attach or float in groups. The geometry itself is
 * passed on to the docking math functions, while the code here gathers window rectangles, monitor
 * areas and smart-docking state for them. Callers share one instance, so its flags carry over from
 * call to call.
 */
#include "ui/docking/GlobalUtils.h"

#include "platform/afx/Dialog.h"
#include "platform/afx/PropertySheet.h"
#include "ui/docking/ControlBar.h"
#include "ui/docking/DockLayoutMath.h"
#include "ui/docking/DockManager.h"
#include "ui/docking/DockSiteFrame.h"
#include "ui/docking/MiniFrameWnd.h"
#include "ui/docking/SmartDockingManager.h"
#include "ui/docking/SmartDockingMath.h"

CQXVPGlobalUtils& GlobalUtilsInstance() {
    static CQXVPGlobalUtils utils;
    return utils;
}

CQXVPDockManager* CQXVPGlobalUtils::GetDockManager(CWnd* pWnd) {
    // Mini frames are climbed through their parents until a window of another kind turns up; only
    // that one is tested as a dock site.
    while (pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CQXVPMiniFrameWnd))) {
        pWnd = pWnd->GetParent();
    }
    if (pWnd == nullptr) {
        return nullptr;
    }
    if (auto* site = dynamic_cast<CQXVPDockSiteFrame*>(pWnd)) {
        return site->GetDockManager();
    }
    if (pWnd->IsKindOf(RUNTIME_CLASS(CDialog)) || pWnd->IsKindOf(RUNTIME_CLASS(CPropertySheet))) {
        // The result is still null; the flag tells that the search ended at a dialog or property
        // sheet, and nothing here clears it again.
        m_bDialogMet = TRUE;
    }
    return nullptr;
}

BOOL CQXVPGlobalUtils::HitTestEdge(CPoint pt, CWnd* pWnd, int nSensitivity, CQXVPDockManager* pDockManager,
                                   BOOL bOuterEdge, DWORD& dwAlign, DWORD dwEnabledAlign, LPCRECT lpRect) {
    // The frame that holds the window, however deep it lies in it (a pane in a group, a tab).
    for (CWnd* pParent = pWnd != nullptr ? pWnd->GetParent() : nullptr;
         pDockManager == nullptr && pParent != nullptr; pParent = pParent->GetParent())
        pDockManager = GetDockManager(pParent);
    // A lit smart-docking marker decides by itself: the side markers name the outer edges, the arms
    // the inner ones.
    const CQXVPSmartDockingManager* pSmart =
        pDockManager != nullptr ? pDockManager->GetActiveSmartDockingManager() : nullptr;
    if (pSmart != nullptr && pSmart->GetHighlightedCode() != docking::kMarkerNone) {
        const int nCode = pSmart->GetHighlightedCode();
        const BOOL bSideMarker = nCode >= docking::kSideMarkerFirst && nCode <= docking::kSideMarkerLast;
        // An outer-edge query accepts only side markers and an inner one only the others; a
        // mismatch gives 0 and FALSE. The comparison is between integers, so bOuterEdge has to be
        // exactly TRUE or FALSE. The point and the enabled alignments are not consulted.
        dwAlign = bOuterEdge == bSideMarker ? docking::MarkerAlignment(nCode) : 0;
        return dwAlign != 0;
    }
    CRect rect;
    // The window's rectangle wins over lpRect. With neither, the result is FALSE and dwAlign keeps
    // its old value.
    if (pWnd != nullptr) {
        pWnd->GetWindowRect(&rect);
    } else if (lpRect != nullptr) {
        rect = *lpRect;
    } else {
        return FALSE;
    }
    return docking::HitTestEdgeBands(pt, rect, nSensitivity, bOuterEdge != FALSE, 0, 0, dwEnabledAlign,
                                     dwAlign)
               ? TRUE
               : FALSE;
}

void CQXVPGlobalUtils::AdjustRectToWorkArea(CRect& rect, const CRect* pRectMargins) {
    // The reference point picks the monitor: the rectangle's corner, or the cursor if m_bUseCursor
    // is set.
    CPoint ptRef = rect.TopLeft();
    if (m_bUseCursor) {
        ::GetCursorPos(&ptRef);
    }
    CRect rectWork;
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    if (::GetMonitorInfoW(::MonitorFromPoint(ptRef, MONITOR_DEFAULTTONEAREST), &mi)) {
        rectWork = mi.rcWork;
    } else {
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rectWork, 0);
    }
    docking::AdjustRectToWorkArea(rect, rectWork, pRectMargins != nullptr ? *pRectMargins : CRect());
}

// Edges are reassigned without normalizing: (0,0,100,20) turned by 90 becomes (20,0,0,100), with a
// width of -20. Angles other than 90, -90 and 180 change nothing.
void CQXVPGlobalUtils::RotateRect(CRect& rect, int nAngle) {
    const CRect r = rect;
    switch (nAngle) {
    case 90:
        rect.SetRect(r.bottom, r.left, r.top, r.right);
        break;
    case -90:
        rect.SetRect(r.top, r.right, r.bottom, r.left);
        break;
    case 180:
        rect.top = r.bottom;
        rect.bottom = r.top;
        break;
    default:
        break;
    }
}

void CQXVPGlobalUtils::ReparentBars(const CObList& lstBars, CWnd* pWndNewParent, BOOL bVisibleOnly) {
    for (POSITION pos = lstBars.GetHeadPosition(); pos != nullptr;) {
        // The cast is unchecked, so the list may hold nothing but control bars.
        auto* pBar = static_cast<CQXVPBaseControlBar*>(lstBars.GetNext(pos));
        // Tests the bar's own style bit, so a bar inside a hidden parent still counts as visible.
        if (bVisibleOnly && (pBar->GetStyle() & WS_VISIBLE) == 0) {
            continue;
        }
        pBar->ShowWindow(SW_HIDE);
        ::SetParent(pBar->GetSafeHwnd(), pWndNewParent != nullptr ? pWndNewParent->GetSafeHwnd() : nullptr);
        CRect rect;
        pBar->GetWindowRect(&rect);
        if (pWndNewParent != nullptr) {
            pWndNewParent->ScreenToClient(&rect);
        }
        // Places the bar its own width and height up and left of its old spot: 200 by 30 at
        // (50,40) goes to (-150,10). SWP_NOSIZE makes the 100 by 100 irrelevant.
        pBar->SetWindowPosDeferred(nullptr, rect.left - rect.Width(), rect.top - rect.Height(), 100, 100,
                                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // Without bVisibleOnly, bars that were hidden before end up shown too.
        pBar->ShowWindow(SW_SHOW);
    }
}

BOOL CQXVPGlobalUtils::CanBeAttached(CWnd* pWnd) const {
    if (auto* pMiniFrame = DYNAMIC_DOWNCAST(CQXVPMiniFrameWnd, pWnd)) {
        return pMiniFrame->QueryBarState();
    }
    if (auto* pBar = DYNAMIC_DOWNCAST(CQXVPControlBar, pWnd)) {
        return pBar->CanBeAttached();
    }
    return FALSE;
}

BOOL CQXVPGlobalUtils::CanFloatMulti(CWnd* pWnd) const {
    if (auto* pMiniFrame = DYNAMIC_DOWNCAST(CQXVPMiniFrameWnd, pWnd)) {
        // A floating frame is judged by its bar; if it has none, the downcast yields null and the
        // answer is FALSE.
        pWnd = pMiniFrame->GetControlBar();
    }
    auto* pBar = DYNAMIC_DOWNCAST(CQXVPControlBar, pWnd);
    return pBar != nullptr && (pBar->GetBarStyle() & CBRS_FLOAT_MULTI) != 0;
}
