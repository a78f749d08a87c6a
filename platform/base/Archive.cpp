/*
 * Buffers a binary stream over a CFile, in one direction per archive, fixed by the mode. When
 * storing, bytes collect from m_start to m_cur until Flush writes them out; when loading, the
 * bytes from m_cur to m_lim have left the file but have not been taken yet. The inline number
 * operators work on the buffer directly and come here through MakeRoom or FillBuffer when it runs
 * short. The CFile must stay valid until Close, Abort or the destructor has run.
 */
#include "platform/base/Archive.h"

#include "platform/base/File.h"
#include "platform/base/TextCodec.h"

#include <algorithm>
#include <cstring>

namespace {
// Small enough buffers would make every value a file call; the archive never goes below this.
constexpr size_t kMinBufferSize = 128;
} // namespace

CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void* lpBuf)
    : m_pFile(pFile), m_nMode(nMode), m_strFileName(pFile ? pFile->GetFilePath() : CString()) {
    size_t size = nBufSize > 0 ? static_cast<size_t>(nBufSize) : 0;
    // A caller's buffer under the minimum is passed over for an owned one: with nBufSize 64, size
    // becomes 128 and lpBuf is not used.
    if (lpBuf && size >= kMinBufferSize) {
        m_start = static_cast<BYTE*>(lpBuf);
    } else {
        size = std::max(size, kMinBufferSize);
        m_ownedBuffer = std::make_unique<BYTE[]>(size);
        m_start = m_ownedBuffer.get();
    }
    m_end = m_start + size;
    m_cur = m_lim = m_start;
    if (IsLoading())
        m_loadArray.push_back({nullptr, nullptr, 0, false}); // index 0: the null pointer
}

CArchive::~CArchive() {
    if (!m_pFile || (m_nMode & bNoFlushOnDelete))
        return;
    try {
        Flush();
    } catch (...) {
        // A destructor cannot report the failure; callers who care call Close.
    }
}

void CArchive::Flush() {
    if (!m_pFile)
        return;
    if (IsLoading()) {
        // The file position stands at m_lim because the buffer was filled ahead. Stepping back
        // lets the next user of the file go on where this archive stopped: with 4096 bytes
        // buffered and 100 taken, the seek is -3996.
        if (m_lim != m_cur)
            m_pFile->Seek(-static_cast<LONGLONG>(m_lim - m_cur), CFile::current);
        m_cur = m_lim = m_start;
    } else {
        if (m_cur != m_start)
            m_pFile->Write(m_start, static_cast<UINT>(m_cur - m_start));
        m_cur = m_start;
    }
}

void CArchive::Close() {
    Flush();
    // Not reached when Flush throws, so the archive then stays attached.
    m_pFile = nullptr;
}

void CArchive::Abort() {
    m_pFile = nullptr;
}

UINT CArchive::Read(void* lpBuf, UINT nMax) {
    CheckLoading();
    auto* out = static_cast<BYTE*>(lpBuf);
    UINT done = 0;
    while (done < nMax) {
        // Buffered bytes are handed out first; a direct read from the file while some remain would
        // deliver data out of order.
        if (m_cur == m_lim) {
            const UINT want = nMax - done;
            // Large reads bypass the buffer; small ones refill it.
            if (want >= static_cast<UINT>(m_end - m_start)) {
                const UINT n = m_pFile->Read(out + done, want);
                done += n;
                if (n == 0)
                    break;
                continue;
            }
            m_cur = m_lim = m_start;
            m_lim += m_pFile->Read(m_start, static_cast<UINT>(m_end - m_start));
            if (m_cur == m_lim)
                break;
        }
        const UINT n = static_cast<UINT>(std::min<size_t>(nMax - done, static_cast<size_t>(m_lim - m_cur)));
        std::memcpy(out + done, m_cur, n);
        m_cur += n;
        done += n;
    }
    return done;
}

void CArchive::Write(const void* lpBuf, UINT nMax) {
    CheckStoring();
    const auto* in = static_cast<const BYTE*>(lpBuf);
    // Flushing first keeps the file in the order of the calls. With 4000 bytes in a 4096-byte
    // buffer, a write of 200 flushes the 4000 and buffers the 200, while a write of 5000 flushes
    // and then goes straight to the file.
    if (nMax > static_cast<size_t>(m_end - m_cur)) {
        Flush();
        if (nMax >= static_cast<size_t>(m_end - m_start)) {
            m_pFile->Write(in, nMax);
            return;
        }
    }
    std::memcpy(m_cur, in, nMax);
    m_cur += nMax;
}

