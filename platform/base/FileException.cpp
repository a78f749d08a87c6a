/*
 * Translates operating system error codes and errno values into cause numbers, throws them as
 * exceptions and words them for the user. An errno value is first converted to an ERROR_ code, so
 * both kinds share one table. The thrown object keeps the exact code next to the coarser cause.
 * The sentence is put together only when the text is asked for, from the cause and the file name.
 */
#include "platform/base/FileException.h"

#include "platform/base/OsError.h"

#include "platform/base/TextCodec.h"
#include "platform/base/WinError.h"

#include <cerrno>

IMPLEMENT_DYNAMIC(CFileException, CException)

CFileException::CFileException(int cause, LONG lOsError, LPCWSTR lpszFileName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszFileName) {}

// Several codes share one cause, for instance ERROR_FILE_EXISTS and ERROR_WRITE_PROTECT both give
// accessDenied, so the code cannot be recovered from the result. No code leads to directoryFull;
// that cause arises only where a caller names it.
int CFileException::OsErrorToException(LONG lOsError) {
    switch (lOsError) {
    case ERROR_SUCCESS:
        return none;
    case ERROR_FILE_NOT_FOUND:
        return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_NAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_CANT_RESOLVE_FILENAME:
        return badPath;
    case ERROR_TOO_MANY_OPEN_FILES:
        return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
    case ERROR_CANNOT_MAKE:
    case ERROR_DIRECTORY:
        return accessDenied;
    case ERROR_INVALID_HANDLE:
        return invalidFile;
    case ERROR_DIR_NOT_EMPTY:
        return removeCurrentDir;
    case ERROR_NEGATIVE_SEEK:
        return badSeek;
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_NOT_READY:
        return hardIO;
    case ERROR_SHARING_VIOLATION:
        return sharingViolation;
    case ERROR_LOCK_VIOLATION:
        return lockViolation;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return diskFull;
    case ERROR_HANDLE_EOF:
        return endOfFile;
    default:
        return genericException;
    }
}

int CFileException::ErrnoToException(int nErrno) {
    return OsErrorToException(platform::OsErrorFromErrno(nErrno));
}

void CFileException::ThrowOsError(LONG lOsError, LPCWSTR lpszFileName) {
    throw CFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

void CFileException::ThrowErrno(int nErrno, LPCWSTR lpszFileName) {
    // Converting here means m_lOsError receives the ERROR_ code and not the errno value.
    ThrowOsError(platform::OsErrorFromErrno(nErrno), lpszFileName);
}

// The returned pointer looks into m_message: the next call on the same object rewrites that
// buffer, and destroying the exception frees it.
const wchar_t* CFileException::MessageText() const {
    // Stays in force for genericException and for a cause number outside the enum. Each pattern
    // needs exactly one %s, because Format gets the name as its single argument.
    const wchar_t* what = L"An unexpected error occurred while accessing %s.";
    switch (m_cause) {
    case none:
        what = L"No error occurred while accessing %s.";
        break;
    case fileNotFound:
        what = L"%s was not found.";
        break;
    case badPath:
        what = L"%s contains an invalid path.";
        break;
    case tooManyOpenFiles:
        what = L"%s could not be opened because there are too many open files.";
        break;
    case accessDenied:
        what = L"Access to %s was denied.";
        break;
    case invalidFile:
        what = L"An invalid file handle was used with %s.";
        break;
    case removeCurrentDir:
        what = L"%s could not be removed because it is the current folder or not empty.";
        break;
    case directoryFull:
        what = L"%s could not be created because the folder is full.";
        break;
    case badSeek:
        what = L"Seeking in %s failed.";
        break;
    case hardIO:
        what = L"A hardware I/O error occurred while accessing %s.";
        break;
    case sharingViolation:
        what = L"A sharing violation occurred while accessing %s.";
        break;
    case lockViolation:
        what = L"A locking violation occurred while accessing %s.";
        break;
    case diskFull:
        what = L"The disk is full while accessing %s.";
        break;
    case endOfFile:
        what = L"An attempt was made to access %s past its end.";
        break;
    }
    const CString name = m_strFileName.IsEmpty() ? CString(L"an unnamed file") : L"'" + m_strFileName + L"'";
    // For fileNotFound, a.txt gives "'a.txt' was not found.", while an empty name gives "an
    // unnamed file was not found.", whose first letter is then raised.
    m_message.Format(what, name);
    // The file name may open the sentence.
    if (!m_message.IsEmpty())
        m_message.SetAt(0, platform::text::ToUpper(m_message[0]));
    return m_message.GetString();
}

// The cause is taken as given and is not compared with lOsError.
void AfxThrowFileException(int cause, LONG lOsError, LPCWSTR lpszFileName) {
    throw CFileException(cause, lOsError, lpszFileName);
}
