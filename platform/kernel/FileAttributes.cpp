/*
 * Translates what statx reports about a file into Windows attribute data. Both public queries go
 * through ReadAttributes, which hands UNC names to the installed remote file system and local ones
 * to ReadLocalAttributes. Folder listings reach that same reader through ReadListedEntry, so a
 * local file shows alike in a listing and in a direct query. The local reader returns errno
 * values, and only ReadAttributes turns them into a last error.
 */
#include "platform/kernel/FileAttributes.h"

#include "platform/base/FileTime.h"
#include "platform/base/TextCodec.h"
#include "platform/kernel/FileSearch.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/Path.h"
#include "platform/kernel/RemoteFileSystem.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::kernel {
namespace {

// STATX_CTIME is requested next to STATX_BTIME because CreationTimeOf falls back on it. A field
// newly read from the result has to be requested here too.
constexpr unsigned kStatxFields =
    STATX_TYPE | STATX_MODE | STATX_SIZE | STATX_ATIME | STATX_MTIME | STATX_CTIME | STATX_BTIME;

FILETIME FromStatx(const statx_timestamp& t) {
    return platform::FileTimeFromUnix(t.tv_sec, static_cast<long>(t.tv_nsec));
}

void Fill(const struct statx& st, WIN32_FILE_ATTRIBUTE_DATA& out) {
    const bool folder = S_ISDIR(st.stx_mode);
    DWORD attributes = folder ? FILE_ATTRIBUTE_DIRECTORY : 0;
    // Looks at the mode bits alone, not at what this process may do: 0444 is read-only, 0644 is
    // not.
    if ((st.stx_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        attributes |= FILE_ATTRIBUTE_READONLY;
    }
    out.dwFileAttributes = attributes;
    out.ftCreationTime = CreationTimeOf(st);
    out.ftLastAccessTime = FromStatx(st.stx_atime);
    out.ftLastWriteTime = FromStatx(st.stx_mtime);
    const ULONGLONG size = folder ? 0 : st.stx_size;
    // The size is split into two 32-bit halves: 5 GiB is 0x140000000, which gives high 1 and low
    // 0x40000000.
    out.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    out.nFileSizeLow = static_cast<DWORD>(size);
}

// The length test leaves out "." and the last test "..", while "..." and ".cfg" count as hidden.
bool IsHiddenName(std::string_view name) {
    return name.size() > 1 && name[0] == '.' && name != "..";
}

} // namespace

FILETIME CreationTimeOf(const struct statx& st) {
    const bool born =
        (st.stx_mask & STATX_BTIME) != 0 && (st.stx_btime.tv_sec != 0 || st.stx_btime.tv_nsec != 0);
    return FromStatx(born ? st.stx_btime : st.stx_ctime);
}

int ReadLocalAttributes(int dirFd, const char* name, std::string_view displayName,
                        WIN32_FILE_ATTRIBUTE_DATA& out) {
    struct statx st {};
    // The first call looks at the link itself, since following it would hide that it is one. The
    // second call, with flags 0, follows it, and its failure is not reported.
    if (statx(dirFd, name, AT_SYMLINK_NOFOLLOW, kStatxFields, &st) != 0) {
        return errno;
    }
    DWORD extra = 0;
    if (S_ISLNK(st.stx_mode)) {
        extra = FILE_ATTRIBUTE_REPARSE_POINT;
        // The target's data when there is one; a dangling or looping link keeps its own.
        struct statx target {};
        if (statx(dirFd, name, 0, kStatxFields, &target) == 0) {
            st = target;
        }
    }
    // Fill assigns dwFileAttributes outright, so the link and hidden bits have to be added after
    // it. A link to a writable folder ends as 0x10 | 0x400 = 0x410. NORMAL comes last because it
    // is given only when no other bit is set.
    Fill(st, out);
    if (IsHiddenName(displayName)) {
        extra |= FILE_ATTRIBUTE_HIDDEN;
    }
    out.dwFileAttributes |= extra;
    if (out.dwFileAttributes == 0) {
        out.dwFileAttributes = FILE_ATTRIBUTE_NORMAL;
    }
    return 0;
}

bool ReadListedEntry(int dirFd, const char* name, bool listedAsFolder, std::wstring_view decodedName,
                     WIN32_FIND_DATAW& out) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    // An entry's name within its folder is already its last component, so it serves as displayName
    // too.
    const int err = ReadLocalAttributes(dirFd, name, name, data);
    if (err == ENOENT)
        return false;
    if (err != 0) {
        // Times and size become zero here, and the kind rests on the listing alone, so a link that
        // cannot be examined shows as NORMAL.
        data = WIN32_FILE_ATTRIBUTE_DATA{};
        data.dwFileAttributes = listedAsFolder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    }
    out.dwFileAttributes = data.dwFileAttributes;
    out.ftCreationTime = data.ftCreationTime;
    out.ftLastAccessTime = data.ftLastAccessTime;
    out.ftLastWriteTime = data.ftLastWriteTime;
    out.nFileSizeHigh = data.nFileSizeHigh;
    out.nFileSizeLow = data.nFileSizeLow;
    out.dwReserved0 = 0;
    out.dwReserved1 = 0;
    // A Linux name has at most 255 bytes, so it always fits; only the terminator is written after
    // it, not the rest of the buffer.
    const std::size_t length = std::min<std::size_t>(decodedName.size(), MAX_PATH - 1);
    std::copy_n(decodedName.data(), length, out.cFileName);
    out.cFileName[length] = L'\0';
    out.cAlternateFileName[0] = L'\0';
    return true;
}

} // namespace platform::kernel

