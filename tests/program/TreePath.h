#pragma once
// Where a local folder lies in the network tree: under "My Computer", the drive that is the
// deepest mount point above it, then one node per folder below the drive. The end-to-end test and
// the program's benchmark open the nodes on the way and tick the last.

#include "app/TreeCtrlEx.h"
#include "platform/base/TextCodec.h"

#include <filesystem>
#include <string>
#include <vector>

namespace programtest {

// The child of the node (of the root for null) whose text is the name; a drive's trailing slash
// does not count.
inline HTREEITEM ChildNamed(const CTreeCtrlEx& tree, HTREEITEM parent, const std::string& name) {
    for (HTREEITEM child = parent == nullptr ? tree.GetRootItem() : tree.GetChildItem(parent);
         child != nullptr; child = tree.GetNextSiblingItem(child)) {
        std::string text = platform::text::WideToUtf8(tree.GetItemText(child).View());
        if (text.size() > 1 && text.back() == '/')
            text.pop_back();
        if (text == name)
            return child;
    }
    return nullptr;
}

// The names of the nodes from "My Computer" down to the folder: the computer, the drive, then
// each folder; empty when no drive of the tree holds the folder.
inline std::vector<std::string> TreePath(const CTreeCtrlEx& tree, const std::filesystem::path& folder) {
    const HTREEITEM computer = ChildNamed(tree, nullptr, "My Computer");
    if (computer == nullptr)
        return {};
    for (std::filesystem::path drive = folder;; drive = drive.parent_path()) {
        if (ChildNamed(tree, computer, drive.string()) != nullptr) {
            std::vector<std::string> names = {"My Computer", drive.string()};
            for (const auto& part : folder.lexically_relative(drive))
                if (part != ".")
                    names.push_back(part.string());
            return names;
        }
        if (drive == drive.parent_path())
            return {};
    }
}

// The point of the node's check box (or of its label), in the tree's client coordinates.
inline CPoint NodePoint(const CTreeCtrlEx& tree, HTREEITEM item, bool checkBox) {
    RECT label{};
    tree.GetItemRect(item, &label, TRUE);
    // The box sits before the node's image, both 16 pixels wide.
    return CPoint(checkBox ? label.left - 16 - 8 : label.left + 3, (label.top + label.bottom) / 2);
}

} // namespace programtest
