#pragma once
// File attributes as the search engine sees them, for local paths (POSIX) and network paths
// (UNC, served by the installed RemoteFileSystem).
//
// How a Linux file shows: DIRECTORY for folders; READONLY when no write bit is set; HIDDEN when
// the name starts with '.' (but not "." and ".."); REPARSE_POINT for a symbolic link, which
// otherwise carries its target's data (so a link to a folder is DIRECTORY|REPARSE_POINT and a
// walker can tell not to descend) or its own when the target is missing; NORMAL when no other
// bit is set. Folders have size 0. The creation time is the birth time where the file system
// records one, else the change time (CreationTimeOf).

#include "platform/base/WinTypes.h"

#include <string_view>

struct WIN32_FIND_DATAW;
struct statx;

constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x00000001;
constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x00000002;
constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x00000004;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x00000010;
constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x00000020;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x00000080;
constexpr DWORD FILE_ATTRIBUTE_TEMPORARY = 0x00000100;
constexpr DWORD FILE_ATTRIBUTE_REPARSE_POINT = 0x00000400;
constexpr DWORD FILE_ATTRIBUTE_OFFLINE = 0x00001000;
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;

struct WIN32_FILE_ATTRIBUTE_DATA {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
};
using LPWIN32_FILE_ATTRIBUTE_DATA = WIN32_FILE_ATTRIBUTE_DATA*;

enum GET_FILEEX_INFO_LEVELS { GetFileExInfoStandard, GetFileExMaxInfoLevel };

// INVALID_FILE_ATTRIBUTES on failure, with the last error set.
DWORD GetFileAttributesW(LPCWSTR lpFileName);
BOOL GetFileAttributesExW(LPCWSTR lpFileName, GET_FILEEX_INFO_LEVELS fInfoLevelId, LPVOID lpFileInformation);

namespace platform::kernel {

// The attributes of the entry `name` in the folder open as dirFd (or AT_FDCWD with a path),
// where displayName is the entry's last path component, which decides HIDDEN. Returns 0, or the
// errno of the failure.
int ReadLocalAttributes(int dirFd, const char* name, std::string_view displayName,
                        WIN32_FILE_ATTRIBUTE_DATA& out);

// The find data of an entry that a local listing gave: `name` in the folder open as dirFd, listed
// as a folder or not, decodedName for cFileName. An entry that can be listed but not examined (a
// folder readable without search permission) still gets what the listing tells of its kind.
// False when the entry vanished since the folder was read.
bool ReadListedEntry(int dirFd, const char* name, bool listedAsFolder, std::wstring_view decodedName,
                     WIN32_FIND_DATAW& out);

// The birth time where the file system records one, else the change time. A birth time of 0 is
// none: files unpacked onto some file systems carry it, and it showed as made on 1 January 1970.
FILETIME CreationTimeOf(const struct statx& st);

} // namespace platform::kernel
