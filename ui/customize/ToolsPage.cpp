/*
 * Shows and edits the command, arguments and initial directory of the user's tools. SelectTool
 * copies a tool into the page's strings and from there into the fields; typing goes the other way
 * through OnUpdateTool, straight into the tool, without a separate apply step. m_pSelTool is the
 * tool the fields belong to, and m_bFilling keeps a fill from being taken for typing. The sheet
 * hears of each selection change before and after it, and its check of the tools can keep the user
 * on the page.
 */
#include "ui/customize/ToolsPage.h"

#include "platform/afx/DDX.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/FileDialog.h"
#include "platform/afx/MessageBox.h"
#include "platform/afx/MessageMap.h"
#include "platform/user/ResourceApi.h"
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
constexpr int kIdcArgumentsMenu = 16989;
constexpr int kIdcInitialDirMenu = 16997;
constexpr UINT kIdsTooManyTools = 16024;

} // namespace

// clang-format off
BEGIN_MESSAGE_MAP(CQXVPToolsPage, CPropertyPage)
    ON_EN_UPDATE(kIdcCommand, &CQXVPToolsPage::OnUpdateTool)
    ON_EN_UPDATE(kIdcArguments, &CQXVPToolsPage::OnUpdateTool)
    ON_EN_UPDATE(kIdcInitialDir, &CQXVPToolsPage::OnUpdateTool)
    ON_BN_CLICKED(kIdcBrowse, &CQXVPToolsPage::OnBrowseCommand)
    ON_BN_CLICKED(kIdcArgumentsMenu, &CQXVPToolsPage::OnArgumentsMenu)
    ON_BN_CLICKED(kIdcInitialDirMenu, &CQXVPToolsPage::OnInitialDirMenu)
END_MESSAGE_MAP()
// clang-format on

CQXVPToolsPage::CQXVPToolsPage() : CPropertyPage(kIddToolsPage), m_wndToolsList(*this) {}

// The page owns the loaded menus. The buttons hold only submenus of them, which DestroyMenu frees
// together with their parent.
CQXVPToolsPage::~CQXVPToolsPage() {
    for (HMENU hMenu : {m_hArgumentsMenu, m_hInitialDirMenu})
        if (hMenu != nullptr)
            ::DestroyMenu(hMenu);
}

void CQXVPToolsPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, kIdcInitialDirMenu, m_wndInitialDirMenuBtn);
    DDX_Control(pDX, kIdcArgumentsMenu, m_wndArgumentsMenuBtn);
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
    // The sheet's hook runs while the list still has no tools from the manager.
    if (CQXVPToolbarCustomize* pSheet = GetSheet())
        pSheet->ToolsPageInitHook();
    if (g_pUserToolsManager != nullptr) {
        for (CQXVPUserTool* pTool : g_pUserToolsManager->GetUserTools())
            m_wndToolsList.AddItem(pTool->m_strLabel, reinterpret_cast<DWORD_PTR>(pTool));
        OfferMenu(m_wndInitialDirMenuBtn, m_hInitialDirMenu, g_pUserToolsManager->GetInitialDirMenuID());
        OfferMenu(m_wndArgumentsMenuBtn, m_hArgumentsMenu, g_pUserToolsManager->GetArgumentsMenuID());
    }
    // The page opens with no tool selected, so the fields start empty and disabled.
    SelectTool(nullptr);
    return TRUE;
}

// hMenu refers to the page's member, so the destructor finds the loaded menu there. An id of 0
// means the manager offers no menu, and a menu already loaded is not loaded twice.
void CQXVPToolsPage::OfferMenu(CQXVPMenuButton& button, HMENU& hMenu, UINT uiMenuId) {
    if (uiMenuId == 0 || hMenu != nullptr)
        return;
    hMenu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(uiMenuId));
    if (hMenu == nullptr)
        return;
    // A menu resource loads as a menu bar; what the button can pop up is its first submenu.
    button.m_hMenu = ::GetSubMenu(hMenu, 0);
    button.m_bRightArrow = TRUE;
    button.ShowWindow(SW_SHOW);
}

