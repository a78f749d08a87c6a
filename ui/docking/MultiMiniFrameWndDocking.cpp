// The shared floating frame takes further panes and docks as a group: a dragged pane dropped beside a
// pane of the frame, the panes of another shared frame merged in, a pane put back into the container
// it floated in, every pane sent back to its docked place, and the whole group docked at a frame edge
// or onto a docked pane. Each leaves an emptied frame to the empty check.

#include "ui/docking/MultiMiniFrameWnd.h"

#include "platform/afx/AfxWin.h"
#include "ui/docking/BarContainer.h"
#include "ui/docking/DockManager.h"
#include "ui/docking/DockingControlBar.h"
#include "ui/docking/GlobalUtils.h"
#include "ui/docking/Slider.h"
#include "ui/foundation/RegisteredMessages.h"

namespace {

// Gives the screen position at the time of the call, not the one stored with the message being
// handled.
CPoint CursorPos() {
    CPoint pt;
    ::GetCursorPos(&pt);
    return pt;
}

// Dock methods: the user still drags, back to a recorded place, the end of a drag.
constexpr int kDockByMouse = 1;
constexpr int kDockToRecent = 2;
constexpr int kDockAtDragEnd = 5;

// Dock status: nothing, beside the target (or at a frame edge), as tabs of the target.
constexpr int kStatusBeside = 1;
constexpr int kStatusTabs = 2;

} // namespace

BOOL CQXVPMultiMiniFrameWnd::DockBarAtCursor(CQXVPDockingControlBar* pBar) {
    CQXVPDockingControlBar* pTarget = nullptr;
    DWORD dwAlign = 0;
    BOOL bOnTab = FALSE;
    BOOL bOnCaption = FALSE;
    CQXVPGlobalUtils utils;
    utils.FindDockTargetInContainer(&m_barContainerManager, CursorPos(), pTarget, dwAlign, bOnTab,
                                    bOnCaption);
    // A caption or tab area gives no side to dock at.
    if (pTarget == nullptr || dwAlign == 0)
        return TRUE;
    // InsertBarBeside answers TRUE for success and this method answers FALSE for it, hence the
    // negation at the end.
    const BOOL bInserted = InsertBarBeside(pBar, pTarget, dwAlign);
    if (pBar->CanFocus())
        ::SetFocus(pBar->GetSafeHwnd());
    return !bInserted;
}

BOOL CQXVPMultiMiniFrameWnd::InsertBarBeside(CQXVPDockingControlBar* pBar, CQXVPDockingControlBar* pTarget,
                                             DWORD dwAlign, int nSliderID) {
    // The old place lets go of the pane before it gets a new parent, and the new parent is set
    // before the insertion because the containers arrange child windows of this frame.
    pBar->UndockControlBar(FALSE);
    ::SetParent(pBar->GetSafeHwnd(), m_hWnd);
    const BOOL bInserted = m_barContainerManager.InsertControlBar(pBar, pTarget, dwAlign, nSliderID);
    if (bInserted) {
        // Registering, grippers and layout wait for success, while the roll-up check below runs
        // either way.
        RegisterFloatingBar(pBar, TRUE);
        UpdateGrippers();
        AdjustLayout();
        SendMessage(WM_NCPAINT);
    }
    StartRollUp();
    return bInserted;
}

