#pragma once
// The search engine's face to the program: one search at a time over the checked part of the
// network tree or over IP ranges. What the program sets before a search (the result list, the
// tree, the criteria, the IP tab's ranges) and what it reads of the running or last search (its
// state, percentage and failure counts) are static members here; everything a search owns while
// it runs lives in its run (SearchRun.h).

#include "engine/IPRange.h"
#include "engine/SearchCriteria.h"
#include "engine/SearchFailures.h"
#include "engine/SearchRun.h"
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
    // Written on the user-interface thread before StartSearch; only read while a search runs.
    static SearchCriteria searchCriteria;
    static std::atomic<BOOL> bSearching;
    // Searches started so far: an answer that comes late knows by it whether a search came between.
    static std::atomic<unsigned> nSearchesStarted;
    static std::atomic<BOOL> bExportAfterSearch;
    static std::atomic<int> nPercent;
    // Folder workers, and share threads, of the current or last search.
    static int nThreadCount;

    // The IP tab's lists; rows refer to entries by position.
    static CArray<CIPRange> additionalRanges;
    static CArray<CIPRange> excludedRanges;
    // The entry of additionalRanges that the Start command appended for this search only, or -1.
    // StartSearch takes the ranges and removes that entry, so the next search does not inherit it.
    static INT_PTR nSearchRangeIndex;

    // What the last search could not read: complete once it has said "Search completed", zero
    // from the next StartSearch on.
    static SearchFailures failures;
};
