/*
 * Runs a small dialog that moves a name between its edit field and m_strToolbarName, which the
 * caller may fill before DoModal and reads after OK.
 */
#include "ui/customize/ToolbarNameDlg.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/DDX.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/MessageMap.h"

namespace {

constexpr UINT kIddToolbarName = 16130;
constexpr int kIdcToolbarName = 16516;

} // namespace

// clang-format off
BEGIN_MESSAGE_MAP(CToolbarNameDlg, CDialog)
    ON_EN_UPDATE(kIdcToolbarName, &CToolbarNameDlg::OnUpdateToolbarName)
END_MESSAGE_MAP()
// clang-format on

CToolbarNameDlg::CToolbarNameDlg(CWnd* pParent) : CDialog(kIddToolbarName, pParent) {}

void CToolbarNameDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kIdcToolbarName, m_strToolbarName);
}

BOOL CToolbarNameDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (const CWnd* pMainWnd = AfxGetMainWnd();
        pMainWnd != nullptr && (pMainWnd->GetExStyle() & WS_EX_LAYOUTRTL) != 0)
        ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    // The base call has already filled the field, so a preset name leaves OK enabled from the
    // start.
    GetDlgItem(IDOK)->EnableWindow(!m_strToolbarName.IsEmpty());
    return TRUE;
}

void CToolbarNameDlg::OnUpdateToolbarName() {
    // Copies the field into the member first; otherwise the test below would judge the previous
    // text.
    UpdateData();
    GetDlgItem(IDOK)->EnableWindow(!m_strToolbarName.IsEmpty());
}
