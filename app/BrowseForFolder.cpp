// The folder question on the shell's folder-browse dialog.

#include "app/BrowseForFolder.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/Wnd.h"
#include "platform/controls/FolderBrowse.h"

CString CBrowseForFolder::GetFolder(const CString& strTitle) {
    IMalloc* pMalloc = nullptr;
    // The allocator is fetched before the dialog opens, because the item list the dialog returns
    // belongs to the caller and has to be freed through it.
    if (FAILED(::SHGetMalloc(&pMalloc)) || pMalloc == nullptr)
        return CString();
    CWnd* pMainWnd = AfxGetMainWnd();
    WCHAR szDisplayName[MAX_PATH] = {};
    BROWSEINFOW info{};
    info.hwndOwner = pMainWnd != nullptr ? pMainWnd->GetSafeHwnd() : nullptr;
    info.pszDisplayName = szDisplayName;
    info.lpszTitle = strTitle;
    info.ulFlags = BIF_RETURNONLYFSDIRS;
    CString strFolder;
    if (PIDLIST_ABSOLUTE pidl = ::SHBrowseForFolderW(&info)) {
        WCHAR szPath[MAX_PATH] = {};
        // An item without a file system path fails here and strFolder stays empty, the same answer
        // as a cancelled dialog.
        if (::SHGetPathFromIDListW(pidl, szPath))
            strFolder = szPath;
        pMalloc->Free(pidl);
    }
    pMalloc->Release();
    return strFolder;
}
