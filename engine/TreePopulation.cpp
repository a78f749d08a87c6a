/*
 * Turns the opening of a network node into a question, asks it, and puts the answer into the tree
 * and the result list. The item data that InsertNode stores on a node decides which question its
 * next opening asks: shares and folders are listed, computers give their shares, and other nodes
 * give the containers below them. The asking functions fill plain structures and leave tree and
 * list alone; the applying ones run afterwards and look at both again, since they may have changed
 * in between. The functions at the end run all the steps in one blocking call.
 */
#include "engine/TreePopulation.h"

#include "engine/NetEnumeration.h"
#include "engine/NetworkTreeWalk.h"
#include "engine/Orvane.h"
#include "engine/ResultSink.h"
#include "engine/Search.h"
#include "platform/base/Exception.h"
#include "platform/base/WinError.h"
#include "platform/kernel/ErrorText.h"
#include "platform/kernel/FileAttributes.h"
#include "platform/kernel/FileSearch.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/Path.h"
#include "platform/net/Net.h"

#include <string>
#include <utility>

namespace {

// The kind that makes AskLevel start from the top of the network. Other kinds change nothing, as
// the item then decides what is asked.
constexpr int kTopLevel = -1;

// Returned by reference, so SetFolderErrorHandler can replace the handler in place. It stays empty
// until one is set.
engine::FolderErrorHandler& ErrorHandler() {
    static engine::FolderErrorHandler handler;
    return handler;
}

// The pointer is read afresh on each call and not tested, so it must be set before a node is
// opened or an answer applied.
CSearchTree& Tree() {
    return *COrvane::pNetworkTree;
}

// A new node under the parent, sorted in, with the kind's item data and images and the parent's
// check state (a top-level node starts checked).
HTREEITEM InsertNode(HTREEITEM parent, const CString& text, DWORD_PTR data, int image, int selectedImage) {
    CSearchTree& tree = Tree();
    const HTREEITEM item = tree.InsertFolderItem(text, parent);
    tree.SortChildren(parent);
    tree.SetCheckState(item, parent != nullptr ? tree.GetCheckState(parent) : kChecked);
    tree.SetItemImage(item, image, selectedImage);
    tree.SetItemData(item, data);
    return item;
}

// A computer's (Shares) or a folder's (Folder) listing.
engine::NetworkQuery ListingQuery(engine::NetworkQuery::Kind kind, const CString& name) {
    engine::NetworkQuery query;
    query.kind = kind;
    query.name = name;
    return query;
}

// Domains and plain containers carry data that NetworkQueryFor treats as a further level, while a
// server's data makes it ask for shares. Display types not named here become plain containers.
void InsertContainer(HTREEITEM parent, const engine::NetworkContainer& entry) {
    switch (entry.displayType) {
    case RESOURCEDISPLAYTYPE_DOMAIN:
        InsertNode(parent, entry.name, kTreeDomain, 2, 2);
        break;
    case RESOURCEDISPLAYTYPE_SERVER:
        InsertNode(parent, entry.name, kTreeComputer, 3, 3);
        break;
    default:
        InsertNode(parent, entry.name, kTreeContainer, 1, 1);
        break;
    }
}

std::vector<engine::NetworkContainer> AskLevel(const engine::NetworkQuery& query) {
    // NETRESOURCEW takes writable pointers, so the name is copied into a local string, which has
    // to outlive the enumeration below.
    std::wstring name = query.name.Str();
    NETRESOURCEW resource{};
    resource.dwScope = RESOURCE_GLOBALNET;
    resource.dwType = RESOURCETYPE_ANY;
    resource.dwUsage = RESOURCEUSAGE_CONTAINER;
    if (query.provider)
        resource.lpProvider = name.data();
    else
        resource.lpRemoteName = name.data();
    std::vector<engine::NetworkContainer> containers;
    // No resource names the top of the network.
    engine::ForEachNetResource(query.top ? nullptr : &resource, [&containers](const NETRESOURCEW& entry) {
        // Shares are skipped because a computer's shares come from AskShares. An entry without a
        // remote name is kept with an empty one.
        if (entry.dwDisplayType != RESOURCEDISPLAYTYPE_SHARE)
            containers.push_back(
                {entry.lpRemoteName != nullptr ? entry.lpRemoteName : L"", entry.dwDisplayType});
        return true;
    });
    return containers;
}

// Every share the computer gives, as rows and as children; a listing that fails part way keeps
// the shares it had.
engine::FolderListing AskShares(const CString& computer) {
    engine::FolderListing listing;
    // Set before the first call, so a computer that refuses its list gives an empty listing and
    // not a report through the error handler.
    listing.listed = true;
    std::wstring name = computer.Str();
    // Zero starts the enumeration. NetShareEnum updates the handle, and passing it back makes the
    // next round continue where the last one stopped.
    DWORD resume = 0;
    for (;;) {
        LPBYTE buffer = nullptr;
        DWORD read = 0;
        DWORD total = 0;
        const NET_API_STATUS result =
            NetShareEnum(name.data(), 1, &buffer, MAX_PREFERRED_LENGTH, &read, &total, &resume);
        if (result != NERR_Success && result != ERROR_MORE_DATA)
            return listing;
        const auto* shares = reinterpret_cast<const SHARE_INFO_1*>(buffer);
        for (DWORD i = 0; i < read; ++i) {
            listing.rows.emplace_back(CString(shares[i].shi1_netname), computer);
            listing.children.emplace_back(shares[i].shi1_netname);
        }
        // Each successful round allocates its own buffer, so it is released here, once rows and
        // children have been built from it.
        NetApiBufferFree(buffer);
        if (result != ERROR_MORE_DATA || read == 0)
            return listing; // done, or a listing that would never move on
    }
}

// Empties the result list and fills it with the listing's rows.
// The listing's rows in place of the list's, unless it holds results that the user would lose.
void ShowRows(const engine::FolderListing& listing) {
    CResultSink& sink = *COrvane::pResultList;
    if (!sink.HoldsResults())
        sink.ShowListing(listing.rows);
}

// The listing's rows into the result list (where it holds no results), and its children under the
// item when it had none.
void ApplyListing(HTREEITEM item, const engine::FolderListing& listing) {
    // Tested again although the callers did so before asking: a search may have started while the
    // network was answering, and its results must not be disturbed.
    if (engine::Searching())
        return;
    if (!listing.listed) {
        if (const auto& report = ErrorHandler())
            report(engine::ErrorMessage(listing.error));
        return;
    }
    // A null item gets rows only. A node that already has children keeps them, so opening it again
    // refreshes the rows without doubling the nodes.
    const bool addChildren = item != nullptr && Tree().GetFirstRealChild(item) == nullptr;
    ShowRows(listing);
    if (!addChildren)
        return;
    // Shares and subfolders both get the share's item data, so opening either one later asks for a
    // folder listing.
    for (const CString& child : listing.children)
        InsertNode(item, child, kTreeShare, 5, 4);
}

} // namespace

