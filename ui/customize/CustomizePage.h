#pragma once
// CQXVPCustomizePage: the customization sheet's Commands page. It lists the catalogue's categories
// and the commands of the chosen one, each drawn as its toolbar button; a command dragged from the
// list onto a toolbar or a menu becomes a button there. Below the lists the chosen command's status
// prompt describes it.

#include "platform/afx/ListBox.h"
#include "platform/afx/PropertyPage.h"
#include "platform/base/String.h"
#include "ui/customize/ButtonsTextList.h"

class CQXVPToolbarButton;

class CQXVPCustomizePage : public CPropertyPage {
public:
    CQXVPCustomizePage();
    ~CQXVPCustomizePage() override;

    // The name "All Commands" goes by, where every command is listed by its second text.
    void SetAllCommandsName(LPCTSTR lpszName) { m_strAllCommands = lpszName; }
    // The description shows the button's command; none empties it.
    void SetSelectedButton(CQXVPToolbarButton* pButton);
    CQXVPToolbarButton* GetSelectedButton() const { return m_pSelButton; }

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnCategorySelected();
    void OnCommandSelected();
    DECLARE_MESSAGE_MAP()

private:
    CListBox m_wndCategory;
    CButtonsTextList m_wndTools;
    CString m_strButtonDescription;
    CQXVPToolbarButton* m_pSelButton = nullptr;
    CString m_strAllCommands;
};
