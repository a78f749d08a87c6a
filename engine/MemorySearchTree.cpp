/*
 * Keeps the search-area tree as nodes owned by their parent's child vector, or by m_roots at the
 * top. An item handle is the node's own address, so it stays valid while siblings are added or
 * sorted and dies with the node. Whatever changes the order or number of siblings has to end in
 * Relink, since GetNextSiblingItem follows the stored links and not the vector.
 */
#include "engine/MemorySearchTree.h"

#include <algorithm>

std::vector<std::unique_ptr<CMemorySearchTree::Node>>& CMemorySearchTree::ChildrenOf(HTREEITEM parent) {
    return parent != nullptr ? AsNode(parent)->children : m_roots;
}

void CMemorySearchTree::Relink(std::vector<std::unique_ptr<Node>>& siblings) {
    // Rebuilds every link of the level from the vector's order; the last node gets null, which
    // ends a walk along the siblings.
    for (size_t i = 0; i < siblings.size(); ++i)
        siblings[i]->nextSibling = i + 1 < siblings.size() ? siblings[i + 1].get() : nullptr;
}

HTREEITEM CMemorySearchTree::Add(HTREEITEM parent, const CString& text, DWORD_PTR data, int check) {
    auto node = std::make_unique<Node>();
    node->text = text;
    node->data = data;
    node->check = check;
    node->parent = AsNode(parent);
    auto& siblings = ChildrenOf(parent);
    siblings.push_back(std::move(node));
    Relink(siblings);
    // The node variable was emptied by the move, so the handle is taken from the vector's last
    // element.
    return AsItem(siblings.back().get());
}

HTREEITEM CMemorySearchTree::AddLocalRoot(const CString& text, int check) {
    const HTREEITEM item = Add(nullptr, text, kTreeContainer, check);
    AsNode(item)->localRoot = true;
    return item;
}

HTREEITEM CMemorySearchTree::GetRootItem() const {
    return m_roots.empty() ? nullptr : AsItem(m_roots.front().get());
}

HTREEITEM CMemorySearchTree::GetNextSiblingItem(HTREEITEM item) const {
    return AsItem(AsNode(item)->nextSibling);
}

HTREEITEM CMemorySearchTree::GetParentItem(HTREEITEM item) const {
    return AsItem(AsNode(item)->parent);
}

HTREEITEM CMemorySearchTree::GetFirstRealChild(HTREEITEM item) const {
    const auto& children = AsNode(item)->children;
    // An empty text marks a placeholder, which InsertFolderItem puts only at the front, so testing
    // the first child is enough. Null therefore means never opened, whether there is a placeholder
    // or no child at all.
    return children.empty() || children.front()->text.IsEmpty() ? nullptr : AsItem(children.front().get());
}

HTREEITEM CMemorySearchTree::GetChildItem(HTREEITEM item) const {
    const auto& children = AsNode(item)->children;
    return children.empty() ? nullptr : AsItem(children.front().get());
}

CString CMemorySearchTree::GetItemText(HTREEITEM item) const {
    return AsNode(item)->text;
}

DWORD_PTR CMemorySearchTree::GetItemData(HTREEITEM item) const {
    return AsNode(item)->data;
}

int CMemorySearchTree::GetCheckState(HTREEITEM item) const {
    return AsNode(item)->check;
}

bool CMemorySearchTree::IsLocalRoot(HTREEITEM item) const {
    return AsNode(item)->localRoot;
}

int CMemorySearchTree::GetItemImage(HTREEITEM item) const {
    return AsNode(item)->image;
}

int CMemorySearchTree::GetSelectedImage(HTREEITEM item) const {
    return AsNode(item)->selectedImage;
}

HTREEITEM CMemorySearchTree::InsertFolderItem(const CString& text, HTREEITEM parent) {
    auto& siblings = ChildrenOf(parent);
    // The first real folder replaces the parent's placeholder, whose handle is invalid from here
    // on. Left in place, it would make GetFirstRealChild go on reporting the parent as never
    // opened.
    if (!siblings.empty() && siblings.front()->text.IsEmpty())
        siblings.erase(siblings.begin());
    const HTREEITEM item = Add(parent, text, 0, 0);
    // The new folder gets a placeholder of its own and so counts as never opened until something
    // is inserted below it.
    Add(item, CString(), 0, 0);
    return item;
}

void CMemorySearchTree::SortChildren(HTREEITEM parent) {
    auto& siblings = ChildrenOf(parent);
    // Only the owning pointers move, not the nodes, so handles survive the sort. Texts that differ
    // in case alone keep their earlier order.
    std::stable_sort(siblings.begin(), siblings.end(),
                     [](const auto& a, const auto& b) { return a->text.CompareNoCase(b->text) < 0; });
    Relink(siblings);
}

void CMemorySearchTree::SetCheckState(HTREEITEM item, int state) {
    AsNode(item)->check = state;
}

void CMemorySearchTree::SetItemImage(HTREEITEM item, int image, int selectedImage) {
    AsNode(item)->image = image;
    AsNode(item)->selectedImage = selectedImage;
}

void CMemorySearchTree::SetItemData(HTREEITEM item, DWORD_PTR data) {
    AsNode(item)->data = data;
}
