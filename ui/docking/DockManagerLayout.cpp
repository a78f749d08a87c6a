// The dock manager's layout: the docked bars around the frame's client area, the outer and inner
// rectangles, and redrawing while bars move.

#include "ui/docking/DockManager.h"

#include "platform/afx/AfxWin.h"
#include "ui/docking/AutoHideDockBar.h"
#include "ui/docking/ControlBar.h"
#include "ui/docking/DockBar.h"
#include "ui/docking/DockLayoutMath.h"
#include "ui/docking/DockingControlBar.h"
#include "ui/docking/MiniFrameWnd.h"
#include "ui/docking/Slider.h"
#include "ui/foundation/GlobalData.h"

#include <vector>

namespace {

// A listed bar's part in the layout.
struct LaidOutBar {
    CQXVPBaseControlBar* pBar = nullptr;
    // Copied into the list given to LayoutDockedEdges in the same order, so result i belongs to
    // bar i.
    docking::DockedEdgeBar edge;
};

} // namespace

// Gathers the bars that take part, has LayoutDockedEdges divide the client area among them in list
// order, then moves each bar and stores the remaining rectangles. A caller that passes hdwp keeps
// ownership of it and ends the batch itself.
void CQXVPDockManager::AdjustDockingLayout(HDWP hdwp) {
    // Moving windows can lead back here, so m_bInLayout turns nested calls away; it must be reset
    // on every path that passes the point where it is set.
    if (s_layoutLocked || m_bInLayout || m_pDockSite == nullptr) {
        return;
    }
    CRect rectClient;
    m_pDockSite->GetClientRect(&rectClient);
    // Set before the early return, so a frame without bars or with its layout switched off still
    // has its whole client area as the inner rectangle.
    m_rectInner = rectClient;
    CWnd* pMainWnd = AfxGetMainWnd();
    if (!m_bLayoutEnabled || m_lstBars.IsEmpty() ||
        (pMainWnd != nullptr && ::IsIconic(pMainWnd->GetSafeHwnd()))) {
        return;
    }
    m_bInLayout = TRUE;
    // A batch is started only when the caller brought none and no print preview is on; only such a
    // batch is ended below.
    const BOOL bOwnDeferral = hdwp == nullptr && !m_bPrintPreview;
    if (bOwnDeferral) {
        hdwp = ::BeginDeferWindowPos(static_cast<int>(m_lstBars.GetCount()));
    }

    // The outer rectangle is what is left right after the last dock bar; the head entry never counts.
    CObject* pLastDockBar = nullptr;
    // Walking back from the tail finds the last dock bar first. If the only dock bar is the head
    // entry, none is found and no bar is marked as the outer boundary.
    for (POSITION pos = m_lstBars.GetTailPosition(); pos != nullptr && pLastDockBar == nullptr;) {
        POSITION posThis = pos;
        CObject* pObject = m_lstBars.GetPrev(pos);
        if (posThis != m_lstBars.GetHeadPosition() && pObject->IsKindOf(RUNTIME_CLASS(CQXVPDockBar))) {
            pLastDockBar = pObject;
        }
    }

    std::vector<LaidOutBar> bars;
    bars.reserve(static_cast<std::size_t>(m_lstBars.GetCount()));
    for (POSITION pos = m_lstBars.GetHeadPosition(); pos != nullptr;) {
        auto* pBar = static_cast<CQXVPBaseControlBar*>(m_lstBars.GetNext(pos));
        // The style bit is read rather than IsWindowVisible, which would also be false while a
        // parent window is hidden.
        const BOOL bVisible = (pBar->GetStyle() & WS_VISIBLE) != 0;
        const BOOL bDockBar = pBar->IsKindOf(RUNTIME_CLASS(CQXVPDockBar));
        const BOOL bSlider = pBar->IsKindOf(RUNTIME_CLASS(CQXVPSlider));
        // Hidden dock bars still take part unless print preview is on or the bars are hidden, and
        // so do hidden bars that are neither dock bars, sliders nor CQXVPControlBar. A hidden
        // slider or toolbar takes no room.
        const BOOL bTakesPart = bVisible || (bDockBar && !m_bPrintPreview && !m_bBarsHidden) ||
                                (!bDockBar && !bSlider && !pBar->IsKindOf(RUNTIME_CLASS(CQXVPControlBar)));
        // A pane docked through its default slider is laid out by the slider's group.
        auto* pPane = DYNAMIC_DOWNCAST(CQXVPDockingControlBar, pBar);
        if (!bTakesPart || (pPane != nullptr && pPane->GetDefaultSliderHwnd() != nullptr)) {
            continue;
        }
        LaidOutBar entry;
        entry.pBar = pBar;
        entry.edge.align = pBar->GetCurrentAlignment();
        entry.edge.size = pBar->CalcFixedLayout(FALSE, pBar->IsHorizontal());
        // A dock bar keeps its rows' whole thickness in a frame too small for it (the frame cuts it
        // short on the screen): cut to the frame, it would keep the cut height once the frame grew.
        entry.edge.resizablePane = pBar->IsResizable() != FALSE && !bDockBar;
        entry.edge.dockBar = pBar == pLastDockBar;
        bars.push_back(entry);
    }

    CRect rectWorking = rectClient;
    // The division is done in screen coordinates because the bars need not share a parent; each
    // rectangle is converted to its own parent's coordinates just before the move.
    m_pDockSite->ClientToScreen(&rectWorking);
    std::vector<docking::DockedEdgeBar> edges;
    edges.reserve(bars.size());
    for (const LaidOutBar& entry : bars) {
        edges.push_back(entry.edge);
    }
    const docking::DockedEdgeLayout layout = docking::LayoutDockedEdges(rectWorking, edges);

    for (std::size_t i = 0; i < bars.size(); ++i) {
        CQXVPBaseControlBar* pBar = bars[i].pBar;
        CRect rect = layout.bars[i];
        if (auto* pDockBar = DYNAMIC_DOWNCAST(CQXVPDockBar, pBar)) {
            const CRect rectNewClient(0, 0, rect.Width(), rect.Height());
            // Only the length along the bar must be positive: a horizontal dock bar of 800 by 0 is
            // still told its new size, one of 0 by 30 is not.
            if ((pDockBar->IsHorizontal() ? rectNewClient.Width() : rectNewClient.Height()) > 0) {
                pDockBar->OnClientSizeChanged(rectNewClient);
            }
        }
        // A slider takes its rectangle in screen coordinates and places itself, so it is handled
        // before the conversion below.
        if (auto* pSlider = DYNAMIC_DOWNCAST(CQXVPSlider, pBar)) {
            HDWP hdwpNext = pSlider->RepositionInRect(rect, hdwp);
            // A deferring call may return a different handle, which must be used from then on.
            // Without a batch hdwp stays null, so the next bars are not given a handle that nobody
            // ends.
            if (hdwp != nullptr) {
                hdwp = hdwpNext;
            }
            continue;
        }
        if (CWnd* pParent = pBar->GetParent()) {
            pParent->ScreenToClient(&rect);
        }
        HDWP hdwpNext = pBar->SetWindowPosDeferred(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                                   SWP_NOZORDER | SWP_NOACTIVATE, hdwp);
        if (hdwp != nullptr) {
            hdwp = hdwpNext;
        }
    }

    const CRect rectOuterBefore = m_rectOuter;
    m_rectInner = layout.inner;
    // With the bars hidden, the outer rectangle is made the same as the inner one.
    m_rectOuter = m_bBarsHidden ? layout.inner : layout.outer;
    m_pDockSite->ScreenToClient(&m_rectInner);
    m_pDockSite->ScreenToClient(&m_rectOuter);

    // Shown auto-hidden panes no longer fit a frame whose docking area changed: they go back at once.
    if (m_rectOuter != rectOuterBefore) {
        HideAutoHideBars(nullptr, TRUE);
    }
    for (POSITION pos = m_lstBars.GetHeadPosition(); pos != nullptr;) {
        if (auto* pAutoHideDockBar = DYNAMIC_DOWNCAST(CQXVPAutoHideDockBar, m_lstBars.GetNext(pos))) {
            // The offsets are cleared before aligning, so that values from an earlier layout do
            // not carry over.
            pAutoHideDockBar->SetOffsets(0, 0);
            AlignAutoHideDockBars(pAutoHideDockBar);
        }
    }

    // The handle can have become null if a deferring call failed, and then there is no batch left
    // to end.
    if (bOwnDeferral && hdwp != nullptr) {
        ::EndDeferWindowPos(hdwp);
    }
    m_bInLayout = FALSE;
}

