/*
 * Passes the engine's reads and edits of the tree on to the control, which is held by reference
 * and must outlive the adapter. Sibling records come back through a message that fills a vector,
 * and the local-root test is built on that same read. The folder error handler is set on
 * construction and cleared on destruction.
 */
#include "app/TreeSearchAdapter.h"

#include "engine/TreePopulation.h"
#include "platform/afx/MessageBox.h"

CTreeSearchAdapter::CTreeSearchAdapter(CTreeCtrlEx& tree) : m_tree(tree) {
    // The lambda captures nothing, so it keeps no pointer to this adapter or its tree.
    engine::SetFolderErrorHandler([](const CString& text) { AfxMessageBox(text, MB_ICONINFORMATION); });
}

CTreeSearchAdapter::~CTreeSearchAdapter() {
    engine::SetFolderErrorHandler(nullptr);
}

HTREEITEM CTreeSearchAdapter::GetRootItem() const {
    return m_tree.GetRootItem();
}

HTREEITEM CTreeSearchAdapter::GetNextSiblingItem(HTREEITEM item) const {
    return m_tree.GetNextSiblingItem(item);
}

HTREEITEM CTreeSearchAdapter::GetParentItem(HTREEITEM item) const {
    return m_tree.GetParentItem(item);
}

HTREEITEM CTreeSearchAdapter::GetFirstRealChild(HTREEITEM item) const {
    return m_tree.GetFirstRealChild(item);
}

CString CTreeSearchAdapter::GetItemText(HTREEITEM item) const {
    return m_tree.GetItemText(item);
}

DWORD_PTR CTreeSearchAdapter::GetItemData(HTREEITEM item) const {
    return m_tree.GetItemData(item);
}

int CTreeSearchAdapter::GetCheckState(HTREEITEM item) const {
    return m_tree.GetCheckState(item);
}

bool CTreeSearchAdapter::IsLocalRoot(HTREEITEM item) const {
    // Read on the control's own thread, as the nodes' other fields are.
    const std::vector<SearchTreeNode> nodes = ReadSiblings(item);
    // The front record is taken as the item's own; an empty answer counts as not local.
    return !nodes.empty() && nodes.front().localRoot;
}

std::vector<SearchTreeNode> CTreeSearchAdapter::ReadSiblings(HTREEITEM first) const {
    std::vector<SearchTreeNode> nodes;
    // SendMessage returns only after the handler has run, so the pointer to this local vector
    // stays valid; a posted message would outlive it.
    m_tree.SendMessage(CTreeCtrlEx::kReadSiblingsMessage, reinterpret_cast<WPARAM>(first),
                       reinterpret_cast<LPARAM>(&nodes));
    return nodes;
}

HTREEITEM CTreeSearchAdapter::InsertFolderItem(const CString& text, HTREEITEM parent) {
    return m_tree.InsertFolderItem(text, parent);
}

void CTreeSearchAdapter::SortChildren(HTREEITEM parent) {
    // A null parent means the top level, which the control knows as TVI_ROOT.
    m_tree.SortChildren(parent != nullptr ? parent : TVI_ROOT);
}

void CTreeSearchAdapter::SetCheckState(HTREEITEM item, int state) {
    m_tree.SetCheckState(item, state);
}

void CTreeSearchAdapter::SetItemImage(HTREEITEM item, int image, int selectedImage) {
    m_tree.SetItemImage(item, image, selectedImage);
}

void CTreeSearchAdapter::SetItemData(HTREEITEM item, DWORD_PTR data) {
    m_tree.SetItemData(item, data);
}
