/*
 * Builds a tab's record and manages the private icon copy it owns.
 */
#include "ui/docking/TabInfo.h"

CQXVPTabInfo::CQXVPTabInfo(const CString& strText, UINT uiIcon, CWnd* pWnd, int iTabID, BOOL bDetachable)
    : m_strText(strText), m_uiIcon(uiIcon), m_pWnd(pWnd), m_iTabID(iTabID), m_bIsDetachable(bDetachable) {
    m_bIsListView = FALSE;
    // The page's window class is read once, here; a page with no window yet counts as no list
    // view.
    if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr) {
        wchar_t szClass[64] = {};
        ::GetClassNameW(pWnd->GetSafeHwnd(), szClass, 64);
        m_bIsListView = CString(szClass) == L"SysListView32";
    }
}

CQXVPTabInfo::~CQXVPTabInfo() {
    // A null icon frees the held copy without making another.
    SetIcon(nullptr);
}

void CQXVPTabInfo::SetIcon(HICON hIcon) {
    if (m_hIcon != nullptr)
        ::DestroyIcon(m_hIcon);
    m_hIcon = hIcon != nullptr ? ::CopyIcon(hIcon) : nullptr;
}
