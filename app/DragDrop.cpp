// The clipboard's file list and text, and single-entry renames through the shell.

#include "app/DragDrop.h"

#include "platform/kernel/FileAttributes.h"
#include "platform/kernel/GlobalMemory.h"
#include "platform/kernel/LastError.h"
#include "platform/kernel/Path.h"
#include "platform/shell/NumberedName.h"
#include "platform/user/Clipboard.h"
#include "platform/user/ClipboardExchange.h"

namespace {

// The shell's form of a list of paths: each path ended by a NUL, the list by a second one.
std::vector<wchar_t> ShellPathList(const std::vector<std::wstring>& paths) {
    std::vector<wchar_t> list;
    for (const std::wstring& path : paths) {
        list.insert(list.end(), path.begin(), path.end());
        list.push_back(L'\0');
    }
    list.push_back(L'\0');
    return list;
}

// Puts the block on the clipboard, opened by the owner, in place of all it held; the block is
// freed when the clipboard does not take it.
BOOL PlaceOnClipboard(HWND hOwner, UINT uFormat, HGLOBAL hBlock) {
    if (hBlock == nullptr)
        return FALSE;
    if (!::OpenClipboard(hOwner)) {
        ::GlobalFree(hBlock);
        return FALSE;
    }
    ::EmptyClipboard();
    const BOOL bPlaced = ::SetClipboardData(uFormat, hBlock) != nullptr;
    if (!bPlaced)
        ::GlobalFree(hBlock);
    ::CloseClipboard();
    return bPlaced;
}

} // namespace

BOOL CDragDrop::CopyToClipboard(const std::vector<std::wstring>& paths) {
    if (paths.empty())
        return FALSE;
    return PlaceOnClipboard(nullptr, CF_HDROP, platform::user::DropBlock(paths));
}

BOOL CDragDrop::CopyTextToClipboard(HWND hOwner, const std::wstring& text) {
    return PlaceOnClipboard(hOwner, CF_UNICODETEXT, platform::user::TextBlock(text));
}

int CDragDrop::Delete(HWND hOwner, const std::vector<std::wstring>& paths, BOOL bOutright) {
    if (paths.empty())
        return ERROR_SUCCESS;
    const std::vector<wchar_t> from = ShellPathList(paths);
    SHFILEOPSTRUCTW op{};
    op.hwnd = hOwner;
    op.wFunc = FO_DELETE;
    op.pFrom = from.data();
    op.fFlags = bOutright ? 0 : FOF_ALLOWUNDO;
    return ::SHFileOperationW(&op);
}

int CDragDrop::Rename(HWND hOwner, const CString& strFrom, const CString& strTo, FILEOP_FLAGS fFlags) {
    if (strFrom == strTo)
        return ERROR_SUCCESS;
    const std::vector<wchar_t> from = ShellPathList({strFrom.Str()});
    const std::vector<wchar_t> to = ShellPathList({strTo.Str()});
    SHFILEOPSTRUCTW op{};
    op.hwnd = hOwner;
    op.wFunc = FO_RENAME;
    op.pFrom = from.data();
    op.pTo = to.data();
    op.fFlags = fFlags;
    return ::SHFileOperationW(&op);
}

CString CDragDrop::FirstFreeName(const CString& strFolder, const CString& strName) {
    for (int nNumber = 2; nNumber <= platform::shell::kMaxCollisionNumber; ++nNumber) {
        const CString strCandidate = platform::shell::NumberedName(strName.View(), nNumber).c_str();
        if (IsGone(LookUp(platform::path::Join(strFolder.View(), strCandidate.View()))))
            return strCandidate;
    }
    return CString();
}

DWORD CDragDrop::LookUp(const CString& strPath) {
    if (::GetFileAttributesW(strPath) != INVALID_FILE_ATTRIBUTES)
        return ERROR_SUCCESS;
    const DWORD dwError = ::GetLastError();
    return dwError == ERROR_SUCCESS ? static_cast<DWORD>(ERROR_FILE_NOT_FOUND) : dwError;
}
