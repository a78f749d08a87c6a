#pragma once
// Filling the network part of the search area's tree as the user opens nodes: a container's
// level from the network provider, a computer's shares, a share's or folder's entries. The
// listings also refill the result list. All of it runs on the user-interface thread, against
// COrvane::pNetworkTree and COrvane::pResultList.

#include "engine/SearchTree.h"
#include "platform/base/String.h"

#include <functional>

// Fills the level below the item (null: the top of the network, with kind -1), or hands a
// computer (item data 2) or share or folder (item data -2) to the listings below.
void FillNetworkLevel(HTREEITEM item, int kind);
// Lists the computer's shares as rows, and as children when the item has none yet. Nothing while
// a search runs.
void ListComputerShares(HTREEITEM item, const CString& computer);
// Lists the share's or folder's entries as rows, its folders also as children when the item has
// none yet. Nothing while a search runs.
void OpenFolderNode(HTREEITEM item);

namespace engine {

// Where a folder that cannot be listed is told, with the system's text for the error; the
// program shows it in a message box. Returns the handler it replaces.
using FolderErrorHandler = std::function<void(const CString& text)>;
FolderErrorHandler SetFolderErrorHandler(FolderErrorHandler handler);

// The system's text of an error code, for a message box.
CString ErrorMessage(DWORD code);

// Lists the folder's entries ("." and ".." left out) as rows of the result list, which is emptied
// first, and hands the name of each subfolder to onSubfolder. False, with the last error set and
// nothing changed, when the folder cannot be listed.
bool ListFolderEntries(const CString& folder, const std::function<void(const CString& name)>& onSubfolder);

} // namespace engine