// This frame receives the panes and pOther gives them up. The checks up to the search for a target
// come before either manager is changed.
BOOL CQXVPMultiMiniFrameWnd::MergeMiniFrame(CQXVPMiniFrameWnd* pOther, int nDockMethod) {
    auto* pOtherMulti = DYNAMIC_DOWNCAST(CQXVPMultiMiniFrameWnd, pOther);
    if (pOtherMulti == nullptr)
        return TRUE;
    // The first visible pane speaks for the whole group: if it has no alignment enabled, nothing
    // is merged.
    auto* pOtherFirst = DYNAMIC_DOWNCAST(CQXVPBaseControlBar, pOtherMulti->GetFirstVisibleBar());
    if (pOtherFirst == nullptr || pOtherFirst->GetEnabledAlignment() == 0)
        return TRUE;
    // Only the two drag methods, 1 and 5, pass, because the place is read from the cursor; going
    // back to a recorded place has no use for it.
    if (nDockMethod != kDockByMouse && nDockMethod != kDockAtDragEnd)
        return TRUE;

    CQXVPDockingControlBar* pTarget = nullptr;
    DWORD dwAlign = CBRS_ALIGN_LEFT;
    BOOL bOnTab = FALSE;
    BOOL bOnCaption = FALSE;
    CQXVPGlobalUtils utils;
    const CPoint ptCursor = CursorPos();
    utils.FindDockTargetInContainer(&m_barContainerManager, ptCursor, pTarget, dwAlign, bOnTab, bOnCaption);
    // Applies to tab and caption hits as well: they ignore the side later, but an alignment of 0
    // still ends the merge here.
    if (pTarget == nullptr || dwAlign == 0)
        return TRUE;

    CQXVPBarContainerManager& otherManager = pOtherMulti->GetContainerManager();
    // Fetched before the merge, since the other manager may hold no panes afterwards.
    CWnd* pDragged = otherManager.GetFirstVisibleBar();
    BOOL bTaken = FALSE;
    // Over a tab or caption the panes become tabs of the target. Over a side, such as
    // CBRS_ALIGN_TOP, the other manager's panes go in on that side of it.
    if (bOnTab || bOnCaption) {
        bTaken = m_barContainerManager.AddBarsAsTabs(pTarget, otherManager);
    } else {
        bTaken = m_barContainerManager.InsertManager(pTarget, dwAlign, otherManager, TRUE);
    }
    if (!bTaken)
        return TRUE;

    pOtherMulti->CheckEmptyLater();
    // The emptied frame may live on hidden. Moving it back to its recent rectangle lets a
    // returning pane appear where the group floated, not where it was dropped.
    CRect rectRecent;
    pOtherMulti->GetRecentFloatingRect(rectRecent);
    pOtherMulti->MoveWindow(rectRecent, TRUE);
    UpdateGrippers();
    AdjustLayout();
    // The caption named the lone pane; with more it names none.
    SendMessage(WM_NCPAINT);

    // The user goes on dragging the pane he held, now inside this frame.
    if (nDockMethod == kDockByMouse && pDragged != nullptr && ::IsWindow(pDragged->GetSafeHwnd())) {
        // The press message carries client coordinates: with the pane's client origin at (200,
        // 100) on screen, a cursor at (230, 110) becomes (30, 10). A control bar enters drag mode
        // directly and does not need them.
        CPoint ptClient = ptCursor;
        pDragged->ScreenToClient(&ptClient);
        if (auto* pControlBar = DYNAMIC_DOWNCAST(CQXVPControlBar, pDragged))
            pControlBar->EnterDragMode(TRUE);
        else
            pDragged->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(ptClient.x, ptClient.y));
    }
    StartRollUp();
    return FALSE;
}

// Tries the pane's own recorded container first, then the one it shared as a tab, and answers
// FALSE without touching the pane when neither is recorded. The container must be one of this
// frame's, because this frame becomes the pane's parent.
BOOL CQXVPMultiMiniFrameWnd::DockBarToRecentContainer(CQXVPDockingControlBar* pBar) {
    CQXVPRecentDockInfo& recent = pBar->m_recentDockInfo;
    if (CQXVPBarContainer* pContainer = recent.GetRecentContainer(FALSE)) {
        ::SetParent(pBar->GetSafeHwnd(), m_hWnd);
        RegisterFloatingBar(pBar, TRUE);
        // The manager returns the pane it placed; that one, not pBar, is embedded and shown below.
        CQXVPDockingControlBar* pPlaced = m_barContainerManager.AddControlBarAndSlider(pBar, pContainer);
        // An embedded bar that is still alive stays; only an empty or stale handle is replaced.
        if (CWnd::FromHandlePermanent(m_hEmbeddedBar) == nullptr && pPlaced != nullptr)
            m_hEmbeddedBar = pPlaced->GetSafeHwnd();
        // When the pane is the only visible one, nothing else on screen depends on the frame's
        // place, so it goes to its recent rectangle. With other panes showing, the frame stays
        // where it is.
        if (GetVisibleBarCount() == 1 && GetFirstVisibleBar() == pBar) {
            CRect rectRecent;
            GetRecentFloatingRect(rectRecent);
            MoveWindow(rectRecent, TRUE);
        }
        if (pPlaced != nullptr)
            OnShowControlBar(pPlaced, TRUE);
    } else if (CQXVPBarContainer* pTabContainer = recent.GetRecentTabContainer(FALSE)) {
        ::SetParent(pBar->GetSafeHwnd(), m_hWnd);
        RegisterFloatingBar(pBar, TRUE);
        // The recorded flag tells which of the container's two sides held the tab partner.
        CQXVPDockingControlBar* pTabbed =
            recent.GetRecentLeftFlag(FALSE) ? pTabContainer->GetLeftBar() : pTabContainer->GetRightBar();
        if (pTabbed != nullptr) {
            CQXVPDockingControlBar* pTabbedBar = nullptr;
            // The partner is still in its place, so the pane joins it as a tab, and the partner is
            // then shown because it may have been hidden.
            pBar->AttachToTabWnd(pTabbed, kDockToRecent, TRUE, &pTabbedBar);
            pTabbed->ShowControlBar(TRUE, FALSE, TRUE);
            AdjustLayout();
        } else {
            // That side is empty now, so the pane takes a place in the container itself instead of
            // becoming a tab.
            CQXVPDockingControlBar* pPlaced =
                m_barContainerManager.AddControlBarAndSlider(pBar, pTabContainer);
            if (pPlaced != nullptr)
                OnShowControlBar(pPlaced, TRUE);
        }
    } else {
        return FALSE;
    }
    StartRollUp();
    return TRUE;
}

