/*
 * Keeps a file's bytes in one block, either lent by a caller or allocated here, and tracks buffer
 * size, file size and position separately. Write and SetLength call GrowFile when the block is too
 * small, and that is where a lent block is exchanged for an owned one. Seek may leave the position
 * past the end; Read then gives nothing, and the next Write fills the gap.
 */
#include "platform/base/MemFile.h"

#include "platform/base/WinError.h"

#include <algorithm>
#include <climits>
#include <cstring>

IMPLEMENT_DYNAMIC(CMemFile, CFile)

CMemFile::CMemFile(UINT nGrowBytes) : m_nGrowBytes(nGrowBytes) {}

CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) : m_nGrowBytes(nGrowBytes) {
    Attach(lpBuffer, nBufferSize, nGrowBytes);
}

void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) {
    // Closing first frees an owned block and zeroes the position, so the new buffer is used from
    // its start.
    Close();
    m_lpBuffer = lpBuffer;
    m_nBufferSize = lpBuffer ? nBufferSize : 0;
    // Without growth a 100-byte buffer is a 100-byte file; with growth it is only room for 100
    // bytes.
    m_nFileSize = nGrowBytes == 0 ? m_nBufferSize : 0;
    m_nGrowBytes = nGrowBytes;
}

BYTE* CMemFile::Detach() {
    BYTE* buffer = m_lpBuffer;
    // Ownership ends without a free, since the block goes to the caller.
    m_owned.release();
    m_lpBuffer = nullptr;
    m_nBufferSize = m_nFileSize = m_nPosition = 0;
    return buffer;
}

BOOL CMemFile::Open(LPCWSTR lpszFileName, UINT, CFileException* pError) {
    // A memory file has no name to open.
    if (pError) {
        pError->m_cause = CFileException::genericException;
        pError->m_lOsError = ERROR_NOT_SUPPORTED;
        pError->m_strFileName = lpszFileName;
    }
    return FALSE;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount) {
    if (m_nPosition >= m_nFileSize)
        return 0;
    const size_t n = std::min<size_t>(nCount, m_nFileSize - m_nPosition);
    std::memcpy(lpBuf, m_lpBuffer + m_nPosition, n);
    m_nPosition += n;
    return static_cast<UINT>(n);
}

void CMemFile::Write(const void* lpBuf, UINT nCount) {
    if (nCount == 0)
        return;
    const size_t end = m_nPosition + nCount;
    if (end > m_nBufferSize)
        GrowFile(end);
    // Bytes between the old end and a position written beyond it read as zeros.
    if (m_nPosition > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
    std::memcpy(m_lpBuffer + m_nPosition, lpBuf, nCount);
    m_nPosition = end;
    m_nFileSize = std::max(m_nFileSize, end);
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom) {
    const LONGLONG base = nFrom == begin     ? 0
                          : nFrom == current ? static_cast<LONGLONG>(m_nPosition)
                                             : static_cast<LONGLONG>(m_nFileSize);
    // The base is not negative, so adding a negative offset cannot overflow; a positive one is
    // tested by subtraction. From position 10, an offset of -11 throws and the position stays at
    // 10.
    if (lOff < 0 ? base + lOff < 0 : lOff > LLONG_MAX - base)
        CFileException::ThrowOsError(ERROR_NEGATIVE_SEEK, m_strFileName);
    m_nPosition = static_cast<size_t>(base + lOff);
    return m_nPosition;
}

void CMemFile::SetLength(ULONGLONG dwNewLen) {
    // Growing can throw, so it comes before the file size or position changes.
    if (dwNewLen > m_nBufferSize)
        GrowFile(static_cast<size_t>(dwNewLen));
    if (dwNewLen > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, static_cast<size_t>(dwNewLen) - m_nFileSize);
    m_nFileSize = static_cast<size_t>(dwNewLen);
    m_nPosition = std::min(m_nPosition, m_nFileSize);
}

void CMemFile::Close() {
    m_owned.reset();
    m_lpBuffer = nullptr;
    m_nBufferSize = m_nFileSize = m_nPosition = 0;
}

void CMemFile::GrowFile(size_t nNewSize) {
    if (m_nGrowBytes == 0)
        AfxThrowMemoryException();
    // Whole grow steps, and at least half again the current size, so that a file written in small
    // pieces is copied a bounded number of times.
    size_t size = std::max(nNewSize, m_nBufferSize + m_nBufferSize / 2);
    // With steps of 1024, a full 1024-byte buffer asked for 1025 takes max(1025, 1536), rounded up
    // to 2048.
    size = (size + m_nGrowBytes - 1) / m_nGrowBytes * m_nGrowBytes;
    BYTE* grown;
    if (m_owned) {
        // A failed realloc leaves the old block valid and still owned, so the file survives the
        // exception.
        grown = static_cast<BYTE*>(std::realloc(m_owned.get(), size));
        if (!grown)
            AfxThrowMemoryException();
        // The old block is already gone; without this release, the reset below would free it a
        // second time.
        m_owned.release();
    } else {
        grown = static_cast<BYTE*>(std::malloc(size));
        if (!grown)
            AfxThrowMemoryException();
        // A lent block is copied and left to its owner, not freed.
        if (m_nFileSize > 0)
            std::memcpy(grown, m_lpBuffer, m_nFileSize);
    }
    m_owned.reset(grown);
    m_lpBuffer = grown;
    m_nBufferSize = size;
}
