/*
 * Chooses between a caller's explicit path and one assembled from the running application's names.
 */
#include "ui/foundation/RegistryPath.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/WinApp.h"

CString BuildRegistryPath(LPCTSTR lpszSection, LPCTSTR lpszPath) {
    if (lpszPath && *lpszPath)
        return lpszPath;
    const CWinApp* pApp = AfxGetApp();
    const CString strRegistryKey = pApp ? pApp->m_pszRegistryKey : nullptr;
    const CString strProfileName = pApp ? pApp->m_pszProfileName : nullptr;
    CString strPath = L"SOFTWARE\\";
    // Without a registry key, profile App and section Bars give SOFTWARE\App\Bars\.
    if (!strRegistryKey.IsEmpty())
        strPath += strRegistryKey + L"\\";
    strPath += strProfileName + L"\\";
    strPath += CString(lpszSection) + L"\\";
    return strPath;
}
