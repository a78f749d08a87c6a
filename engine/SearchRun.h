#pragma once
// The run of one search: its request and everything it owns (its folder queue, the computers of
// an IP search, its threads, events and counts) in one object that StartSearch makes and that
// lives until its master thread has ended, and the free functions through which the engine's
// threads reach it.
//
// Threads are never killed: a stop is a flag that every walk and producer checks, and
// StopSearch waits for every thread before the run is released. Everything the program is told
// goes through the result sink, from whichever thread the engine happens to run on.

#include "engine/FolderQueue.h"
#include "engine/Search.h"
#include "engine/SearchFailures.h"
#include "engine/SearchRequest.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class CResultSink;

namespace engine {

class IPAddressSource;

struct SearchRun {
    explicit SearchRun(SearchRequest searchRequest);
    ~SearchRun();
    SearchRun(const SearchRun&) = delete;
    SearchRun& operator=(const SearchRun&) = delete;

    // What the search reads, nothing of which changes while it runs.
    const SearchRequest request;
    // Set by the first idle worker that finds the search run dry; the master waits for it.
    HANDLE hExitEvent = nullptr; // auto-reset, unnamed: private to this search
    // Manual-reset: wakes the master and the share threads out of their waits at a stop.
    HANDLE hStopEvent = nullptr;
    CFolderQueue folders;
    FailureCounter failures;

    // The computers of an IP search not yet taken, guarded by computerLock.
    std::mutex computerLock;
    std::unique_ptr<IPAddressSource> computers;

    HANDLE hMasterThread = nullptr;
    // The workers started so far, by whichever thread queued the work that called for them.
    std::mutex workerLock;
    std::vector<HANDLE> workerHandles;  // guarded by workerLock
    std::vector<HANDLE> phShareThreads; // written by the master only
    // The top-level tree node the master is walking.
    HTREEITEM hCurrentRootItem = nullptr;
    // Which thread ends the search: the first to claim it.
    std::atomic<bool> stopClaimed{false};
};

// The running search; only while one exists (on the engine's threads, always).
SearchRun& Run();

// Inserts a folder or share path at the front of the folder queue and wakes an idle worker.
void QueueFolder(const CString& path);
// The sink of the running search.
CResultSink& Sink();
bool StopRequested();
// Waits up to the time given for a stop; true when one came.
bool WaitForStop(DWORD milliseconds);
// How many workers walk local folders at once: the processors this process may run on.
int LocalWalkerLimit();
// Whether a search's run exists: from StartSearch until its master has ended and been waited for.
bool HasRun();

} // namespace engine

DWORD SearchThreadProc(LPVOID);
DWORD FolderWorkerProc(LPVOID);
DWORD ShareWorkerProc(LPVOID);
