#pragma once
// CQXVPMenuPage: the customization sheet's Menu page. While it is open the frame's menu bar shows the
// menu chosen in "Show Menus for:" (the default menu or a document template's), which the user edits
// there as a toolbar; the context menus of the context-menu manager open one at a time as editable
// popups. Either kind is reset to its resource after the user agrees. The page also sets how menus
// open (their animation) and whether they cast shadows, which take effect as the page goes.
//
// Each layout edited is kept in the saved-menu store as the page moves on, and the menu bar shows
// the frame's own menu again when the page goes.

#include "platform/afx/Button.h"
#include "platform/afx/ComboBox.h"
#include "platform/afx/PropertyPage.h"
#include "platform/afx/Static.h"
#include "ui/toolbars/MenuBar.h"

class CFrameWnd;
class CQXVPPopupMenu;

class CQXVPMenuPage : public CPropertyPage, public CQXVPMenuBarPage {
public:
    // With bAutoSet the menus of the application's document templates are offered too.
    CQXVPMenuPage(CFrameWnd* pParentFrame, BOOL bAutoSet);
    ~CQXVPMenuPage() override;

    BOOL OnInitDialog() override;
    // Shows the menu of the template (null: the default menu) in the menu bar; FALSE when the combo
    // box does not offer it. Without bSaveMenu the layout shown so far is not kept (its menu is gone).
    BOOL SelectMenu(CDocTemplate* pTemplate, BOOL bSaveMenu) override;
    // The open context menu closed by itself: its layout is kept and nothing is selected any more.
    void CloseContextMenu(CQXVPPopupMenu* pMenu);

    // Where the last context menu edited stood on the screen, so that the next one opens there.
    static CPoint s_ptContextMenuPos;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnSelchangeMenuFrame();
    void OnSelchangeMenuContext();
    void OnResetFrameMenu();
    void OnResetContextMenu();
    void OnMenuOptionChanged();
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // The template of the selected "Show Menus for:" entry; null for the default menu or none.
    CDocTemplate* SelectedTemplate() const;
    // The name the combo box shows for the selected entry.
    CString SelectedName(const CComboBox& wndCombo) const;
    // Asks whether the named menu should lose every change; TRUE on Yes.
    static BOOL AskReset(const CString& strName);
    // Keeps the open context menu's layout and where it stands.
    void SaveContextMenu();
    // Hides and disables the context-menu controls.
    void HideContextMenus();

    CStatic m_wndMenuAnimationsLabel;
    CComboBox m_wndMenuAnimations;
    CButton m_wndMenuShadows;
    CStatic m_wndContextFrame;
    CStatic m_wndContextHint;
    CButton m_wndResetMenuButton;
    CStatic m_wndContextMenuCaption;
    CComboBox m_wndContextMenus;
    CStatic m_wndIcon;
    CComboBox m_wndMenuesList;
    CString m_strMenuDescr;
    CString m_strContextMenuName;
    CString m_strMenuName;
    int m_iMenuAnimationType = 0;
    BOOL m_bMenuShadows = TRUE;

    CQXVPMenuBar* m_pMenuBar = nullptr;
    HMENU m_hmenuCurr = nullptr;
    HMENU m_hmenuSelected = nullptr;
    CQXVPPopupMenu* m_pContextMenu = nullptr;
    UINT m_uiContextMenuResId = 0;
    BOOL m_bIsDefaultMDIMenu = FALSE;
    BOOL m_bAutoSet;
    CFrameWnd* m_pParentFrame;
};
