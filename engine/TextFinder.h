#pragma once
// Does a file contain text that matches a wildcard pattern? The file's whole text is matched as
// one subject, ignoring case, so the folder walk's "*text*" asks whether the text occurs anywhere
// in it: across the blocks it is read in, at its very end, after NUL bytes alike. A file is taken
// as UTF-16LE when its first block looks so, else as UTF-8, the program's ANSI code page.
//
// A pattern "*a*b*" whose every segment holds a literal character is matched on the file's bytes
// (see SegmentSearch), the whole text never decoded; others decode it as it is read.

#include "engine/FileReader.h"
#include "platform/base/WinTypes.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class CTextFinder {
public:
    // Large enough that a read costs little next to scanning it, small enough for forty workers.
    static constexpr std::size_t kBlockSize = 256 * 1024;

    // Reads files in blocks of blockSize bytes.
    explicit CTextFinder(std::size_t blockSize = kBlockSize);
    virtual ~CTextFinder();
    CTextFinder(const CTextFinder&) = delete;
    CTextFinder& operator=(const CTextFinder&) = delete;

    // Opens the file for reading, closing any opened before; a file that cannot be opened simply
    // contains nothing.
    void Open(LPCWSTR pszPath);
    // Takes a file opened already (null: one that could not be opened), closing any before.
    void Open(std::unique_ptr<engine::FileReader> file);
    // TRUE when the file's text matches the pattern. An empty file matches nothing, not even "*";
    // so does a file whose reading fails.
    BOOL Find(LPCWSTR pszPattern);
    // Whether the last Find that found nothing stopped at a read that failed, with the last error
    // set: the text may lie in what was not read.
    bool ReadFailed() const { return m_bReadFailed; }

private:
    // What a pattern needs for its search, made once for every file it is tried on.
    struct Prepared;

    std::unique_ptr<engine::FileReader> m_file;
    BOOL m_bOpen = FALSE;
    bool m_bReadFailed = false;
    std::unique_ptr<Prepared> m_prepared;
    // The bytes read, kept from file to file: a walk tests many files, most of them small.
    std::vector<char> m_buffer;
    std::size_t m_blockSize;
};
