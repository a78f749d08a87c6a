// CQXVPPropertySheet: the navigation look, its layout and keeping it in step with the pages.

#include "ui/controls/PropertySheet.h"

#include "platform/afx/AfxWin.h"
#include "ui/controls/PropertyPage.h"

// Puts one navigation control beside or around the pages and keeps it on the active page.
// OnInitDialog reads m_look once and creates the matching control, so the look must be chosen
// before the window exists. The controls of the other looks are not created there, and the handle
// checks in AddPage and OnActivatePage rely on that. Page changes reach the navigation through
// OnActivatePage. Messages that matter to popup menus pass through m_Impl before the base class
// gets them.
IMPLEMENT_DYNAMIC(CQXVPPropertySheet, CPropertySheet)

// clang-format off
BEGIN_MESSAGE_MAP(CQXVPPropertySheet, CPropertySheet)
    ON_WM_ACTIVATE()
    ON_WM_NCACTIVATE()
    ON_WM_DESTROY()
    ON_MESSAGE(kScrollToHighlightedMessage, &CQXVPPropertySheet::OnScrollToHighlighted)
END_MESSAGE_MAP()
// clang-format on

namespace {
// The tab window covers the platform's tab control and this much beside it on each side.
constexpr int kTabWndOutset = 2;
// The framework tab window's style that scrolls whole tabs, with the strip on top.
constexpr int kTabStyle = 4;
constexpr int kStripOnTop = 1;
} // namespace

CQXVPPropertySheet::CQXVPPropertySheet() : m_wndTab(*this), m_Impl(*this) {}

CQXVPPropertySheet::CQXVPPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParentWnd, iSelectPage), m_wndTab(*this), m_Impl(*this) {}

CQXVPPropertySheet::CQXVPPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage), m_wndTab(*this), m_Impl(*this) {}

CQXVPPropertySheet::~CQXVPPropertySheet() = default;

void CQXVPPropertySheet::SetLook(PropSheetLook look, int nNavControlWidth) {
    if (GetSafeHwnd() != nullptr)
        return;
    m_look = look;
    m_nBarWidth = nNavControlWidth;
    // The navigation layout is given the height of one tab only, so the platform's tabs must not
    // stack into several rows.
    if (look != PropSheetLook_Tabs)
        EnableStackedTabs(FALSE);
}

void CQXVPPropertySheet::AddPage(CQXVPPropertyPage* pPage) {
    CPropertySheet::AddPage(pPage);
    // Before the sheet is on the screen these checks fail, and OnInitDialog adds the entries for
    // the pages collected so far. Later the new entry goes last, like its page, so entry and page
    // indices stay equal.
    if (GetSafeHwnd() != nullptr && m_wndTab.GetSafeHwnd() != nullptr)
        AddTabOf(pPage);
    if (GetSafeHwnd() != nullptr && m_wndTree.GetSafeHwnd() != nullptr)
        AddTreeItemOf(pPage);
    if (GetSafeHwnd() != nullptr && m_wndPane.GetSafeHwnd() != nullptr)
        AddPageButtonOf(pPage);
}

void CQXVPPropertySheet::AddTabOf(CPropertyPage* pPage) {
    m_wndTab.AddTab(pPage, pPage->GetTitle(), static_cast<UINT>(-1), FALSE);
}

BOOL CQXVPPropertySheet::OnInitDialog() {
    // The base goes first because the looks measure and move the tab control and buttons it sets
    // up.
    const BOOL bResult = CPropertySheet::OnInitDialog();
    if (m_look == PropSheetLook_Tree)
        InitTreeLook();
    if (m_look == PropSheetLook_OutlookBar)
        InitOutlookLook();
    if (m_look != PropSheetLook_OneNoteTabs)
        return bResult;

    CTabCtrl* pTabCtrl = GetTabControl();
    CRect rectTab;
    pTabCtrl->GetWindowRect(rectTab);
    ScreenToClient(rectTab);
    // Only the sides grow: a tab control from x = 10 to 210 gives a tab window from 8 to 212, with
    // top and bottom unchanged.
    rectTab.InflateRect(kTabWndOutset, 0);
    // On failure the platform's tabs have not been hidden yet, so the sheet can still be
    // navigated.
    if (!m_wndTab.Create(kTabStyle, rectTab, this, kTabWndId, kStripOnTop))
        return bResult;
    // Beneath the pages, which it surrounds.
    ::SetWindowPos(m_wndTab.GetSafeHwnd(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    for (int i = 0; i < GetPageCount(); ++i)
        AddTabOf(GetPage(i));
    // The tab control is hidden, not destroyed, because the platform's sheet still tracks its
    // pages through it.
    pTabCtrl->ModifyStyle(WS_TABSTOP, 0);
    pTabCtrl->ShowWindow(SW_HIDE);
    // OnActivatePage ignores an activation that comes before the tab window exists, so the current
    // tab is set here.
    if (GetActiveIndex() >= 0)
        m_wndTab.SetActiveTab(GetActiveIndex());
    return bResult;
}

void CQXVPPropertySheet::OnActivatePage(CPropertyPage* pPage) {
    if (auto* pTreePage = DYNAMIC_DOWNCAST(CQXVPPropertyPage, pPage);
        pTreePage != nullptr && m_look == PropSheetLook_Tree && m_wndTree.GetSafeHwnd() != nullptr) {
        // When a click in the tree caused the activation, the selection is already where the user
        // put it, perhaps on a category, and must not jump to the page's item.
        if (!m_bIsInSelectTree)
            SelectTreeItem(pTreePage->m_hTreeNode);
        m_wndTree.EnsureVisible(pTreePage->m_hTreeNode);
        return;
    }
    if (m_look == PropSheetLook_OutlookBar && m_wndPane.GetSafeHwnd() != nullptr) {
        ShowActivePageButton(pPage);
        return;
    }
    if (m_look != PropSheetLook_OneNoteTabs || m_wndTab.GetSafeHwnd() == nullptr)
        return;
    const int iTab = GetPageIndex(pPage);
    // The index is negative for a page the sheet does not know, and too high for one whose tab has
    // not been added yet.
    if (iTab < 0 || iTab >= m_wndTab.GetTabsNum())
        return;
    m_wndTab.SetActiveTab(iTab);
    m_wndTab.EnsureVisible(iTab);
}

BOOL CQXVPPropertySheet::PreTranslateMessage(MSG* pMsg) {
    if (m_Impl.PreTranslateMessage(pMsg))
        return TRUE;
    return CPropertySheet::PreTranslateMessage(pMsg);
}

BOOL CQXVPPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (m_Impl.OnCommand(wParam, lParam))
        return TRUE;
    return CPropertySheet::OnCommand(wParam, lParam);
}

void CQXVPPropertySheet::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
    m_Impl.OnActivate(nState, pWndOther);
    CPropertySheet::OnActivate(nState, pWndOther, bMinimized);
}

BOOL CQXVPPropertySheet::OnNcActivate(BOOL bActive) {
    // The base gets the state m_Impl answers with, which may differ from bActive.
    return CPropertySheet::OnNcActivate(m_Impl.CaptionActive(bActive));
}

void CQXVPPropertySheet::OnDestroy() {
    m_Impl.OnDestroy();
    CPropertySheet::OnDestroy();
}
