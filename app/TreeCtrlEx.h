#pragma once
// The search area's network tree: the network and "My Computer" with a three-state check box on
// every node (its state image: 1 unchecked, 2 checked, 3 partly checked). Nodes not opened yet
// hold one child with empty text, the placeholder, which the first expansion replaces with the
// node's real children. The engine reads and fills the tree through CTreeSearchAdapter.
//
// Opening a network node asks the network on a worker (CNetworkReader) and fills the node when
// the answer comes back, as a message to the tree: a slow or silent server never holds the
// window. While answers are awaited the wait cursor shows over the tree. An answer is dropped
// when its node went meanwhile (a parameter file loaded, the tree emptied) or a search started
// meanwhile: the tree and the result list are then the search's.

#include "app/NetworkReader.h"
#include "platform/afx/TreeCtrl.h"
#include "platform/base/Archive.h"

#include <map>

// Item data of the records' pseudo-root, which stands for the tree's invisible root.
constexpr int kPseudoRootData = -5001;

class CTreeCtrlEx : public CTreeCtrl {
public:
    // Sent by another thread to read a run of siblings in one message: wParam the first item,
    // lParam the std::vector<SearchTreeNode> (engine/SearchTree.h) to fill.
    static constexpr UINT kReadSiblingsMessage = WM_APP + 1;
    // Posted by the network reader to the tree itself: wParam the ticket of an answer to take.
    static constexpr UINT kNetworkAnswerMessage = WM_APP + 2;

    CTreeCtrlEx() = default;

    void SetCheckState(HTREEITEM hItem, int nState);
    int GetCheckState(HTREEITEM hItem) const;
    // The first child, or null when there is none or it is the placeholder.
    HTREEITEM GetFirstRealChild(HTREEITEM hItem) const;
    // Appends a node with the text and a placeholder under it as the parent's last child (null or
    // TVI_ROOT: a top-level node), replacing the parent's own placeholder.
    HTREEITEM InsertFolderItem(LPCTSTR lpszText, HTREEITEM hParent);
    // Appends the top-level node that stands for this computer's drives (item data 0) and marks it
    // so: the search knows it by this mark, not by its label. A loaded tree marks the top-level
    // container that holds local drives.
    HTREEITEM InsertLocalRoot(LPCTSTR lpszText);
    BOOL IsLocalRoot(HTREEITEM hItem) const;
    // Direct children, placeholders included.
    int GetChildCount(HTREEITEM hItem) const;
    // Whether any child of the item's parent (the item included) is checked or partly checked.
    BOOL HasCheckedSibling(HTREEITEM hItem) const;
    // Whether any child of the item's parent (the item included) is unchecked or partly checked.
    BOOL HasUncheckedSibling(HTREEITEM hItem) const;
    // Swaps checked and unchecked through the subtree; partly checked nodes stay so.
    void InvertCheck(HTREEITEM hItem);
    // The user ticks or clears the item's box (a click on it, Space on the focused item): the
    // subtree follows, and each ancestor is partly checked while its children differ.
    void ToggleCheck(HTREEITEM hItem);
    // Lists the node's folder into the result list, unless the list holds a search's or a loaded
    // file's results, which a click must not lose; and its subfolders into the tree when it has no
    // child. A network node is read on the worker and filled by the engine when its answer
    // comes; a node already being read is not asked for twice.
    void ListFolder(HTREEITEM hItem);
    // Whether an answer from the network is awaited.
    BOOL IsReadingNetwork() const { return !m_reads.empty(); }

    // Writes or reads the whole tree as node records in depth-first pre-order after a pseudo-root
    // record. Reading appends to the tree; the caller empties it first. Local folders that no
    // longer exist are left out, with everything under them.
    void Serialize(CArchive& ar) override;
    // Reads one node record and inserts it as the parent's last child; its child count goes to
    // *pnChildren, checked against what the archive still holds. Null when the node is left out:
    // its parent was (hParent null) or it is a local folder that no longer exists.
    HTREEITEM LoadItem(CArchive& ar, HTREEITEM hParent, UINT* pnChildren);

protected:
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnDblClick(NMHDR* pNMHDR, LRESULT* pResult);
    void OnItemExpanded(NMHDR* pNMHDR, LRESULT* pResult);
    LRESULT OnReadSiblings(WPARAM wParam, LPARAM lParam);
    void OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult);
    LRESULT OnNetworkAnswer(WPARAM wParam, LPARAM lParam);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    // A network node whose answer is awaited.
    struct NetworkRead {
        HTREEITEM hItem;    // null once the node is deleted: its handle may come back for another
        BOOL bExpanded;     // asked by an expansion, whose placeholder goes when the answer comes
        unsigned nSearches; // engine::SearchesStarted() when asked
    };

    HTREEITEM m_hLocalRoot = nullptr;
    CNetworkReader m_reader;
    std::map<UINT_PTR, NetworkRead> m_reads; // by the reader's ticket

    HTREEITEM FirstOf(HTREEITEM hParent) const; // the first child, of the root for null
    // After a load: the top-level container whose first child is a local drive or folder.
    HTREEITEM FindLoadedLocalRoot() const;
    BOOL AnySiblingIn(HTREEITEM hItem, int nState, int nOther) const;
    void SetSubtree(HTREEITEM hItem, int nState);
    void WriteItem(CArchive& ar, HTREEITEM hItem) const;
    CString FolderPath(HTREEITEM hItem) const;
    // Asks the network for the node's level or listing, unless it is being read already.
    void ReadNetworkNode(HTREEITEM hItem, BOOL bExpanded);
    // The cursor as the tree shows it now, when the pointer is over the tree.
    void RefreshCursor();
};
