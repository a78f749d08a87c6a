// A tab dragged between groups: while it moves, a marker shows where a drop puts it (a new group
// beside or below the group under the cursor, or the whole of another group it joins); dropped,
// the document moves there.

#include "ui/frames/MainClientAreaWnd.h"

#include "platform/afx/WindowDC.h"
#include "platform/user/ResourceApi.h"
#include "platform/user/WindowApi.h"
#include "ui/frames/MDIChildWnd.h"
#include "ui/frames/MDIFrameWnd.h"
#include "ui/frames/MainClientAreaWndMath.h"

namespace {

constexpr int kMoveTabCursor = 17047;
constexpr int kNoMoveTabCursor = 17048;
// The erasing call and the drawing call pass this same thickness, because inverting restores the
// screen only where it covers exactly the same pixels.
const CSize kMarkerBorder(4, 4);

} // namespace

// Takes screen coordinates and returns the first visible group, in m_groups order, whose window
// contains the point, or nullptr between or outside the groups. PtInRect leaves out the right and
// bottom edges, so where two groups touch, the shared coordinate belongs to the later one. The
// pointer stays owned by m_groups.
CQXVPTabWnd* CQXVPMainClientAreaWnd::TabGroupFromPoint(CPoint ptScreen) const {
    for (const auto& pGroup : m_groups) {
        CRect rect;
        pGroup->pWnd->GetWindowRect(rect);
        if (pGroup->pWnd->IsWindowVisible() && rect.PtInRect(ptScreen))
            return pGroup->pWnd.get();
    }
    return nullptr;
}

// Takes screen coordinates. m_rectNewTabGroup does two jobs: it records what must be inverted
// again to erase, and it is the answer OnMoveTabComplete reads when the tab is dropped.
void CQXVPMainClientAreaWnd::DrawDropMarker(const CRect& rectNew) {
    if (rectNew == m_rectNewTabGroup)
        return;
    // The desktop's DC takes screen coordinates and is not confined to one group's window.
    CWindowDC dc(CWnd::FromHandle(::GetDesktopWindow()));
    // Drawn by inverting: the old marker drawn once more goes away.
    const CRect* pOld = m_rectNewTabGroup.IsRectEmpty() ? nullptr : &m_rectNewTabGroup;
    if (rectNew.IsRectEmpty()) {
        if (pOld != nullptr)
            dc.DrawDragRect(pOld, kMarkerBorder, nullptr, kMarkerBorder);
    } else {
        dc.DrawDragRect(rectNew, kMarkerBorder, pOld, kMarkerBorder);
    }
    // Stored last because pOld points at this very member; an earlier assignment would erase at
    // the new place and leave the old outline on the screen.
    m_rectNewTabGroup = rectNew;
}

// An empty rectangle means no marker. The record is emptied too, so a caller that still needs the
// marker must copy it first.
void CQXVPMainClientAreaWnd::EraseDropMarker() {
    DrawDropMarker(CRect(0, 0, 0, 0));
}

// The dragged group is found through the mouse capture, since the message carries just the
// position, in that group's client coordinates. Capture held by a window that is not one of
// m_groups is ignored.
LRESULT CQXVPMainClientAreaWnd::OnTabGroupMouseMove(WPARAM, LPARAM lParam) {
    auto* pSource = DYNAMIC_DOWNCAST(CQXVPTabWnd, CWnd::FromHandlePermanent(::GetCapture()));
    if (pSource == nullptr || FindGroup(pSource) == nullptr)
        return 0;
    // The only tab of the only group has nowhere to go: there is no other group to join, and
    // splitting it off would leave an empty one.
    if (m_groups.size() == 1 && pSource->GetTabsNum() == 1)
        return 0;
    const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    if (pSource->IsPtInTabArea(point)) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
        // Over its own tabs nothing is offered, and the emptied record tells OnMoveTabComplete
        // that no place was marked.
        EraseDropMarker();
        return 0;
    }
    // Both cursors are loaded on the first drag that gets this far and kept in members for later
    // moves; the test of the first one covers the second.
    if (m_hCurMoveTab == nullptr) {
        m_hCurMoveTab = ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kMoveTabCursor));
        m_hCurNoMoveTab = ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kNoMoveTabCursor));
    }
    CPoint ptScreen = point;
    pSource->ClientToScreen(&ptScreen);
    CRect rectClient;
    GetWindowRect(rectClient);
    if (!rectClient.PtInRect(ptScreen)) {
        ::SetCursor(m_hCurNoMoveTab);
        EraseDropMarker();
        return TRUE;
    }
    ::SetCursor(m_hCurMoveTab);
    CQXVPTabWnd* pTarget = TabGroupFromPoint(ptScreen);
    // Inside the client but over no visible group, so there is nothing to split or join.
    if (pTarget == nullptr) {
        EraseDropMarker();
        return 0;
    }
    CRect rectGroup;
    pTarget->GetWindowRect(rectGroup);
    const auto offer =
        frames::mditabs::OfferNewGroup(rectGroup, ptScreen, m_nGroupOrientation, m_nNewGroupMargin);
    CRect rectMarker(0, 0, 0, 0);
    if (offer.inZone) {
        // A group of one tab cannot split off its only document.
        if (pTarget != pSource || pSource->GetTabsNum() > 1)
            rectMarker = offer.marker;
    } else if (pTarget != pSource) {
        // Away from the edge zone, another group is joined just over its tab strip, not over its
        // page. The strip's rectangle comes in the target's client coordinates and is converted
        // before it is compared with the cursor.
        CRect rectTabs;
        pTarget->GetTabsRect(rectTabs);
        pTarget->ClientToScreen(rectTabs);
        if (rectTabs.PtInRect(ptScreen))
            rectMarker = rectGroup;
    }
    // The rectangle is still empty if no case above applied, so this call also takes away a marker
    // left from the previous move.
    DrawDropMarker(rectMarker);
    // Kept with the marker because the drop needs both: OnMoveTabComplete passes it on as the
    // direction of the split.
    m_bNewVericalGroup = offer.sideBySide;
    return TRUE;
}

