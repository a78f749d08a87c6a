/*
 * Shows a message box for a text or a string resource; the resource overload loads its string and
 * hands over to the text overload, which picks owner and caption.
 */
#include "platform/afx/MessageBox.h"

#include "platform/afx/AfxWin.h"

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT) {
    HWND owner = GetActiveWindow();
    if (owner == nullptr) {
        const CWnd* pMainWnd = AfxGetMainWnd();
        owner = pMainWnd != nullptr ? pMainWnd->GetSafeHwnd() : nullptr;
    }
    const CWinApp* pApp = AfxGetApp();
    return MessageBoxW(owner, lpszText, pApp != nullptr ? pApp->m_pszAppName : nullptr, nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
    CString prompt;
    prompt.LoadString(nIDPrompt);
    return AfxMessageBox(prompt.GetString(), nType, nIDHelp);
}