namespace engine {

FolderErrorHandler SetFolderErrorHandler(FolderErrorHandler handler) {
    return std::exchange(ErrorHandler(), std::move(handler));
}

// When the system has no text for the code, the length is 0 and the result is an empty string.
CString ErrorMessage(DWORD code) {
    wchar_t text[512] = {};
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, code,
                                        MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), text, 512, nullptr);
    return CString(text, static_cast<int>(length));
}

std::optional<NetworkQuery> NetworkQueryFor(HTREEITEM item, int kind) {
    NetworkQuery level;
    level.top = kind == kTopLevel;
    if (item == nullptr)
        return level;
    CSearchTree& tree = Tree();
    const DWORD_PTR data = tree.GetItemData(item);
    // These are asked even when the node has children, because opening them also refills the
    // result list. The levels further down are asked only while empty.
    if (data == kTreeShare || data == kTreeComputer) {
        if (engine::Searching())
            return std::nullopt;
        if (data == kTreeShare)
            return ListingQuery(NetworkQuery::Kind::Folder, GetTreeItemPath(tree, item) + L"\\");
        return ListingQuery(NetworkQuery::Kind::Shares, tree.GetItemText(item));
    }
    if (tree.GetFirstRealChild(item) != nullptr)
        return std::nullopt; // the level is filled
    // A top-level node is a network provider, known by its name rather than a remote name.
    level.provider = tree.GetParentItem(item) == nullptr;
    // The label is also the name to ask with, so the text InsertContainer gives a node must stay
    // the plain remote name.
    level.name = tree.GetItemText(item);
    return level;
}

