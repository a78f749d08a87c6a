#pragma once
// CQXVPMousePage: the customization sheet's Mouse page. It lists the views the mouse manager knows,
// with their icons, and for the selected one either switches its double click off or associates it
// with a command of the catalogue; each choice takes effect at once in the mouse manager.

#include "platform/afx/Button.h"
#include "platform/afx/ListBox.h"
#include "platform/afx/ListCtrl.h"
#include "platform/afx/PropertyPage.h"
#include "platform/afx/Static.h"
#include "platform/gdi/ImageList.h"

class CQXVPMousePage : public CPropertyPage {
public:
    CQXVPMousePage();
    ~CQXVPMousePage() override;

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnNoDoubleClick();
    void OnAssignDoubleClick();
    void OnSelchangeListOfCommands();
    void OnItemchangedListViews(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    // Shows the command's prompt and selects it in the list; FALSE when the list has no such command.
    BOOL SelectCommand(UINT uiCmd);

private:
    // The command controls follow whether the view has a double-click command.
    void EnableCommands(BOOL bEnable);

    int m_iCurrViewId = -1;
    CImageList m_ViewsImages;
    CListCtrl m_wndListOfViews;
    CListBox m_wndListOfCommands;
    CButton m_wndNoDoubleClick;
    CButton m_wndAssociate;
    CStatic m_wndCommandDescription;
    CString m_strCommandDescription;
};
