#pragma once
// The network tree as the engine sees it. Every call is a message to the control, so the engine's
// master thread may make them while the user-interface thread owns the tree.

#include "app/TreeCtrlEx.h"
#include "engine/SearchTree.h"

class CTreeSearchAdapter : public CSearchTree {
public:
    // Also shows the engine's folder-listing errors in a message box.
    explicit CTreeSearchAdapter(CTreeCtrlEx& tree);
    ~CTreeSearchAdapter() override;
    CTreeSearchAdapter(const CTreeSearchAdapter&) = delete;
    CTreeSearchAdapter& operator=(const CTreeSearchAdapter&) = delete;

    HTREEITEM GetRootItem() const override;
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const override;
    HTREEITEM GetParentItem(HTREEITEM item) const override;
    HTREEITEM GetFirstRealChild(HTREEITEM item) const override;
    CString GetItemText(HTREEITEM item) const override;
    DWORD_PTR GetItemData(HTREEITEM item) const override;
    int GetCheckState(HTREEITEM item) const override;
    bool IsLocalRoot(HTREEITEM item) const override;
    std::vector<SearchTreeNode> ReadSiblings(HTREEITEM first) const override;

    HTREEITEM InsertFolderItem(const CString& text, HTREEITEM parent) override;
    void SortChildren(HTREEITEM parent) override;
    void SetCheckState(HTREEITEM item, int state) override;
    void SetItemImage(HTREEITEM item, int image, int selectedImage) override;
    void SetItemData(HTREEITEM item, DWORD_PTR data) override;

private:
    CTreeCtrlEx& m_tree;
};