void CQXVPMultiMiniFrameWnd::DockBarToRecentPos(CQXVPDockingControlBar* pBar) {
    // The pane stops being registered as floating before it docks; InsertBarBeside does the
    // reverse when a pane comes in.
    RegisterFloatingBar(pBar, FALSE);
    pBar->Dock(pBar, nullptr, kDockToRecent);
}

void CQXVPMultiMiniFrameWnd::StoreVisiblePanesPlaces(CObList& lstPanes, CList<HWND, HWND>& lstHandles) {
    GetVisiblePanes(lstPanes);
    for (POSITION pos = lstPanes.GetHeadPosition(); pos != nullptr;) {
        CQXVPDockingControlBar* pPane = DYNAMIC_DOWNCAST(CQXVPDockingControlBar, lstPanes.GetNext(pos));
        // Recorded while the panes still sit in their containers, as the place could not be looked
        // up once they have left.
        pPane->StoreRecentDockSiteInfo();
        // Handles are kept beside the pointers because docking may destroy a pane: a handle can be
        // tested for being alive, a pointer cannot.
        lstHandles.AddTail(pPane->GetSafeHwnd());
    }
}

void CQXVPMultiMiniFrameWnd::DockToRecentPos() {
    // A separate list is walked because each docking can take a pane out of the manager's own
    // list. Hidden panes are not in it and do not go back.
    CObList lstPanes;
    CList<HWND, HWND> lstHandles;
    StoreVisiblePanesPlaces(lstPanes, lstHandles);
    for (POSITION pos = lstPanes.GetHeadPosition(); pos != nullptr;)
        DockBarToRecentPos(DYNAMIC_DOWNCAST(CQXVPDockingControlBar, lstPanes.GetNext(pos)));
    CheckEmptyLater();
}