namespace {

// ENOENT means a missing file when its folder exists and a missing path when it does not.
DWORD MissingError(const std::string& path) {
    // For "/a/b/c.txt" the folder tested is "/a/b". A bare name or one directly under the root has
    // no other folder to test, so the file itself counts as missing.
    const std::size_t cut = path.find_last_of('/');
    if (cut == std::string::npos || cut == 0) {
        return ERROR_FILE_NOT_FOUND;
    }
    return access(path.substr(0, cut).c_str(), F_OK) == 0 ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
}

bool ReadAttributes(LPCWSTR fileName, WIN32_FILE_ATTRIBUTE_DATA& out) {
    using namespace platform::kernel;
    if (fileName == nullptr || *fileName == L'\0') {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    if (platform::path::IsUnc(fileName)) {
        const auto remote = InstalledRemoteFileSystem();
        if (!remote) {
            SetLastError(ERROR_BAD_NETPATH);
            return false;
        }
        return remote->GetAttributes(fileName, out);
    }
    const std::string path = platform::text::WideToUtf8(fileName);
    // Finds the component that decides HIDDEN: "/home/a/.cfg//" is trimmed to "/home/a/.cfg" and
    // gives ".cfg". Without a slash, npos + 1 wraps to 0 and the whole name is kept. The untrimmed
    // path still goes to statx.
    std::string_view last(path);
    while (last.size() > 1 && last.back() == '/') {
        last.remove_suffix(1);
    }
    last = last.substr(last.find_last_of('/') + 1);
    const int err = ReadLocalAttributes(AT_FDCWD, path.c_str(), last, out);
    if (err != 0) {
        SetLastError(err == ENOENT ? MissingError(path) : ErrorFromErrno(err));
        return false;
    }
    return true;
}

} // namespace

DWORD GetFileAttributesW(LPCWSTR lpFileName) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    return ReadAttributes(lpFileName, data) ? data.dwFileAttributes : INVALID_FILE_ATTRIBUTES;
}

BOOL GetFileAttributesExW(LPCWSTR lpFileName, GET_FILEEX_INFO_LEVELS fInfoLevelId, LPVOID lpFileInformation) {
    // The caller's buffer is filled directly. When a local lookup fails it stays untouched,
    // because ReadLocalAttributes returns before writing to it.
    if (fInfoLevelId != GetFileExInfoStandard || lpFileInformation == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return ReadAttributes(lpFileName, *static_cast<WIN32_FILE_ATTRIBUTE_DATA*>(lpFileInformation)) ? TRUE
                                                                                                   : FALSE;
}
