/*
 * Runs the shell's folder dialog and turns the item it returns into a path; a callback selects the
 * initial folder once the dialog is up.
 */
#include "ui/controls/FolderBrowser.h"

#include "platform/controls/FolderBrowse.h"

namespace {

int SelectInitialFolder(HWND hwnd, UINT uMsg, LPARAM, LPARAM lpData) {
    if (uMsg == BFFM_INITIALIZED && lpData != 0)
        ::SendMessageW(hwnd, BFFM_SETSELECTION, TRUE, lpData);
    return 0;
}

} // namespace

BOOL CQXVPFolderBrowser::BrowseForFolder(CString& strOutFolder, CWnd* pWndParent, LPCTSTR lplszInitialFolder,
                                         LPCTSTR lpszTitle, UINT ulFlags, int* piFolderImage) {
    wchar_t szDisplayName[MAX_PATH] = {};
    BROWSEINFOW info{};
    info.hwndOwner = pWndParent != nullptr ? pWndParent->GetSafeHwnd() : nullptr;
    info.pidlRoot = nullptr;
    info.pszDisplayName = szDisplayName;
    info.lpszTitle = lpszTitle != nullptr ? lpszTitle : L"";
    info.ulFlags = ulFlags;
    info.lpfn = &SelectInitialFolder;
    const BOOL bStart = lplszInitialFolder != nullptr && *lplszInitialFolder != 0;
    // Reaches SelectInitialFolder as lpData, where 0 means that there is no folder to select.
    info.lParam = bStart ? reinterpret_cast<LPARAM>(lplszInitialFolder) : 0;

    const PIDLIST_ABSOLUTE pidl = ::SHBrowseForFolderW(&info);
    if (pidl == nullptr)
        return FALSE;
    wchar_t szPath[MAX_PATH] = {};
    // Fails for an item that has no place in the file system. The result is only looked at after
    // the item list has been freed, since that list is the caller's to free on either outcome.
    const BOOL bFound = ::SHGetPathFromIDListW(pidl, szPath);
    IMalloc* pAllocator = nullptr;
    if (::SHGetMalloc(&pAllocator) == S_OK && pAllocator != nullptr) {
        pAllocator->Free(pidl);
        pAllocator->Release();
    }
    if (!bFound)
        return FALSE;
    strOutFolder = szPath;
    if (piFolderImage != nullptr)
        *piFolderImage = info.iImage;
    return TRUE;
}