// Without a target the group docks at an edge of the dock site; with one it goes beside that pane
// or becomes its tabs. The places of the panes are recorded before any container moves.
BOOL CQXVPMultiMiniFrameWnd::DockFrame(int nStatus, CQXVPBaseControlBar* pTarget, int nDockMethod) {
    if (nStatus == 0)
        return TRUE;
    auto* pTargetPane = DYNAMIC_DOWNCAST(CQXVPDockingControlBar, pTarget);
    // Tabs need a pane to join, so a missing target is refused here, while docking beside may go
    // on to the edge case.
    if (nStatus == kStatusTabs && (pTarget == nullptr || !pTarget->CanBeAttached()))
        return TRUE;
    CQXVPDockManager* pDockManager = GetDockManager();
    if (pDockManager == nullptr)
        return TRUE;

    // Noted while the pane is still in this manager; after docking, the frame can no longer name
    // it.
    CQXVPDockingControlBar* pFirst = DYNAMIC_DOWNCAST(CQXVPDockingControlBar, GetFirstVisibleBar());
    const CPoint ptCursor = CursorPos();
    CObList lstPanes;
    CList<HWND, HWND> lstHandles;
    StoreVisiblePanesPlaces(lstPanes, lstHandles);

    if (pTarget == nullptr) {
        DWORD dwAlign = 0;
        BOOL bOuterEdge = FALSE;
        // The cursor must be at an edge; the test also supplies the side and whether it is the
        // outer or inner edge.
        if (!pDockManager->HitTestDockEdge(ptCursor, dwAlign, bOuterEdge))
            return TRUE;
        CQXVPSlider* pSlider =
            CQXVPDockingControlBar::CreateDefaultSlider(dwAlign, GetDockSiteFrameWnd(), nullptr);
        if (pSlider == nullptr)
            return TRUE;
        pSlider->SetCurrentAlignment(dwAlign);
        // The group's current rectangle is fitted to the edge and its containers are resized to it
        // before the slider takes them over, so they arrive with docked sizes.
        CRect rectGroup;
        m_barContainerManager.GetWindowRect(rectGroup);
        pDockManager->AlignRectToEdge(rectGroup, dwAlign);
        m_barContainerManager.ResizeBarContainers(rectGroup, nullptr);
        // At an outer edge the slider goes before the bars docked there; at an inner one after all.
        if (bOuterEdge) {
            pDockManager->AddControlBar(pSlider, FALSE, FALSE, TRUE);
            pSlider->TakeOverManager(m_barContainerManager);
        } else {
            pSlider->TakeOverManager(m_barContainerManager);
            pDockManager->AddControlBar(pSlider, TRUE, FALSE, FALSE);
        }
    } else {
        // The first listed pane, visible or not, stands for the group, and acceptance must be
        // mutual. It can differ from pFirst, which is the first visible one.
        CQXVPDockingControlBar* pFirstListed = m_barContainerManager.GetFirstBar();
        if (pFirstListed == nullptr || pTargetPane == nullptr || !pTargetPane->CanAcceptBar(pFirstListed) ||
            !pFirstListed->CanAcceptBar(pTargetPane))
            return TRUE;
        // A sole hidden pane whose dock mode has bit 0x02 (3 has it, 1 does not) is marked visible
        // before it docks. With flags of 0, ModifyStyle changes the style bit without calling
        // SetWindowPos.
        if ((pFirstListed->GetStyle() & WS_VISIBLE) == 0 &&
            m_barContainerManager.GetControlBars().GetCount() == 1 &&
            (pFirstListed->GetDockMode() & 0x02) != 0)
            pFirstListed->ModifyStyle(0, WS_VISIBLE, 0);
        if (nStatus == kStatusBeside) {
            DWORD dwAlign = 0;
            // The hit test comes first in the condition because it fills the side that
            // DockContainer needs; if either fails, the answer is TRUE.
            if (!GlobalUtilsInstance().HitTestEdge(ptCursor, pTargetPane, CQXVPDockManager::s_dockSensitivity,
                                                   nullptr, FALSE, dwAlign, CBRS_ALIGN_ANY, nullptr) ||
                !pTargetPane->DockContainer(m_barContainerManager, dwAlign))
                return TRUE;
        } else if (nStatus == kStatusTabs) {
            // The panes are attached one by one from the separate list, since attaching can change
            // the manager's list. Each gives up its floating registration first.
            for (POSITION pos = lstPanes.GetHeadPosition(); pos != nullptr;) {
                CQXVPDockingControlBar* pPane =
                    DYNAMIC_DOWNCAST(CQXVPDockingControlBar, lstPanes.GetNext(pos));
                RegisterFloatingBar(pPane, FALSE);
                pPane->AttachToTabWnd(pTargetPane, nDockMethod, TRUE, nullptr);
            }
            // Hidden first, so the move back to the recent rectangle is not seen.
            ShowWindow(SW_HIDE);
            CRect rectRecent;
            GetRecentFloatingRect(rectRecent);
            MoveWindow(rectRecent, TRUE);
            OnCancelMode();
            CheckEmptyLater();
            return TRUE;
        } else {
            return TRUE;
        }
    }

    // The group docked: the emptied frame goes or hides, and the panes hear of it.
    CheckEmptyLater();
    CRect rectRecent;
    GetRecentFloatingRect(rectRecent);
    MoveWindow(rectRecent, TRUE);
    // The user still holds the button, so the drag passes from this frame to its first visible
    // pane.
    if (nDockMethod == kDockByMouse && pFirst != nullptr)
        pFirst->EnterDragMode(FALSE);
    // With a target, the layout starts from it; at an edge there is none, so the first pane of the
    // group starts it.
    if (pTargetPane != nullptr)
        pTargetPane->AdjustLayout();
    else if (pFirst != nullptr)
        pFirst->AdjustDockingLayout(nullptr);
    StartRollUp();
    // Goes by handle and skips those that no longer map to a live pane, as docking and the layout
    // may have destroyed some.
    for (POSITION pos = lstHandles.GetHeadPosition(); pos != nullptr;) {
        const HWND hPane = lstHandles.GetNext(pos);
        if (CQXVPDockingControlBar* pPane =
                DYNAMIC_DOWNCAST(CQXVPDockingControlBar, CWnd::FromHandlePermanent(hPane));
            pPane != nullptr && ::IsWindow(hPane))
            pPane->NotifyAfterDock();
    }
    return FALSE;
}

