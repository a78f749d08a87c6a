#pragma once
// CQXVPToolsPage: the customization sheet's Tools page. The list holds the user's tools; the
// selected one's command, arguments and initial folder are edited below it, each change applied to
// the tool at once (a new command brings its icon, found along PATH for a bare name). Where the
// manager names menus of arguments and of folders, a menu button beside each box offers them: the
// string resource of the item chosen is typed into the box at its caret. The page is made while a
// user-tools manager exists.

#include "platform/afx/Button.h"
#include "platform/afx/Edit.h"
#include "platform/afx/PropertyPage.h"
#include "ui/controls/MenuButton.h"
#include "ui/customize/ToolsList.h"

class CQXVPToolbarCustomize;
class CQXVPUserTool;

class CQXVPToolsPage : public CPropertyPage {
public:
    CQXVPToolsPage();
    ~CQXVPToolsPage() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    // The page is left only for tools the sheet accepts (ValidateTools).
    BOOL OnKillActive() override;

    // A new tool of the manager's, or null, with the limit told, when the range is full.
    CQXVPUserTool* CreateNewTool();
    // The tool whose fields the page shows and edits; null for none.
    void SelectTool(CQXVPUserTool* pTool);
    CQXVPUserTool* GetSelectedTool() const { return m_pSelTool; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnUpdateTool();
    void OnBrowseCommand();
    void OnArgumentsMenu();
    void OnInitialDirMenu();
    DECLARE_MESSAGE_MAP()

private:
    void EnableControls();
    // The first submenu of the menu resource, given to the button, which is shown; nothing for id 0.
    void OfferMenu(CQXVPMenuButton& button, HMENU& hMenu, UINT uiMenuId);
    // The string resource of the item chosen from the button's menu, typed into the box.
    void TypeChosenText(const CQXVPMenuButton& button, CEdit& edit);
    // The sheet the page is on; null outside one.
    CQXVPToolbarCustomize* GetSheet() const;

    CQXVPMenuButton m_wndInitialDirMenuBtn;
    CQXVPMenuButton m_wndArgumentsMenuBtn;
    CEdit m_wndArgumentsEdit;
    CEdit m_wndInitialDirEdit;
    CEdit m_wndCommandEdit;
    CButton m_wndBrowseBtn;
    CToolsList m_wndToolsList;
    CString m_strCommand;
    CString m_strArguments;
    CString m_strInitialDirectory;
    CQXVPUserTool* m_pSelTool = nullptr;
    HMENU m_hArgumentsMenu = nullptr;
    HMENU m_hInitialDirMenu = nullptr;
    // While the page fills the fields from a tool, their changes are not the user's.
    BOOL m_bFilling = FALSE;
};