NetworkAnswer AskNetwork(const NetworkQuery& query) {
    // The query travels with the answer, so ApplyNetworkAnswer can tell which part was filled. The
    // other part stays empty.
    NetworkAnswer answer{query, {}, {}};
    switch (query.kind) {
    case NetworkQuery::Kind::Level:
        answer.containers = AskLevel(query);
        break;
    case NetworkQuery::Kind::Shares:
        answer.listing = AskShares(query.name);
        break;
    case NetworkQuery::Kind::Folder:
        answer.listing = ReadFolderListing(query.name);
        break;
    }
    return answer;
}

void ApplyNetworkAnswer(HTREEITEM item, const NetworkAnswer& answer) {
    if (answer.query.kind != NetworkQuery::Kind::Level) {
        ApplyListing(item, answer.listing);
        return;
    }
    // Two openings of one node may both have been asked before either was applied; the second
    // answer would double the children. A null item is not checked, so each answer for the top
    // adds its nodes.
    if (item != nullptr && Tree().GetFirstRealChild(item) != nullptr)
        return;
    for (const NetworkContainer& entry : answer.containers)
        InsertContainer(item, entry);
}

FolderListing ReadFolderListing(const CString& folder) {
    FolderListing listing;
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW(platform::path::Join(folder.View(), L"*"), &found);
    if (search == INVALID_HANDLE_VALUE) {
        // Kept at once, before another call can overwrite the thread's last error.
        listing.error = GetLastError();
        return listing;
    }
    listing.listed = true;
    // FindFirstFileW has already delivered the first entry, so the body runs before FindNextFileW
    // is called. A failure there ends the loop as the last entry does, keeping what was read.
    do {
        const CString name = found.cFileName;
        if (name == L"." || name == L"..")
            continue;
        try {
            listing.rows.emplace_back(found, folder);
        } catch (const CException&) {
            // A time beyond what the list can show: the row is left out, the folder still opens.
        }
        // Outside the try block, so a subfolder whose row was left out still becomes a child.
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            listing.children.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return listing;
}

bool ListFolderEntries(const CString& folder, const std::function<void(const CString& name)>& onSubfolder) {
    const FolderListing listing = ReadFolderListing(folder);
    if (!listing.listed) {
        // ReadFolderListing closes its work before returning, so the error is put back from the
        // listing for the caller to read.
        SetLastError(listing.error);
        return false;
    }
    // Rows are shown before the first callback runs. Unlike ApplyListing, this path does not ask
    // whether a search is running.
    ShowRows(listing);
    if (onSubfolder) {
        for (const CString& name : listing.children)
            onSubfolder(name);
    }
    return true;
}

} // namespace engine

// Waits for the network on the calling thread. An empty query means there is nothing to do.
void FillNetworkLevel(HTREEITEM item, int kind) {
    if (const auto query = engine::NetworkQueryFor(item, kind))
        engine::ApplyNetworkAnswer(item, engine::AskNetwork(*query));
}

void ListComputerShares(HTREEITEM item, const CString& computer) {
    // Tested before asking, which spares a wait for an answer that ApplyListing would drop.
    if (engine::Searching())
        return;
    engine::ApplyNetworkAnswer(
        item, engine::AskNetwork(ListingQuery(engine::NetworkQuery::Kind::Shares, computer)));
}

void OpenFolderNode(HTREEITEM item) {
    if (engine::Searching())
        return;
    // Built directly, without NetworkQueryFor, so the item's data is not consulted: the caller
    // must pass a share or folder node. The path gets its trailing backslash here.
    const engine::NetworkQuery query =
        ListingQuery(engine::NetworkQuery::Kind::Folder, GetTreeItemPath(Tree(), item) + L"\\");
    engine::ApplyNetworkAnswer(item, engine::AskNetwork(query));
}