// Ends a drag by choosing who docks the group: the base for a lone pane, DockFrame for a target
// outside floating frames or none at all, and MergeMiniFrame for a target in another shared frame.
// Apart from the base's path, the pointer returned is null and bWasDocked carries the result.
CQXVPDockingControlBar* CQXVPMultiMiniFrameWnd::DockByDrag(BOOL& bWasDocked) {
    CQXVPDockingControlBar* pTarget = m_dragFrameImpl.m_pOldTargetBar;
    auto* pOtherMulti = DYNAMIC_DOWNCAST(CQXVPMultiMiniFrameWnd,
                                         pTarget != nullptr ? pTarget->GetParentMiniFrame() : nullptr);
    // A lone pane docks by its own drop, as it would from a frame of its own: beside a pane, as a
    // tab, at the edge a smart-docking marker names.
    if (GetControlBarCount() == 1 && (pOtherMulti == nullptr || pOtherMulti == this))
        return CQXVPMiniFrameWnd::DockByDrag(bWasDocked);
    if (!CanBeDocked())
        return nullptr;
    CObList lstPanes;
    // Collected before docking, because afterwards the panes belong to another manager and this
    // frame can no longer list them.
    GetVisiblePanes(lstPanes);
    CList<HWND, HWND> lstHandles;
    for (POSITION pos = lstPanes.GetHeadPosition(); pos != nullptr;)
        lstHandles.AddTail(static_cast<CWnd*>(lstPanes.GetNext(pos))->GetSafeHwnd());

    // The drag frame knows of a tab only when it showed a tab in the target's strip; a drop on the
    // target's caption asks for tabs too.
    const BOOL bTabs = m_dragFrameImpl.m_bDockToTab ||
                       (pTarget != nullptr &&
                        pTarget->HitTest(CursorPos(), CQXVPDockManager::s_dockSensitivity) == QXVP_DOCK_TAB);
    // Without a target and without a tab this is kStatusBeside, which DockFrame treats as docking
    // at an edge.
    const int nStatus = bTabs ? kStatusTabs : kStatusBeside;
    // Docking changes the parents of windows and may move the focus, so it is put back afterwards
    // if that window still exists.
    const HWND hFocus = ::GetFocus();
    // Both calls answer FALSE for success, so each is negated. A target in this same frame or in a
    // floating frame of another kind matches neither branch, and bWasDocked keeps the caller's
    // value.
    if (pTarget == nullptr || pTarget->GetParentMiniFrame() == nullptr)
        bWasDocked = !DockFrame(nStatus, pTarget, kDockAtDragEnd);
    else if (pOtherMulti != nullptr && pOtherMulti != this)
        bWasDocked = !pOtherMulti->MergeMiniFrame(this, kDockAtDragEnd);
    if (::IsWindow(hFocus))
        ::SetFocus(hFocus);
    // MergeMiniFrame does not tell the panes that they have docked, so after a merge they hear of
    // it here.
    if (bWasDocked) {
        for (POSITION pos = lstHandles.GetHeadPosition(); pos != nullptr;) {
            if (CQXVPDockingControlBar* pPane = DYNAMIC_DOWNCAST(
                    CQXVPDockingControlBar, CWnd::FromHandlePermanent(lstHandles.GetNext(pos))))
                pPane->NotifyAfterDock();
        }
    }
    return nullptr;
}