// Lets each bar and floating frame lay itself out, then places the docked bars once. m_bInRecalc
// turns away calls that come back here while this runs.
void CQXVPDockManager::RecalcAllLayouts() {
    // An ordinary resize of the frame changes where bars go, never their own layouts.
    if (s_layoutLocked || m_bInRecalc || m_bSuspended || !m_bLayoutEnabled || m_bResizing) {
        return;
    }
    m_bInRecalc = TRUE;
    for (POSITION pos = m_lstBars.GetHeadPosition(); pos != nullptr;) {
        auto* pBar = static_cast<CQXVPBaseControlBar*>(m_lstBars.GetNext(pos));
        // While the bars are hidden, only those still visible are laid out, and the floating
        // frames are left alone.
        if (!m_bBarsHidden || pBar->IsVisible()) {
            pBar->RecalcLayout();
        }
    }
    if (!m_bBarsHidden) {
        for (POSITION pos = m_lstMiniFrames.GetHeadPosition(); pos != nullptr;) {
            static_cast<CQXVPMiniFrameWnd*>(m_lstMiniFrames.GetNext(pos))->AdjustBarLayout();
        }
    }
    // This comes last because it asks the bars for their sizes, which the steps above may have
    // changed.
    AdjustDockingLayout(nullptr);
    m_bInRecalc = FALSE;
}

