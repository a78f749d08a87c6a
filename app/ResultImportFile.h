#pragma once
// CResultImportFile: an XML result file read and checked whole before the result list is touched,
// so a file that cannot be read leaves the list as it was. It keeps each entry's name and folder
// and the count the file claims; nothing else of the file is trusted.
//
// Every read is bounded: the file's size before reading, each line's length as it is read (a line
// longer than any entry's is refused as soon as it passes the bound, without reading it whole),
// and each name and path against what the system allows; an entry whose name or path cannot be a
// file's is left out like an entry that no longer exists. The file is read in the encoding its
// byte-order mark or its first bytes show, UTF-8 or UTF-16; a declaration of any other encoding
// is refused.

#include "platform/base/String.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CResultImportFile {
public:
    enum class Problem {
        kNone,
        kCannotOpen,
        kNotAFile,
        kTooLarge,
        kReadFailed,
        kLineTooLong,
        kEncoding,
        kNotResults,
        // The file ends inside its result list: the entries before the cut were read.
        kTruncated,
    };

    struct Entry {
        CString strName;
        std::size_t nFolder = 0; // into GetFolders(): entries of one folder share its text
    };

    // Larger files are refused before anything is read.
    static constexpr std::int64_t kMaxFileBytes = std::int64_t{1} << 30;
    // Far above the longest line an entry gives: a path of PATH_MAX bytes with every character
    // written as a reference.
    static constexpr std::size_t kMaxLineBytes = 64 * 1024;
    // What Linux allows a path: PATH_MAX bytes with its terminator.
    static constexpr std::size_t kMaxPathBytes = 4095;

    // Reads the whole file; false when it has a problem, truncation included.
    bool Read(const CString& strPath);

    Problem GetProblem() const { return m_problem; }
    // The line the problem was found on, 1 for the first; 0 for a problem of the whole file.
    int GetProblemLine() const { return m_nProblemLine; }
    // Why the file could not be read, in words for the user (without the file's name).
    const CString& GetReason() const { return m_strReason; }

    int GetCount() const { return m_nCount; }
    const std::vector<Entry>& GetEntries() const { return m_entries; }
    const std::vector<CString>& GetFolders() const { return m_folders; }

private:
    class LineReader;

    bool Fail(Problem problem, int nLine, const CString& strReason);
    bool ReadLines(LineReader& reader);
    void TakeLine(const CString& line);
    void AddEntry(const CString& strFolder);

    Problem m_problem = Problem::kNone;
    int m_nProblemLine = 0;
    CString m_strReason;
    int m_nCount = 0;
    bool m_bInResults = false;
    bool m_bEnded = false;
    CString m_strName;
    std::vector<Entry> m_entries;
    std::vector<CString> m_folders;
};
