#pragma once
// Found items made the way the folder walk makes them, and a result list on the screen that the
// result tests share.

#include "app/MyQXVPListCtrl.h"
#include "engine/FoundItem.h"
#include "platform/base/TextCodec.h"
#include "platform/kernel/FileAttributes.h"
#include "platform/kernel/FileSearch.h"

#include <cstdint>
#include <cwchar>
#include <filesystem>
#include <string>
#include <vector>

namespace resulttest {

inline CString Wide(const std::filesystem::path& path) {
    return CString(platform::text::Utf8ToWide(path.string()).c_str());
}

inline FILETIME FileTimeOf(std::int64_t unixSeconds) {
    const auto ticks = static_cast<std::uint64_t>(unixSeconds + 11'644'473'600LL) * 10'000'000ULL;
    return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

// A file (or a folder) listed in the folder, with all three times at the moment given.
inline CFoundItem Found(const std::wstring& folder, const std::wstring& name, std::int64_t size = 0,
                        std::int64_t unixSeconds = 1'700'000'000, bool isFolder = false) {
    WIN32_FIND_DATAW data{};
    data.dwFileAttributes = isFolder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    data.ftCreationTime = data.ftLastWriteTime = data.ftLastAccessTime = FileTimeOf(unixSeconds);
    data.nFileSizeHigh = static_cast<DWORD>(static_cast<std::uint64_t>(size) >> 32);
    data.nFileSizeLow = static_cast<DWORD>(size);
    std::wcsncpy(data.cFileName, name.c_str(), MAX_PATH - 1);
    return CFoundItem(data, CString(folder.c_str()));
}

// Column 0 of every row, top to bottom.
inline std::vector<std::wstring> Names(const CMyQXVPListCtrl& list) {
    std::vector<std::wstring> names;
    for (int row = 0; row < list.GetItemCount(); ++row)
        names.emplace_back(list.GetItemText(row, CMyQXVPListCtrl::kName).GetString());
    return names;
}

// The rows of the list's pictures: music, pictures, documents, a folder, a file without a dot
// and a share.
inline void AddPictureRows(CMyQXVPListCtrl& list) {
    list.AddItem(Found(L"/home/user/music/", L"track01.mp3", 4'812'000, 1'741'000'000));
    list.AddItem(Found(L"/home/user/music/art/", L"cover.jpg", 212'000, 1'741'000'000));
    list.AddItem(Found(L"/home/user/", L"notes.txt", 2'100, 1'744'000'000));
    list.AddItem(Found(L"/home/user/", L"music", 4'096, 1'740'000'000, true));
    list.AddItem(Found(L"/home/user/music/", L"track02.mp3", 5'007'000, 1'741'000'000));
    list.AddItem(Found(L"/home/user/docs/", L"report.pdf", 88'000, 1'744'400'000));
    list.AddItem(Found(L"/home/user/docs/", L"Makefile", 900, 1'748'000'000));
    list.AddItem(CFoundItem(L"public", L"\\\\nas"));
}

} // namespace resulttest
