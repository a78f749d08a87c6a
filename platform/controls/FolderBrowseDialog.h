#pragma once
// The folder-browse dialog: the caller's title, a tree of folders filled as it is opened, a
// message line for folders that cannot be read, OK and Cancel.

#include "platform/controls/CommCtrl.h"
#include "platform/controls/FolderBrowse.h"
#include "platform/controls/StandardDialog.h"

#include <optional>
#include <string>
#include <vector>

namespace platform::controls {

// The controls, by their usual ids.
constexpr WORD kBrowseTreeId = 0x3741;
constexpr WORD kBrowseTitleId = 0x3742;
constexpr WORD kBrowseMessageId = 0x3743;

// An item list holding the path, a block of the C heap as the shell's allocator frees it; an
// empty path stands for a virtual item.
PIDLIST_ABSOLUTE MakeItemList(const std::wstring& path);
// The path an item list holds; nothing for a virtual item or a null list.
std::optional<std::wstring> PathOfItemList(PCIDLIST_ABSOLUTE pidl);

class FolderBrowseDialog : public StandardDialog {
public:
    explicit FolderBrowseDialog(BROWSEINFOW& info);
    ~FolderBrowseDialog() override;

    PIDLIST_ABSOLUTE Run();

private:
    INT_PTR Handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnInitDialog();
    void OnTreeNotify(const NMHDR& hdr);
    void OnOk();

    // FolderBrowseTree.cpp: the tree's items.
    HTREEITEM AddItem(HTREEITEM parent, const std::wstring& text, const std::wstring& path, int image);
    // Reads the folder's subfolders into the tree; false, with the error shown, when it cannot.
    bool FillChildren(HTREEITEM item);
    // Opens the tree down to the folder and selects it; false when it is not in the tree.
    bool SelectPath(const std::wstring& path);
    HTREEITEM FindChild(HTREEITEM parent, const std::wstring& path) const;
    const std::wstring* PathOf(HTREEITEM item) const;
    void Selected(HTREEITEM item);
    int Callback(UINT message, LPARAM lParam) const;

    BROWSEINFOW& m_info;
    HWND m_tree = nullptr;
    HIMAGELIST m_images = nullptr;
    std::vector<std::wstring> m_paths; // each item's path by its item data; empty for virtual items
    HTREEITEM m_computer = nullptr;
    PIDLIST_ABSOLUTE m_result = nullptr;
};

} // namespace platform::controls
