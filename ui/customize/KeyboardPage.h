#pragma once
// CQXVPKeyboardPage: the customization sheet's Keyboard page. The user picks a command by category,
// sees its keys in the table of the frame (or of a document template), presses a new shortcut in the
// key edit, and assigns it, unless another command holds that key already, which the page names;
// keys are removed one by one or reset all at once. Every change replaces the table in use at once
// through the keyboard manager.

#include "platform/afx/Button.h"
#include "platform/afx/ComboBox.h"
#include "platform/afx/ListBox.h"
#include "platform/afx/PropertyPage.h"
#include "platform/afx/Static.h"
#include "platform/user/ResourceTypes.h"
#include "ui/customize/KeyAssign.h"

#include <vector>

class CFrameWnd;
class CMultiDocTemplate;
class CQXVPToolbarButton;

class CQXVPKeyboardPage : public CPropertyPage {
public:
    CQXVPKeyboardPage(CFrameWnd* pParentFrame, BOOL bAutoSet);
    ~CQXVPKeyboardPage() override;

    void SetAllCommandsName(LPCTSTR lpszName) { m_strAllCommands = lpszName; }
    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnSelchangeCategory();
    void OnSelchangeCommandsList();
    void OnSelchangeCurrentKeysList();
    void OnUpdateNewShortcutKey();
    void OnSelchangeViewType();
    void OnAssign();
    void OnRemove();
    void OnResetAll();
    DECLARE_MESSAGE_MAP()

private:
    // The working copy of the selected target's table is made anew and installed.
    void SetEntries(std::vector<ACCEL> entries);
    void ShowCommandKeys();
    CMultiDocTemplate* SelectedTemplate() const;

    CStatic m_wndAssignedToTitle;
    CKeyAssign m_wndNewKey;
    CComboBox m_wndViewTypeList;
    CStatic m_wndViewIcon;
    CButton m_wndRemoveButton;
    CListBox m_wndCurrentKeysList;
    CListBox m_wndCommandsList;
    CComboBox m_wndCategoryList;
    CButton m_wndAssignButton;
    CString m_strDescription;
    CString m_strAssignedTo;
    std::vector<ACCEL> m_Entries;
    CQXVPToolbarButton* m_pSelButton = nullptr;
    int m_iSelectedKey = -1;
    CFrameWnd* m_pParentFrame;
    BOOL m_bAutoSet;
    CString m_strAllCommands;
};
