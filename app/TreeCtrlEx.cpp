/*
 * Keeps a tree of three-state check boxes consistent and lets other code read it. A click on a box
 * or the space bar ends in ToggleCheck, which pushes the new state down through SetSubtree and
 * then climbs, recomputing each ancestor from its children. An empty-text child marks a node as
 * not opened yet, so insertion and GetFirstRealChild test for it. The remembered local root and
 * the pending network reads hold item handles, which OnDeleteItem clears as nodes go.
 */
#include "app/TreeCtrlEx.h"

#include "engine/Orvane.h"
#include "engine/SearchTree.h"
#include "platform/afx/AfxWin.h"
#include "platform/user/MenuApi.h"
#include "platform/user/PopupMenu.h"

namespace {

constexpr UINT kTreeMenu = 187;

} // namespace

// clang-format off
BEGIN_MESSAGE_MAP(CTreeCtrlEx, CTreeCtrl)
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_NOTIFY_REFLECT(NM_DBLCLK, &CTreeCtrlEx::OnDblClick)
    ON_NOTIFY_REFLECT(TVN_ITEMEXPANDEDW, &CTreeCtrlEx::OnItemExpanded)
    ON_MESSAGE(CTreeCtrlEx::kReadSiblingsMessage, &CTreeCtrlEx::OnReadSiblings)
    ON_NOTIFY_REFLECT(TVN_DELETEITEMW, &CTreeCtrlEx::OnDeleteItem)
    ON_MESSAGE(CTreeCtrlEx::kNetworkAnswerMessage, &CTreeCtrlEx::OnNetworkAnswer)
    ON_WM_SETCURSOR()
    ON_WM_DESTROY()
END_MESSAGE_MAP()
// clang-format on

void CTreeCtrlEx::SetCheckState(HTREEITEM hItem, int nState) {
    SetItemState(hItem, INDEXTOSTATEIMAGEMASK(static_cast<UINT>(nState)), TVIS_STATEIMAGEMASK);
}

int CTreeCtrlEx::GetCheckState(HTREEITEM hItem) const {
    // The state image index sits in bits 12 to 15: kChecked, 2, is stored as 0x2000 and shifted
    // back to 2.
    return static_cast<int>(GetItemState(hItem, TVIS_STATEIMAGEMASK) >> 12);
}

HTREEITEM CTreeCtrlEx::FirstOf(HTREEITEM hParent) const {
    // GetParentItem gives null for a top-level item, so callers can pass its result on unchecked.
    return hParent == nullptr || hParent == TVI_ROOT ? GetRootItem() : GetChildItem(hParent);
}

HTREEITEM CTreeCtrlEx::GetFirstRealChild(HTREEITEM hItem) const {
    const HTREEITEM child = GetChildItem(hItem);
    return child != nullptr && !GetItemText(child).IsEmpty() ? child : nullptr;
}

HTREEITEM CTreeCtrlEx::InsertFolderItem(LPCTSTR lpszText, HTREEITEM hParent) {
    if (hParent == nullptr) {
        hParent = TVI_ROOT;
    }
    const HTREEITEM first = FirstOf(hParent);
    // Only the first child can be the placeholder. The first insertion under a node replaces it;
    // the next finds a child with text and appends after it.
    if (first != nullptr && GetItemText(first).IsEmpty()) {
        DeleteItem(first);
    }
    const HTREEITEM item = InsertItem(lpszText, hParent, TVI_LAST);
    InsertItem(L"", item, TVI_LAST);
    return item;
}

HTREEITEM CTreeCtrlEx::InsertLocalRoot(LPCTSTR lpszText) {
    const HTREEITEM item = InsertItem(lpszText, TVI_ROOT, TVI_LAST);
    SetItemData(item, kTreeContainer);
    m_hLocalRoot = item;
    return item;
}

BOOL CTreeCtrlEx::IsLocalRoot(HTREEITEM hItem) const {
    // Without the null test, a null item would match while no local root is marked.
    return hItem != nullptr && hItem == m_hLocalRoot;
}

HTREEITEM CTreeCtrlEx::FindLoadedLocalRoot() const {
    for (HTREEITEM each = GetRootItem(); each != nullptr; each = GetNextSiblingItem(each)) {
        const HTREEITEM child = GetChildItem(each);
        if (GetItemData(each) == kTreeContainer && child != nullptr && GetItemData(child) == kTreeLocal) {
            return each;
        }
    }
    return nullptr;
}

void CTreeCtrlEx::OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult) {
    // A deleted node's handle may come back for another node.
    const HTREEITEM deleted = reinterpret_cast<NMTREEVIEWW*>(pNMHDR)->itemOld.hItem;
    if (deleted == m_hLocalRoot) {
        m_hLocalRoot = nullptr;
    }
    for (auto& [ticket, read] : m_reads) {
        if (read.hItem == deleted) {
            // The entry stays in the map without a node, so IsReadingNetwork still counts its
            // answer as awaited.
            read.hItem = nullptr;
        }
    }
    *pResult = 0;
}

int CTreeCtrlEx::GetChildCount(HTREEITEM hItem) const {
    int count = 0;
    for (HTREEITEM child = GetChildItem(hItem); child != nullptr; child = GetNextSiblingItem(child)) {
        ++count;
    }
    return count;
}

