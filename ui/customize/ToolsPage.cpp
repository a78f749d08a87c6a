#include "ui/customize/ToolsPage.h"

#include "platform/afx/DDX.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/FileDialog.h"
#include "platform/afx/MessageBox.h"
#include "platform/afx/MessageMap.h"
#include "ui/customize/ToolbarCustomize.h"
#include "ui/customize/UserTool.h"
#include "ui/customize/UserToolsManager.h"

namespace {

constexpr UINT kIddToolsPage = 16928;
constexpr int kIdcToolsList = 16921;
constexpr int kIdcCommand = 16922;
constexpr int kIdcBrowse = 16923;
constexpr int kIdcArguments = 16924;
constexpr int kIdcInitialDir = 16925;
constexpr UINT kIdsTooManyTools = 16024;

} // namespace

// clang-format off
BEGIN_MESSAGE_MAP(CQXVPToolsPage, CPropertyPage)
    ON_EN_UPDATE(kIdcCommand, &CQXVPToolsPage::OnUpdateTool)
    ON_EN_UPDATE(kIdcArguments, &CQXVPToolsPage::OnUpdateTool)
    ON_EN_UPDATE(kIdcInitialDir, &CQXVPToolsPage::OnUpdateTool)
    ON_BN_CLICKED(kIdcBrowse, &CQXVPToolsPage::OnBrowseCommand)
END_MESSAGE_MAP()
// clang-format on

CQXVPToolsPage::CQXVPToolsPage() : CPropertyPage(kIddToolsPage), m_wndToolsList(*this) {}

CQXVPToolsPage::~CQXVPToolsPage() = default;

void CQXVPToolsPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, kIdcArguments, m_wndArgumentsEdit);
    DDX_Control(pDX, kIdcInitialDir, m_wndInitialDirEdit);
    DDX_Control(pDX, kIdcCommand, m_wndCommandEdit);
    DDX_Control(pDX, kIdcBrowse, m_wndBrowseBtn);
    DDX_Control(pDX, kIdcToolsList, m_wndToolsList);
    DDX_Text(pDX, kIdcCommand, m_strCommand);
    DDX_Text(pDX, kIdcArguments, m_strArguments);
    DDX_Text(pDX, kIdcInitialDir, m_strInitialDirectory);
}

BOOL CQXVPToolsPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    m_wndToolsList.SetStandardButtons();
    if (CQXVPToolbarCustomize* pSheet = GetSheet())
        pSheet->ToolsPageInitHook();
    if (g_pUserToolsManager != nullptr) {
        const CObList& tools = g_pUserToolsManager->GetUserTools();
        for (POSITION pos = tools.GetHeadPosition(); pos != nullptr;) {
            auto* pTool = static_cast<CQXVPUserTool*>(tools.GetNext(pos));
            m_wndToolsList.AddItem(pTool->m_strLabel, reinterpret_cast<DWORD_PTR>(pTool));
        }
    }
    SelectTool(nullptr);
    return TRUE;
}

CQXVPUserTool* CQXVPToolsPage::CreateNewTool() {
    if (g_pUserToolsManager == nullptr)
        return nullptr;
    CQXVPUserTool* pTool = g_pUserToolsManager->CreateNewTool();
    if (pTool == nullptr) {
        CString strFormat;
        strFormat.LoadString(kIdsTooManyTools);
        CString strMessage;
        strMessage.Format(strFormat, g_pUserToolsManager->GetMaxTools());
        AfxMessageBox(strMessage, MB_OK | MB_ICONINFORMATION);
    }
    return pTool;
}

CQXVPToolbarCustomize* CQXVPToolsPage::GetSheet() const {
    return DYNAMIC_DOWNCAST(CQXVPToolbarCustomize, GetParent());
}

void CQXVPToolsPage::SelectTool(CQXVPUserTool* pTool) {
    CQXVPToolbarCustomize* pSheet = GetSheet();
    if (pSheet != nullptr)
        pSheet->BeforeToolSelectionChange(m_pSelTool);
    m_pSelTool = pTool;
    m_strCommand = pTool != nullptr ? pTool->GetCommand() : CString();
    m_strArguments = pTool != nullptr ? pTool->m_strArguments : CString();
    m_strInitialDirectory = pTool != nullptr ? pTool->m_strInitialDirectory : CString();
    m_bFilling = TRUE;
    UpdateData(FALSE);
    m_bFilling = FALSE;
    EnableControls();
    if (pSheet != nullptr)
        pSheet->AfterToolSelectionChange(m_pSelTool);
}

void CQXVPToolsPage::EnableControls() {
    const BOOL bEnable = m_pSelTool != nullptr;
    m_wndCommandEdit.EnableWindow(bEnable);
    m_wndArgumentsEdit.EnableWindow(bEnable);
    m_wndInitialDirEdit.EnableWindow(bEnable);
    m_wndBrowseBtn.EnableWindow(bEnable);
}

void CQXVPToolsPage::OnUpdateTool() {
    if (m_bFilling)
        return;
    UpdateData();
    if (m_pSelTool == nullptr) {
        m_strCommand.Empty();
        m_strArguments.Empty();
        m_strInitialDirectory.Empty();
        return;
    }
    m_pSelTool->SetCommand(m_strCommand);
    m_pSelTool->m_strArguments = m_strArguments;
    m_pSelTool->m_strInitialDirectory = m_strInitialDirectory;
}

void CQXVPToolsPage::OnBrowseCommand() {
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, L"All Files (*)|*||", this);
    if (dlg.DoModal() != IDOK)
        return;
    m_wndCommandEdit.SetWindowText(dlg.GetPathName());
    OnUpdateTool();
}

BOOL CQXVPToolsPage::OnKillActive() {
    CQXVPToolbarCustomize* pSheet = GetSheet();
    if (pSheet != nullptr && g_pUserToolsManager != nullptr &&
        !pSheet->ValidateTools(g_pUserToolsManager->GetUserTools()))
        return FALSE;
    return CPropertyPage::OnKillActive();
}

void CQXVPToolsPage::OnOK() {
    OnUpdateTool();
    CPropertyPage::OnOK();
}
