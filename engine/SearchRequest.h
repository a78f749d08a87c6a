#pragma once
// What one search reads, handed to StartSearch as one record and kept by its run: the engine's
// threads read nothing else of the program's. Whoever starts the search fills it on its own
// thread; nothing in it changes while the search runs.

#include "engine/IPRange.h"
#include "engine/SearchCriteria.h"
#include "platform/base/WinTypes.h"

#include <algorithm>
#include <vector>

class CResultSink;
class CSearchTree;

struct SearchRequest {
    // How the thread that started the search waits for a thread of it to end, up to the time given,
    // answering as WaitForSingleObject does. The program's user-interface thread waits handling
    // the messages other threads send it meanwhile: the search's threads send it their reads of
    // the tree and would otherwise never end.
    using ThreadWait = DWORD (*)(HANDLE thread, DWORD milliseconds);

    SearchCriteria criteria;
    // Folder workers, and share threads of an IP search.
    int threadCount = 40;
    // The search area's tree, read by the master in the tree's own calls (a tree control answers
    // them on the thread that owns it). Not needed by an IP search.
    const CSearchTree* tree = nullptr;
    // The addresses an IP search asks, and those it leaves out.
    std::vector<CIPRange> additionalRanges;
    std::vector<CIPRange> excludedRanges;
    // Takes rows from several engine threads at once: it guards itself.
    CResultSink* sink = nullptr;
    // Whether the results are exported once the search has ended.
    bool exportResults = false;
    // Null: a plain wait, for a starter whose threads receive no sent messages.
    ThreadWait waitForThread = nullptr;
};

namespace engine {

// The thread counts a search is given: at least one, and at most what a machine's scheduler still
// serves well; a setting or a command line beyond them is brought within them.
inline int BoundedThreadCount(int count) {
    constexpr int kMaxThreadCount = 200;
    return std::clamp(count, 1, kMaxThreadCount);
}

} // namespace engine
