#pragma once
// What a search could not read. A search that skipped unreadable places must not look like one
// that found everything there was: the counts are kept while it runs, the final status text names
// them, and engine::LastFailures() (Search.h) answers them to whoever ran the search (the
// measuring tool prints them and fails when any is nonzero).
//
// A folder queue entry that is a share's root ("\\host\share") counts as a share (but for the
// inter-process share IPC$, which holds no files), any other folder as a folder; a computer whose
// share listing failed counts as a server. A file whose text was to be searched and could not be
// read whole (its open refused, a read that failed, over the network after its retries) counts as
// a file: the text may have been in what was not read.

#include "platform/base/String.h"

#include <atomic>
#include <cstdint>

struct SearchFailures {
    std::int64_t unreadableFolders = 0;
    std::int64_t unreadableShares = 0;
    std::int64_t unreadableServers = 0;
    std::int64_t unreadableFiles = 0;

    bool Any() const {
        return unreadableFolders != 0 || unreadableShares != 0 || unreadableServers != 0 ||
               unreadableFiles != 0;
    }
    bool operator==(const SearchFailures&) const = default;
};

namespace engine {

// The counts of one search, bumped from any of its threads.
class FailureCounter {
public:
    // A folder whose listing failed or broke off; its path decides whether it was a share.
    void CountFolder(const CString& path);
    void CountServer();
    void CountFile();
    SearchFailures Read() const;

private:
    std::atomic<std::int64_t> m_folders{0};
    std::atomic<std::int64_t> m_shares{0};
    std::atomic<std::int64_t> m_servers{0};
    std::atomic<std::int64_t> m_files{0};
};

// "Search completed", followed, when anything could not be read, by how much:
// "Search completed; 2 folders, 3 files and 1 server could not be read".
CString CompletedText(const SearchFailures& failures);

} // namespace engine
