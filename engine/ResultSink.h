#pragma once
// Where the engine's results and progress go: the result list, the status bar and the main
// frame's search state. The application forwards each call to its user-interface thread; tests
// record them.

#include "engine/FoundItem.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

#include <cstddef>
#include <span>

class CResultSink {
public:
    virtual ~CResultSink() = default;

    // Called from several engine threads at once: a sink guards what it keeps.
    virtual void AddItem(const CFoundItem& item) = 0;
    // A row its caller no longer needs, which a sink that keeps rows may take without copying it.
    virtual void TakeItem(CFoundItem&& item) { AddItem(item); }
    // Rows in the order they were found, handed over together; the sink may take them (move from
    // them). A sink that has nothing to gain from a batch takes them one by one.
    virtual void AddItems(std::span<CFoundItem> items) {
        for (const CFoundItem& item : items)
            AddItem(item);
    }
    // Whether the rows are kept or shown rather than only counted. A sink that counts them (the
    // measuring tool's count) takes CountItems for the files and folders a walk finds, which spares
    // the walk examining each one and making its row where the listing tells enough.
    virtual bool KeepsRows() const { return true; }
    // That many more found, from a sink that keeps no rows; called from several engine threads at
    // once.
    virtual void CountItems(std::size_t) {}
    virtual void ClearResults() = 0;
    // A folder's listing in place of every row, from the user-interface thread. A sink that keeps
    // rows tells them apart from a search's (HoldsResults).
    virtual void ShowListing(std::span<const CFoundItem> rows) {
        ClearResults();
        for (const CFoundItem& row : rows)
            AddItem(row);
    }
    // Whether the rows are a search's or a loaded file's results, which a folder's listing must not
    // replace: a click on the tree would lose the user's work. An empty list, or one that shows a
    // listing, holds none. Asked on the user-interface thread.
    virtual bool HoldsResults() { return false; }
    // The status bar's message pane: "Search in <path>", "Search completed", ...
    virtual void SetStatusText(const CString& text) = 0;
    // Whether a status text given now would be seen; one that a newer one would replace unseen
    // is not worth making. No lock; the answer may be stale by the time it is acted on.
    virtual bool WantsStatusText() const { return true; }
    // The status bar's pane with the number of results.
    virtual void SetItemCountText(const CString& text) = 0;
    virtual void SetPercent(int percent) = 0;
    virtual void SetSearchState(BOOL searching) = 0;
    // Writes the result list to the file the options name for a scheduled search's results.
    virtual void ExportResults() = 0;
    // On the thread that shows the results, when the user stops a search: a sink that holds rows
    // back for their delivery drops them, so that the search ends at once with what shows.
    virtual void DropWaitingRows() {}
};
