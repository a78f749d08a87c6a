#pragma once
// A search-area tree held in memory: what a headless search (the measuring tool, the tests) gives
// the engine in place of the tree control.

#include "engine/SearchTree.h"

#include <memory>
#include <vector>

class CMemorySearchTree : public CSearchTree {
public:
    // Appends a node as the parent's last child (null: a top-level node). A node without
    // children, or whose first child has empty text, is one never opened.
    HTREEITEM Add(HTREEITEM parent, const CString& text, DWORD_PTR data, int check);
    // Appends the top-level node of this computer's drives ("My Computer").
    HTREEITEM AddLocalRoot(const CString& text, int check);

    HTREEITEM GetRootItem() const override;
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const override;
    HTREEITEM GetParentItem(HTREEITEM item) const override;
    HTREEITEM GetFirstRealChild(HTREEITEM item) const override;
    CString GetItemText(HTREEITEM item) const override;
    DWORD_PTR GetItemData(HTREEITEM item) const override;
    int GetCheckState(HTREEITEM item) const override;
    bool IsLocalRoot(HTREEITEM item) const override;

    HTREEITEM InsertFolderItem(const CString& text, HTREEITEM parent) override;
    void SortChildren(HTREEITEM parent) override;
    void SetCheckState(HTREEITEM item, int state) override;
    void SetItemImage(HTREEITEM item, int image, int selectedImage) override;
    void SetItemData(HTREEITEM item, DWORD_PTR data) override;

    // What tests look at beyond the engine's view: every child, placeholders included.
    HTREEITEM GetChildItem(HTREEITEM item) const;
    int GetItemImage(HTREEITEM item) const;
    int GetSelectedImage(HTREEITEM item) const;

private:
    struct Node {
        CString text;
        DWORD_PTR data = 0;
        int check = 0;
        int image = 0;
        int selectedImage = 0;
        bool localRoot = false;
        Node* parent = nullptr;
        Node* nextSibling = nullptr;
        std::vector<std::unique_ptr<Node>> children;
    };
    static Node* AsNode(HTREEITEM item) { return reinterpret_cast<Node*>(item); }
    static HTREEITEM AsItem(Node* node) { return reinterpret_cast<HTREEITEM>(node); }
    std::vector<std::unique_ptr<Node>>& ChildrenOf(HTREEITEM parent);
    static void Relink(std::vector<std::unique_ptr<Node>>& siblings);

    std::vector<std::unique_ptr<Node>> m_roots;
};
