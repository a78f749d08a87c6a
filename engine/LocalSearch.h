#pragma once
// The local part of a tree search: the checked drives and folders under "My Computer".

#include "engine/SearchTree.h"
#include "platform/base/String.h"

class CLocalSearch {
public:
    CLocalSearch() = default;
    virtual ~CLocalSearch() = default;

    // Queues every drive root when "My Computer" is checked but was never opened, else the
    // checked drives and folders below it.
    void Search();
    // Queues the checked nodes of a run of siblings, from first on, and looks below the others.
    // folder is the path of their parent when the parent is a local drive or folder, else empty:
    // a node's path is its text below the texts of its local ancestors.
    void CollectCheckedFolders(HTREEITEM first, const CString& folder);
};
