#pragma once
// CFile: unbuffered access to a local file through a POSIX descriptor, with the framework's open
// flags, its exceptions and its path accessors. Paths are wide strings, handed to the system as
// UTF-8.
//
// Share modes become advisory whole-file locks (flock), so they keep this program's own opens of
// one file apart; other programs on Linux are not held back by them.

#include "platform/base/FileException.h"
#include "platform/base/Object.h"
#include "platform/base/String.h"
#include "platform/base/Time.h"

#include <cstddef>
#include <string>

// What CFile::GetStatus reports about a file. m_ctime is the last status change, the closest Linux
// has to a creation time.
struct CFileStatus {
    CTime m_ctime;
    CTime m_mtime;
    CTime m_atime;
    ULONGLONG m_size = 0;
    BYTE m_attribute = 0; // CFile::Attribute bits
    BYTE m_padding = 0;
    WCHAR m_szFullName[MAX_PATH] = {};
};

class CFile : public CObject {
    DECLARE_DYNAMIC(CFile)
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };
    // Read-only means the owner may not write; hidden means the name starts with a dot.
    enum Attribute : BYTE {
        normal = 0x00,
        readOnly = 0x01,
        hidden = 0x02,
        system = 0x04,
        volume = 0x08,
        directory = 0x10,
        archive = 0x20,
    };

    CFile() = default;
    // Opens the file or throws CFileException.
    CFile(LPCWSTR lpszFileName, UINT nOpenFlags);
    CFile(const CFile&) = delete;
    // Closes the file, ignoring errors: a file whose close must be checked is closed explicitly.
    ~CFile() override;

    // FALSE on failure, with pError (when given) describing why.
    virtual BOOL Open(LPCWSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);
    // The bytes read; fewer than asked only at the end of the file.
    virtual UINT Read(void* lpBuf, UINT nCount);
    virtual void Write(const void* lpBuf, UINT nCount);
    virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetLength() const;
    virtual void SetLength(ULONGLONG dwNewLen);
    virtual ULONGLONG GetPosition() const;
    virtual void Flush();
    virtual void Close();
    // Closes without reporting errors; harmless when the file is not open.
    virtual void Abort();

    CString GetFileName() const;
    CString GetFileTitle() const;
    CString GetFilePath() const { return m_strFileName; }
    void SetFilePath(LPCWSTR lpszNewName) { m_strFileName = lpszNewName; }

    // FALSE when the file cannot be examined.
    BOOL GetStatus(CFileStatus& rStatus) const;
    static BOOL GetStatus(LPCWSTR lpszFileName, CFileStatus& rStatus);
    static void Rename(LPCWSTR lpszOldName, LPCWSTR lpszNewName);
    static void Remove(LPCWSTR lpszFileName);

protected:
    bool IsOpen() const { return m_fd >= 0; }
    // Throws invalidFile when nothing is open.
    void CheckOpen() const;
    // Takes over the descriptor; the caller no longer closes it.
    int ReleaseDescriptor();
    [[noreturn]] void ThrowErrno(int nErrno) const;

    int m_fd = -1;
    CString m_strFileName;
};

namespace platform {

// A file that replaces its target whole, written piece by piece: under a temporary name in the
// same folder, flushed to disk and renamed over the target by Commit, so that readers see either
// the old or the new contents, never a mix. A file dropped, aborted or failed before Commit takes
// its temporary file with it and leaves the target as it was. Each call that fails answers FALSE,
// with pError (when given) describing why, and ends the file.
class AtomicFile {
public:
    AtomicFile() = default;
    ~AtomicFile() { Abort(); }
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    BOOL Open(LPCWSTR lpszFileName, CFileException* pError = nullptr);
    BOOL Write(const void* pData, size_t nSize, CFileException* pError = nullptr);
    BOOL Commit(CFileException* pError = nullptr);
    // Drops what was written; harmless when nothing is open.
    void Abort();

private:
    BOOL FailAndAbort(CFileException* pError, int nErrno);

    int m_fd = -1;
    std::string m_target;
    std::string m_temporary;
    // The note that a later start removes the temporary file by, should this process be killed
    // while it has that name (TemporaryFileNotes.h).
    std::string m_note;
    CString m_strFileName;
};

// The whole file in one piece, through an AtomicFile.
BOOL WriteFileAtomically(LPCWSTR lpszFileName, const void* pData, size_t nSize,
                         CFileException* pError = nullptr);

} // namespace platform
