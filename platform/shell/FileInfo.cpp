// File types and their icons, answered from the desktop's shared type database and icon theme.

#include "platform/base/TextCodec.h"
#include "platform/base/WinError.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Handles.h"
#include "platform/gdi/Icon.h"
#include "platform/gdi/ObjectTable.h"
#include "platform/gdi/SurfaceOps.h"
#include "platform/kernel/FileAttributes.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/Path.h"
#include "platform/shell/FileTypes.h"
#include "platform/shell/ShellApi.h"

#include <algorithm>
#include <cwctype>

namespace {

namespace gdi = platform::gdi;
namespace text = platform::text;

constexpr int kSmallIconSize = 16;
constexpr int kLargeIconSize = 32;

// An icon of the PNG at the size: its alpha is the icon's, and a pixel with none is the mask's
// hole. Null when the file cannot be decoded.
HICON IconFromPng(const std::string& file, int size) {
    const HBITMAP bitmap = gdi::LoadPng(file);
    gdi::BitmapObject* object = gdi::BitmapFrom(bitmap);
    if (!object)
        return nullptr;
    std::unique_ptr<gdi::Surface> color =
        object->surface->Width() == size && object->surface->Height() == size
            ? object->surface->Clone()
            : gdi::ResizedSurface(*object->surface, size, size);
    DeleteObject(bitmap);
    if (!color)
        return nullptr;
    auto mask = gdi::Surface::Create(size, size, gdi::PixelFormat::Mono);
    if (!mask)
        return nullptr;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            mask->Row(y)[x] = color->Row(y)[4 * x + 3] == 0 ? 0xFF : 0x00;
    return gdi::AddIcon(std::make_unique<gdi::IconObject>(std::move(color), std::move(mask), true));
}

// What a desktop without a description calls a type: the extension in capitals, then " File".
std::wstring UnknownTypeName(std::wstring_view name) {
    const std::size_t dot = name.rfind(L'.');
    if (dot == std::wstring_view::npos || dot + 1 == name.size())
        return L"File";
    std::wstring extension(name.substr(dot + 1));
    std::transform(extension.begin(), extension.end(), extension.begin(), text::ToUpper);
    return extension + L" File";
}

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
    DWORD attributes = dwFileAttributes;
    if (!(uFlags & SHGFI_USEFILEATTRIBUTES)) {
        attributes = GetFileAttributesW(pszPath);
        if (attributes == INVALID_FILE_ATTRIBUTES)
            return 0; // the last error says why
    }
    if (!psfi)
        return 1;
    *psfi = SHFILEINFOW{};
    const std::wstring name = platform::path::SplitLast(pszPath).name.GetString();
    const std::shared_ptr<const platform::shell::FileTypes> types = platform::shell::FileTypes::Desktop();
    const std::string type = (attributes & FILE_ATTRIBUTE_DIRECTORY)
                                 ? "inode/directory"
                                 : types->Types().TypeOf(text::WideToUtf8(name));
    if (uFlags & SHGFI_TYPENAME) {
        const std::string description = type.empty() ? std::string() : types->Types().Description(type);
        CopyText(description.empty() ? UnknownTypeName(name) : text::Utf8ToWide(description),
                 psfi->szTypeName, std::size(psfi->szTypeName));
    }
    if ((uFlags & SHGFI_ICON) && !type.empty()) {
        const int size = (uFlags & SHGFI_SMALLICON) ? kSmallIconSize : kLargeIconSize;
        for (const std::string& iconName : types->Types().IconNames(type)) {
            const std::string file = types->Icons().Find(iconName, size);
            if (!file.empty() && (psfi->hIcon = IconFromPng(file, size)))
                break;
        }
    }
    return 1;
}
