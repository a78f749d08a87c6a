/*
 * Walks the checked network nodes and turns them into queued folders or result rows.
 * WalkCheckedTree descends through levels the tree already holds and passes nodes never opened to
 * EnumTreeItem, which describes them as network resources for EnumNetResource. That recurses
 * through containers until it meets computers, whose shares EnumServerShares lists and QueueShare
 * filters by the share mask. Stop requests are polled between nodes, entries and shares, so a long
 * walk ends early at any depth.
 */
#include "engine/NetworkTreeWalk.h"

#include "engine/FoundItem.h"
#include "engine/NetEnumeration.h"
#include "engine/ResultSink.h"
#include "engine/SearchRun.h"
#include "engine/WildcardMatch.h"
#include "platform/base/WinError.h"

#include <string>

namespace {

const CSearchTree& NetworkTree() {
    return *engine::Run().request.tree;
}

void QueueShare(const CString& server, const wchar_t* share) {
    const CString prefix = server + L"\\";
    const CString& shareMask = engine::Run().request.criteria.strShareMask;
    // Without a share mask the share is queued whatever the file mask holds; only the masked way
    // through MatchShare can list it as a row instead.
    if (shareMask.IsEmpty()) {
        engine::QueueFolder(prefix + share);
        return;
    }
    for (const CString& piece : engine::SplitMaskList(shareMask, false))
        MatchShare(share, piece, prefix);
}

} // namespace

void WalkCheckedTree(HTREEITEM item) {
    const CSearchTree& tree = NetworkTree();
    HTREEITEM child = tree.GetFirstRealChild(item);
    // The root was never opened, so the tree has no levels to read and the network itself is
    // asked.
    if (item == engine::Run().hCurrentRootItem && child == nullptr) {
        EnumTreeItem(item);
        return;
    }
    const bool shareMaskSet = !engine::Run().request.criteria.strShareMask.IsEmpty();
    // A level at a time: the tree belongs to the user-interface thread, every read a message.
    for (const SearchTreeNode& node : tree.ReadSiblings(child)) {
        if (engine::StopRequested())
            return;
        // Only a checked share or share folder is queued whole. A partly checked one falls to the
        // branch below, where its own children decide.
        if (node.check == kChecked && node.data == kTreeShare) {
            engine::QueueFolder(GetTreeItemPath(tree, node.item));
        } else if (node.check != kUnchecked) {
            // With a share mask every share of a computer meets the mask, whatever its box shows.
            if (node.firstRealChild == nullptr || (shareMaskSet && node.data == kTreeComputer))
                EnumTreeItem(node.item);
            else
                WalkCheckedTree(node.item);
        }
    }
}

void EnumTreeItem(HTREEITEM item) {
    const CSearchTree& tree = NetworkTree();
    const DWORD_PTR kind = tree.GetItemData(item);
    if (kind == kTreeShare) {
        engine::QueueFolder(GetTreeItemPath(tree, item));
        return;
    }
    // A writable copy, because the resource's name fields are non-const pointers. It has to
    // outlive the EnumNetResource call, as the resource only points into it.
    std::wstring text = tree.GetItemText(item).Str();
    NETRESOURCEW resource{};
    resource.dwScope = RESOURCE_GLOBALNET;
    resource.dwType = RESOURCETYPE_ANY;
    resource.dwDisplayType = kind == kTreeComputer ? RESOURCEDISPLAYTYPE_SERVER : RESOURCEDISPLAYTYPE_GENERIC;
    resource.dwUsage = RESOURCEUSAGE_CONTAINER;
    // A top-level node is a network provider, known by its name rather than a remote name.
    if (tree.GetParentItem(item) == nullptr)
        resource.lpProvider = text.data();
    else
        resource.lpRemoteName = text.data();
    EnumNetResource(resource);
}

void EnumNetResource(const NETRESOURCEW& resource) {
    if (resource.dwDisplayType == RESOURCEDISPLAYTYPE_SERVER) {
        EnumServerShares(resource.lpRemoteName != nullptr ? resource.lpRemoteName : L"");
        return;
    }
    // Copied because ForEachNetResource wants a non-const container; the texts are still the
    // caller's. Recursing from inside the callback is possible since every enumeration has its own
    // buffer, so the outer entry stays intact.
    NETRESOURCEW container = resource;
    engine::ForEachNetResource(&container, [](const NETRESOURCEW& entry) {
        if (engine::StopRequested())
            return false;
        // Tested before the container flag, so a computer goes to the share listing even when it
        // is marked as a container too. Entries that are neither are passed over.
        if (entry.dwDisplayType == RESOURCEDISPLAYTYPE_SERVER)
            EnumServerShares(entry.lpRemoteName != nullptr ? entry.lpRemoteName : L"");
        else if ((entry.dwUsage & RESOURCEUSAGE_CONTAINER) != 0)
            EnumNetResource(entry);
        return true;
    });
}

CString GetTreeItemPath(const CSearchTree& tree, HTREEITEM item) {
    HTREEITEM node = tree.GetParentItem(item);
    CString path = node != nullptr ? tree.GetItemText(node) : CString();
    // Climbs while the node is a share or a share's folder, putting each parent's text in front.
    // For Docs in share Data on \\pc, the path goes from Data to \\pc\Data, stops at the computer
    // and ends as \\pc\Data\Docs.
    while (node != nullptr && tree.GetItemData(node) == kTreeShare) {
        node = tree.GetParentItem(node);
        if (node == nullptr)
            break;
        path = tree.GetItemText(node) + L"\\" + path;
    }
    if (path.IsEmpty() || (path.Right(1) != L"\\" && path.Right(1) != L"/"))
        path += L"\\";
    return path + tree.GetItemText(item);
}

void EnumServerShares(const CString& server) {
    CResultSink& sink = engine::Sink();
    const CString status = L"Retrieves information about shared resources on a " + server;
    std::wstring name = server.Str();
    // Carries the position from one NetShareEnum call to the next; 0 starts at the first share,
    // and resetting it inside the loop would list the same shares again.
    DWORD resume = 0;
    while (!engine::StopRequested()) {
        sink.SetStatusText(status);
        LPBYTE listing = nullptr;
        DWORD read = 0;
        DWORD total = 0;
        const NET_API_STATUS result =
            NetShareEnum(name.data(), 0, &listing, MAX_PREFERRED_LENGTH, &read, &total, &resume);
        // ERROR_MORE_DATA still delivers shares and leads to another round. Any other failure
        // counts the computer as unreadable, while shares queued in earlier rounds stay queued.
        if (result != NERR_Success && result != ERROR_MORE_DATA) {
            engine::Run().failures.CountServer();
            return;
        }
        const auto* shares = reinterpret_cast<const SHARE_INFO_0*>(listing);
        for (DWORD i = 0; i < read && !engine::StopRequested(); ++i)
            QueueShare(server, shares[i].shi0_netname);
        NetApiBufferFree(listing);
        if (result != ERROR_MORE_DATA || read == 0)
            return; // done, or a listing that would never move on
    }
}

void MatchShare(const CString& name, const CString& piece, const CString& computerPrefix) {
    if (!WildcardMatch(name, piece, FALSE))
        return;
    const CString path = computerPrefix + name;
    // With a file mask the share has to be searched, so it is queued; without one the share itself
    // is the result.
    if (!engine::Run().request.criteria.strFileMask.IsEmpty()) {
        engine::QueueFolder(path);
        return;
    }
    engine::Sink().TakeItem(CFoundItem::NameOnly(path));
}
