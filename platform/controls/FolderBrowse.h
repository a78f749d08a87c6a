#pragma once
// The shell's folder-browse dialog and the item lists it hands back. The tree starts at the
// home folder and at "Computer", a virtual item holding the drives (see Drives.h). An item list
// here is a block from the shell's allocator that names one item: a local folder, or a virtual
// item with no file-system path.

#include "platform/base/WinError.h"
#include "platform/user/WinUser.h"

// Opaque: only SHGetPathFromIDListW reads one, and the shell's allocator frees it.
struct ITEMIDLIST;
using LPITEMIDLIST = ITEMIDLIST*;
using LPCITEMIDLIST = const ITEMIDLIST*;
using PIDLIST_ABSOLUTE = ITEMIDLIST*;
using PCIDLIST_ABSOLUTE = const ITEMIDLIST*;

// The shell's allocator, for freeing what the shell hands out.
struct IMalloc {
    virtual void Free(void* pv) = 0;
    virtual ULONG Release() = 0;

protected:
    ~IMalloc() = default;
};
using LPMALLOC = IMalloc*;

HRESULT SHGetMalloc(IMalloc** ppMalloc);

// Sent to the callback: BFFM_INITIALIZED once the dialog is up, BFFM_SELCHANGED with the new
// item's list as lParam (freed after the call).
using BFFCALLBACK = int (*)(HWND hwnd, UINT uMsg, LPARAM lParam, LPARAM lpData);
constexpr UINT BFFM_INITIALIZED = 1;
constexpr UINT BFFM_SELCHANGED = 2;
// To the dialog: wParam TRUE with a path in lParam selects that folder, opening the tree down to
// it; wParam FALSE takes an item list instead.
constexpr UINT BFFM_SETSELECTIONW = WM_USER + 103;
constexpr UINT BFFM_SETSELECTION = BFFM_SETSELECTIONW;

// OK is enabled on items with a file-system path only.
constexpr UINT BIF_RETURNONLYFSDIRS = 0x00000001;

struct BROWSEINFOW {
    HWND hwndOwner;
    PCIDLIST_ABSOLUTE pidlRoot; // not offered: the tree always starts at the top
    LPWSTR pszDisplayName;      // out: the chosen item's name, at most MAX_PATH characters
    LPCWSTR lpszTitle;          // the text above the tree
    UINT ulFlags;
    BFFCALLBACK lpfn;
    LPARAM lParam; // the callback's lpData
    int iImage;    // out: the chosen item's image in the dialog's list
};
using BROWSEINFO = BROWSEINFOW;
using LPBROWSEINFOW = BROWSEINFOW*;
using LPBROWSEINFO = BROWSEINFOW*;

// The chosen item's list, to be freed through the shell's allocator; null when cancelled.
PIDLIST_ABSOLUTE SHBrowseForFolderW(LPBROWSEINFOW lpbi);
// Writes the item's path (pszPath holds MAX_PATH characters); FALSE, with an empty text, for a
// virtual item or a path that does not fit.
BOOL SHGetPathFromIDListW(PCIDLIST_ABSOLUTE pidl, LPWSTR pszPath);

inline PIDLIST_ABSOLUTE SHBrowseForFolder(LPBROWSEINFOW lpbi) {
    return SHBrowseForFolderW(lpbi);
}
inline BOOL SHGetPathFromIDList(PCIDLIST_ABSOLUTE pidl, LPWSTR pszPath) {
    return SHGetPathFromIDListW(pidl, pszPath);
}
