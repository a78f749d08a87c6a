/*
 * Reads one folder through the system's file search and words the failure when that cannot be
 * done. ReadFolder filters each entry as it is found, collects what is left and sorts it at the
 * end, so callers get a finished list or an error code with no entries. That code can be passed to
 * FolderErrorText for the message to show. Nothing is kept between calls.
 */
#include "platform/controls/FolderContents.h"

#include "platform/base/TextCodec.h"
#include "platform/kernel/ErrorText.h"
#include "platform/kernel/FileAttributes.h"
#include "platform/kernel/FileMask.h"
#include "platform/kernel/FileSearch.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/Path.h"

#include <algorithm>

namespace platform::controls {
namespace {

bool MatchesAny(const std::vector<kernel::FileMask>& masks, const std::wstring& name) {
    return masks.empty() || std::any_of(masks.begin(), masks.end(),
                                        [&](const kernel::FileMask& m) { return m.Matches(name); });
}

} // namespace

FolderContents ReadFolder(const std::wstring& folder, const std::vector<std::wstring>& masks,
                          bool foldersOnly) {
    FolderContents contents;
    const std::vector<kernel::FileMask> fileMasks(masks.begin(), masks.end());
    const CString pattern = path::Join(folder, L"*");
    WIN32_FIND_DATAW data{};
    const HANDLE find =
        FindFirstFileExW(pattern.GetString(), FindExInfoBasic, &data,
                         foldersOnly ? FindExSearchLimitToDirectories : FindExSearchNameMatch, nullptr, 0);
    if (find == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // File not found means that the folder was reached but nothing matched the pattern, so it
        // counts as empty.
        contents.error = error == ERROR_FILE_NOT_FOUND ? 0 : error;
        return contents;
    }
    do {
        const std::wstring name = data.cFileName;
        const bool isFolder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        // Inside a do-while, continue goes to the condition, so the search still moves on to the
        // next entry.
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) != 0 || name == L"." || name == L"..") {
            continue;
        }
        // The directory limit asked of the search is only a hint that a file system may ignore, so
        // files are sorted out here as well.
        if (!isFolder && (foldersOnly || !MatchesAny(fileMasks, name))) {
            continue;
        }
        // The size comes in two 32-bit halves: a high half of 1 and a low half of 0 make
        // 4294967296 bytes.
        contents.entries.push_back(FolderEntry{
            name, isFolder, (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow,
            data.ftLastWriteTime});
    } while (FindNextFileW(find, &data));
    FindClose(find);
    std::sort(contents.entries.begin(), contents.entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) {
                  if (a.folder != b.folder) {
                      return a.folder;
                  }
                  const int order = text::CompareNoCase(a.name, b.name);
                  // Names that differ in case alone are ordered by character code, "A" before "a",
                  // so the list comes out the same each time.
                  return order != 0 ? order < 0 : a.name < b.name;
              });
    return contents;
}

std::wstring FolderErrorText(const std::wstring& folder, DWORD error) {
    const auto reason = kernel::SystemErrorText(error);
    std::wstring text = L"Cannot read the folder \"" + folder + L"\"";
    if (reason) {
        text += L": " + std::wstring(*reason);
    }
    return text;
}

} // namespace platform::controls
