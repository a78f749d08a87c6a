#include "ui/frames/MainClientAreaWnd.h"

#include "platform/afx/FrameWnd.h"

IMPLEMENT_DYNAMIC(CQXVPMainClientAreaWnd, CWnd)

BEGIN_MESSAGE_MAP(CQXVPMainClientAreaWnd, CWnd)
END_MESSAGE_MAP()

CQXVPMainClientAreaWnd::CQXVPMainClientAreaWnd() = default;
CQXVPMainClientAreaWnd::~CQXVPMainClientAreaWnd() = default;

CQXVPTabWnd* CQXVPMainClientAreaWnd::CreateTabGroup(CQXVPTabWnd* pWndTab) {
    return pWndTab;
}

void CQXVPMainClientAreaWnd::Serialize(CArchive&) {}

void CQXVPMainClientAreaWnd::PreSubclassWindow() {}

void CQXVPMainClientAreaWnd::CalcWindowRect(LPRECT lpClientRect, UINT) {
    ::SetWindowPos(m_hWnd, HWND_BOTTOM, lpClientRect->left, lpClientRect->top,
                   lpClientRect->right - lpClientRect->left, lpClientRect->bottom - lpClientRect->top,
                   SWP_NOACTIVATE);
}

void CQXVPMainClientAreaWnd::EnableMDITabs(BOOL bEnable, const CQXVPMDITabParams& params) {
    m_bTabIsEnabled = bEnable;
    m_mdiTabParams = params;
}

void CQXVPMainClientAreaWnd::EnableMDITabbedGroups(BOOL bEnable, const CQXVPMDITabParams& params) {
    m_bIsMDITabbedGroup = bEnable;
    m_bTabIsEnabled = bEnable;
    m_mdiTabParams = params;
}

void CQXVPMainClientAreaWnd::UpdateTabs(BOOL) {}
void CQXVPMainClientAreaWnd::UpdateMDITabbedGroups(BOOL) {}
void CQXVPMainClientAreaWnd::SetActiveTab(HWND) {}

DWORD CQXVPMainClientAreaWnd::GetMDITabsContextMenuAllowedItems() {
    return 0;
}

BOOL CQXVPMainClientAreaWnd::IsTabGroup(const CWnd* pWnd) const {
    return m_bIsMDITabbedGroup && FindGroup(pWnd) != nullptr;
}

void CQXVPMainClientAreaWnd::CloseAllWindows(CQXVPTabWnd*) {}

BOOL CQXVPMainClientAreaWnd::ActivateTabAtPoint(CPoint) {
    return FALSE;
}

BOOL CQXVPMainClientAreaWnd::SaveState(LPCTSTR, UINT) {
    return FALSE;
}

BOOL CQXVPMainClientAreaWnd::LoadState(LPCTSTR, UINT) {
    return FALSE;
}

std::vector<CQXVPTabWnd*> CQXVPMainClientAreaWnd::GetMDITabGroups() const {
    std::vector<CQXVPTabWnd*> groups;
    for (const auto& pGroup : m_groups)
        groups.push_back(pGroup->pWnd.get());
    return groups;
}

CQXVPTabWnd* CQXVPMainClientAreaWnd::FindTabWndByChild(HWND, int& iTab) const {
    iTab = -1;
    return nullptr;
}

CQXVPTabWnd* CQXVPMainClientAreaWnd::GetActiveTabGroup() const {
    return m_pActiveGroup;
}

BOOL CQXVPMainClientAreaWnd::MoveWindowToTabGroup(CQXVPTabWnd*, CQXVPTabWnd*, int) {
    return FALSE;
}

CQXVPTabWnd* CQXVPMainClientAreaWnd::CreateNewTabGroup(CQXVPTabWnd*, CRect, BOOL) {
    return nullptr;
}

void CQXVPMainClientAreaWnd::RemoveTabGroup(CQXVPTabWnd*, BOOL) {}

CQXVPMainClientAreaWnd::TabGroup* CQXVPMainClientAreaWnd::FindGroup(const CWnd* pWnd) const {
    for (const auto& pGroup : m_groups)
        if (pGroup->pWnd.get() == pWnd)
            return pGroup.get();
    return nullptr;
}
