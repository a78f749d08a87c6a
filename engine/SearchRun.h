#pragma once
// The run of one search: everything it owns (its folder queue, the computers of an IP search,
// its threads, events and counts) in one object that StartSearch makes and that lives until its
// master thread has ended, and the free functions through which the program and the engine's
// threads reach it.
//
// Threads are never killed: a stop is a flag that every walk and producer checks, and
// StopSearch waits for every thread before the run is released. Everything the program is told
// goes through the result sink, from whichever thread the engine happens to run on.

#include "engine/FolderQueue.h"
#include "engine/SearchFailures.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

class CResultSink;

namespace engine {

class IPAddressSource;

struct SearchRun {
    SearchRun();
    ~SearchRun();
    SearchRun(const SearchRun&) = delete;
    SearchRun& operator=(const SearchRun&) = delete;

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
// When a worker last ran out of work in the last search: what measuring tools compare the
// "Search completed" message against.
std::chrono::steady_clock::time_point LastWalkEnd();
// How many workers walk local folders at once: the processors this process may run on.
int LocalWalkerLimit();
// Whether a search's run exists: from StartSearch until its master has ended and been waited for.
bool HasRun();

} // namespace engine

// Starts a search with COrvane::searchCriteria on the user-interface thread. FALSE, with nothing
// changed, while a search runs or when there is no result list.
BOOL StartSearch();
// Ends the current search: stopped by the user (TRUE) or at its natural end (FALSE, from the
// master). Runs once per search however often and from wherever it is called; a call on the
// user-interface thread returns only when every thread of the search has ended, handling the
// messages other threads send to it meanwhile.
void StopSearch(BOOL stoppedByUser);

DWORD SearchThreadProc(LPVOID);
DWORD FolderWorkerProc(LPVOID);
DWORD ShareWorkerProc(LPVOID);
