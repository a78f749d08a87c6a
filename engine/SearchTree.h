#pragma once
// The search area's tree as the engine reads it. The tree control implements this on the
// user-interface thread that owns it; the master thread reads it while it produces work.
//
// Nodes that have not been opened yet hold one placeholder child with empty text, which
// GetFirstRealChild passes over: a node without a real child is one that was never opened.

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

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
};
