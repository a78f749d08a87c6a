// CQXVPPropertySheet, tree look: a tree of categories and pages at the sheet's left, the pages'
// frame beside it with its tab row out of sight, and the tree and the active page kept in step.

#include "platform/afx/AfxWin.h"
#include "platform/afx/PropSheetTypes.h"
#include "ui/controls/PropertyPage.h"
#include "ui/controls/PropertySheet.h"

// Builds a tree of categories and pages and couples its selection to the active page in both
// directions. Categories are collected before the sheet opens; InitTreeLook then turns them into
// items and hangs the pages beneath. A selection made by the user activates a page through
// OnNotify and OnTreeSelChanged, while a page activated elsewhere selects its item through
// SelectTreeItem. m_bIsInSelectTree keeps each direction from setting off the other. An item's
// data tells its kind: a page item holds its page, a category item holds zero.
CQXVPPropSheetCategory* CQXVPPropertySheet::AddTreeCategory(LPCTSTR lpszLabel,
                                                            CQXVPPropSheetCategory* pParentCategory) {
    auto pCategory = std::make_unique<CQXVPPropSheetCategory>(lpszLabel, pParentCategory);
    // Taken before the move, which leaves pCategory empty. The object itself stays put when the
    // owning list grows, so the caller's pointer remains good.
    CQXVPPropSheetCategory* pAdded = pCategory.get();
    if (pParentCategory != nullptr)
        pParentCategory->m_lstSubCategories.push_back(std::move(pCategory));
    else
        m_lstTreeCategories.push_back(std::move(pCategory));
    return pAdded;
}

void CQXVPPropertySheet::AddPageToTree(CQXVPPropSheetCategory* pCategory, CQXVPPropertyPage* pPage) {
    // Set before AddPage, which on an open sheet inserts the tree item at once and reads the
    // category to find the parent.
    pPage->m_pCategory = pCategory;
    if (pCategory != nullptr)
        pCategory->m_lstPages.push_back(pPage);
    AddPage(pPage);
}

void CQXVPPropertySheet::AddTreeItemOf(CQXVPPropertyPage* pPage) {
    HTREEITEM hParent = pPage->m_pCategory != nullptr ? pPage->m_pCategory->m_hTreeItem : TVI_ROOT;
    // A category that has no item in the tree cannot be a parent, so its page goes to the root.
    if (hParent == nullptr)
        hParent = TVI_ROOT;
    pPage->m_hTreeNode = m_wndTree.InsertItem(pPage->GetTitle(), hParent);
    m_wndTree.SetItemData(pPage->m_hTreeNode, reinterpret_cast<DWORD_PTR>(pPage));
}

void CQXVPPropertySheet::AddCategoryItems(CQXVPPropSheetCategory& category, HTREEITEM hParent) {
    // The parent's item must exist first, since its handle is what the subcategories are inserted
    // under.
    category.m_hTreeItem = m_wndTree.InsertItem(category.m_strName, hParent);
    m_wndTree.SetItemData(category.m_hTreeItem, 0);
    for (const auto& pSub : category.m_lstSubCategories)
        AddCategoryItems(*pSub, category.m_hTreeItem);
}

void CQXVPPropertySheet::InitTreeLook() {
    // Comes first because the tree is created in the rectangle that the widened sheet leaves for
    // it.
    const CRect rectNavigate = LayOutBesideNavigation();
    if (!m_wndTree.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES |
                              TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                          rectNavigate, this, kTreeId))
        return;
    m_wndTree.ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    // All categories go in before the first page, so that each page finds its parent's handle.
    // Within a category the subcategories therefore stand above the pages.
    for (const auto& pCategory : m_lstTreeCategories)
        AddCategoryItems(*pCategory, TVI_ROOT);
    for (int i = 0; i < GetPageCount(); ++i) {
        if (auto* pPage = DYNAMIC_DOWNCAST(CQXVPPropertyPage, GetPage(i)))
            AddTreeItemOf(pPage);
    }
    if (CPropertyPage* pActive = GetActivePage())
        OnActivatePage(pActive);
}

// SelectItem sends TVN_SELCHANGED before it returns, and the flag makes OnTreeSelChanged ignore
// it. The flag is cleared at the end, not restored, so call this only while it is clear, as both
// callers do.
void CQXVPPropertySheet::SelectTreeItem(HTREEITEM hItem) {
    m_bIsInSelectTree = TRUE;
    m_wndTree.SelectItem(hItem);
    m_bIsInSelectTree = FALSE;
}

BOOL CQXVPPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    if (m_look == PropSheetLook_Tree && pHeader != nullptr && pHeader->idFrom == kTreeId &&
        pHeader->code == TVN_SELCHANGED) {
        const auto* pTree = reinterpret_cast<const NMTREEVIEW*>(lParam);
        OnTreeSelChanged(pTree->itemNew.hItem, pTree->itemOld.hItem);
        *pResult = 0;
        return TRUE;
    }
    return CPropertySheet::OnNotify(wParam, lParam, pResult);
}

void CQXVPPropertySheet::OnTreeSelChanged(HTREEITEM hNew, HTREEITEM hOld) {
    if (m_bIsInSelectTree || hNew == nullptr)
        return;
    // The categories on the way to the old item close, those on the way to the new one open.
    for (HTREEITEM hItem = hOld != nullptr ? m_wndTree.GetParentItem(hOld) : nullptr; hItem != nullptr;
         hItem = m_wndTree.GetParentItem(hItem))
        m_wndTree.Expand(hItem, TVE_COLLAPSE);
    // Going from a page in category A to a page in category B closes A, then opens B. The new
    // page's own item has no children and is skipped.
    for (HTREEITEM hItem = hNew; hItem != nullptr; hItem = m_wndTree.GetParentItem(hItem)) {
        if (m_wndTree.ItemHasChildren(hItem))
            m_wndTree.Expand(hItem, TVE_EXPAND);
    }

    auto* pPage = reinterpret_cast<CQXVPPropertyPage*>(m_wndTree.GetItemData(hNew));
    // A category item stands for the first page it can offer. If it has none, the selection stays
    // on the category and the active page does not change.
    if (pPage == nullptr) {
        if (CQXVPPropSheetCategory* pCategory = CQXVPPropSheetCategory::FindByItem(m_lstTreeCategories, hNew))
            pPage = pCategory->GetFirstPage();
    }
    if (pPage == nullptr || pPage == GetActivePage())
        return;
    // With the flag set, OnActivatePage leaves the selection alone, so a clicked category stays
    // selected while its first page shows.
    m_bIsInSelectTree = TRUE;
    const BOOL bActivated = SetActivePage(pPage);
    m_bIsInSelectTree = FALSE;
    // A page that will not be left keeps its item selected.
    if (!bActivated) {
        if (auto* pActive = DYNAMIC_DOWNCAST(CQXVPPropertyPage, GetActivePage()))
            SelectTreeItem(pActive->m_hTreeNode);
    }
}
