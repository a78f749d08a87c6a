#pragma once
// The local part of a tree search: the checked drives and folders under "My Computer".

#include "engine/SearchTree.h"

class CLocalSearch {
public:
    CLocalSearch() = default;
    virtual ~CLocalSearch() = default;

    // Queues every drive root when "My Computer" is checked but was never opened, else the
    // checked drives and folders below it.
    void Search();
    void CollectCheckedFolders(HTREEITEM item);
};
