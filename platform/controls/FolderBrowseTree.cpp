// The folder-browse dialog's tree: items made when their parent opens, and the way down to a path.

#include "platform/controls/FolderBrowseDialog.h"

#include "platform/controls/CommCtrl.h"
#include "platform/controls/DialogImages.h"
#include "platform/controls/FileDialogNames.h"
#include "platform/controls/FolderContents.h"
#include "platform/kernel/Drives.h"
#include "platform/kernel/Path.h"

#include <cwchar>

namespace platform::controls {
namespace {

// path lies inside folder, or is it.
bool Within(const std::wstring& path, const std::wstring& folder) {
    // The root already ends in the separator. The test below would look for a second slash after
    // it, and "/home" has an "h" there.
    if (folder == L"/") {
        return path.starts_with(L'/');
    }
    // The slash after the prefix keeps "/home2" out of "/home". Equal strings are settled first,
    // so the path is longer than the folder when that character is read.
    return path == folder || (path.starts_with(folder) && path[folder.size()] == L'/');
}

void SetHasChildren(HWND tree, HTREEITEM item, bool hasChildren) {
    TVITEMW data{};
    data.mask = TVIF_CHILDREN;
    data.hItem = item;
    data.cChildren = hasChildren ? 1 : 0;
    SendMessageW(tree, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&data));
}

} // namespace

HTREEITEM FolderBrowseDialog::AddItem(HTREEITEM parent, const std::wstring& text, const std::wstring& path,
                                      int image) {
    TVINSERTSTRUCTW insert{};
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_CHILDREN;
    insert.item.pszText = const_cast<LPWSTR>(text.c_str());
    insert.item.iImage = image;
    insert.item.iSelectedImage = image;
    // Whether a folder has subfolders shows when it is opened.
    insert.item.cChildren = 1;
    // The item data is an index into m_paths, taken before the push so that it names the entry
    // about to be added: with three paths stored, the new item gets 3. PathOf reads it back.
    insert.item.lParam = static_cast<LPARAM>(m_paths.size());
    m_paths.push_back(path);
    return reinterpret_cast<HTREEITEM>(
        SendMessageW(m_tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
}

bool FolderBrowseDialog::FillChildren(HTREEITEM item) {
    const std::wstring* found = PathOf(item);
    if (found == nullptr) {
        return false;
    }
    // A copy, since AddItem grows m_paths and may move its strings, which would leave the pointer
    // from PathOf dangling during the loops below.
    const std::wstring folder = *found;
    SetDlgItemTextW(m_hwnd, kBrowseMessageId, L"");
    if (folder.empty()) {
        // The first call, without a buffer, returns the length needed; the second fills the
        // string. A length of zero leaves it empty, and the loop ends at once.
        std::wstring drives(GetLogicalDriveStringsW(0, nullptr), L'\0');
        GetLogicalDriveStringsW(static_cast<DWORD>(drives.size()), drives.data());
        // The names stand one after another, each with its own terminator, and an empty name ends
        // the list. The step is the name's length plus one to pass the terminator.
        for (const wchar_t* each = drives.c_str(); *each != L'\0'; each += std::wcslen(each) + 1) {
            const std::wstring root = ResolveTypedPath(L"/", each);
            AddItem(item, root, root, kImageDrive);
        }
        return true;
    }
    const FolderContents contents = ReadFolder(folder, {}, true);
    if (contents.error != 0) {
        SetDlgItemTextW(m_hwnd, kBrowseMessageId, FolderErrorText(folder, contents.error).c_str());
    }
    for (const FolderEntry& entry : contents.entries) {
        AddItem(item, entry.name, path::Join(folder, entry.name).GetString(), kImageFolder);
    }
    // AddItem marked the folder as having children before anyone had looked; now the answer is
    // known. A folder that could not be read has no entries either, so it loses its mark too.
    SetHasChildren(m_tree, item, !contents.entries.empty());
    return contents.error == 0;
}

// Finds the top item that holds the path, then descends from it. When no top item holds it, the
// selection stays as it was.
bool FolderBrowseDialog::SelectPath(const std::wstring& wanted) {
    const std::wstring path = ResolveTypedPath(L"/", wanted);
    // Home holds what lies in it; the rest lies under a drive of Computer.
    HTREEITEM item = FindChild(nullptr, path);
    if (item == nullptr) {
        // Children are made when their parent opens, so Computer has to be expanded before its
        // drives can be searched.
        SendMessageW(m_tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(m_computer));
        item = FindChild(m_computer, path);
    }
    if (item == nullptr) {
        return false;
    }
    // Down one level at a time: open the item and look among its children.
    while (*PathOf(item) != path) {
        SendMessageW(m_tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
        const HTREEITEM next = FindChild(item, path);
        // A folder on the way is not listed, for instance because it is hidden. The deepest item
        // reached is still selected below, and the result is false.
        if (next == nullptr) {
            break;
        }
        item = next;
    }
    SendMessageW(m_tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
    SendMessageW(m_tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item));
    return *PathOf(item) == path;
}

HTREEITEM FolderBrowseDialog::FindChild(HTREEITEM parent, const std::wstring& path) const {
    // The deepest match wins: "/" and "/home" are both drives that may hold "/home/a".
    HTREEITEM best = nullptr;
    size_t bestLength = 0;
    // Top-level items have no parent to ask, so a null parent starts from the tree's root.
    const UINT first = parent == nullptr ? TVGN_ROOT : TVGN_CHILD;
    auto child = reinterpret_cast<HTREEITEM>(
        SendMessageW(m_tree, TVM_GETNEXTITEM, first, reinterpret_cast<LPARAM>(parent)));
    for (; child != nullptr; child = reinterpret_cast<HTREEITEM>(SendMessageW(
                                 m_tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(child)))) {
        const std::wstring* folder = PathOf(child);
        // Virtual items are passed over because their empty path would count as a prefix of every
        // absolute path.
        if (folder != nullptr && !folder->empty() && Within(path, *folder) && folder->size() >= bestLength) {
            best = child;
            bestLength = folder->size();
        }
    }
    return best;
}

// The pointer leads into m_paths and holds until the next AddItem. Null means that the tree does
// not know the item or that its data is no index into m_paths.
const std::wstring* FolderBrowseDialog::PathOf(HTREEITEM item) const {
    TVITEMW data{};
    data.mask = TVIF_PARAM;
    data.hItem = item;
    if (SendMessageW(m_tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data)) == FALSE) {
        return nullptr;
    }
    const auto index = static_cast<size_t>(data.lParam);
    return index < m_paths.size() ? &m_paths[index] : nullptr;
}

} // namespace platform::controls
