#include "app/UniqDlg.h"

#include "app/MyQXVPListCtrl.h"
#include "app/Resource.h"
#include "platform/afx/DDX.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/MessageBox.h"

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
    CString strPrevName;
    CString strPrevSize;
    for (int nRow = 0; nRow < list.GetItemCount(); ++nRow) {
        CString strName = bName ? list.GetItemText(nRow, CMyQXVPListCtrl::kName) : CString();
        CString strSize = bSize ? list.GetItemText(nRow, CMyQXVPListCtrl::kSize) : CString();
        if (nRow > 0 && strName == strPrevName && strSize == strPrevSize)
            rows.push_back(nRow - 1);
        strPrevName = std::move(strName);
        strPrevSize = std::move(strSize);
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
    // before any goes. From the bottom up, each deletion leaves the indexes above it as they are.
    std::vector<int> rows;
    if (!FindDuplicates(list, bName, bSize, rows))
        return FALSE;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        list.DeleteItem(*it);
    return TRUE;
}
