#include "engine/LocalSearch.h"

#include "engine/Orvane.h"
#include "platform/kernel/Drives.h"
#include "platform/kernel/Path.h"

#include <cwchar>
#include <vector>

namespace {

void QueueDriveRoots() {
    const DWORD needed = GetLogicalDriveStringsW(0, nullptr);
    std::vector<wchar_t> roots(needed + 1, L'\0');
    const DWORD written = GetLogicalDriveStringsW(static_cast<DWORD>(roots.size()), roots.data());
    if (written == 0 || written >= roots.size())
        return; // the mounts changed between the two calls: the next search sees them
    for (const wchar_t* root = roots.data(); *root != L'\0'; root += wcslen(root) + 1)
        engine::QueueFolder(root);
}

// The item's text below its local ancestors' texts, ending with a separator.
CString LocalPathOf(const CSearchTree& tree, HTREEITEM item) {
    std::vector<CString> texts{tree.GetItemText(item)};
    for (HTREEITEM parent = tree.GetParentItem(item);
         parent != nullptr && tree.GetItemData(parent) == kTreeLocal; parent = tree.GetParentItem(parent))
        texts.push_back(tree.GetItemText(parent));
    CString path;
    for (auto text = texts.rbegin(); text != texts.rend(); ++text)
        path = platform::path::Join(path.View(), text->View());
    if (!platform::path::EndsWithSeparator(path.View()))
        path += platform::path::SeparatorOf(path.View());
    return path;
}

} // namespace

void CLocalSearch::Search() {
    const CSearchTree& tree = *COrvane::pNetworkTree;
    const HTREEITEM myComputer = COrvane::hCurrentRootItem;
    if (tree.GetCheckState(myComputer) == kChecked && tree.GetFirstRealChild(myComputer) == nullptr)
        QueueDriveRoots();
    else
        CollectCheckedFolders(myComputer);
}

void CLocalSearch::CollectCheckedFolders(HTREEITEM item) {
    const CSearchTree& tree = *COrvane::pNetworkTree;
    if (item != COrvane::hCurrentRootItem && tree.GetCheckState(item) == kChecked) {
        engine::QueueFolder(LocalPathOf(tree, item));
        return;
    }
    for (HTREEITEM child = tree.GetFirstRealChild(item); child != nullptr && !engine::StopRequested();
         child = tree.GetNextSiblingItem(child))
        CollectCheckedFolders(child);
}
