#pragma once
// CMemFile: a file held in memory, growing as it is written. Its buffer comes from malloc so that a
// caller who detaches it releases it with free(), as the framework's callers do.

#include "platform/base/File.h"

#include <cstdlib>
#include <memory>

class CMemFile : public CFile {
    DECLARE_DYNAMIC(CMemFile)
public:
    explicit CMemFile(UINT nGrowBytes = 1024);
    // Works on the caller's buffer, which stays the caller's; see Attach.
    CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    CMemFile(const CMemFile&) = delete;

    // With nGrowBytes 0 the buffer's contents are the file and it cannot grow; otherwise the file
    // starts empty and moves to a buffer of its own once it outgrows the caller's.
    void Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    // Hands the buffer to the caller (free() it when it was the file's own) and empties the file.
    BYTE* Detach();

    BOOL Open(LPCWSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;
    // Reading past the end gives what lies before it.
    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetLength() const override { return m_nFileSize; }
    void SetLength(ULONGLONG dwNewLen) override;
    ULONGLONG GetPosition() const override { return m_nPosition; }
    void Flush() override {}
    void Close() override;
    void Abort() override { Close(); }

private:
    struct FreeDeleter {
        void operator()(BYTE* p) const { std::free(p); }
    };

    // Moves the contents to a buffer of at least nNewSize bytes.
    void GrowFile(size_t nNewSize);

    std::unique_ptr<BYTE, FreeDeleter> m_owned; // set when m_lpBuffer is the file's own
    BYTE* m_lpBuffer = nullptr;
    size_t m_nBufferSize = 0;
    size_t m_nFileSize = 0;
    size_t m_nPosition = 0;
    UINT m_nGrowBytes;
};