void CArchive::ReadExact(void* lpBuf, size_t nCount) {
    auto* out = static_cast<BYTE*>(lpBuf);
    while (nCount > 0) {
        // Read counts in UINT, which can be narrower than size_t, so long transfers go in pieces
        // of at most 0x40000000 bytes.
        const UINT chunk = static_cast<UINT>(std::min<size_t>(nCount, 0x40000000));
        if (Read(out, chunk) != chunk)
            Throw(CArchiveException::endOfFile);
        out += chunk;
        nCount -= chunk;
    }
}

void CArchive::MakeRoom(size_t n) {
    CheckStoring();
    Flush();
    // The flush has emptied the buffer, so this fails only when n exceeds its whole size. The
    // number operators ask for at most 8 bytes.
    if (static_cast<size_t>(m_end - m_cur) < n)
        Throw(CArchiveException::bufferFull);
}

void CArchive::FillBuffer(size_t n) {
    CheckLoading();
    // A value may straddle two fills, so the unread bytes move to the front and new ones are read
    // in behind them. With 3 bytes left and n = 8, the file must supply at least 5 more, in as
    // many reads as that takes.
    const size_t kept = static_cast<size_t>(m_lim - m_cur);
    std::memmove(m_start, m_cur, kept);
    m_cur = m_start;
    m_lim = m_start + kept;
    while (static_cast<size_t>(m_lim - m_cur) < n) {
        const UINT got = m_pFile->Read(m_lim, static_cast<UINT>(m_end - m_lim));
        if (got == 0)
            Throw(CArchiveException::endOfFile);
        m_lim += got;
    }
}

ULONGLONG CArchive::FileBytesLeft() const {
    const ULONGLONG length = m_pFile->GetLength();
    const ULONGLONG position = m_pFile->GetPosition();
    return length > position ? length - position : 0;
}

void CArchive::EnsureAvailable(ULONGLONG nCount, ULONGLONG nElementSize) {
    if (nCount == 0 || nElementSize == 0)
        return;
    CheckLoading();
    const ULONGLONG buffered = static_cast<ULONGLONG>(m_lim - m_cur);
    // Dividing avoids overflow: 2^62 elements of 8 bytes would multiply to 0 in 64 bits and pass.
    // When the buffer alone suffices, the file is not asked for its length.
    if (nCount <= buffered / nElementSize)
        return;
    if (nCount > (buffered + FileBytesLeft()) / nElementSize)
        Throw(CArchiveException::endOfFile);
}

DWORD_PTR CArchive::ReadCount() {
    WORD wCount;
    *this >> wCount;
    if (wCount != 0xFFFF)
        return wCount;
    DWORD dwCount;
    *this >> dwCount;
    if (dwCount != 0xFFFFFFFF)
        return dwCount;
    ULONGLONG qwCount;
    *this >> qwCount;
    return static_cast<DWORD_PTR>(qwCount);
}

void CArchive::WriteCount(DWORD_PTR dwCount) {
    // 0xFFFF is the escape, so it cannot stand for itself: 65534 takes one WORD, 65535 is stored
    // as 0xFFFF and then a DWORD.
    if (dwCount < 0xFFFF) {
        *this << static_cast<WORD>(dwCount);
        return;
    }
    *this << static_cast<WORD>(0xFFFF);
    if (dwCount < 0xFFFFFFFF) {
        *this << static_cast<DWORD>(dwCount);
        return;
    }
    *this << static_cast<DWORD>(0xFFFFFFFF) << static_cast<ULONGLONG>(dwCount);
}

void CArchive::WriteString(LPCWSTR lpsz) {
    for (const char16_t unit : platform::text::WideToUtf16(lpsz ? lpsz : L""))
        *this << static_cast<WORD>(unit);
}

BOOL CArchive::ReadString(CString& rString) {
    std::u16string line;
    // Tells an empty line from the end of the data: a lone "\n" gives an empty string and TRUE. A
    // last line without "\n" is still returned.
    bool any = false;
    BYTE unit[2];
    while (Read(unit, 2) == 2) {
        any = true;
        const char16_t ch = static_cast<char16_t>(unit[0] | (unit[1] << 8));
        if (ch == u'\n')
            break;
        line.push_back(ch);
    }
    if (!any) {
        rString.Empty();
        return FALSE;
    }
    if (!line.empty() && line.back() == u'\r')
        line.pop_back();
    rString = CString(platform::text::Utf16ToWide(line));
    return TRUE;
}

void CArchive::CheckStoring() const {
    if (!IsStoring())
        Throw(CArchiveException::readOnly);
    if (!m_pFile)
        Throw(CArchiveException::genericException);
}

void CArchive::CheckLoading() const {
    if (!IsLoading())
        Throw(CArchiveException::writeOnly);
    if (!m_pFile)
        Throw(CArchiveException::genericException);
}

void CArchive::Throw(int cause) const {
    AfxThrowArchiveException(cause, m_strFileName);
}
