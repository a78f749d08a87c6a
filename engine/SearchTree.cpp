/*
 * Reads one tree level by following sibling links until null, without descending; a null first
 * gives an empty list.
 */
#include "engine/SearchTree.h"

std::vector<SearchTreeNode> CSearchTree::ReadSiblings(HTREEITEM first) const {
    std::vector<SearchTreeNode> nodes;
    for (HTREEITEM item = first; item != nullptr; item = GetNextSiblingItem(item))
        nodes.push_back(SearchTreeNode{item, GetItemText(item), GetItemData(item), GetCheckState(item),
                                       GetFirstRealChild(item), IsLocalRoot(item)});
    return nodes;
}
