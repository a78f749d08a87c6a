#pragma once
// A real search held running for as long as a test needs one: what the program does while a
// search runs is shown against the engine's own state, not a flag set by hand. The search has a
// request of its own (an empty tree, a sink that holds its master at its first word), so it
// touches neither the tree nor the list under test.

#include "engine/MemorySearchTree.h"
#include "engine/ResultSink.h"
#include "engine/Search.h"
#include "engine/SearchRun.h"

#include "platform/kernel/Wait.h"

#include <utility>

namespace testsupport {

class HeldSearch {
public:
    // Starts the search on the calling thread, which must be the one that stops it; Started()
    // is false when another search was running.
    HeldSearch() {
        SearchRequest request;
        request.criteria.nSearchArea = SearchCriteria::kAreaNetworkTree;
        request.tree = &m_tree;
        request.sink = &m_sink;
        m_started = StartSearch(std::move(request)) != FALSE;
    }
    ~HeldSearch() { End(); }
    HeldSearch(const HeldSearch&) = delete;
    HeldSearch& operator=(const HeldSearch&) = delete;

    bool Started() const { return m_started; }
    // Stops the search and waits for its threads: the engine then counts no search as running.
    void End() {
        if (m_started)
            StopSearch(TRUE);
        m_started = false;
    }

private:
    // Holds the search's master until the search is told to stop.
    class HoldingSink : public CResultSink {
    public:
        void AddItem(const CFoundItem&) override {}
        void ClearResults() override {}
        // Said by the master first ("Please wait..."), and by the stop once it has been asked.
        void SetStatusText(const CString&) override { engine::WaitForStop(INFINITE); }
        void SetItemCountText(const CString&) override {}
        void SetPercent(int) override {}
        void SetSearchState(BOOL) override {}
        void ExportResults() override {}
    };

    CMemorySearchTree m_tree;
    HoldingSink m_sink;
    bool m_started = false;
};

} // namespace testsupport