// SWP_FRAMECHANGED makes each window work out its non-client area again. The position and size of
// -1 are ignored because of SWP_NOMOVE and SWP_NOSIZE.
void CQXVPDockManager::RefreshFrames() {
    constexpr UINT kFrameChange = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;
    for (POSITION pos = m_lstBars.GetHeadPosition(); pos != nullptr;) {
        static_cast<CQXVPBaseControlBar*>(m_lstBars.GetNext(pos))
            ->SetWindowPosDeferred(nullptr, -1, -1, -1, -1, kFrameChange, nullptr);
    }
    for (POSITION pos = m_lstMiniFrames.GetHeadPosition(); pos != nullptr;) {
        auto* pMiniFrame = static_cast<CQXVPMiniFrameWnd*>(m_lstMiniFrames.GetNext(pos));
        pMiniFrame->SetWindowPos(nullptr, -1, -1, -1, -1, kFrameChange);
        pMiniFrame->AdjustLayout();
    }
}

// Expects the rectangle in the dock site's client coordinates, like m_rectInner, and changes it in
// place. Without a dock site the layout counts as left to right.
BOOL CQXVPDockManager::AlignRectToEdge(CRect& rect, DWORD dwAlign) {
    const BOOL bRightToLeft = m_pDockSite != nullptr && (m_pDockSite->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    return docking::AlignRectToEdge(rect, dwAlign, m_rectInner, GlobalDataInstance().dockedMaxPercent,
                                    bRightToLeft != FALSE)
               ? TRUE
               : FALSE;
}

// Only locking is refused while a smart docking manager is active; unlocking always goes through,
// so a lock taken earlier can still be released.
void CQXVPDockManager::LockUpdate(BOOL bLock) {
    // The markers and the place highlight must keep painting while a drag shows them.
    if (bLock && GetActiveSmartDockingManager() != nullptr)
        return;
    m_bLocked = bLock;
    if (m_pDockSite != nullptr) {
        ::LockWindowUpdate(bLock ? m_pDockSite->GetSafeHwnd() : nullptr);
    }
    for (const CObList* pList : {&m_lstMiniFrames, &m_lstBars}) {
        for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;) {
            HWND hWnd = static_cast<CWnd*>(pList->GetNext(pos))->GetSafeHwnd();
            ::ValidateRect(hWnd, nullptr);
            ::UpdateWindow(hWnd);
            ::LockWindowUpdate(bLock ? hWnd : nullptr);
        }
    }
}

// Rebuilds the list with the topmost frame first, which lets MiniFrameFromPoint find the upper of
// two overlapping frames. With A, B and C listed, C above A on the screen and B no sibling of
// theirs, the result is C, A, B.
void CQXVPDockManager::SortMiniFramesByZOrder() {
    if (m_lstMiniFrames.IsEmpty()) {
        return;
    }
    CObList lstSorted;
    // Starts at the top of the z-order among the siblings of the first listed frame.
    HWND hWnd = ::GetWindow(static_cast<CWnd*>(m_lstMiniFrames.GetHead())->GetSafeHwnd(), GW_HWNDFIRST);
    for (; hWnd != nullptr; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
        // Only windows that already have a permanent object are found, so other windows give null
        // and no temporary objects are made.
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (pWnd != nullptr && m_lstMiniFrames.Find(pWnd) != nullptr) {
            lstSorted.AddTail(pWnd);
        }
    }
    // A floating frame that is no sibling of the others stays listed, behind them.
    for (POSITION pos = m_lstMiniFrames.GetHeadPosition(); pos != nullptr;) {
        CObject* pFrame = m_lstMiniFrames.GetNext(pos);
        if (lstSorted.Find(pFrame) == nullptr) {
            lstSorted.AddTail(pFrame);
        }
    }
    // The lists hold plain pointers, so emptying this one destroys no frame.
    m_lstMiniFrames.RemoveAll();
    m_lstMiniFrames.AddTail(&lstSorted);
}

// Each dock bar is raised above those before it, so the last one in the list ends on top.
void CQXVPDockManager::BringDockBarsToTop() {
    for (POSITION pos = m_lstBars.GetHeadPosition(); pos != nullptr;) {
        auto* pBar = static_cast<CQXVPBaseControlBar*>(m_lstBars.GetNext(pos));
        if (pBar->IsKindOf(RUNTIME_CLASS(CQXVPDockBar)))
            ::BringWindowToTop(pBar->GetSafeHwnd());
    }
}
