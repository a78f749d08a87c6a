// File types and their icons, answered from the desktop's shared type database and icon theme.

#include "platform/base/TextCodec.h"
#include "platform/base/WinError.h"
#include "platform/kernel/FileAttributes.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/Path.h"
#include "platform/shell/FileTypes.h"
#include "platform/shell/ShellApi.h"
#include "platform/shell/ThemeIcon.h"

#include <algorithm>
#include <cwctype>

namespace {

namespace text = platform::text;

// What a desktop without a description calls a type: the extension in capitals, then " File".
std::wstring UnknownTypeName(std::wstring_view name) {
    // The last dot counts: "a.tar.gz" gives "GZ File" and ".profile" gives "PROFILE File", while
    // "README" and "notes." give plain "File".
    const std::size_t dot = name.rfind(L'.');
    if (dot == std::wstring_view::npos || dot + 1 == name.size())
        return L"File";
    std::wstring extension(name.substr(dot + 1));
    std::transform(extension.begin(), extension.end(), extension.begin(), text::ToUpper);
    return extension + L" File";
}

// Cuts what does not fit and always terminates: a capacity of 80 takes at most 79 characters. The
// capacity must be at least 1, since 0 - 1 would wrap to a huge length.
void CopyText(std::wstring_view from, WCHAR* to, std::size_t capacity) {
    const std::size_t length = std::min(from.size(), capacity - 1);
    std::copy_n(from.begin(), length, to);
    to[length] = L'\0';
}

} // namespace

DWORD_PTR SHGetFileInfoW(LPCWSTR pszPath, DWORD dwFileAttributes, SHFILEINFOW* psfi, UINT cbFileInfo,
                         UINT uFlags) {
    if (!pszPath || (psfi && cbFileInfo != sizeof(SHFILEINFOW))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // With SHGFI_USEFILEATTRIBUTES the caller's attributes are believed and the path need not
    // exist; otherwise they are read from the file system, which fails for a missing entry.
    DWORD attributes = dwFileAttributes;
    if (!(uFlags & SHGFI_USEFILEATTRIBUTES)) {
        attributes = GetFileAttributesW(pszPath);
        if (attributes == INVALID_FILE_ATTRIBUTES)
            return 0; // the last error says why
    }
    // Without a structure to fill, the call only tells whether the attributes could be had.
    if (!psfi)
        return 1;
    *psfi = SHFILEINFOW{};
    const std::wstring name = platform::path::SplitLast(pszPath).name.GetString();
    const std::shared_ptr<const platform::shell::FileTypes> types = platform::shell::FileTypes::Desktop();
    // The attribute alone makes a folder; for the rest only the name is passed on, not the path,
    // so the lookup works for files that do not exist.
    const std::string type = (attributes & FILE_ATTRIBUTE_DIRECTORY)
                                 ? "inode/directory"
                                 : types->Types().TypeOf(text::WideToUtf8(name));
    if (uFlags & SHGFI_TYPENAME) {
        const std::string description = type.empty() ? std::string() : types->Types().Description(type);
        CopyText(description.empty() ? UnknownTypeName(name) : text::Utf8ToWide(description),
                 psfi->szTypeName, std::size(psfi->szTypeName));
    }
    if ((uFlags & SHGFI_ICON) && !type.empty()) {
        const int size =
            (uFlags & SHGFI_SMALLICON) ? platform::shell::kSmallIconSize : platform::shell::kLargeIconSize;
        // The answer is 1 even when no icon was found or the type is unknown, so a caller has to
        // test hIcon itself.
        psfi->hIcon = platform::shell::ThemeIcon(types->Types().IconNames(type), size);
    }
    return 1;
}
