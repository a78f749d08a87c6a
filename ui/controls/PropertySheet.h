#pragma once
// CQXVPPropertySheet: the framework's property sheet. Besides the platform's tab row it can show
// its pages behind the framework's own tab window (look 3), drawn in the current look, or reach
// them through an outlook bar of page buttons (look 1) or a tree of page categories (look 2) at
// its left; the pages tell the sheet when they become active (CQXVPPropertyPage), and the tabs,
// the highlighted page button or the tree follow. A framework popup
// menu opened over the sheet works as over a frame (CQXVPDlgImpl).
//
// User-interface thread only.

#include "platform/afx/PropertySheet.h"
#include "platform/afx/TreeCtrl.h"
#include "ui/controls/DlgImpl.h"
#include "ui/controls/PropSheetCategory.h"
#include "ui/controls/PropSheetPane.h"
#include "ui/controls/PropSheetTab.h"
#include "ui/frames/OutlookBar.h"

#include <memory>
#include <vector>

class CQXVPPropertyPage;

class CQXVPPropertySheet : public CPropertySheet {
    DECLARE_DYNAMIC(CQXVPPropertySheet)
public:
    enum PropSheetLook {
        PropSheetLook_Tabs = 0,
        PropSheetLook_OutlookBar = 1,
        PropSheetLook_Tree = 2,
        PropSheetLook_OneNoteTabs = 3
    };
    // The tab window's control id.
    static constexpr UINT kTabWndId = 102;
    // The tree's control id.
    static constexpr UINT kTreeId = 101;

    CQXVPPropertySheet();
    explicit CQXVPPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CQXVPPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CQXVPPropertySheet() override;

    // Only before the sheet is made. Looks other than the standard tabs keep the tabs on one row.
    void SetLook(PropSheetLook look, int nNavControlWidth = 100);
    PropSheetLook GetLook() const { return m_look; }

    // A page added to a sheet on the screen gets its tab at once.
    void AddPage(CQXVPPropertyPage* pPage);

    // A category of the tree look, at the root or under the parent category; the sheet keeps it.
    // Only before the sheet is made.
    CQXVPPropSheetCategory* AddTreeCategory(LPCTSTR lpszLabel,
                                            CQXVPPropSheetCategory* pParentCategory = nullptr);
    // Adds the page to the sheet under the category of the tree look (at the root for none).
    void AddPageToTree(CQXVPPropSheetCategory* pCategory, CQXVPPropertyPage* pPage);

    // Every page calls this when it becomes the active one: the navigation follows.
    virtual void OnActivatePage(CPropertyPage* pPage);

    CQXVPPropSheetTab& GetTab() { return m_wndTab; }
    const CQXVPPropSheetTab& GetTab() const { return m_wndTab; }
    CTreeCtrl& GetTree() { return m_wndTree; }
    CQXVPOutlookBar& GetOutlookBar() { return m_wndOutlookBar; }
    CQXVPPropSheetPane& GetPagesPane() { return m_wndPane; }
    // Posted when a page button is highlighted: the pane then scrolls it into view.
    static constexpr UINT kScrollToHighlightedMessage = WM_USER + 1001;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    BOOL OnNcActivate(BOOL bActive);
    void OnDestroy();

    PropSheetLook m_look = PropSheetLook_Tabs;
    CQXVPOutlookBar m_wndOutlookBar;
    CQXVPPropSheetPane m_wndPane;
    CQXVPPropSheetTab m_wndTab;
    CTreeCtrl m_wndTree;
    int m_nBarWidth = 100;
    std::vector<std::unique_ptr<CQXVPPropSheetCategory>> m_lstTreeCategories;
    // Set while the sheet itself moves the tree's selection, which then activates no page.
    BOOL m_bIsInSelectTree = FALSE;
    CQXVPDlgImpl m_Impl;

    DECLARE_MESSAGE_MAP()

private:
    void AddTabOf(CPropertyPage* pPage);
    // The looks with a navigation strip at the left (PropertySheetNavigation.cpp): the sheet
    // widened by the strip, the tab row out of sight, the buttons at the bottom right and the pages
    // in their new place; the strip's rectangle.
    CRect LayOutBesideNavigation();
    // The outlook look (PropertySheetOutlook.cpp): the bar and its pane of page buttons, the
    // highlighted button following the active page.
    void InitOutlookLook();
    void AddPageButtonOf(CPropertyPage* pPage);
    void ShowActivePageButton(CPropertyPage* pPage);
    LRESULT OnScrollToHighlighted(WPARAM wParam, LPARAM lParam);
    // The tree look (PropertySheetTree.cpp): the tree and its items, the layout beside it, the
    // pages it activates.
    void InitTreeLook();
    void AddTreeItemOf(CQXVPPropertyPage* pPage);
    void AddCategoryItems(CQXVPPropSheetCategory& category, HTREEITEM hParent);
    void OnTreeSelChanged(HTREEITEM hNew, HTREEITEM hOld);
    void SelectTreeItem(HTREEITEM hItem);
};
