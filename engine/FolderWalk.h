#pragma once
// The walk of one queue entry: the entry's folder and every folder below it, each read once,
// with each listed entry tested against every mask of the criteria's list and the size, date and
// text conditions, and every one that passes handed to the result sink (once per mask that
// selects it).
//
// Symbolic links to folders are listed as results like any folder but never descended into, so
// a link loop ends. A stop request is honoured before each folder and each entry. What could not
// be read is counted, never reported as found nothing.

#include "engine/FolderQueue.h"
#include "engine/SearchCriteria.h"
#include "engine/SearchFailures.h"
#include "engine/TextFinder.h"
#include "platform/base/String.h"
#include "platform/kernel/FileMask.h"
#include "platform/kernel/FileSearch.h"

#include <atomic>
#include <memory>
#include <vector>

class CFolderHandle;
class CFolderReader;
class CResultSink;

class CFolderWalk {
public:
    // Everything passed in must outlive the walk. The sink's AddItem is called from every walking
    // thread at once: the sink guards itself.
    CFolderWalk(const SearchCriteria& criteria, CResultSink& sink, const std::atomic<bool>& stopRequested,
                engine::FailureCounter& failures);
    ~CFolderWalk();
    CFolderWalk(const CFolderWalk&) = delete;
    CFolderWalk& operator=(const CFolderWalk&) = delete;

    // Walks the folder and its subfolders depth first, in the order they are listed. With a
    // queue, it counts each folder found and read there and hands folders, and files whose text
    // is to be read, to idle workers. A folder handed over by another walk that has gone since is
    // skipped, as a subfolder that went would be; a starting folder that is not there counts as
    // unreadable.
    void WalkEntry(const CString& path, CFolderQueue* queue = nullptr, bool handedOver = false);
    // What a worker took from the queue: a folder walked as above, or a file handed over by the
    // walk that listed it, tested as that walk would have.
    void WalkQueued(const CQueuedFolder& entry, CFolderQueue& queue);

private:
    bool StopRequested() const { return m_stopRequested.load(std::memory_order_relaxed); }
    // Reads one folder, opened in its parent when that is held: delivers what passes, appends its
    // subfolders in listed order.
    void ReadFolder(const CString& folder, const CFolderHandle* parent, bool isEntryRoot,
                    std::vector<CString>& subfolders);
    void TestEntry(const CString& folder);
    void TestHandedFile(const CString& folder, const CString& name);
    // How many masks select the name: the entry is found once for each.
    std::size_t MasksSelecting(std::wstring_view name) const;
    // Whether the file opened (null: one that could not be opened, the last error saying why) holds
    // the text of the criteria; a file there that could not be read whole is counted.
    bool HoldsText(std::unique_ptr<engine::FileReader> file);
    // Whether the entry is found on what its listing tells alone, when the sink only counts: a plain
    // file (its text, if one is asked for, found by now) or a folder where no text is asked for,
    // with no size or date condition to examine it for.
    bool FoundByListing(bool plainFile);
    void Deliver(const WIN32_FIND_DATAW& entry, const CString& folder, std::size_t times);

    const SearchCriteria& m_criteria;
    CResultSink& m_sink;
    const bool m_countsOnly; // the sink keeps no rows
    const std::atomic<bool>& m_stopRequested;
    engine::FailureCounter& m_failures;
    std::vector<platform::kernel::FileMask> m_masks;
    CString m_textPattern;
    CTextFinder m_textFinder;
    std::unique_ptr<CFolderReader> m_reader;
    CFolderQueue* m_queue = nullptr; // during a walk with one
    std::vector<CString> m_pending;
    // Beside each pending folder, its parent when that is held open.
    std::vector<std::shared_ptr<CFolderHandle>> m_pendingParents;
    std::vector<CString> m_subfolders;
};
