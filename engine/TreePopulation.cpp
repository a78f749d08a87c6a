#include "engine/TreePopulation.h"

#include "engine/FoundItem.h"
#include "engine/NetEnumeration.h"
#include "engine/NetworkTreeWalk.h"
#include "engine/Orvane.h"
#include "engine/ResultSink.h"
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

constexpr int kTopLevel = -1;

engine::FolderErrorHandler& ErrorHandler() {
    static engine::FolderErrorHandler handler;
    return handler;
}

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

HTREEITEM InsertShareOrFolder(HTREEITEM parent, const CString& text) {
    return InsertNode(parent, text, kTreeShare, 5, 4);
}

void InsertContainer(HTREEITEM parent, const NETRESOURCEW& entry) {
    const CString name = entry.lpRemoteName != nullptr ? entry.lpRemoteName : L"";
    switch (entry.dwDisplayType) {
    case RESOURCEDISPLAYTYPE_DOMAIN:
        InsertNode(parent, name, kTreeDomain, 2, 2);
        break;
    case RESOURCEDISPLAYTYPE_SERVER:
        InsertNode(parent, name, kTreeComputer, 3, 3);
        break;
    default:
        InsertNode(parent, name, kTreeContainer, 1, 1);
        break;
    }
}

} // namespace

namespace engine {

FolderErrorHandler SetFolderErrorHandler(FolderErrorHandler handler) {
    return std::exchange(ErrorHandler(), std::move(handler));
}

CString ErrorMessage(DWORD code) {
    wchar_t text[512] = {};
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, code,
                                        MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), text, 512, nullptr);
    return CString(text, static_cast<int>(length));
}

} // namespace engine

void FillNetworkLevel(HTREEITEM item, int kind) {
    CSearchTree& tree = Tree();
    if (item != nullptr) {
        const DWORD_PTR data = tree.GetItemData(item);
        if (data == kTreeShare) {
            OpenFolderNode(item);
            return;
        }
        if (data == kTreeComputer) {
            ListComputerShares(item, tree.GetItemText(item));
            return;
        }
        if (tree.GetFirstRealChild(item) != nullptr)
            return;
    }
    std::wstring text = item != nullptr ? tree.GetItemText(item).Str() : std::wstring();
    NETRESOURCEW resource{};
    if (kind != kTopLevel) {
        resource.dwScope = RESOURCE_GLOBALNET;
        resource.dwType = RESOURCETYPE_ANY;
        resource.dwUsage = RESOURCEUSAGE_CONTAINER;
        // A top-level node is a network provider, known by its name rather than a remote name.
        if (item != nullptr && tree.GetParentItem(item) == nullptr)
            resource.lpProvider = text.data();
        else
            resource.lpRemoteName = text.data();
    }
    // An empty resource names the top of the network, as no resource does.
    engine::ForEachNetResource(kind != kTopLevel ? &resource : nullptr, [item](const NETRESOURCEW& entry) {
        if (entry.dwDisplayType != RESOURCEDISPLAYTYPE_SHARE)
            InsertContainer(item, entry);
        return true;
    });
}

void ListComputerShares(HTREEITEM item, const CString& computer) {
    if (COrvane::bSearching)
        return;
    CSearchTree& tree = Tree();
    CResultSink& sink = *COrvane::pResultList;
    const bool addChildren = item != nullptr && tree.GetFirstRealChild(item) == nullptr;
    sink.ClearResults();
    std::wstring name = computer.Str();
    DWORD resume = 0;
    for (;;) {
        LPBYTE listing = nullptr;
        DWORD read = 0;
        DWORD total = 0;
        const NET_API_STATUS result =
            NetShareEnum(name.data(), 1, &listing, MAX_PREFERRED_LENGTH, &read, &total, &resume);
        if (result != NERR_Success && result != ERROR_MORE_DATA)
            return;
        const auto* shares = reinterpret_cast<const SHARE_INFO_1*>(listing);
        for (DWORD i = 0; i < read; ++i) {
            sink.AddItem(CFoundItem(CString(shares[i].shi1_netname), computer));
            if (addChildren)
                InsertShareOrFolder(item, shares[i].shi1_netname);
        }
        NetApiBufferFree(listing);
        if (result != ERROR_MORE_DATA || read == 0)
            return; // done, or a listing that would never move on
    }
}

void OpenFolderNode(HTREEITEM item) {
    if (COrvane::bSearching)
        return;
    CSearchTree& tree = Tree();
    const bool addChildren = item != nullptr && tree.GetFirstRealChild(item) == nullptr;
    const bool listed = engine::ListFolderEntries(GetTreeItemPath(item) + L"\\", [&](const CString& name) {
        if (addChildren)
            InsertShareOrFolder(item, name);
    });
    if (!listed) {
        if (const auto& report = ErrorHandler())
            report(engine::ErrorMessage(GetLastError()));
    }
}

namespace engine {

bool ListFolderEntries(const CString& folder, const std::function<void(const CString& name)>& onSubfolder) {
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW(platform::path::Join(folder.View(), L"*"), &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    CResultSink& sink = *COrvane::pResultList;
    sink.ClearResults();
    do {
        const CString name = found.cFileName;
        if (name == L"." || name == L"..")
            continue;
        try {
            sink.AddItem(CFoundItem(found, folder));
        } catch (const CException&) {
            // A time beyond what the list can show: the row is left out, the folder still opens.
        }
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && onSubfolder)
            onSubfolder(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return true;
}

} // namespace engine
