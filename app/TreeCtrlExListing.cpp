#include "app/TreeCtrlEx.h"

#include "engine/FoundItem.h"
#include "engine/Orvane.h"
#include "engine/ResultSink.h"
#include "engine/SearchTree.h"
#include "engine/TreePopulation.h"
#include "platform/afx/MessageBox.h"
#include "platform/base/Exception.h"
#include "platform/kernel/FileAttributes.h"
#include "platform/kernel/FileSearch.h"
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
    const DWORD_PTR data = GetItemData(hItem);
    if (!IsLocal(data)) {
        FillNetworkLevel(hItem, static_cast<int>(static_cast<LONG_PTR>(data)));
        return;
    }
    const CString folder = FolderPath(hItem);
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW(folder + L"*", &found);
    if (search == INVALID_HANDLE_VALUE) {
        AfxMessageBox(engine::ErrorMessage(GetLastError()), MB_ICONINFORMATION);
        return;
    }
    const bool addChildren = GetChildItem(hItem) == nullptr;
    CResultSink& results = *COrvane::pResultList;
    results.ClearResults();
    const int check = GetCheckState(hItem);
    do {
        const CString name = found.cFileName;
        if (name == L"." || name == L"..") {
            continue;
        }
        try {
            results.AddItem(CFoundItem(found, folder));
        } catch (const CException&) {
            continue; // a time beyond what the list can show: the entry is left out
        }
        if (addChildren && (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            const HTREEITEM child = InsertFolderItem(name, hItem);
            SortChildren(hItem);
            SetCheckState(child, check);
            SetItemData(child, kTreeLocal);
            SetItemImage(child, 5, 4);
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

void CTreeCtrlEx::OnDblClick(NMHDR*, LRESULT* pResult) {
    const HTREEITEM selected = GetSelectedItem();
    if (!COrvane::bSearching && selected != nullptr) {
        ListFolder(selected);
    }
    *pResult = 0; // the control's own expanding or collapsing follows
}

void CTreeCtrlEx::OnItemExpanded(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    const HTREEITEM item = reinterpret_cast<NMTREEVIEWW*>(pNMHDR)->itemNew.hItem;
    const HTREEITEM first = GetChildItem(item);
    if (first == nullptr || !GetItemText(first).IsEmpty()) {
        return;
    }
    if (COrvane::bSearching) {
        Expand(item, TVE_COLLAPSE);
        return;
    }
    DeleteItem(first);
    ListFolder(item);
}
