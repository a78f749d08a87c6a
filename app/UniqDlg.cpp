#include "app/UniqDlg.h"

#include "app/CellText.h"
#include "app/MyQXVPListCtrl.h"
#include "app/Resource.h"
#include "platform/afx/DDX.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/MessageBox.h"

#include <string_view>
#include <utility>

BEGIN_MESSAGE_MAP(CUniqDlg, CDialog)
ON_BN_CLICKED(IDC_UNIQ_SELECT, &CUniqDlg::OnSelect)
ON_BN_CLICKED(IDC_UNIQ_REMOVE, &CUniqDlg::OnUniq)
END_MESSAGE_MAP()

CUniqDlg::CUniqDlg(CMyQXVPListCtrl& list, CWnd* pParent) : CDialog(IDD_UNIQ, pParent), m_list(list) {}

void CUniqDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_UNIQ_NAME, m_checkName);
    DDX_Control(pDX, IDC_UNIQ_SIZE, m_checkSize);
    DDX_Control(pDX, IDC_UNIQ_SELECT, m_btnSelect);
    DDX_Control(pDX, IDC_UNIQ_REMOVE, m_btnUniq);
}

BOOL CUniqDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_checkName.SetCheck(BST_CHECKED);
    m_checkSize.SetCheck(BST_CHECKED);
    return TRUE;
}

void CUniqDlg::OnSelect() {
    SelectDuplicates(m_list, m_checkName.GetCheck() == BST_CHECKED, m_checkSize.GetCheck() == BST_CHECKED);
}

void CUniqDlg::OnUniq() {
    RemoveDuplicates(m_list, m_checkName.GetCheck() == BST_CHECKED, m_checkSize.GetCheck() == BST_CHECKED);
}

BOOL CUniqDlg::FindDuplicates(CMyQXVPListCtrl& list, BOOL bName, BOOL bSize, std::vector<int>& rows) {
    if (!bName && !bSize) {
        AfxMessageBox(L"Please check parameters");
        return FALSE;
    }
    list.Sort(CMyQXVPListCtrl::kName, TRUE, FALSE);
    // The texts are read into buffers kept from row to row: a string made for every cell cost more
    // than the comparing. The sizes are read only for rows whose names match, or that have no
    // name to compare, since the rest differ already.
    CCellText previousName;
    CCellText currentName;
    CCellText previousSize;
    CCellText currentSize;
    const int nCount = list.GetItemCount();
    for (int nRow = 0; nRow < nCount; ++nRow) {
        currentName.Read(list, nRow, bName ? CMyQXVPListCtrl::kName : -1);
        if (nRow > 0 && currentName.Text() == previousName.Text() &&
            (!bSize || previousSize.Read(list, nRow - 1, CMyQXVPListCtrl::kSize) ==
                           currentSize.Read(list, nRow, CMyQXVPListCtrl::kSize)))
            rows.push_back(nRow - 1);
        std::swap(previousName, currentName);
    }
    return TRUE;
}

BOOL CUniqDlg::SelectDuplicates(CMyQXVPListCtrl& list, BOOL bName, BOOL bSize) {
    std::vector<int> rows;
    if (!FindDuplicates(list, bName, bSize, rows))
        return FALSE;
    for (const int nRow : rows)
        list.SetItemState(nRow, LVIS_SELECTED, LVIS_SELECTED);
    return TRUE;
}

BOOL CUniqDlg::RemoveDuplicates(CMyQXVPListCtrl& list, BOOL bName, BOOL bSize) {
    // A row goes when its next row duplicates it in the sorted order; taking one out brings that
    // next row to its place, to be compared with the one after, so the rows that go are known
    // before any goes; the list takes them out together.
    std::vector<int> rows;
    if (!FindDuplicates(list, bName, bSize, rows))
        return FALSE;
    list.DeleteRows(rows);
    return TRUE;
}
