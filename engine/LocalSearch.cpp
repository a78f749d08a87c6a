/*
 * Turns the checked local part of the tree into folder-queue entries. Search picks between all
 * drive roots and a recursive descent, which carries the path built so far from level to level and
 * queues a checked node without looking below it.
 */
#include "engine/LocalSearch.h"

#include "engine/SearchRun.h"
#include "platform/kernel/Drives.h"
#include "platform/kernel/Path.h"

#include <cwchar>
#include <vector>

namespace {

void QueueDriveRoots() {
    const DWORD needed = GetLogicalDriveStringsW(0, nullptr);
    std::vector<wchar_t> roots(needed + 1, L'\0');
    const DWORD written = GetLogicalDriveStringsW(static_cast<DWORD>(roots.size()), roots.data());
    // A result as large as the buffer or larger is a required size, not a count of characters
    // written, so the buffer holds no usable list.
    if (written == 0 || written >= roots.size())
        return; // the mounts changed between the two calls: the next search sees them
    // The roots lie end to end, each with its own terminator, and an empty string ends the list.
    for (const wchar_t* root = roots.data(); *root != L'\0'; root += wcslen(root) + 1)
        engine::QueueFolder(root);
}

CString WithSeparator(CString path) {
    if (!platform::path::EndsWithSeparator(path.View()))
        path += platform::path::SeparatorOf(path.View());
    return path;
}

} // namespace

void CLocalSearch::Search() {
    const engine::SearchRun& run = engine::Run();
    const CSearchTree& tree = *run.request.tree;
    const HTREEITEM myComputer = run.hCurrentRootItem;
    const HTREEITEM first = tree.GetFirstRealChild(myComputer);
    if (tree.GetCheckState(myComputer) == kChecked && first == nullptr)
        QueueDriveRoots();
    else
        CollectCheckedFolders(first, CString());
}

void CLocalSearch::CollectCheckedFolders(HTREEITEM first, const CString& folder) {
    // A level at a time: the tree belongs to the user-interface thread, every read a message.
    for (const SearchTreeNode& node : engine::Run().request.tree->ReadSiblings(first)) {
        if (engine::StopRequested())
            return;
        const CString path = platform::path::Join(folder.View(), node.text.View());
        if (node.check == kChecked)
            engine::QueueFolder(WithSeparator(path));
        else
            CollectCheckedFolders(node.firstRealChild, node.data == kTreeLocal ? path : CString());
    }
}
