#pragma once
// Listing a folder: the search engine's hot path over trees of hundreds of thousands of files.
//
// The pattern is a folder, a separator and a mask (see FileMask.h): "/home/a/*.mp3" or
// "\\host\share\dir\*". Only entries whose names match are examined further. "." and ".." are
// listed when the mask matches them; walkers skip them. Symbolic links are never followed into
// a loop: see FileAttributes.h for how a link shows. Names that are not valid UTF-8 come back
// with each stray byte as U+DC80..U+DCFF, which joined back into a path opens the same file.
//
// Errors: a missing folder gives ERROR_PATH_NOT_FOUND, a folder without a match
// ERROR_FILE_NOT_FOUND, an unreadable one ERROR_ACCESS_DENIED, a UNC pattern with no network
// layer installed ERROR_BAD_NETPATH; the end of a listing is FALSE with ERROR_NO_MORE_FILES.

#include "platform/base/WinTypes.h"

struct WIN32_FIND_DATAW {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    WCHAR cFileName[MAX_PATH];
    WCHAR cAlternateFileName[14];
};
using LPWIN32_FIND_DATAW = WIN32_FIND_DATAW*;

HANDLE FindFirstFileW(LPCWSTR lpFileName, LPWIN32_FIND_DATAW lpFindFileData);
enum FINDEX_INFO_LEVELS { FindExInfoStandard, FindExInfoBasic, FindExInfoMaxInfoLevel };
enum FINDEX_SEARCH_OPS {
    FindExSearchNameMatch,
    FindExSearchLimitToDirectories,
    FindExSearchLimitToDevices,
    FindExSearchMaxSearchOp
};
constexpr DWORD FIND_FIRST_EX_CASE_SENSITIVE = 0x1;
constexpr DWORD FIND_FIRST_EX_LARGE_FETCH = 0x2;
constexpr DWORD FIND_FIRST_EX_ON_DISK_ENTRIES_ONLY = 0x4;

// lpFindFileData is a WIN32_FIND_DATAW at both levels. LimitToDirectories is a hint, as on
// Windows: a local listing leaves out the entries that the folder itself knows are not folders
// (which saves reading their attributes), but links and entries of unknown type are still listed
// as what they are, so callers check FILE_ATTRIBUTE_DIRECTORY. Names are matched without regard
// to case even with FIND_FIRST_EX_CASE_SENSITIVE; the other flags change nothing here. Unknown
// levels, operations or flags and a search filter give ERROR_INVALID_PARAMETER.
HANDLE FindFirstFileExW(LPCWSTR lpFileName, FINDEX_INFO_LEVELS fInfoLevelId, LPVOID lpFindFileData,
                        FINDEX_SEARCH_OPS fSearchOp, LPVOID lpSearchFilter, DWORD dwAdditionalFlags);
BOOL FindNextFileW(HANDLE hFindFile, LPWIN32_FIND_DATAW lpFindFileData);
BOOL FindClose(HANDLE hFindFile);

namespace platform::kernel {

// A folder's matching entries, one at a time: local folders and network shares alike.
class FileListing {
public:
    virtual ~FileListing() = default;
    // Fills the next matching entry; at the end, false with ERROR_NO_MORE_FILES, or false with
    // the error that stopped the listing.
    virtual bool Next(WIN32_FIND_DATAW& out) = 0;
};

} // namespace platform::kernel
