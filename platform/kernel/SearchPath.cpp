/*
 * Looks a bare file name up along a ':'-separated list of folders and returns the full path of the
 * first hit. SearchPathW gets the list from FolderList, cuts it into entries and tests each
 * candidate with IsRegularFile, so list order decides between files of the same name.
 */
#include "platform/kernel/SearchPath.h"

#include "platform/base/TextCodec.h"
#include "platform/kernel/LastError.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

std::wstring FolderList(LPCWSTR lpPath) {
    if (lpPath != nullptr)
        return lpPath;
    const char* path = std::getenv("PATH");
    return path != nullptr ? platform::text::Utf8ToWide(path) : std::wstring();
}

bool IsRegularFile(const std::wstring& path) {
    // The error code overload does not throw, so a folder that is missing or unreadable counts as
    // a miss and the search goes on.
    std::error_code error;
    return std::filesystem::is_regular_file(platform::text::WideToUtf8(path), error);
}

} // namespace

DWORD SearchPathW(LPCWSTR lpPath, LPCWSTR lpFileName, LPCWSTR lpExtension, DWORD nBufferLength,
                  LPWSTR lpBuffer, LPWSTR* lpFilePart) {
    if (lpFileName == nullptr || *lpFileName == L'\0' || std::wcschr(lpFileName, L'/') != nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::wstring name = lpFileName;
    if (lpExtension != nullptr && name.find(L'.') == std::wstring::npos)
        name += lpExtension;
    const std::wstring folders = FolderList(lpPath);
    // For "/a:/b" start runs 0, 3, 6 and stops past the size of 5; the last entry has no ':', so
    // find's npos is cut to the size.
    for (size_t start = 0; start <= folders.size();) {
        const size_t end = std::min(folders.find(L':', start), folders.size());
        std::wstring folder = folders.substr(start, end - start);
        start = end + 1;
        if (folder.empty() || folder.front() != L'/')
            continue;
        if (folder.back() != L'/')
            folder += L'/';
        const std::wstring path = folder + name;
        if (!IsRegularFile(path))
            continue;
        // Equal sizes fail too: "/bin/ls" has 7 characters and needs a buffer of 8.
        if (lpBuffer == nullptr || nBufferLength <= path.size())
            return static_cast<DWORD>(path.size() + 1);
        std::wmemcpy(lpBuffer, path.c_str(), path.size() + 1);
        if (lpFilePart != nullptr)
            *lpFilePart = lpBuffer + folder.size();
        return static_cast<DWORD>(path.size());
    }
    SetLastError(ERROR_FILE_NOT_FOUND);
    return 0;
}
