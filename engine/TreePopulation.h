#pragma once
// Filling the network part of the search area's tree as the user opens nodes: a container's
// level from the network provider, a computer's shares, a share's or folder's entries. The
// listings also refill the result list.
//
// Opening a node takes three steps, so that the one that waits on the network can run away from
// the window: NetworkQueryFor reads from the tree what to ask, AskNetwork asks the network and
// answers plain data that owns its texts, touching neither the tree nor the result list, and
// ApplyNetworkAnswer puts the answer into both. FillNetworkLevel, ListComputerShares and
// OpenFolderNode take the three steps at once. Every step but AskNetwork runs on the
// user-interface thread, against COrvane::pNetworkTree and COrvane::pResultList; AskNetwork runs on
// any thread.

#include "engine/FoundItem.h"
#include "engine/SearchTree.h"
#include "platform/base/String.h"

#include <functional>
#include <optional>
#include <vector>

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

// What opening a network node asks the network.
struct NetworkQuery {
    enum class Kind {
        Level,  // the containers below a container, or below the top of the network
        Shares, // a computer's shares
        Folder, // a share's or folder's entries
    };
    Kind kind = Kind::Level;
    // Level: the top of the network, which needs no name.
    bool top = false;
    // Level: name is a network provider's (a top-level node), not a container's remote name.
    bool provider = false;
    // Level: the container's name; Shares: the computer's ("\\name"); Folder: its UNC path with
    // the trailing backslash.
    CString name;
};

// A level's entry: a container and how the provider shows it (RESOURCEDISPLAYTYPE_...).
struct NetworkContainer {
    CString name;
    DWORD displayType = 0;
};

// A folder's or computer's listing: the rows of the result list in the order found, and the
// names of the children it gives the node (subfolders, or shares).
struct FolderListing {
    bool listed = false;
    DWORD error = 0; // why it could not be listed
    std::vector<CFoundItem> rows;
    std::vector<CString> children;
};

// What the network answered to a query, with the query.
struct NetworkAnswer {
    NetworkQuery query;
    std::vector<NetworkContainer> containers; // Level: in the provider's order, shares left out
    FolderListing listing;                    // Shares and Folder
};

// What opening the item asks (kind as FillNetworkLevel takes it), or nothing when there is
// nothing to ask: a level already filled, a computer's or folder's listing while a search runs.
std::optional<NetworkQuery> NetworkQueryFor(HTREEITEM item, int kind);
// Asks the network; any thread, as long as it likes. A listing that cannot be made answers so.
NetworkAnswer AskNetwork(const NetworkQuery& query);
// Puts the answer to a query made for the item into the tree and the result list, as opening the
// node does. A level already filled meanwhile is left as it is; a listing while a search runs
// changes nothing.
void ApplyNetworkAnswer(HTREEITEM item, const NetworkAnswer& answer);

// Where a folder that cannot be listed is told, with the system's text for the error; the
// program shows it in a message box. Returns the handler it replaces.
using FolderErrorHandler = std::function<void(const CString& text)>;
FolderErrorHandler SetFolderErrorHandler(FolderErrorHandler handler);

// The system's text of an error code, for a message box.
CString ErrorMessage(DWORD code);

// Reads the folder's entries ("." and ".." left out) as rows, the names of its subfolders as
// children. Touches neither the tree nor the result list.
FolderListing ReadFolderListing(const CString& folder);
// Lists the folder's entries ("." and ".." left out) as rows of the result list in place of its
// rows, unless those are a search's or a loaded file's results, which stay; hands the name of each
// subfolder to onSubfolder. False, with the last error set and
// nothing changed, when the folder cannot be listed.
bool ListFolderEntries(const CString& folder, const std::function<void(const CString& name)>& onSubfolder);

} // namespace engine
