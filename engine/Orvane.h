#pragma once
// The program's side of the search: what the user interface sets for the next search (the result
// list, the tree, the criteria, the IP tab's ranges). A search reads none of it: StartSearch (in
// the program) copies it into the search's request (SearchRequest.h) on the user-interface thread,
// and the engine's threads read only that. What the program reads back of a search (whether one
// runs, what the last could not read) the engine answers (Search.h).

#include "engine/IPRange.h"
#include "engine/SearchCriteria.h"
#include "engine/SearchTree.h"
#include "platform/base/Array.h"
#include "platform/base/WinTypes.h"

#include <atomic>

class CResultSink;

class COrvane {
public:
    COrvane() = default;
    virtual ~COrvane() = default;
    COrvane(const COrvane&) = delete;
    COrvane& operator=(const COrvane&) = delete;

    // Set once each when the view and the search-area pane are made; not changed during a search.
    static void SetListCtrl(CResultSink* resultList) { pResultList = resultList; }
    static void SetTreeCtrl(CSearchTree* networkTree) { pNetworkTree = networkTree; }

    // Takes rows from several engine threads at once: it guards itself.
    static CResultSink* pResultList;
    static CSearchTree* pNetworkTree;
    static SearchCriteria searchCriteria;
    // Whether the next search exports its results once it has ended; the search that starts takes it.
    static std::atomic<BOOL> bExportAfterSearch;

    // The IP tab's lists; rows refer to entries by position.
    static CArray<CIPRange> additionalRanges;
    static CArray<CIPRange> excludedRanges;
    // The entry of additionalRanges that the Start command appended for this search only, or -1.
    // StartSearch takes the ranges and removes that entry, so the next search does not inherit it.
    static INT_PTR nSearchRangeIndex;
};
