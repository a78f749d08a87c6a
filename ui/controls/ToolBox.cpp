/*
 * Fills a docking pane with an outlook bar and manages its pages of tools. OnCreate makes the bar,
 * OnSize stretches it over the client area, and AddToolsPage appends pages as tabs. Pages are
 * looked up through the bar's tab window, so the lookups answer -1 or null while there is none.
 * Adding, resizing, activating and scrolling all end in UpdateScrollButtons, which reads the
 * active page afresh and keeps no scroll state of its own.
 */
#include "ui/controls/ToolBox.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/BarStyles.h"
#include "ui/frames/OutlookWnd.h"

IMPLEMENT_DYNCREATE(CQXVPToolBox, CQXVPDockingControlBar)

BEGIN_MESSAGE_MAP(CQXVPToolBox, CQXVPDockingControlBar)
ON_WM_CREATE()
ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {
// The ids of the pages' windows count up from here, one per page.
constexpr UINT kFirstToolBoxPageId = 0xE100;
} // namespace

int CQXVPToolBox::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    // Returning -1 from here makes the creation of the toolbox's window fail, as it also does when
    // the inner bar cannot be made.
    if (CQXVPDockingControlBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The id and the control-bar style typed as such, which picks the outlook bar's own Create.
    constexpr UINT nBarID = 0;
    constexpr DWORD dwControlBarStyle = 0;
    // The empty rectangle is enough for now, since OnSize gives the bar its size.
    if (!m_wndToolBox.Create(L"", this, CRect(0, 0, 0, 0), nBarID, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT,
                             dwControlBarStyle))
        return -1;
    m_wndToolBox.SetBarStyle(CBRS_ALIGN_LEFT | CBRS_FLYBY | CBRS_TOOLTIPS | CBRS_SIZE_DYNAMIC);
    m_wndToolBox.SetCaptionFromActiveTab(FALSE);
    // The toolbox's own caption names it; the bar inside shows none.
    m_wndToolBox.EnableGripper(FALSE);
    return 0;
}

void CQXVPToolBox::OnSize(UINT nType, int cx, int cy) {
    CQXVPDockingControlBar::OnSize(nType, cx, cy);
    m_wndToolBox.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // A new height can change how many tools fit, and with that which scroll buttons are enabled.
    OnPageActivated(GetActivePage());
}

CQXVPToolBoxPage* CQXVPToolBox::AddToolsPage(const CString& strName, const std::vector<CString>& tools) {
    auto* pPage = new CQXVPToolBoxPage;
    // The number of tabs so far is the offset: with two tabs present the new page gets 0xE102.
    const UINT nID = kFirstToolBoxPageId + static_cast<UINT>(m_wndToolBox.GetTabsNum());
    if (!pPage->Create(strName, &m_wndToolBox, nID)) {
        // The page is not yet in a tab, so it has to be freed here.
        delete pPage;
        return nullptr;
    }
    for (const CString& strTool : tools)
        pPage->AddButton(strTool);
    pPage->SetOwnerToolBox(this);
    m_wndToolBox.AddTab(pPage, TRUE, TRUE, FALSE);
    // Passes the active page, which need not be the one just added.
    OnPageActivated(GetActivePage());
    return pPage;
}

int CQXVPToolBox::GetActivePage() const {
    const CQXVPBaseTabWnd* pTabWnd = m_wndToolBox.GetTabWnd();
    return pTabWnd != nullptr ? pTabWnd->GetActiveTab() : -1;
}

CQXVPToolBoxPage* CQXVPToolBox::GetPage(int nPage) const {
    const CQXVPBaseTabWnd* pTabWnd = m_wndToolBox.GetTabWnd();
    // The lower bound also catches the -1 from GetActivePage, so GetPage(GetActivePage()) is null
    // when no tab is active. The scrolling code relies on this.
    if (pTabWnd == nullptr || nPage < 0 || nPage >= pTabWnd->GetTabsNum())
        return nullptr;
    return DYNAMIC_DOWNCAST(CQXVPToolBoxPage, pTabWnd->GetTabWnd(nPage));
}

int CQXVPToolBox::GetPageNumber(const CQXVPToolBoxPage* pPage) const {
    const CQXVPBaseTabWnd* pTabWnd = m_wndToolBox.GetTabWnd();
    if (pTabWnd == nullptr || pPage == nullptr)
        return -1;
    // Compares window pointers only; a page that is in no tab gives -1.
    for (int i = 0; i < pTabWnd->GetTabsNum(); ++i)
        if (pTabWnd->GetTabWnd(i) == pPage)
            return i;
    return -1;
}

void CQXVPToolBox::OnClickTool(int, int) {
    PostToolCommand(*this);
}

void CQXVPToolBox::OnPageActivated(int) {
    UpdateScrollButtons();
}

void CQXVPToolBox::OnScrollPage(BOOL bDown) {
    // Only as far as there are tools to show: the scroll buttons may be pressed by code, or before
    // they caught up with the page.
    CQXVPToolBoxPage* pPage = GetPage(GetActivePage());
    if (pPage == nullptr)
        return;
    // Moves by one tool at most. Scrolling up from first tool 3 shows tool 2 first; at 0 nothing
    // moves, and down does nothing once no tool is left below.
    if (bDown && pPage->GetButtonsBelowBottom() > 0)
        pPage->SetFirstVisible(pPage->GetFirstVisible() + 1);
    else if (!bDown && pPage->GetFirstVisible() > 0)
        pPage->SetFirstVisible(pPage->GetFirstVisible() - 1);
    // Also done when nothing moved, which brings outdated buttons back in line with the page.
    UpdateScrollButtons();
}

void CQXVPToolBox::OnPageResized(CQXVPToolBoxPage* pPage) {
    // Other pages do not affect the buttons; their state is read when one of them becomes active.
    if (pPage == GetPage(GetActivePage()))
        UpdateScrollButtons();
}

void CQXVPToolBox::UpdateScrollButtons() {
    auto* pOutlookWnd = DYNAMIC_DOWNCAST(CQXVPOutlookWnd, m_wndToolBox.GetTabWnd());
    const CQXVPToolBoxPage* pPage = GetPage(GetActivePage());
    // Without an outlook window there are no scroll buttons to set, and without an active page
    // there is nothing to derive them from.
    if (pOutlookWnd == nullptr || pPage == nullptr)
        return;
    // A page scrolled by two tools with none left below gets up enabled and down disabled.
    pOutlookWnd->EnableScrollButtons(TRUE, pPage->GetFirstVisible() > 0, pPage->GetButtonsBelowBottom() > 0);
}
