#pragma once
// CQXVPToolbarsPage: the customization sheet's Toolbars page. It lists the frame's toolbars with a
// check box each that shows or hides the toolbar (a toolbar that cannot be closed beeps and stays),
// resets one toolbar or all of them to the buttons of their resources, switches a toolbar's text
// labels, and, where user toolbars are enabled, has the frame make, rename and delete them.

#include "platform/afx/Button.h"
#include "platform/afx/PropertyPage.h"
#include "ui/controls/ExCheckList.h"

class CFrameWnd;
class CQXVPToolBar;

class CQXVPToolbarsPage : public CPropertyPage {
public:
    explicit CQXVPToolbarsPage(CFrameWnd* pParentFrame);
    ~CQXVPToolbarsPage() override;

    // Whether New, Rename and Delete are offered; only before the page is first shown.
    void EnableUserDefinedToolbars(BOOL bEnable) { m_bUserDefinedToolbars = bEnable; }
    // The toolbar's check follows its being shown or hidden.
    void ShowToolBarCheck(CQXVPToolBar* pToolBar, BOOL bShow);
    // The toolbar the buttons work on; null without a selection.
    CQXVPToolBar* GetSelectedToolbar() const { return m_pSelectedToolbar; }

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // A changed check comes before the page's other commands.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnSelectToolbar();
    void OnDblclkToolbarList();
    void OnShowTextLabels();
    void OnResetToolbar();
    void OnResetAllToolbars();
    void OnNewToolbar();
    void OnRenameToolbar();
    void OnDeleteToolbar();
    DECLARE_MESSAGE_MAP()

private:
    void OnToolbarCheckChanged();
    // The entry of the toolbar, -1 when the list has none.
    int FindToolbar(const CQXVPToolBar* pToolBar) const;
    CQXVPToolBar* ToolbarAt(int iEntry) const;
    // Adds the toolbar's entry under the name (its window text, "<Untitled>" without one) at the
    // index (-1: at the end); answers the entry.
    int AddToolbarEntry(CQXVPToolBar* pToolBar, const CString& strName, int iIndex = -1);
    // The entry becomes the selection, in view, and the buttons follow it.
    void SelectEntry(int iEntry);
    // Asks the user the question of the string, formatted with the text; TRUE for Yes.
    static BOOL AskYesNo(UINT nIDPrompt, LPCTSTR lpszText);

    CButton m_wndTextLabels;
    CButton m_bntRenameToolbar;
    CButton m_btnNewToolbar;
    CButton m_btnDelete;
    CButton m_btnReset;
    CQXVPExCheckList m_wndToolbarList;
    int m_bTextLabels = FALSE;
    CQXVPToolBar* m_pSelectedToolbar = nullptr;
    BOOL m_bUserDefinedToolbars = FALSE;
    CFrameWnd* m_pParentFrame;
};
