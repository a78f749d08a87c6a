/*
 * Layers a C stdio stream over the descriptor that CFile opens, so that reads and writes are
 * buffered. Open lets the base class open the file and then wraps m_fd; from there on the stream
 * owns the descriptor, and each path that closes the stream first calls ReleaseDescriptor.
 * Operations that ask the base class about the file itself flush the stream beforehand. Stream
 * failures end in ThrowStreamError, which turns errno into an exception.
 */
#include "platform/base/StdioFile.h"

#include "platform/base/OsError.h"
#include "platform/base/TextCodec.h"
#include "platform/base/WinError.h"

#include <cerrno>
#include <string>

#include <unistd.h>

IMPLEMENT_DYNAMIC(CStdioFile, CFile)

CStdioFile::CStdioFile(LPCWSTR lpszFileName, UINT nOpenFlags) {
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error))
        throw error;
}

CStdioFile::~CStdioFile() {
    // The stream owns the descriptor; the base class must not close it again.
    if (m_stream)
        ReleaseDescriptor();
}

BOOL CStdioFile::Open(LPCWSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
    Abort();
    if (!CFile::Open(lpszFileName, nOpenFlags, pError))
        return FALSE;
    // The two lowest flag bits select the access, and anything but plain reading or writing gets
    // "r+". The mode must suit the way the descriptor was opened; with fdopen, "w" does not
    // truncate the file.
    const char* mode = (nOpenFlags & 3) == modeRead ? "r" : (nOpenFlags & 3) == modeWrite ? "w" : "r+";
    FILE* stream = ::fdopen(m_fd, mode);
    if (!stream) {
        // Saved at once, because the cleanup call that follows may change errno.
        const int err = errno;
        CFile::Abort();
        if (pError) {
            pError->m_lOsError = platform::OsErrorFromErrno(err);
            pError->m_cause = CFileException::OsErrorToException(pError->m_lOsError);
            pError->m_strFileName = lpszFileName;
        }
        return FALSE;
    }
    m_stream.reset(stream);
    return TRUE;
}

BOOL CStdioFile::ReadString(CString& rString) {
    FILE* stream = Stream();
    std::string line;
    int ch;
    while ((ch = ::getc_unlocked(stream)) != EOF) {
        if (ch == '\n')
            break;
        line.push_back(static_cast<char>(ch));
    }
    // getc_unlocked returns EOF for an error as well as for the end, so the error is ruled out
    // first.
    if (std::ferror(stream))
        ThrowStreamError();
    // Only an end with nothing read counts as the end of the file. A blank line gives TRUE with an
    // empty string, and a last line without "\n" is still delivered.
    if (ch == EOF && line.empty()) {
        rString.Empty();
        return FALSE;
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    // Converted only once the line is complete, so a character of several bytes is never split.
    rString = CString(platform::text::Utf8ToWide(line));
    return TRUE;
}

void CStdioFile::WriteString(LPCWSTR lpsz) {
    const std::string text = platform::text::WideToUtf8(lpsz ? lpsz : L"");
    Write(text.data(), static_cast<UINT>(text.size()));
}

UINT CStdioFile::Read(void* lpBuf, UINT nCount) {
    FILE* stream = Stream();
    const size_t n = std::fread(lpBuf, 1, nCount, stream);
    // A short count is normal at the end of the file and is simply returned; only the stream's
    // error flag makes it a failure.
    if (n < nCount && std::ferror(stream))
        ThrowStreamError();
    return static_cast<UINT>(n);
}

void CStdioFile::Write(const void* lpBuf, UINT nCount) {
    if (std::fwrite(lpBuf, 1, nCount, Stream()) != nCount)
        ThrowStreamError();
}

ULONGLONG CStdioFile::Seek(LONGLONG lOff, UINT nFrom) {
    // Any origin other than begin or current is taken as the end of the file.
    const int whence = nFrom == begin ? SEEK_SET : nFrom == current ? SEEK_CUR : SEEK_END;
    if (::fseeko(Stream(), lOff, whence) != 0) {
        if (errno == EINVAL)
            CFileException::ThrowOsError(ERROR_NEGATIVE_SEEK, m_strFileName);
        ThrowStreamError();
    }
    return GetPosition();
}

ULONGLONG CStdioFile::GetLength() const {
    // Written bytes still in the stream's buffer count as part of the file.
    if (std::fflush(Stream()) != 0)
        ThrowStreamError();
    return CFile::GetLength();
}

// Asks the stream rather than the descriptor, whose own offset runs ahead or behind by whatever is
// buffered.
ULONGLONG CStdioFile::GetPosition() const {
    const off_t pos = ::ftello(Stream());
    if (pos < 0)
        ThrowStreamError();
    return static_cast<ULONGLONG>(pos);
}

void CStdioFile::SetLength(ULONGLONG dwNewLen) {
    // Buffered bytes must reach the file before it is resized; written afterwards, they could
    // lengthen it again.
    if (std::fflush(Stream()) != 0)
        ThrowStreamError();
    CFile::SetLength(dwNewLen);
}

void CStdioFile::Flush() {
    if (m_stream && std::fflush(m_stream.get()) != 0)
        ThrowStreamError();
}

void CStdioFile::Close() {
    if (!m_stream)
        return CFile::Close();
    ReleaseDescriptor();
    // Ownership is given up before fclose, so a failure here cannot lead to a second close by the
    // unique_ptr. fclose writes out what is still buffered, which is why its result matters.
    if (std::fclose(m_stream.release()) != 0)
        ThrowStreamError();
}

void CStdioFile::Abort() {
    if (m_stream) {
        ReleaseDescriptor();
        // Closes through StreamCloser, which ignores the result, so unlike Close this reports no
        // failed write.
        m_stream.reset();
    }
    CFile::Abort();
}

FILE* CStdioFile::Stream() const {
    CheckOpen();
    return m_stream.get();
}

void CStdioFile::ThrowStreamError() const {
    // Falls back to EIO so that the exception does not carry a zero, meaning no error, when errno
    // was not set.
    ThrowErrno(errno != 0 ? errno : EIO);
}
