#pragma once
// A search-area tree held in memory: what a headless search (the measuring tool, the tests) gives
// the engine in place of the tree control.

#include "engine/SearchTree.h"

#include <memory>
#include <vector>

class CMemorySearchTree : public CSearchTree {
public:
    // Appends a node as the parent's last child (null: a top-level node). A node without
    // children is one never opened.
    HTREEITEM Add(HTREEITEM parent, const CString& text, DWORD_PTR data, int check);

    HTREEITEM GetRootItem() const override;
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const override;
    HTREEITEM GetParentItem(HTREEITEM item) const override;
    HTREEITEM GetFirstRealChild(HTREEITEM item) const override;
    CString GetItemText(HTREEITEM item) const override;
    DWORD_PTR GetItemData(HTREEITEM item) const override;
    int GetCheckState(HTREEITEM item) const override;

private:
    struct Node {
        CString text;
        DWORD_PTR data = 0;
        int check = 0;
        Node* parent = nullptr;
        Node* nextSibling = nullptr;
        std::vector<std::unique_ptr<Node>> children;
    };
    static Node* AsNode(HTREEITEM item) { return reinterpret_cast<Node*>(item); }
    static HTREEITEM AsItem(Node* node) { return reinterpret_cast<HTREEITEM>(node); }

    std::vector<std::unique_ptr<Node>> m_roots;
};
