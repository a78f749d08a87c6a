// Placing the client on what the frame leaves it: with the document strip beside it, or with the
// tab groups sharing it, each group's documents filling the group's page area.

#include "ui/frames/MainClientAreaWnd.h"

#include "platform/user/WindowApi.h"
#include "ui/frames/MainClientAreaWndMath.h"

#include <algorithm>

// Groups are positioned in this window's client coordinates, so their screen rectangles are
// converted before any arithmetic on them.
CRect CQXVPMainClientAreaWnd::GroupRectInClient(const CWnd* pGroup) const {
    CRect rect;
    pGroup->GetWindowRect(rect);
    ScreenToClient(rect);
    return rect;
}

// Keeps the order of m_groups, so an index into the result is also an index into the groups.
std::vector<CRect> CQXVPMainClientAreaWnd::GroupRects() const {
    std::vector<CRect> rects;
    for (const auto& pGroup : m_groups)
        rects.push_back(GroupRectInClient(pGroup->pWnd.get()));
    return rects;
}

// Gives every document of a visible group the group's page area, not just the shown one, so the
// others already have the right size when their tab is chosen.
void CQXVPMainClientAreaWnd::FitDocuments(CQXVPTabWnd* pTabWnd) {
    if (pTabWnd == nullptr || !pTabWnd->IsWindowVisible())
        return;
    CRect rectArea;
    // The area comes in the group's client coordinates, but the documents are placed in this
    // window's, hence the mapping of both corners below.
    pTabWnd->GetWndArea(rectArea);
    ::MapWindowPoints(pTabWnd->GetSafeHwnd(), m_hWnd, reinterpret_cast<POINT*>(&rectArea), 2);
    for (int i = 0; i < pTabWnd->GetTabsNum(); ++i) {
        CWnd* pPage = pTabWnd->GetTabWnd(i);
        if (pPage == nullptr || pPage->GetSafeHwnd() == nullptr)
            continue;
        // The active document is raised to the top. The others keep their place in the Z order and
        // are not redrawn, as they lie beneath it.
        const UINT nFlags =
            i == pTabWnd->GetActiveTab() ? SWP_NOACTIVATE : SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE;
        ::SetWindowPos(pPage->GetSafeHwnd(), HWND_TOP, rectArea.left, rectArea.top, rectArea.Width(),
                       rectArea.Height(), nFlags);
    }
}

