#pragma once
// The run of one search: its start on the user-interface thread, the master thread that produces
// the work, the folder workers and share threads, and its end, natural or by Stop.

#include "engine/SearchFailures.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

#include <chrono>

class CResultSink;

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

namespace engine {

// Inserts a folder or share path at the front of the folder queue and wakes an idle worker.
void QueueFolder(const CString& path);
// The failure counts of the running search.
FailureCounter& Failures();
// The sink of the running search.
CResultSink& Sink();
bool StopRequested();
// Waits up to the time given for a stop; true when one came.
bool WaitForStop(DWORD milliseconds);
// When the walk of the queue entry that ended last ended: what measuring tools compare the
// "Search completed" message against.
std::chrono::steady_clock::time_point LastWalkEnd();

} // namespace engine
