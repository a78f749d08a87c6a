// Item lists and the shell's allocator. A list is one block of wide characters: a kind mark, the
// path, and a terminator.

#include "platform/controls/FolderBrowseDialog.h"

#include <cstdlib>
#include <cwchar>

namespace platform::controls {
namespace {

constexpr wchar_t kFolderMark = L'F';
constexpr wchar_t kVirtualMark = L'V';

class ShellAllocator final : public IMalloc {
public:
    void Free(void* pv) override { std::free(pv); }
    // One allocator serves the whole run.
    ULONG Release() override { return 1; }
};

} // namespace

// The block has room for the path plus two characters, the mark and the terminator: "/a" takes
// four. The caller owns it and gives it back with Free of the allocator below; null means that
// memory ran out.
PIDLIST_ABSOLUTE MakeItemList(const std::wstring& path) {
    auto* block = static_cast<wchar_t*>(std::malloc((path.size() + 2) * sizeof(wchar_t)));
    if (block == nullptr) {
        return nullptr;
    }
    block[0] = path.empty() ? kVirtualMark : kFolderMark;
    std::wmemcpy(block + 1, path.c_str(), path.size() + 1);
    return reinterpret_cast<PIDLIST_ABSOLUTE>(block);
}

std::optional<std::wstring> PathOfItemList(PCIDLIST_ABSOLUTE pidl) {
    const auto* block = reinterpret_cast<const wchar_t*>(pidl);
    // The mark is tested before the path is read, so a virtual item and a null list both give
    // nothing.
    if (block == nullptr || block[0] != kFolderMark) {
        return std::nullopt;
    }
    return std::wstring(block + 1);
}

} // namespace platform::controls

HRESULT SHGetMalloc(IMalloc** ppMalloc) {
    // One static object is handed to each caller, which is why Release has nothing to count.
    static platform::controls::ShellAllocator allocator;
    if (ppMalloc == nullptr) {
        return E_INVALIDARG;
    }
    *ppMalloc = &allocator;
    return S_OK;
}

BOOL SHGetPathFromIDListW(PCIDLIST_ABSOLUTE pidl, LPWSTR pszPath) {
    if (pszPath == nullptr) {
        return FALSE;
    }
    pszPath[0] = L'\0';
    const auto path = platform::controls::PathOfItemList(pidl);
    // MAX_PATH counts the terminator, so with its value of 260 a path of 259 characters still
    // fits. A refused list leaves the buffer as an empty string.
    if (!path || path->size() >= static_cast<size_t>(MAX_PATH)) {
        return FALSE;
    }
    std::wmemcpy(pszPath, path->c_str(), path->size() + 1);
    return TRUE;
}
