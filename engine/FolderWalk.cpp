#include "engine/FolderWalk.h"

#include "engine/FoundItem.h"
#include "engine/ResultSink.h"
#include "platform/base/Exception.h"
#include "platform/kernel/FileAttributes.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/Path.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace {

struct FindCloser {
    void operator()(HANDLE handle) const { FindClose(handle); }
};
using FindHandle = std::unique_ptr<void, FindCloser>;

// Calls onEntry for every entry the pattern lists, until it returns false or a stop is requested.
// With FindExSearchLimitToDirectories most files are left out unread, yet some may still come.
// False when the folder could not be read, or its listing broke off: an empty folder, one
// without a match, and a subfolder that vanished since its parent was listed are read.
template <typename OnEntry>
bool ForEachListed(const CString& pattern, FINDEX_SEARCH_OPS searchOp, bool isEntryRoot,
                   const std::atomic<bool>& stopRequested, OnEntry onEntry) {
    WIN32_FIND_DATAW entry;
    const HANDLE first =
        FindFirstFileExW(pattern, FindExInfoBasic, &entry, searchOp, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (first == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return error == DWORD(ERROR_FILE_NOT_FOUND) || (error == DWORD(ERROR_PATH_NOT_FOUND) && !isEntryRoot);
    }
    const FindHandle search(first);
    do {
        if (stopRequested.load(std::memory_order_relaxed) || !onEntry(entry))
            return true;
    } while (FindNextFileW(search.get(), &entry));
    return GetLastError() == DWORD(ERROR_NO_MORE_FILES) || stopRequested.load(std::memory_order_relaxed);
}

bool IsDotOrDotDot(const wchar_t* name) {
    return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

bool IsFolder(const WIN32_FIND_DATAW& entry) {
    return (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// A folder the walk descends into. A link to a folder is not followed: that is what keeps a link
// loop from recursing.
bool IsSubfolder(const WIN32_FIND_DATAW& entry) {
    return IsFolder(entry) && (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0 &&
           !IsDotOrDotDot(entry.cFileName);
}

std::int64_t SizeOf(const WIN32_FIND_DATAW& entry) {
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(entry.nFileSizeHigh) << 32) |
                                     entry.nFileSizeLow);
}

} // namespace

CFolderWalk::CFolderWalk(const SearchCriteria& criteria, CResultSink& sink, std::mutex& resultLock,
                         const std::atomic<bool>& stopRequested, engine::FailureCounter& failures)
    : m_criteria(criteria), m_sink(sink), m_resultLock(resultLock), m_stopRequested(stopRequested),
      m_failures(failures), m_textPattern(engine::ContainsPattern(criteria.strText)) {}

void CFolderWalk::WalkEntry(const CString& path) {
    for (const CString& mask : engine::SplitMaskList(m_criteria.strFileMask)) {
        if (StopRequested())
            return;
        SearchFolder(path, mask);
    }
}

void CFolderWalk::SearchFolder(const CString& path, const CString& mask) {
    // With "*" the file pass lists every entry, the subfolders among them, so its listing serves
    // the subfolder pass too: each folder is read once instead of twice.
    const bool fileListingHasSubfolders = mask == L"*";
    // An explicit stack rather than recursion: a tree as deep as Linux's path limit allows must
    // not exhaust a worker's stack, and only one listing is open at a time. Children are pushed
    // in reverse so that they are walked in listed order, depth first.
    std::vector<CString> pending{path};
    std::vector<CString> subfolders;
    bool isEntryRoot = true;
    while (!pending.empty() && !StopRequested()) {
        const CString folder = std::move(pending.back());
        pending.pop_back();
        m_sink.SetStatusText(L"Search in " + folder);
        subfolders.clear();
        bool readable =
            SearchFiles(folder, mask, isEntryRoot, fileListingHasSubfolders ? &subfolders : nullptr);
        if (readable && !fileListingHasSubfolders)
            readable = ListSubfolders(folder, isEntryRoot, subfolders);
        if (!readable)
            m_failures.CountFolder(folder);
        isEntryRoot = false;
        std::move(subfolders.rbegin(), subfolders.rend(), std::back_inserter(pending));
    }
}

bool CFolderWalk::SearchFiles(const CString& folder, const CString& mask, bool isEntryRoot,
                              std::vector<CString>* subfolders) {
    return ForEachListed(platform::path::Join(folder.View(), mask.View()), FindExSearchNameMatch, isEntryRoot,
                         m_stopRequested, [&](const WIN32_FIND_DATAW& entry) {
                             if (Accepts(entry, folder))
                                 Deliver(entry, folder);
                             if (subfolders != nullptr && IsSubfolder(entry))
                                 subfolders->push_back(platform::path::Join(folder.View(), entry.cFileName));
                             return true;
                         });
}

bool CFolderWalk::ListSubfolders(const CString& folder, bool isEntryRoot,
                                 std::vector<CString>& subfolders) const {
    return ForEachListed(platform::path::Join(folder.View(), L"*"), FindExSearchLimitToDirectories,
                         isEntryRoot, m_stopRequested, [&](const WIN32_FIND_DATAW& entry) {
                             if (IsSubfolder(entry))
                                 subfolders.push_back(platform::path::Join(folder.View(), entry.cFileName));
                             return true;
                         });
}

bool CFolderWalk::Accepts(const WIN32_FIND_DATAW& entry, const CString& folder) {
    if (m_criteria.bSizeFilter) {
        const std::int64_t size = SizeOf(entry);
        const bool atLeast = m_criteria.nSizeMode == SearchCriteria::kAtLeast;
        if (atLeast ? size < m_criteria.nSizeLimit : size > m_criteria.nSizeLimit)
            return false;
    }
    if (m_criteria.bDateFilter && !m_criteria.dateFilter.IsInRange(entry))
        return false;
    if (IsFolder(entry))
        return !m_criteria.bTextFilter && !IsDotOrDotDot(entry.cFileName);
    return !m_criteria.bTextFilter || ContainsText(platform::path::Join(folder.View(), entry.cFileName));
}

bool CFolderWalk::ContainsText(const CString& path) {
    m_textFinder.Open(path);
    return m_textFinder.Find(m_textPattern) != FALSE;
}

void CFolderWalk::Deliver(const WIN32_FIND_DATAW& entry, const CString& folder) {
    try {
        const CFoundItem item(entry, folder);
        const std::lock_guard<std::mutex> hold(m_resultLock);
        m_sink.AddItem(item);
    } catch (const CException&) {
        // A time CTime cannot hold (after the year 3000): this entry cannot be shown, the rest can.
    }
}
