#pragma once
// One folder's entries as the standard dialogs show them: subfolders first, then the files that
// match the masks, each group in name order without regard to case. Hidden entries (a leading
// dot) are left out, as are "." and "..".

#include "platform/base/WinTypes.h"

#include <string>
#include <vector>

namespace platform::controls {

struct FolderEntry {
    std::wstring name;
    bool folder = false;
    ULONGLONG size = 0;
    FILETIME modified{};
};

struct FolderContents {
    std::vector<FolderEntry> entries;
    // ERROR_SUCCESS, or why the folder could not be read (ERROR_PATH_NOT_FOUND,
    // ERROR_ACCESS_DENIED, ...); an empty folder is not an error.
    DWORD error = 0;
};

// With foldersOnly, files are left out whatever the masks; an empty mask list keeps every file.
FolderContents ReadFolder(const std::wstring& folder, const std::vector<std::wstring>& masks,
                          bool foldersOnly);

// "Cannot read the folder "<path>": <the system's text for the error>."
std::wstring FolderErrorText(const std::wstring& folder, DWORD error);

} // namespace platform::controls
