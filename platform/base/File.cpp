/*
 * Implements file access over POSIX descriptors in two forms. CFile holds one descriptor in m_fd,
 * where -1 means closed; its operations check that first and turn errno into a CFileException
 * carrying the path. AtomicFile goes through Open, Write and Commit in that order, reports
 * failures by return value, and touches the target's name only in Commit's final rename. Both
 * retry reads and writes interrupted by a signal, and both save errno before any cleanup that
 * could overwrite it.
 */
#include "platform/base/File.h"

#include "platform/base/OsError.h"
#include "platform/base/TemporaryFileNotes.h"
#include "platform/base/TextCodec.h"
#include "platform/base/WinError.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cwchar>
#include <filesystem>
#include <string>
#include <utility>

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

IMPLEMENT_DYNAMIC(CFile, CObject)

namespace {

std::string NativePath(LPCWSTR lpszPath) {
    return platform::text::WideToUtf8(lpszPath ? lpszPath : L"");
}

// The path as the framework reports it: absolute, the way it was spelt otherwise.
CString AbsolutePath(LPCWSTR lpszPath) {
    std::error_code ignored;
    const std::filesystem::path absolute = std::filesystem::absolute(NativePath(lpszPath), ignored);
    return CString(platform::text::Utf8ToWide(absolute.native()).c_str());
}

// A missing folder on the way is a bad path rather than a missing file, as the system reports it.
LONG OpenErrorFor(const std::string& path, int nErrno) {
    // For "a/b.txt" this gives ERROR_PATH_NOT_FOUND when a is not a folder. A bare name has an
    // empty parent, meaning the current folder, and keeps the ordinary translation.
    if (nErrno == ENOENT) {
        const std::filesystem::path parent = std::filesystem::path(path).parent_path();
        std::error_code ignored;
        if (!parent.empty() && !std::filesystem::is_directory(parent, ignored))
            return ERROR_PATH_NOT_FOUND;
    }
    return platform::OsErrorFromErrno(nErrno);
}

// Returns FALSE in every case, so a caller can fill in the error and leave in one statement;
// pError may be null.
BOOL Fail(CFileException* pError, LONG lOsError, LPCWSTR lpszFileName) {
    if (pError) {
        pError->m_lOsError = lOsError;
        pError->m_cause = CFileException::OsErrorToException(lOsError);
        pError->m_strFileName = lpszFileName;
    }
    return FALSE;
}

int LockFor(UINT nOpenFlags) {
    // The mask keeps just the share bits. Flags that name no share mode, such as modeRead |
    // typeBinary, leave 0, which is shareCompat, and so take the exclusive lock.
    switch (nOpenFlags & 0x70) {
    case CFile::shareDenyNone:
        return 0;
    case CFile::shareDenyWrite:
    case CFile::shareDenyRead:
        return LOCK_SH;
    default: // shareExclusive, and shareCompat, which the framework treats as exclusive
        return LOCK_EX;
    }
}

void FillStatus(const struct stat& st, const CString& fullName, CFileStatus& rStatus) {
    rStatus.m_ctime = CTime(static_cast<std::int64_t>(st.st_ctime));
    rStatus.m_mtime = CTime(static_cast<std::int64_t>(st.st_mtime));
    rStatus.m_atime = CTime(static_cast<std::int64_t>(st.st_atime));
    rStatus.m_size = S_ISDIR(st.st_mode) ? 0 : static_cast<ULONGLONG>(st.st_size);
    BYTE attributes = 0;
    if (S_ISDIR(st.st_mode))
        attributes |= CFile::directory;
    if (!(st.st_mode & S_IWUSR))
        attributes |= CFile::readOnly;
    // Without a slash ReverseFind gives -1, so the name starts at index 0. For "/a/.rc" the slash
    // is at 2 and the dot at 3, which marks the file hidden; the length test covers a path that
    // ends in a slash.
    const int slash = fullName.ReverseFind(L'/');
    if (fullName.GetLength() > slash + 1 && fullName[slash + 1] == L'.')
        attributes |= CFile::hidden;
    rStatus.m_attribute = attributes;
    rStatus.m_padding = 0;
    // A longer path is cut to leave room for the terminator in the fixed buffer.
    const int n = std::min(fullName.GetLength(), MAX_PATH - 1);
    std::wmemcpy(rStatus.m_szFullName, fullName.GetString(), static_cast<size_t>(n));
    rStatus.m_szFullName[n] = L'\0';
}

int CloseDescriptor(int fd) {
    // Linux releases the descriptor even when close reports EINTR, so it is never retried.
    return ::close(fd);
}

} // namespace

