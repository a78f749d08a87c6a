#pragma once
// CQXVPPropSheetCategory: a group of pages in the tree look of the property sheet: a tree item
// above its sub-categories and its pages. The sheet owns its categories; a category owns its
// sub-categories.

#include "platform/base/String.h"
#include "platform/controls/CommCtrl.h"

#include <memory>
#include <vector>

class CQXVPPropertyPage;

class CQXVPPropSheetCategory {
public:
    CQXVPPropSheetCategory(LPCTSTR lpszName, CQXVPPropSheetCategory* pParentCategory);
    ~CQXVPPropSheetCategory();

    // The first page under the category, looking into its first sub-categories before its pages.
    CQXVPPropertyPage* GetFirstPage() const;
    // The category of the tree item among the categories and all their sub-categories; null when none.
    static CQXVPPropSheetCategory*
    FindByItem(const std::vector<std::unique_ptr<CQXVPPropSheetCategory>>& categories, HTREEITEM hItem);

    const CString m_strName;
    CQXVPPropSheetCategory* const m_pParentCategory;
    std::vector<std::unique_ptr<CQXVPPropSheetCategory>> m_lstSubCategories;
    std::vector<CQXVPPropertyPage*> m_lstPages;
    HTREEITEM m_hTreeItem = nullptr;
};