// The chosen menu item's id is also the id of the string to insert. A result of 0, when nothing
// was chosen, or an id without a string leaves the field alone.
void CQXVPToolsPage::TypeChosenText(const CQXVPMenuButton& button, CEdit& edit) {
    CString strText;
    if (button.m_nMenuResult == 0 || !strText.LoadString(static_cast<UINT>(button.m_nMenuResult)))
        return;
    ::SetFocus(edit.GetSafeHwnd());
    // Sent as typed characters, the text goes in at the caret and replaces any selected text. The
    // field reports the change as it does for typing, so OnUpdateTool stores it.
    for (int i = 0; i < strText.GetLength(); ++i)
        edit.SendMessage(WM_CHAR, static_cast<WPARAM>(strText[i]));
}

void CQXVPToolsPage::OnArgumentsMenu() {
    TypeChosenText(m_wndArgumentsMenuBtn, m_wndArgumentsEdit);
}

void CQXVPToolsPage::OnInitialDirMenu() {
    TypeChosenText(m_wndInitialDirMenuBtn, m_wndInitialDirEdit);
}

// Answers null in two cases: silently without a manager, and with a message naming the maximum
// when the manager makes no further tool. The list then drops its new item.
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

// Null when the page's parent is not a customization sheet, so callers must test the answer.
CQXVPToolbarCustomize* CQXVPToolsPage::GetSheet() const {
    return DYNAMIC_DOWNCAST(CQXVPToolbarCustomize, GetParent());
}

// The sheet is called first with the old tool and last with the new one, when the fields already
// show it. Either may be null.
void CQXVPToolsPage::SelectTool(CQXVPUserTool* pTool) {
    CQXVPToolbarCustomize* pSheet = GetSheet();
    if (pSheet != nullptr)
        pSheet->BeforeToolSelectionChange(m_pSelTool);
    m_pSelTool = pTool;
    m_strCommand = pTool != nullptr ? pTool->GetCommand() : CString();
    m_strArguments = pTool != nullptr ? pTool->m_strArguments : CString();
    m_strInitialDirectory = pTool != nullptr ? pTool->m_strInitialDirectory : CString();
    // Writing a field can raise EN_UPDATE. Without the flag, the new command's arrival could make
    // OnUpdateTool read the arguments still on screen from the previous tool and store them in the
    // new one.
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
    m_wndArgumentsMenuBtn.EnableWindow(bEnable);
    m_wndInitialDirMenuBtn.EnableWindow(bEnable);
}

// Stores all three fields whichever of them changed. Without a selected tool the strings are
// emptied, so no text is left over for a later exchange.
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
    if (g_pUserToolsManager == nullptr)
        return;
    const CString& strDefExt = g_pUserToolsManager->GetDefExt();
    const CString& strFilter = g_pUserToolsManager->GetFilter();
    // An empty extension or filter is passed as null, which the file dialog takes as not given.
    CFileDialog dlg(TRUE, strDefExt.IsEmpty() ? nullptr : static_cast<LPCTSTR>(strDefExt), nullptr,
                    OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                    strFilter.IsEmpty() ? nullptr : static_cast<LPCTSTR>(strFilter), this);
    if (dlg.DoModal() != IDOK)
        return;
    m_wndCommandEdit.SetWindowText(dlg.GetPathName());
    // Called directly, so the chosen path is stored whether or not the field reports the new text.
    OnUpdateTool();
}

// Answering FALSE keeps this page active, so the user cannot move to another page while the sheet
// rejects the tools. The sheet runs the same check when it is closed.
BOOL CQXVPToolsPage::OnKillActive() {
    CQXVPToolbarCustomize* pSheet = GetSheet();
    if (pSheet != nullptr && g_pUserToolsManager != nullptr) {
        CObList lstTools;
        g_pUserToolsManager->ListTools(lstTools);
        if (!pSheet->ValidateTools(lstTools))
            return FALSE;
    }
    return CPropertyPage::OnKillActive();
}

void CQXVPToolsPage::OnOK() {
    // Takes over what is in the fields before the base class finishes the page.
    OnUpdateTool();
    CPropertyPage::OnOK();
}