// When this throws, the destructor does not run, but nothing leaks: Open stores a descriptor in
// m_fd only once it has succeeded.
CFile::CFile(LPCWSTR lpszFileName, UINT nOpenFlags) {
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error))
        throw error;
}

CFile::~CFile() {
    if (IsOpen())
        CloseDescriptor(m_fd);
}

// Any file already open is closed first, even if the new open then fails. The descriptor stays in
// a local until every step has passed, so each failing path after the open must close it itself;
// the object then stays closed but reports the new path.
BOOL CFile::Open(LPCWSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
    Abort();
    m_strFileName = AbsolutePath(lpszFileName);
    const std::string path = NativePath(lpszFileName);
    if (path.empty())
        return Fail(pError, ERROR_PATH_NOT_FOUND, lpszFileName);

    int flags = O_CLOEXEC;
    // The low two bits select the access; their fourth combination, 3, names no mode and is
    // refused.
    switch (nOpenFlags & 3) {
    case modeRead:
        flags |= O_RDONLY;
        break;
    case modeWrite:
        flags |= O_WRONLY;
        break;
    case modeReadWrite:
        flags |= O_RDWR;
        break;
    default:
        return Fail(pError, ERROR_INVALID_PARAMETER, lpszFileName);
    }
    // O_TRUNC is left out on purpose, as the contents may be dropped only after the lock is held.
    if (nOpenFlags & modeCreate)
        flags |= O_CREAT;

    int fd;
    do
        fd = ::open(path.c_str(), flags, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return Fail(pError, OpenErrorFor(path, errno), lpszFileName);

    // Opening a folder works on Linux but not for the program's file API.
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        CloseDescriptor(fd);
        return Fail(pError, ERROR_ACCESS_DENIED, lpszFileName);
    }
    // Locked before truncating, so that a refused open leaves another holder's contents alone.
    if (const int lock = LockFor(nOpenFlags); lock != 0 && ::flock(fd, lock | LOCK_NB) != 0) {
        const int err = errno;
        // File systems without locks are used unlocked; only a held lock refuses the open.
        if (err == EWOULDBLOCK) {
            CloseDescriptor(fd);
            return Fail(pError, ERROR_SHARING_VIOLATION, lpszFileName);
        }
    }
    if ((nOpenFlags & modeCreate) && !(nOpenFlags & modeNoTruncate) && ::ftruncate(fd, 0) != 0) {
        // Saved because closing the descriptor may change errno.
        const int err = errno;
        CloseDescriptor(fd);
        return Fail(pError, platform::OsErrorFromErrno(err), lpszFileName);
    }
    m_fd = fd;
    return TRUE;
}

