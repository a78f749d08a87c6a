#include "engine/MemorySearchTree.h"

HTREEITEM CMemorySearchTree::Add(HTREEITEM parent, const CString& text, DWORD_PTR data, int check) {
    auto node = std::make_unique<Node>();
    node->text = text;
    node->data = data;
    node->check = check;
    node->parent = AsNode(parent);
    auto& siblings = parent != nullptr ? AsNode(parent)->children : m_roots;
    if (!siblings.empty())
        siblings.back()->nextSibling = node.get();
    siblings.push_back(std::move(node));
    return AsItem(siblings.back().get());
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
