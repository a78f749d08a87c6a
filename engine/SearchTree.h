#pragma once
// The search area's tree as the engine reads and fills it. The tree control implements this on
// the user-interface thread that owns it; the master thread reads it while it produces work, and
// the tree's population (TreePopulation.h) fills network levels on the user-interface thread.
//
// Nodes that have not been opened yet hold one placeholder child with empty text, which
// GetFirstRealChild passes over: a node without a real child is one that was never opened.

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

#include <vector>

// What a node stands for, kept as its item data.
constexpr DWORD_PTR kTreeContainer = 0; // a network provider or other container; "My Computer"
constexpr DWORD_PTR kTreeDomain = 1;    // a domain or workgroup
constexpr DWORD_PTR kTreeComputer = 2;  // its text is "\\name"
constexpr DWORD_PTR kTreeShare = static_cast<DWORD_PTR>(-2);  // a share or a folder of a share
constexpr DWORD_PTR kTreeLocal = static_cast<DWORD_PTR>(-20); // a local drive or folder

// Check states.
constexpr int kUnchecked = 1;
constexpr int kChecked = 2;
constexpr int kPartlyChecked = 3;

// What the search's walks read of one node.
struct SearchTreeNode {
    HTREEITEM item = nullptr;
    CString text;
    DWORD_PTR data = 0;
    int check = 0;
    HTREEITEM firstRealChild = nullptr;
    bool localRoot = false;
};

class CSearchTree {
public:
    virtual ~CSearchTree() = default;

    virtual HTREEITEM GetRootItem() const = 0; // the first top-level node
    virtual HTREEITEM GetNextSiblingItem(HTREEITEM item) const = 0;
    virtual HTREEITEM GetParentItem(HTREEITEM item) const = 0; // null for a top-level node
    virtual HTREEITEM GetFirstRealChild(HTREEITEM item) const = 0;
    virtual CString GetItemText(HTREEITEM item) const = 0;
    virtual DWORD_PTR GetItemData(HTREEITEM item) const = 0;
    // kUnchecked, kChecked or kPartlyChecked; 0 for a node without a check box.
    virtual int GetCheckState(HTREEITEM item) const = 0;
    // Whether the node is the one that stands for this computer's drives ("My Computer"), known by
    // how it was made rather than by its label, which a network node may share.
    virtual bool IsLocalRoot(HTREEITEM item) const = 0;
    // The node and every sibling after it, in order, each with its text, item data, check state,
    // first real child and whether it is the local root. A tree read from another thread answers this in one
    // read rather than five a node.
    virtual std::vector<SearchTreeNode> ReadSiblings(HTREEITEM first) const;

    // Removes the parent's placeholder if it has one, appends a node with the text as the
    // parent's last child (null: a top-level node) with a placeholder of its own, and returns it.
    virtual HTREEITEM InsertFolderItem(const CString& text, HTREEITEM parent) = 0;
    // Orders the parent's children (null: the top level) by text, ignoring case; not deeper.
    virtual void SortChildren(HTREEITEM parent) = 0;
    virtual void SetCheckState(HTREEITEM item, int state) = 0;
    virtual void SetItemImage(HTREEITEM item, int image, int selectedImage) = 0;
    virtual void SetItemData(HTREEITEM item, DWORD_PTR data) = 0;
};
