// CQXVPPropSheetTab: tabs that switch the pages of a property sheet.

#include "ui/controls/PropSheetTab.h"

#include "platform/afx/AfxWin.h"
#include "ui/controls/PropertySheet.h"

IMPLEMENT_DYNAMIC(CQXVPPropSheetTab, CQXVPTabWnd)

CQXVPPropSheetTab::CQXVPPropSheetTab(CQXVPPropertySheet& sheet) : m_Sheet(sheet) {
    // The pages belong to the sheet; this window only tells where they go.
    m_bPlacePages = FALSE;
}

BOOL CQXVPPropSheetTab::SetActiveTab(int iTab) {
    if (iTab < 0 || iTab >= m_Sheet.GetPageCount())
        return FALSE;
    if (iTab != m_Sheet.GetActiveIndex() && !m_Sheet.SetActivePage(iTab))
        return FALSE;
    if (!CQXVPTabWnd::SetActiveTab(iTab))
        return FALSE;
    CPropertyPage* pPage = m_Sheet.GetPage(iTab);
    if (pPage != nullptr && pPage->GetSafeHwnd() != nullptr) {
        CRect rectArea;
        GetWndArea(rectArea);
        ::MapWindowPoints(m_hWnd, m_Sheet.GetSafeHwnd(), reinterpret_cast<LPPOINT>(&rectArea), 2);
        pPage->SetWindowPos(nullptr, rectArea.left, rectArea.top, rectArea.Width(), rectArea.Height(),
                            SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return TRUE;
}