// Loops because one read may deliver less than was asked for. An error throws even if earlier
// rounds have already filled part of the buffer and moved the file position.
UINT CFile::Read(void* lpBuf, UINT nCount) {
    CheckOpen();
    auto* p = static_cast<BYTE*>(lpBuf);
    UINT done = 0;
    while (done < nCount) {
        const ssize_t n = ::read(m_fd, p + done, nCount - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ThrowErrno(errno);
        if (n == 0)
            break;
        done += static_cast<UINT>(n);
    }
    return done;
}

void CFile::Write(const void* lpBuf, UINT nCount) {
    CheckOpen();
    const auto* p = static_cast<const BYTE*>(lpBuf);
    UINT done = 0;
    while (done < nCount) {
        const ssize_t n = ::write(m_fd, p + done, nCount - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ThrowErrno(errno);
        // Treated as a full disk, since a write that makes no progress would otherwise repeat
        // forever.
        if (n == 0)
            ThrowErrno(ENOSPC);
        done += static_cast<UINT>(n);
    }
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom) {
    CheckOpen();
    // Any value other than begin and current counts from the end.
    const int whence = nFrom == begin ? SEEK_SET : nFrom == current ? SEEK_CUR : SEEK_END;
    const off_t pos = ::lseek(m_fd, lOff, whence);
    if (pos < 0) {
        // With a valid whence, lseek reports EINVAL when the resulting position would be negative,
        // which has its own error code here.
        if (errno == EINVAL)
            CFileException::ThrowOsError(ERROR_NEGATIVE_SEEK, m_strFileName);
        ThrowErrno(errno);
    }
    return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::GetLength() const {
    CheckOpen();
    struct stat st;
    if (::fstat(m_fd, &st) != 0)
        ThrowErrno(errno);
    return static_cast<ULONGLONG>(st.st_size);
}

// Growing the file fills the new part with zeros; the file position does not move in either
// direction.
void CFile::SetLength(ULONGLONG dwNewLen) {
    CheckOpen();
    if (::ftruncate(m_fd, static_cast<off_t>(dwNewLen)) != 0)
        ThrowErrno(errno);
}

ULONGLONG CFile::GetPosition() const {
    CheckOpen();
    // Moving by 0 from the current place changes nothing and returns the position.
    const off_t pos = ::lseek(m_fd, 0, SEEK_CUR);
    if (pos < 0)
        ThrowErrno(errno);
    return static_cast<ULONGLONG>(pos);
}

void CFile::Flush() {
    // fsync gives EINVAL for descriptors that cannot be synchronised, such as pipes, and that is
    // not treated as a failure. A closed file is ignored rather than reported.
    if (IsOpen() && ::fsync(m_fd) != 0 && errno != EINVAL)
        ThrowErrno(errno);
}

void CFile::Close() {
    if (!IsOpen())
        return;
    // Given up before closing, so that the object is already closed if the error is thrown and the
    // destructor does not close the same number again.
    const int fd = ReleaseDescriptor();
    if (CloseDescriptor(fd) != 0 && errno != EINTR)
        ThrowErrno(errno);
}

void CFile::Abort() {
    if (IsOpen())
        CloseDescriptor(ReleaseDescriptor());
}

CString CFile::GetFileName() const {
    const int slash = m_strFileName.ReverseFind(L'/');
    // Without a slash this is Mid(0), the whole name.
    return m_strFileName.Mid(slash + 1);
}

CString CFile::GetFileTitle() const {
    CString name = GetFileName();
    const int dot = name.ReverseFind(L'.');
    // A dot at index 0 starts a hidden name rather than an extension: ".profile" stays whole,
    // while "a.tar.gz" becomes "a.tar".
    return dot > 0 ? name.Left(dot) : name;
}

BOOL CFile::GetStatus(CFileStatus& rStatus) const {
    struct stat st;
    if (!IsOpen() || ::fstat(m_fd, &st) != 0)
        return FALSE;
    FillStatus(st, m_strFileName, rStatus);
    return TRUE;
}

BOOL CFile::GetStatus(LPCWSTR lpszFileName, CFileStatus& rStatus) {
    struct stat st;
    // stat follows symbolic links, so the status is that of the file a link leads to.
    if (::stat(NativePath(lpszFileName).c_str(), &st) != 0)
        return FALSE;
    FillStatus(st, AbsolutePath(lpszFileName), rStatus);
    return TRUE;
}

void CFile::Rename(LPCWSTR lpszOldName, LPCWSTR lpszNewName) {
    const std::string from = NativePath(lpszOldName);
    const std::string to = NativePath(lpszNewName);
    // The system's rename never replaces an existing file; RENAME_NOREPLACE gives that atomically.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return;
    int err = errno;
    // These mean that the file system or the kernel does not support the flag, so the target is
    // looked up first and a plain rename follows. lstat also finds a symbolic link whose own
    // target is missing, which rename would replace.
    if (err == EINVAL || err == ENOSYS) {
        struct stat st;
        if (::lstat(to.c_str(), &st) == 0)
            err = EEXIST;
        else if (::rename(from.c_str(), to.c_str()) == 0)
            return;
        else
            err = errno;
    }
    CFileException::ThrowOsError(OpenErrorFor(from, err), lpszOldName);
}

void CFile::Remove(LPCWSTR lpszFileName) {
    const std::string path = NativePath(lpszFileName);
    if (::unlink(path.c_str()) != 0)
        CFileException::ThrowOsError(OpenErrorFor(path, errno), lpszFileName);
}

// Called first by the operations that need an open file, so that they never pass -1 to the system.
void CFile::CheckOpen() const {
    if (!IsOpen())
        CFileException::ThrowOsError(ERROR_INVALID_HANDLE, m_strFileName);
}

int CFile::ReleaseDescriptor() {
    const int fd = m_fd;
    m_fd = -1;
    return fd;
}

void CFile::ThrowErrno(int nErrno) const {
    CFileException::ThrowErrno(nErrno, m_strFileName);
}

namespace platform {

namespace {

// A name beside the target that no other writer in this or another process picks at the same time.
std::string TemporaryNameFor(const std::string& target) {
    static std::atomic<unsigned> counter{0};
    // The process number separates processes and the counter separates calls within one: process
    // 123 first gets "x.tmp-123-0" for the target "x". Keeping the target's folder matters,
    // because rename cannot move a file to another file system.
    return target + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
}

// On false the reason is left in errno, which the caller must read before making another system
// call.
bool WriteAll(int fd, const BYTE* p, size_t nSize) {
    while (nSize > 0) {
        const ssize_t n = ::write(fd, p, nSize);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        p += n;
        nSize -= static_cast<size_t>(n);
    }
    return true;
}

// The rename is only durable once the folder entry itself reaches the disk.
void SyncFolderOf(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().native();
    // A bare file name has no parent part and lies in the current folder.
    if (folder.empty())
        folder = ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Nothing is reported from here: by now the rename has happened and the new contents are in
    // place.
    if (fd >= 0) {
        ::fsync(fd);
        CloseDescriptor(fd);
    }
}

} // namespace

// An earlier unfinished file is dropped first. Afterwards m_temporary tells which way was taken:
// empty for an unnamed file, otherwise the name that Abort has to remove.
BOOL AtomicFile::Open(LPCWSTR lpszFileName, CFileException* pError) {
    Abort();
    m_strFileName = lpszFileName;
    m_target = NativePath(lpszFileName);
    if (m_target.empty())
        return Fail(pError, ERROR_PATH_NOT_FOUND, lpszFileName);
    // Unnamed until it is complete, where the file system allows it: a program killed while it
    // writes (a long export) leaves nothing behind. Elsewhere it is written under a temporary name.
    const std::string folder = std::filesystem::path(m_target).parent_path().native();
    m_fd = ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    m_temporary.clear();
    // These errors say that unnamed files are not supported here, with EISDIR coming from kernels
    // that do not know O_TMPFILE. Others, such as a missing folder, would defeat a named file as
    // well and are reported at once.
    if (m_fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        m_temporary = TemporaryNameFor(m_target);
        // Noted before the file is created, so that there is no moment when the file exists
        // without a note.
        m_note = NoteTemporaryFile(m_temporary);
        m_fd = ::open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    }
    if (m_fd < 0) {
        const int err = errno;
        // The exchange empties m_note, so the same note is not forgotten twice.
        ForgetTemporaryFile(std::exchange(m_note, {}));
        return Fail(pError, OpenErrorFor(m_target, err), lpszFileName);
    }
    // A replaced file keeps its permissions.
    struct stat st;
    // If stat fails there is usually no file to replace, and the new one keeps 0666 as reduced by
    // the umask.
    if (::stat(m_target.c_str(), &st) == 0 && ::fchmod(m_fd, st.st_mode & 07777) != 0)
        return FailAndAbort(pError, errno);
    return TRUE;
}

BOOL AtomicFile::Write(const void* pData, size_t nSize, CFileException* pError) {
    if (m_fd < 0)
        return Fail(pError, ERROR_INVALID_HANDLE, m_strFileName);
    // errno is read as an argument, before FailAndAbort closes and unlinks.
    return WriteAll(m_fd, static_cast<const BYTE*>(pData), nSize) ? TRUE : FailAndAbort(pError, errno);
}

// The order matters: the data reaches the disk, the file gets a temporary name if it has none, the
// descriptor is closed, the rename replaces the target, and the folder is synchronised last.
// Renaming before the fsync could leave an incomplete file under the target's name after a power
// failure.
BOOL AtomicFile::Commit(CFileException* pError) {
    if (m_fd < 0)
        return Fail(pError, ERROR_INVALID_HANDLE, m_strFileName);
    if (::fsync(m_fd) != 0)
        return FailAndAbort(pError, errno);
    // The complete file is named, beside its target, only now; a link cannot replace a file, so
    // the rename does. A link by the descriptor alone takes a privilege; its name in /proc does not.
    if (m_temporary.empty()) {
        m_temporary = TemporaryNameFor(m_target);
        m_note = NoteTemporaryFile(m_temporary);
        const std::string self = "/proc/self/fd/" + std::to_string(m_fd);
        if (::linkat(m_fd, "", AT_FDCWD, m_temporary.c_str(), AT_EMPTY_PATH) != 0 &&
            ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, m_temporary.c_str(), AT_SYMLINK_FOLLOW) != 0) {
            // No file was created under this name, so it is cleared to keep Abort from unlinking
            // it.
            m_temporary.clear();
            return FailAndAbort(pError, errno);
        }
    }
    // From here on Abort does nothing, because m_fd is -1, so the failure branch below removes the
    // temporary file and its note itself.
    const int fd = m_fd;
    m_fd = -1;
    // A failed close may mean lost data, so the rename is then not attempted and the target stays
    // as it was.
    if (CloseDescriptor(fd) != 0 || ::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        const int err = errno;
        ::unlink(m_temporary.c_str());
        ForgetTemporaryFile(std::exchange(m_note, {}));
        return Fail(pError, platform::OsErrorFromErrno(err), m_strFileName);
    }
    // After the rename the temporary name no longer exists, so the note has nothing left to point
    // to.
    ForgetTemporaryFile(std::exchange(m_note, {}));
    SyncFolderOf(m_target);
    return TRUE;
}

void AtomicFile::Abort() {
    // This makes the destructor harmless after a successful Commit, which has already reset m_fd.
    if (m_fd < 0)
        return;
    CloseDescriptor(m_fd);
    m_fd = -1;
    // An unnamed file needs no unlink: the system frees it when its descriptor closes.
    if (!m_temporary.empty())
        ::unlink(m_temporary.c_str());
    ForgetTemporaryFile(std::exchange(m_note, {}));
}

BOOL AtomicFile::FailAndAbort(CFileException* pError, int nErrno) {
    Abort();
    return Fail(pError, platform::OsErrorFromErrno(nErrno), m_strFileName);
}

BOOL WriteFileAtomically(LPCWSTR lpszFileName, const void* pData, size_t nSize, CFileException* pError) {
    AtomicFile file;
    // The first failing step stops the chain and is the one pError describes; the destructor then
    // finds nothing left to drop.
    return file.Open(lpszFileName, pError) && file.Write(pData, nSize, pError) && file.Commit(pError);
}

} // namespace platform
