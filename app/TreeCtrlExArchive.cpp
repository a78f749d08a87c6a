#include "app/TreeCtrlEx.h"

#include "engine/SearchTree.h"
#include "platform/base/ArchiveException.h"
#include "platform/kernel/FileAttributes.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace {

// The least a record takes: an empty text (one byte) and five 32-bit fields.
constexpr ULONGLONG kLeastRecordBytes = 1 + 5 * 4;

} // namespace

void CTreeCtrlEx::WriteItem(CArchive& ar, HTREEITEM hItem) const {
    int image = 0;
    int selectedImage = 0;
    GetItemImage(hItem, image, selectedImage);
    ar << GetItemText(hItem);
    ar << static_cast<std::int32_t>(image) << static_cast<std::int32_t>(selectedImage);
    ar << static_cast<std::int32_t>(static_cast<LONG_PTR>(GetItemData(hItem)));
    ar << static_cast<std::int32_t>(GetCheckState(hItem));
    ar << static_cast<std::int32_t>(GetChildCount(hItem));
    for (HTREEITEM child = GetChildItem(hItem); child != nullptr; child = GetNextSiblingItem(child)) {
        WriteItem(ar, child);
    }
}

HTREEITEM CTreeCtrlEx::LoadItem(CArchive& ar, HTREEITEM hParent, UINT* pnChildren) {
    CString text;
    std::int32_t image = 0;
    std::int32_t selectedImage = 0;
    std::int32_t data = 0;
    std::int32_t check = 0;
    std::uint32_t children = 0;
    ar >> text >> image >> selectedImage >> data >> check >> children;
    ar.EnsureAvailable(children, kLeastRecordBytes);
    *pnChildren = children;
    if (hParent == nullptr) {
        return nullptr;
    }
    const HTREEITEM item = InsertItem(text, hParent, TVI_LAST);
    if (item == nullptr) {
        AfxThrowArchiveException(CArchiveException::genericException);
    }
    SetItemImage(item, image, selectedImage);
    SetItemData(item, static_cast<DWORD_PTR>(static_cast<LONG_PTR>(data)));
    SetCheckState(item, check);
    // A local folder deleted since the file was saved would be searched in vain: it is left out.
    if (GetItemData(item) == kTreeLocal &&
        ::GetFileAttributesW(FolderPath(item)) == INVALID_FILE_ATTRIBUTES) {
        DeleteItem(item);
        return nullptr;
    }
    return item;
}

void CTreeCtrlEx::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        int top = 0;
        for (HTREEITEM each = GetRootItem(); each != nullptr; each = GetNextSiblingItem(each)) {
            ++top;
        }
        ar << CString() << std::int32_t{0} << std::int32_t{0} << std::int32_t{kPseudoRootData}
           << std::int32_t{0} << static_cast<std::int32_t>(top);
        for (HTREEITEM each = GetRootItem(); each != nullptr; each = GetNextSiblingItem(each)) {
            WriteItem(ar, each);
        }
        return;
    }
    // The pseudo-root's text and check state are not used; its children are the top level.
    CString text;
    std::int32_t ignored = 0;
    std::uint32_t top = 0;
    ar >> text >> ignored >> ignored >> ignored >> ignored >> top;
    ar.EnsureAvailable(top, kLeastRecordBytes);
    // Depth first with a stack of its own, so that a deep archive cannot exhaust the thread's.
    std::vector<std::pair<HTREEITEM, UINT>> pending{{TVI_ROOT, top}};
    while (!pending.empty()) {
        auto& [parent, left] = pending.back();
        if (left == 0) {
            pending.pop_back();
            continue;
        }
        --left;
        // A left-out node's records are still read, to reach the next node's.
        UINT children = 0;
        const HTREEITEM item = LoadItem(ar, parent, &children);
        pending.emplace_back(item, children);
    }
    // The stored form keeps no mark: the local root is the node that holds the local drives.
    m_hLocalRoot = FindLoadedLocalRoot();
}
