#pragma once
// The walk of one queue entry: the entry's folder and every folder below it, once for each mask
// of the criteria's list, with each listed entry tested against the size, date and text
// conditions and every one that passes handed to the result sink.
//
// Symbolic links to folders are listed as results like any folder but never descended into, so
// a link loop ends. A stop request is honoured before each folder and each file.

#include "engine/SearchCriteria.h"
#include "engine/SearchFailures.h"
#include "engine/TextFinder.h"
#include "platform/base/String.h"
#include "platform/kernel/FileSearch.h"

#include <atomic>
#include <mutex>
#include <vector>

class CResultSink;

class CFolderWalk {
public:
    // Everything passed in must outlive the walk. The lock guards the sink's AddItem, which
    // several walking threads share; it is held for nothing else.
    CFolderWalk(const SearchCriteria& criteria, CResultSink& sink, std::mutex& resultLock,
                const std::atomic<bool>& stopRequested, engine::FailureCounter& failures);
    CFolderWalk(const CFolderWalk&) = delete;
    CFolderWalk& operator=(const CFolderWalk&) = delete;

    // Walks the folder tree once per piece of the mask list, in list order, so an entry that two
    // pieces select is found twice.
    void WalkEntry(const CString& path);
    // Walks the folder and its subfolders depth first, in the order they are listed.
    void SearchFolder(const CString& path, const CString& mask);

private:
    bool StopRequested() const { return m_stopRequested.load(std::memory_order_relaxed); }
    // The file pass; it also collects the subfolders listed when asked to. False when the folder
    // could not be read.
    bool SearchFiles(const CString& folder, const CString& mask, bool isEntryRoot,
                     std::vector<CString>* subfolders);
    // Appends the folder's subfolders that the walk descends into, in listed order; false when
    // the folder could not be read.
    bool ListSubfolders(const CString& folder, bool isEntryRoot, std::vector<CString>& subfolders) const;
    bool Accepts(const WIN32_FIND_DATAW& entry, const CString& folder);
    bool ContainsText(const CString& path);
    void Deliver(const WIN32_FIND_DATAW& entry, const CString& folder);

    const SearchCriteria& m_criteria;
    CResultSink& m_sink;
    std::mutex& m_resultLock;
    const std::atomic<bool>& m_stopRequested;
    engine::FailureCounter& m_failures;
    CString m_textPattern;
    CTextFinder m_textFinder;
};
