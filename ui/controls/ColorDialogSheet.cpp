#include "ui/controls/ColorDialogSheet.h"

#include "platform/controls/CommCtrl.h"

BEGIN_MESSAGE_MAP(CPropertySheetCtrl, CPropertySheet)
ON_WM_SIZE()
END_MESSAGE_MAP()

CRect QXVColorSheetPageRect(CSize sizeClient, CPoint ptTopLeft, int cxEdge, int cyEdge) {
    return CRect(ptTopLeft,
                 CSize(sizeClient.cx - ptTopLeft.x - 3 * cxEdge, sizeClient.cy - ptTopLeft.y - cyEdge));
}

BOOL CPropertySheetCtrl::OnInitDialog() {
    const BOOL bResult = CPropertySheet::OnInitDialog();
    ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    LayoutControls();
    return bResult;
}

void CPropertySheetCtrl::LayoutControls() {
    CTabCtrl* pTab = GetTabControl();
    if (pTab == nullptr)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    pTab->SetWindowPos(nullptr, 0, 0, rectClient.Width(), rectClient.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    const int cxEdge = ::GetSystemMetrics(SM_CXEDGE);
    const int cyEdge = ::GetSystemMetrics(SM_CYEDGE);
    for (int i = 0; i < GetPageCount(); ++i) {
        CPropertyPage* pPage = GetPage(i);
        if (pPage->GetSafeHwnd() == nullptr)
            continue;
        CRect rectPage;
        pPage->GetWindowRect(rectPage);
        ::MapWindowPoints(nullptr, pTab->GetSafeHwnd(), reinterpret_cast<POINT*>(&rectPage), 2);
        const CRect rectNew = QXVColorSheetPageRect(rectClient.Size(), rectPage.TopLeft(), cxEdge, cyEdge);
        pPage->SetWindowPos(nullptr, rectNew.left, rectNew.top, rectNew.Width(), rectNew.Height(),
                            SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CPropertySheetCtrl::OnSize(UINT nType, int cx, int cy) {
    CPropertySheet::OnSize(nType, cx, cy);
    LayoutControls();
}

BOOL CPropertySheetCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* pNMHDR = reinterpret_cast<const NMHDR*>(lParam);
    const bool bSelChange = pNMHDR->code == TCN_SELCHANGE;
    if (bSelChange)
        LayoutControls();
    const BOOL bResult = CPropertySheet::OnNotify(wParam, lParam, pResult);
    // A page made by this change of tabs is fitted too.
    if (bSelChange)
        LayoutControls();
    return bResult;
}

BOOL CPropertySheetCtrl::PreTranslateMessage(MSG* pMsg) {
    if (m_hAccel != nullptr && ::TranslateAcceleratorW(m_hWnd, m_hAccel, pMsg))
        return TRUE;
    // The sheet switches pages with Ctrl+Tab and Ctrl+Page Up or Down. Every other key goes on to
    // the dialog that holds the sheet, which has keys of its own (Ctrl+C copies the colour) and
    // handles the dialog keys of all its controls, the pages' included.
    const bool bPageKey = pMsg->message == WM_KEYDOWN && ::GetKeyState(VK_CONTROL) < 0 &&
                          (pMsg->wParam == VK_TAB || pMsg->wParam == VK_PRIOR || pMsg->wParam == VK_NEXT);
    return bPageKey && CPropertySheet::PreTranslateMessage(pMsg);
}
