/*
 * Keeps the order and the ticks in the list box as a working copy and writes them to the window
 * only in OnOK, so leaving the dialog any other way changes nothing. Each row carries its page
 * index as item data, which ties it to its page wherever it is moved. FillList loads the rows at
 * the start and on a reset, MoveSelected shifts one, and OnOK reads them from top to bottom.
 */
#include "ui/frames/OutlookOptionsDlg.h"

#include "platform/base/Array.h"
#include "ui/foundation/GlobalData.h"
#include "ui/frames/OutlookBar.h"
#include "ui/frames/OutlookWnd.h"

#include <algorithm>
#include <numeric>
#include <vector>

BEGIN_MESSAGE_MAP(CQXVPOutlookOptionsDlg, CDialog)
ON_LBN_SELCHANGE(IDC_QXV_OUTLOOK_PAGES, &CQXVPOutlookOptionsDlg::OnSelchange)
ON_LBN_DBLCLK(IDC_QXV_OUTLOOK_PAGES, &CQXVPOutlookOptionsDlg::OnDblclkList)
ON_BN_CLICKED(IDC_QXV_OUTLOOK_MOVE_UP, &CQXVPOutlookOptionsDlg::OnMoveUp)
ON_BN_CLICKED(IDC_QXV_OUTLOOK_MOVE_DOWN, &CQXVPOutlookOptionsDlg::OnMoveDown)
ON_BN_CLICKED(IDC_QXV_OUTLOOK_RESET, &CQXVPOutlookOptionsDlg::OnReset)
END_MESSAGE_MAP()

CQXVPOutlookOptionsDlg::CQXVPOutlookOptionsDlg(CQXVPOutlookWnd& parentBar)
    : CDialog(IDD_QXV_OUTLOOK_OPTIONS, &parentBar), m_parentBar(parentBar) {}

BOOL CQXVPOutlookOptionsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_wndList.SubclassDlgItem(IDC_QXV_OUTLOOK_PAGES, this);
    m_wndMoveUp.SubclassDlgItem(IDC_QXV_OUTLOOK_MOVE_UP, this);
    m_wndMoveDown.SubclassDlgItem(IDC_QXV_OUTLOOK_MOVE_DOWN, this);
    m_wndReset.SubclassDlgItem(IDC_QXV_OUTLOOK_RESET, this);
    if (GlobalDataInstance().IsMainWindowRTL())
        ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    // The indices 0, 1, 2 and so on are the window's present order, so the list opens with the
    // pages as they stand.
    std::vector<int> pages(static_cast<size_t>(m_parentBar.GetTabsNum()));
    std::iota(pages.begin(), pages.end(), 0);
    FillList(pages, FALSE);
    // Hiding alone is not enough, since a dialog can still reach a hidden button by its mnemonic.
    if (m_parentBar.GetOutlookBar() == nullptr) {
        m_wndReset.EnableWindow(FALSE);
        m_wndReset.ShowWindow(SW_HIDE);
    }
    return TRUE;
}

void CQXVPOutlookOptionsDlg::FillList(const std::vector<int>& pages, BOOL bAllTicked) {
    m_wndList.ResetContent();
    for (int iPage : pages) {
        CString strLabel;
        m_parentBar.GetTabLabel(iPage, strLabel);
        const int iItem = m_wndList.AddString(strLabel);
        m_wndList.SetItemData(iItem, static_cast<DWORD_PTR>(iPage));
        m_wndList.SetCheck(iItem, bAllTicked || m_parentBar.IsTabVisible(iPage) ? 1 : 0);
    }
    m_wndList.SetCurSel(0);
    UpdateButtons();
}

void CQXVPOutlookOptionsDlg::UpdateButtons() {
    const int iSel = m_wndList.GetCurSel();
    // With three rows, Up is off at row 0 and Down at row 2. Without a selection iSel is -1 and
    // both are off.
    m_wndMoveUp.EnableWindow(iSel > 0);
    m_wndMoveDown.EnableWindow(iSel >= 0 && iSel < m_wndList.GetCount() - 1);
}

void CQXVPOutlookOptionsDlg::OnSelchange() {
    UpdateButtons();
}

void CQXVPOutlookOptionsDlg::OnDblclkList() {
    const int iSel = m_wndList.GetCurSel();
    if (iSel >= 0)
        m_wndList.SetCheck(iSel, m_wndList.GetCheck(iSel) ? 0 : 1);
}

void CQXVPOutlookOptionsDlg::MoveSelected(int nStep) {
    const int iSel = m_wndList.GetCurSel();
    const int iNew = iSel + nStep;
    if (iSel < 0 || iNew < 0 || iNew >= m_wndList.GetCount())
        return;
    // Deleting the row loses its text, data and tick, so all three are read first.
    CString strLabel;
    m_wndList.GetText(iSel, strLabel);
    const DWORD_PTR dwData = m_wndList.GetItemData(iSel);
    const int nCheck = m_wndList.GetCheck(iSel);
    m_wndList.DeleteString(static_cast<UINT>(iSel));
    // The deletion has already closed the gap, so iNew holds for both directions: moving B down in
    // A, B, C leaves A, C, and inserting at 2 gives A, C, B.
    m_wndList.InsertString(iNew, strLabel);
    m_wndList.SetItemData(iNew, dwData);
    m_wndList.SetCheck(iNew, nCheck);
    m_wndList.SetCurSel(iNew);
    UpdateButtons();
}

void CQXVPOutlookOptionsDlg::OnMoveUp() {
    MoveSelected(-1);
}

void CQXVPOutlookOptionsDlg::OnMoveDown() {
    MoveSelected(1);
}

void CQXVPOutlookOptionsDlg::OnReset() {
    // The order the pages were added in is the order of their tab ids.
    std::vector<int> pages(static_cast<size_t>(m_parentBar.GetTabsNum()));
    std::iota(pages.begin(), pages.end(), 0);
    // Page indices are sorted here, not the pages: tab ids 7, 3, 5 give the list 1, 2, 0.
    std::stable_sort(pages.begin(), pages.end(),
                     [this](int a, int b) { return m_parentBar.GetTabID(a) < m_parentBar.GetTabID(b); });
    FillList(pages, TRUE);
}

void CQXVPOutlookOptionsDlg::OnOK() {
    CArray<int, int> arOrder;
    for (int i = 0; i < m_wndList.GetCount(); ++i) {
        const int iPage = static_cast<int>(m_wndList.GetItemData(i));
        // The item data holds indices from before the reorder, so visibility has to be set before
        // RestoreTabOrder gives those indices to other pages.
        m_parentBar.ShowTab(iPage, m_wndList.GetCheck(i) != 0, FALSE);
        arOrder.Add(iPage);
    }
    m_parentBar.RestoreTabOrder(arOrder);
    CDialog::OnOK();
}
