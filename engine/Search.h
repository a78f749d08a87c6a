#pragma once
// Starting and stopping the one search the engine runs at a time. A search reads only its request
// (SearchRequest.h); what it finds and how far it has come goes to the request's sink, from
// whichever thread the engine happens to run on; whether one runs, and what the last one could not
// read, the program asks here.

#include "engine/SearchFailures.h"
#include "engine/SearchRequest.h"
#include "platform/base/WinTypes.h"

#include <chrono>

// Starts a search on the thread that owns its request's tree and sink (the program's
// user-interface thread). FALSE, with nothing changed, while a search runs, while a stop waits,
// or without a sink.
BOOL StartSearch(SearchRequest request);
// Ends the current search: stopped by the user (TRUE) or at its natural end (FALSE, from the
// master). Runs once per search however often and from wherever it is called; a call on the
// thread that started the search returns only when every thread of the search has ended, waiting
// as its request says.
void StopSearch(BOOL stoppedByUser);

namespace engine {

// Whether a search runs: from StartSearch until it has said "Search completed".
bool Searching();
// Searches started so far: an answer that comes late knows by it whether a search came between.
unsigned SearchesStarted();
// What the last search could not read: complete once it has said "Search completed", zero from
// the next StartSearch on.
SearchFailures LastFailures();

// When a worker last ran out of work in the last search: what measuring tools compare the
// "Search completed" message against.
std::chrono::steady_clock::time_point LastWalkEnd();

} // namespace engine
