#pragma once
// The program's Start: the search the user interface has set up (COrvane's input, the thread count
// of the settings) handed to the engine as its request.

#include "platform/base/WinTypes.h"

// Starts a search with COrvane::searchCriteria on the user-interface thread. FALSE, with nothing
// changed, while a search runs or when there is no result list.
BOOL StartSearch();
// Folder workers, and share threads, as the settings give them, within the bounds a search takes.
int ReadSearchThreadCount();
