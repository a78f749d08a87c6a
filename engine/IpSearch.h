#pragma once
// IP mode: the addresses of the ranges, taken lazily by the share threads, each standing for the
// computer "\\a.b.c.d" whose shares go into the folder queue.

namespace engine {

// Takes the ranges for the search about to start (on the user-interface thread, before it).
void PrepareIpSearch();

} // namespace engine

// Starts the share threads on the master thread; the master then waits for them.
void SearchIpRanges();