// Lays out within the rectangle given, in the parent's coordinates, without changing the caller's
// copy. ApplyArrangement holds this off through m_bDisableUpdateTabs while the groups are half
// built.
void CQXVPMainClientAreaWnd::CalcWindowRect(LPRECT lpClientRect, UINT) {
    if (m_bDisableUpdateTabs || m_hWnd == nullptr)
        return;
    CRect rect(lpClientRect);
    // With tab groups this window takes the whole rectangle and the groups divide its inside; the
    // single strip plays no part.
    if (m_bIsMDITabbedGroup) {
        ::SetWindowPos(m_hWnd, HWND_BOTTOM, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOACTIVATE);
        CRect rectClient;
        GetClientRect(rectClient);
        // One group simply fills the client, so no sizes are shared out and the rounding remainder
        // is left alone.
        if (m_groups.size() == 1) {
            CQXVPTabWnd* pGroup = m_groups.front()->pWnd.get();
            pGroup->ShowWindow(SW_SHOWNA);
            pGroup->SetWindowPos(nullptr, 0, 0, rectClient.Width(), rectClient.Height(),
                                 SWP_NOZORDER | SWP_NOACTIVATE);
            FitDocuments(pGroup);
        } else if (m_groups.size() > 1) {
            const bool bSideBySide = m_nGroupOrientation == kSideBySide;
            std::vector<int> sizes;
            // The shares start from the groups' present sizes along the split axis, so these are
            // read before the loop below moves any group.
            for (const CRect& rectGroup : GroupRects())
                sizes.push_back(bSideBySide ? rectGroup.Width() : rectGroup.Height());
            // m_nTotalResizeRest carries the rounding remainder from one layout to the next.
            // Without it, many small resizes would let the last group collect the odd pixels.
            const auto spans = frames::mditabs::ShareGroupSpace(
                sizes, bSideBySide ? rectClient.Width() : rectClient.Height(), m_nTotalResizeRest);
            for (size_t i = 0; i < m_groups.size(); ++i) {
                CRect rectGroup = rectClient;
                if (bSideBySide) {
                    rectGroup.left = spans[i].start;
                    rectGroup.right = spans[i].end;
                } else {
                    rectGroup.top = spans[i].start;
                    rectGroup.bottom = spans[i].end;
                }
                CQXVPTabWnd* pGroup = m_groups[i]->pWnd.get();
                pGroup->SetWindowPos(nullptr, rectGroup.left, rectGroup.top, rectGroup.Width(),
                                     rectGroup.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
                FitDocuments(pGroup);
            }
        }
        return;
    }
    if (m_bTabIsEnabled && m_wndTab.GetSafeHwnd() != nullptr) {
        ::SetWindowPos(m_wndTab.GetSafeHwnd(), HWND_BOTTOM, rect.left, rect.top, rect.Width(), rect.Height(),
                       SWP_NOACTIVATE);
        CRect rectArea;
        m_wndTab.GetWndArea(rectArea);
        // The page area is relative to the strip, while this window is placed in the same
        // coordinates as the strip. With the strip at (0, 30) and its area starting at (2, 24),
        // the client starts at (2, 54).
        rectArea.OffsetRect(rect.left, rect.top);
        rect = rectArea;
        m_wndTab.ShowWindow(SW_SHOWNA);
    } else if (m_wndTab.GetSafeHwnd() != nullptr) {
        m_wndTab.ShowWindow(SW_HIDE);
    }
    // Above the strip, whose page area it covers.
    ::SetWindowPos(m_hWnd, HWND_TOP, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOACTIVATE);
    // The height is compared with the one this layout last left: the frame may have sized the client
    // already on its way here.
    CRect rectNew;
    GetClientRect(rectNew);
    // A negative stored height means no earlier layout to compare with, so nothing is moved. After
    // a layout at 600, one at 560 gives -40.
    const int nHeightChange = m_nLaidOutHeight >= 0 ? rectNew.Height() - m_nLaidOutHeight : 0;
    m_nLaidOutHeight = rectNew.Height();
    if (!m_bTabIsEnabled) {
        MoveMinimizedDocuments(nHeightChange);
        return;
    }
    // Documents without a system menu show their client area over the whole client.
    CRect rectClient;
    GetClientRect(rectClient);
    const HWND hActive = GetActiveDocument();
    for (int i = 0; i < m_wndTab.GetTabsNum(); ++i) {
        CWnd* pPage = m_wndTab.GetTabWnd(i);
        if (pPage == nullptr || pPage->GetSafeHwnd() == nullptr || (pPage->GetStyle() & WS_SYSMENU) != 0)
            continue;
        // The rectangle is grown outwards by the document's own borders, so that its client area,
        // not its window, matches the client. Borders of 4 around 800 by 600 would give (-4, -4)
        // to (804, 604).
        CRect rectWindow = rectClient;
        ::AdjustWindowRectEx(&rectWindow, pPage->GetStyle(), FALSE, pPage->GetExStyle());
        const bool bActive = pPage->GetSafeHwnd() == hActive;
        ::SetWindowPos(pPage->GetSafeHwnd(), HWND_TOP, rectWindow.left, rectWindow.top, rectWindow.Width(),
                       rectWindow.Height(),
                       bActive ? SWP_NOACTIVATE : SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
    }
}

// Moves minimised documents by the change in height, so that they keep their distance from the
// bottom edge.
void CQXVPMainClientAreaWnd::MoveMinimizedDocuments(int nHeightChange) {
    if (nHeightChange == 0)
        return;
    for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild != nullptr;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        const auto dwStyle = static_cast<DWORD>(::GetWindowLongW(hChild, GWL_STYLE));
        // The children come in Z order from the top, and the walk ends at the first maximised one;
        // those beneath it stay where they are.
        if ((dwStyle & WS_MAXIMIZE) != 0)
            break;
        if ((dwStyle & WS_MINIMIZE) == 0)
            continue;
        // The position is converted to client coordinates and its top is held at 0 or more: an
        // icon at 20 with a change of -40 lands at 0, not above the client.
        CRect rect;
        ::GetWindowRect(hChild, rect);
        ScreenToClient(rect);
        ::SetWindowPos(hChild, nullptr, rect.left, std::max<LONG>(0, rect.top + nHeightChange), 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// Takes the group out of m_groups, gives its room to a neighbour and then retires it. A window
// that is not one of the groups is ignored.
void CQXVPMainClientAreaWnd::RemoveTabGroup(CQXVPTabWnd* pTabWnd, BOOL bRecalcLayout) {
    const int iGroup = GroupIndex(pTabWnd);
    if (iGroup < 0)
        return;
    // Read first, while the group still has its place; the neighbour grows by this rectangle.
    const CRect rectRemoved = GroupRectInClient(pTabWnd);
    pTabWnd->ShowWindow(SW_HIDE);
    auto where = m_groups.begin() + iGroup;
    // Ownership moves to a local, so erasing the slot does not destroy the window in the middle of
    // this work.
    std::unique_ptr<TabGroup> pRemoved = std::move(*where);
    m_groups.erase(where);
    if (m_pActiveGroup == pTabWnd)
        m_pActiveGroup = nullptr;
    // The last group has no border with a next one, so it must not offer one to drag. Removing the
    // old last group can put a new one in this position.
    if (!m_groups.empty())
        m_groups.back()->pWnd->SetResizeMode(0);
    // One group or none is no longer a split, so the next new group may choose its direction
    // afresh.
    if (m_groups.size() < 2)
        m_nGroupOrientation = kNoSplit;
    // Indexes count after the erase: removing group 0 picks the former second one, now 0, and
    // removing group 2 picks group 1. Since the two adjoin, their union is exactly the room of
    // both.
    if (!m_groups.empty()) {
        // The neighbour after the first group, else the one before, takes the room.
        CQXVPTabWnd* pNeighbour = m_groups[static_cast<size_t>(iGroup == 0 ? 0 : iGroup - 1)]->pWnd.get();
        CRect rectUnion;
        rectUnion.UnionRect(GroupRectInClient(pNeighbour), rectRemoved);
        pNeighbour->SetWindowPos(nullptr, rectUnion.left, rectUnion.top, rectUnion.Width(),
                                 rectUnion.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        FitDocuments(pNeighbour);
        // Another group becomes active just when the removed one was, or when none was marked.
        if (m_pActiveGroup == nullptr)
            MarkActiveGroup(pNeighbour);
    }
    RetireGroup(std::move(pRemoved));
    if (bRecalcLayout)
        RecalcFrameLayout();
}

// Splits pTabWndAfter and returns the new group, still empty and owned by m_groups; the caller
// moves a document into it. rectGroup is in client coordinates, and bVertical means side by side.
// On nullptr nothing has changed.
CQXVPTabWnd* CQXVPMainClientAreaWnd::CreateNewTabGroup(CQXVPTabWnd* pTabWndAfter, CRect rectGroup,
                                                       BOOL bVertical) {
    if (FindGroup(pTabWndAfter) == nullptr)
        return nullptr;
    std::unique_ptr<CQXVPTabWnd> pNew(CreateTabGroup(nullptr));
    if (pNew == nullptr)
        return nullptr;
    // There is one orientation for the whole client, not one for each group.
    m_nGroupOrientation = bVertical ? kSideBySide : kStacked;
    pTabWndAfter->SetResizeMode(m_nGroupOrientation);
    CQXVPTabWnd* pGroup = AdoptGroup(std::move(pNew), pTabWndAfter).pWnd.get();
    // The new group needs a border to drag just when another group follows it. pTabWndAfter got
    // its own above, since it now has a neighbour.
    if (GroupIndex(pGroup) < static_cast<int>(m_groups.size()) - 1)
        pGroup->SetResizeMode(m_nGroupOrientation);
    // A group from 0 to 400 split for a rectangle from 200 to 400 keeps 0 to 200.
    const auto split = frames::mditabs::SplitGroup(GroupRectInClient(pTabWndAfter), rectGroup, bVertical);
    pTabWndAfter->SetWindowPos(nullptr, split.existing.left, split.existing.top, split.existing.Width(),
                               split.existing.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    pGroup->SetWindowPos(nullptr, split.added.left, split.added.top, split.added.Width(),
                         split.added.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // The new group has no documents yet; MoveWindowToTabGroup fits them once one is there.
    FitDocuments(pTabWndAfter);
    return pGroup;
}

// Fills the RECT that lParam points to, in screen coordinates, with the range for dragging the
// border between the group in wParam and the next. The last group has no such border: the answer
// is FALSE and the RECT stays untouched.
LRESULT CQXVPMainClientAreaWnd::OnGetDragBounds(WPARAM wParam, LPARAM lParam) {
    const int iGroup = GroupIndex(reinterpret_cast<CWnd*>(wParam));
    if (!m_bIsMDITabbedGroup || iGroup < 0 || iGroup + 1 >= static_cast<int>(m_groups.size()) || lParam == 0)
        return FALSE;
    CRect rectGroup, rectNext;
    m_groups[static_cast<size_t>(iGroup)]->pWnd->GetWindowRect(rectGroup);
    m_groups[static_cast<size_t>(iGroup + 1)]->pWnd->GetWindowRect(rectNext);
    *reinterpret_cast<RECT*>(lParam) =
        frames::mditabs::DragBounds(rectGroup, rectNext, m_nGroupOrientation == kSideBySide, m_nResizeMargin);
    return TRUE;
}

// lParam points to the group's new rectangle in screen coordinates. What the group gains its next
// neighbour loses, so the rest of the groups stay put.
LRESULT CQXVPMainClientAreaWnd::OnDragComplete(WPARAM wParam, LPARAM lParam) {
    const int iGroup = GroupIndex(reinterpret_cast<CWnd*>(wParam));
    if (!m_bIsMDITabbedGroup || iGroup < 0 || iGroup + 1 >= static_cast<int>(m_groups.size()) || lParam == 0)
        return FALSE;
    CRect rectNew(*reinterpret_cast<const RECT*>(lParam));
    ScreenToClient(rectNew);
    CQXVPTabWnd* pGroup = m_groups[static_cast<size_t>(iGroup)]->pWnd.get();
    CQXVPTabWnd* pNext = m_groups[static_cast<size_t>(iGroup + 1)]->pWnd.get();
    // SWP_NOMOVE keeps the group's top-left corner; the drag changes just the size.
    pGroup->SetWindowPos(nullptr, 0, 0, rectNew.Width(), rectNew.Height(),
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect rectNext = GroupRectInClient(pNext);
    // The neighbour's near edge follows while its far edge stays. With groups at 0 to 300 and 300
    // to 600, a drag to 350 leaves the neighbour 350 to 600.
    if (m_nGroupOrientation == kSideBySide)
        rectNext.left = rectNew.right;
    else
        rectNext.top = rectNew.bottom;
    pNext->SetWindowPos(nullptr, rectNext.left, rectNext.top, rectNext.Width(), rectNext.Height(),
                        SWP_NOZORDER | SWP_NOACTIVATE);
    FitDocuments(pGroup);
    FitDocuments(pNext);
    return TRUE;
}
