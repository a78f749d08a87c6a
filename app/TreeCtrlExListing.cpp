#include "app/TreeCtrlEx.h"

#include "engine/Search.h"
#include "engine/SearchTree.h"
#include "engine/TreePopulation.h"
#include "platform/afx/MessageBox.h"
#include "platform/afx/WaitCursor.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/Path.h"

#include <vector>

namespace {

bool IsLocal(DWORD_PTR data) {
    return data == kTreeLocal;
}

} // namespace

CString CTreeCtrlEx::FolderPath(HTREEITEM hItem) const {
    // The texts from the drive down: a local path's separator follows from its root.
    std::vector<CString> texts;
    for (HTREEITEM each = hItem; each != nullptr && IsLocal(GetItemData(each)); each = GetParentItem(each)) {
        texts.push_back(GetItemText(each));
    }
    CString path;
    for (auto it = texts.rbegin(); it != texts.rend(); ++it) {
        path = platform::path::Join(path.View(), it->View());
    }
    if (!platform::path::EndsWithSeparator(path.View())) {
        path += platform::path::SeparatorOf(path.View());
    }
    return path;
}

void CTreeCtrlEx::ListFolder(HTREEITEM hItem) {
    if (!IsLocal(GetItemData(hItem))) {
        ReadNetworkNode(hItem, FALSE);
        return;
    }
    const CWaitCursor wait; // a large folder may take a while
    // Children are added only to a node that had none when the listing began: the first expansion.
    const bool addChildren = GetChildItem(hItem) == nullptr;
    const int check = GetCheckState(hItem);
    const bool listed = engine::ListFolderEntries(FolderPath(hItem), [&](const CString& name) {
        if (!addChildren) {
            return;
        }
        const HTREEITEM child = InsertFolderItem(name, hItem);
        SortChildren(hItem);
        SetCheckState(child, check);
        SetItemData(child, kTreeLocal);
        SetItemImage(child, 5, 4);
    });
    if (!listed) {
        AfxMessageBox(engine::ErrorMessage(GetLastError()), MB_ICONINFORMATION);
    }
}

void CTreeCtrlEx::OnDblClick(NMHDR*, LRESULT* pResult) {
    const HTREEITEM selected = GetSelectedItem();
    if (!engine::Searching() && selected != nullptr) {
        ListFolder(selected);
    }
    *pResult = 0; // the control's own expanding or collapsing follows
}

void CTreeCtrlEx::OnItemExpanded(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    const auto* notify = reinterpret_cast<NMTREEVIEWW*>(pNMHDR);
    // A node being read keeps its placeholder, which a collapse must not take for a new opening.
    if ((notify->action & TVE_ACTIONMASK) == TVE_COLLAPSE) {
        return;
    }
    const HTREEITEM item = notify->itemNew.hItem;
    const HTREEITEM first = GetChildItem(item);
    if (first == nullptr || !GetItemText(first).IsEmpty()) {
        return;
    }
    if (engine::Searching()) {
        Expand(item, TVE_COLLAPSE);
        return;
    }
    // A network node keeps its placeholder until its answer comes, so that it can be opened again
    // if the answer is dropped.
    if (!IsLocal(GetItemData(item))) {
        ReadNetworkNode(item, TRUE);
        return;
    }
    DeleteItem(first);
    ListFolder(item);
}
