#pragma once
// CQXVPFolderBrowser: the shell's folder-browse dialog for the framework, started at a folder.

#include "platform/afx/AfxWin.h"

class CQXVPFolderBrowser {
public:
    // Runs the dialog owned by the window with the title and the flags, the initial folder (when
    // given) selected once it is up. TRUE, with the chosen folder's path in strOutFolder and its
    // image in *piFolderImage (when asked), only when a path was chosen.
    BOOL BrowseForFolder(CString& strOutFolder, CWnd* pWndParent = nullptr,
                         LPCTSTR lplszInitialFolder = nullptr, LPCTSTR lpszTitle = nullptr,
                         UINT ulFlags = 0x0001, int* piFolderImage = nullptr);
};
