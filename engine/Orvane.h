#pragma once
// The search engine: one search at a time over the checked part of the network tree or over IP
// ranges. A master thread produces folders into a queue, folder workers walk them, and in IP
// mode share threads list each computer's shares into that queue. All state is static and
// lives for the whole run; the engine's threads exist only between StartSearch and StopSearch.
//
// Threads are never killed: a stop is a flag that every walk and producer checks, and
// StopSearch waits for every thread before it releases anything. Everything the program is told
// goes through the result sink, from whichever thread the engine happens to run on.

#include "engine/IPRange.h"
#include "engine/SearchCriteria.h"
#include "engine/SearchFailures.h"
#include "engine/SearchRun.h"
#include "engine/SearchTree.h"
#include "platform/base/Array.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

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

    static CResultSink* pResultList;
    static CSearchTree* pNetworkTree;
    // Written on the user-interface thread before StartSearch; only read while a search runs.
    static SearchCriteria searchCriteria;
    static std::atomic<BOOL> bSearching;
    static std::atomic<BOOL> bExportAfterSearch;
    static std::atomic<int> nPercent;
    static int nThreadCount;

    // Guarded by *pFolderQueueLock. Producers insert at the front and workers take from the
    // back, so the oldest entry is walked first.
    static int nActiveWorkers; // workers with an entry in hand, plus the master while it produces
    static std::deque<CString> folderQueue;
    static double fFoldersDone;
    static double fItemsTaken;

    // Made by the master before any other thread of the search exists, released by StopSearch.
    static std::unique_ptr<std::mutex> pResultListLock;
    static std::unique_ptr<std::mutex> pFolderQueueLock;
    static std::unique_ptr<std::mutex> pComputerQueueLock;
    // The computers of an IP search not yet taken, guarded by *pComputerQueueLock.
    static std::unique_ptr<engine::IPAddressSource> pComputerQueue;
    // Idle workers wait here for new work, the end of production or a stop.
    static std::unique_ptr<std::condition_variable> pWorkReady;
    static HANDLE hExitEvent; // auto-reset, unnamed: private to this search

    // Set by StopSearch; every walk, producer and idle thread looks at it.
    static std::atomic<bool> bStopRequested;
    static HANDLE hMasterThread;
    static std::vector<HANDLE> workerHandles;
    static std::vector<HANDLE> phShareThreads;
    static HTREEITEM hCurrentRootItem;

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