// With the record emptied and no document touched yet, the drag leaves the arrangement as it was.
LRESULT CQXVPMainClientAreaWnd::OnCancelTabMove(WPARAM, LPARAM) {
    EraseDropMarker();
    return 0;
}

// wParam is the source group and lParam the drop point in its client coordinates. What happens
// depends on the marker last shown: none brings up the menu or a default move, a whole group means
// joining it, and a half means a new group.
LRESULT CQXVPMainClientAreaWnd::OnMoveTabComplete(WPARAM wParam, LPARAM lParam) {
    // Both values are copied before EraseDropMarker empties the record.
    const CRect rectMarker = m_rectNewTabGroup;
    const BOOL bSideBySide = m_bNewVericalGroup;
    EraseDropMarker();
    auto* pSource = reinterpret_cast<CQXVPTabWnd*>(wParam);
    // The pointer from the message is looked up among the groups before it is used.
    if (pSource == nullptr || FindGroup(pSource) == nullptr)
        return 0;
    CPoint ptScreen(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    pSource->ClientToScreen(&ptScreen);
    CQXVPTabWnd* pTarget = TabGroupFromPoint(ptScreen);
    if (pTarget == nullptr)
        return 0;
    // With no marker, the frame may show its context menu at the cursor. If it reports that it
    // did, the choice is left to the menu; otherwise the document joins the group under the cursor
    // or splits off from its own.
    if (rectMarker.IsRectEmpty()) {
        const DWORD dwItems = GetMDITabsContextMenuAllowedItems();
        if (dwItems == 0)
            return 0;
        CPoint ptCursor;
        ::GetCursorPos(&ptCursor);
        if (CQXVPMDIFrameWnd* pFrame = GetMDIFrame();
            pFrame != nullptr && pFrame->OnShowMDITabContextMenu(ptCursor, dwItems, TRUE))
            return 0;
        if (pTarget != pSource) {
            MoveWindowToTabGroup(pSource, pTarget);
        } else if (pSource->GetTabsNum() >= 2) {
            // Dropped inside its own group: the document splits off into the group's far half.
            const BOOL bNewSideBySide = m_nGroupOrientation != kStacked;
            CRect rectHalf = GroupRectInClient(pSource);
            if (bNewSideBySide)
                rectHalf.left += rectHalf.Width() / 2;
            else
                rectHalf.top += rectHalf.Height() / 2;
            if (CQXVPTabWnd* pNew = CreateNewTabGroup(pSource, rectHalf, bNewSideBySide))
                MoveWindowToTabGroup(pSource, pNew);
        }
        return 0;
    }
    CRect rectTarget;
    pTarget->GetWindowRect(rectTarget);
    // OnTabGroupMouseMove marks the target's full window rectangle for joining, while a new group
    // is marked by half of it, so comparing rectangles tells the two apart.
    if (rectMarker == rectTarget) {
        MoveWindowToTabGroup(pSource, pTarget);
        return 0;
    }
    CRect rectNew = rectMarker;
    // The marker is in screen coordinates, while CreateNewTabGroup sets the rectangle against
    // group rectangles in client coordinates.
    ScreenToClient(rectNew);
    if (CQXVPTabWnd* pNew = CreateNewTabGroup(pTarget, rectNew, bSideBySide))
        MoveWindowToTabGroup(pSource, pNew);
    return 0;
}

// Moves the document at nIdx, or the active one for -1, and activates it in its new group.
// Everything is checked before the first change, so FALSE means that both groups are as they were.
BOOL CQXVPMainClientAreaWnd::MoveWindowToTabGroup(CQXVPTabWnd* pTabWndFrom, CQXVPTabWnd* pTabWndTo,
                                                  int nIdx) {
    if (FindGroup(pTabWndFrom) == nullptr || FindGroup(pTabWndTo) == nullptr)
        return FALSE;
    const int iTab = nIdx == -1 ? pTabWndFrom->GetActiveTab() : nIdx;
    auto* pDoc = DYNAMIC_DOWNCAST(CQXVPMDIChildWnd, pTabWndFrom->GetTabWnd(iTab));
    if (pDoc == nullptr)
        return FALSE;
    // Taken out of the old group before it is added to the new one, so that the document is not
    // listed by two groups at once.
    pTabWndFrom->RemoveTab(iTab);
    pDoc->SetTabGroup(pTabWndTo);
    pTabWndTo->AddTab(pDoc, pDoc->GetFrameText(), static_cast<UINT>(-1), TRUE);
    // A group left without tabs is removed and its neighbour takes the room. Callers must not
    // count on pTabWndFrom still being among the groups afterwards.
    if (pTabWndFrom->GetTabsNum() == 0)
        RemoveTabGroup(pTabWndFrom);
    else
        FitDocuments(pTabWndFrom);
    // Done after the removal, because the target may be the neighbour that has just grown, and its
    // page area has to be read at the final size.
    FitDocuments(pTabWndTo);
    ActivateDocument(pDoc->GetSafeHwnd());
    return TRUE;
}
