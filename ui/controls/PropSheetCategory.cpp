/*
 * Searches the tree of page categories depth first, for a first page or for the category of a tree
 * item.
 */
#include "ui/controls/PropSheetCategory.h"

CQXVPPropSheetCategory::CQXVPPropSheetCategory(LPCTSTR lpszName, CQXVPPropSheetCategory* pParentCategory)
    : m_strName(lpszName), m_pParentCategory(pParentCategory) {}

CQXVPPropSheetCategory::~CQXVPPropSheetCategory() = default;

CQXVPPropertyPage* CQXVPPropSheetCategory::GetFirstPage() const {
    // A sub-category without pages anywhere below it yields null and is passed over for the next
    // one.
    for (const auto& pSub : m_lstSubCategories) {
        if (CQXVPPropertyPage* pPage = pSub->GetFirstPage())
            return pPage;
    }
    return m_lstPages.empty() ? nullptr : m_lstPages.front();
}

CQXVPPropSheetCategory*
CQXVPPropSheetCategory::FindByItem(const std::vector<std::unique_ptr<CQXVPPropSheetCategory>>& categories,
                                   HTREEITEM hItem) {
    for (const auto& pCategory : categories) {
        // A parent is tested before its sub-categories. A null hItem matches the first category
        // whose tree item is not set yet.
        if (pCategory->m_hTreeItem == hItem)
            return pCategory.get();
        if (CQXVPPropSheetCategory* pFound = FindByItem(pCategory->m_lstSubCategories, hItem))
            return pFound;
    }
    return nullptr;
}