void CTreeCtrlEx::SetSubtree(HTREEITEM hItem, int nState) {
    for (HTREEITEM child = GetChildItem(hItem); child != nullptr; child = GetNextSiblingItem(child)) {
        // A child already in the state is skipped with all below it, which relies on a fully
        // checked or unchecked node having a uniform subtree. A partly checked child matches
        // neither state that ToggleCheck passes, so it is always entered.
        if (GetCheckState(child) != nState) {
            SetCheckState(child, nState);
            SetSubtree(child, nState);
        }
    }
}

BOOL CTreeCtrlEx::AnySiblingIn(HTREEITEM hItem, int nState, int nOther) const {
    for (HTREEITEM each = FirstOf(GetParentItem(hItem)); each != nullptr; each = GetNextSiblingItem(each)) {
        const int state = GetCheckState(each);
        if (state == nState || state == nOther) {
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CTreeCtrlEx::HasCheckedSibling(HTREEITEM hItem) const {
    // Partly checked counts here and in the opposite test alike, since such a node holds some of
    // both.
    return AnySiblingIn(hItem, kChecked, kPartlyChecked);
}

BOOL CTreeCtrlEx::HasUncheckedSibling(HTREEITEM hItem) const {
    return AnySiblingIn(hItem, kUnchecked, kPartlyChecked);
}

void CTreeCtrlEx::InvertCheck(HTREEITEM hItem) {
    const int state = GetCheckState(hItem);
    // A partly checked node needs no change: children checked and unchecked become unchecked and
    // checked, still a mixture.
    if (state == kChecked || state == kUnchecked) {
        SetCheckState(hItem, state == kChecked ? kUnchecked : kChecked);
    }
    for (HTREEITEM child = GetChildItem(hItem); child != nullptr; child = GetNextSiblingItem(child)) {
        const int childState = GetCheckState(child);
        if (childState == kChecked || childState == kUnchecked || GetChildItem(child) != nullptr) {
            InvertCheck(child);
        }
    }
}

void CTreeCtrlEx::OnLButtonDown(UINT nFlags, CPoint point) {
    UINT flags = 0;
    const HTREEITEM hit = HitTest(point, &flags);
    // Only a hit on the box itself toggles. The base class is then not called, so the click
    // neither selects the item nor is handled a second time by the control.
    if (hit == nullptr || (flags & TVHT_ONITEMSTATEICON) == 0) {
        CTreeCtrl::OnLButtonDown(nFlags, point);
        return;
    }
    ToggleCheck(hit);
}

void CTreeCtrlEx::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    const HTREEITEM hFocused = GetSelectedItem();
    if (nChar != VK_SPACE || hFocused == nullptr) {
        CTreeCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    // A key held down ticks once, as a click does.
    if ((nFlags & KF_REPEAT) == 0)
        ToggleCheck(hFocused);
}

void CTreeCtrlEx::ToggleCheck(HTREEITEM hItem) {
    // A partly checked item counts as ticked, so toggling it clears the whole subtree.
    const bool checking = GetCheckState(hItem) == kUnchecked;
    SetCheckState(hItem, checking ? kChecked : kUnchecked);
    SetSubtree(hItem, checking ? kChecked : kUnchecked);
    // Each ancestor is partly checked while any of its children differs from the item's state.
    for (HTREEITEM child = hItem, up = GetParentItem(hItem); up != nullptr;
         child = up, up = GetParentItem(up)) {
        // The item's own state is set before the climb because these tests include it, and each
        // level reads the one just set. With x checked and y unchecked, ticking y finds no
        // unchecked sibling and the parent becomes checked; clearing x then finds y checked, so
        // the parent becomes partly checked, and so do those above it.
        const BOOL mixed = checking ? HasUncheckedSibling(child) : HasCheckedSibling(child);
        SetCheckState(up, mixed ? kPartlyChecked : (checking ? kChecked : kUnchecked));
    }
}

LRESULT CTreeCtrlEx::OnReadSiblings(WPARAM wParam, LPARAM lParam) {
    // The vector belongs to the sender, so the message has to be sent, not posted: the sender
    // waits while this thread fills it. Items before the given one are not listed, and a null item
    // adds nothing.
    auto& nodes = *reinterpret_cast<std::vector<SearchTreeNode>*>(lParam);
    for (auto item = reinterpret_cast<HTREEITEM>(wParam); item != nullptr; item = GetNextSiblingItem(item)) {
        nodes.push_back(SearchTreeNode{item, GetItemText(item), GetItemData(item), GetCheckState(item),
                                       GetFirstRealChild(item), IsLocalRoot(item) != FALSE});
    }
    return TRUE;
}

void CTreeCtrlEx::OnRButtonDown(UINT nFlags, CPoint point) {
    if (HitTest(point) != nullptr) {
        // A loaded menu resource is a menu bar, so its first submenu is what pops up; destroying
        // the bar destroys that too.
        const HMENU menu = LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kTreeMenu));
        CPoint screen = point;
        ClientToScreen(&screen);
        CWnd* main = AfxGetMainWnd();
        if (menu != nullptr) {
            // The platform's own popup menu, not the framework's: its command goes to the main window.
            ::TrackPopupMenu(GetSubMenu(menu, 0), TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, 0,
                             main != nullptr ? main->GetSafeHwnd() : nullptr, nullptr);
            DestroyMenu(menu);
        }
    }
    // Reached only after the menu has closed, since TrackPopupMenu does not return before.
    CTreeCtrl::OnRButtonDown(nFlags, point);
}
