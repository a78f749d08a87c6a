// CQXVPCustomizePage: the categories, the commands of the chosen one and the chosen command's
// description.

#include "ui/customize/CustomizePage.h"

#include "platform/afx/DDX.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/MessageMap.h"
#include "platform/user/PaintApi.h"
#include "ui/customize/ToolbarCustomize.h"
#include "ui/toolbars/CommandManager.h"
#include "ui/toolbars/ToolbarButton.h"

#include <cwchar>

namespace {

constexpr UINT kIddCommandsPage = 16104;
constexpr int kIdcCategories = 16601;
constexpr int kIdcCommands = 16602;
constexpr int kIdcDescription = 16603;

// The text a command shows in its category's list: its second text where its own text would not tell
// it apart, or in "All Commands", else its text.
CString ListedText(const CQXVPToolbarButton& button, BOOL bAllCommands,
                   const CQXVPToolbarCustomize::ButtonList& buttons) {
    // The button is itself in the list that is counted, so 2 is the least that shows a clash. Two
    // commands named "Options" then show their second texts, where they have them.
    const BOOL bSecondText =
        !button.m_strTextCustom.IsEmpty() &&
        (bAllCommands || CQXVPToolbarCustomize::CountButtonsWithText(button.m_strText, buttons) >= 2);
    return bSecondText ? button.m_strTextCustom : button.m_strText;
}

// Where a text goes in a list kept in the order of its code units.
int SortedPlace(const CListBox& list, const CString& strText) {
    // Stops at the first greater item, so equal texts keep the order they came in. With "Copy" and
    // "Paste" listed, "Cut" goes to 1, while "Zoom" gives -1, which makes InsertString append it.
    CString strItem;
    for (int i = 0; i < list.GetCount(); ++i) {
        list.GetText(i, strItem);
        if (std::wcscmp(strItem.GetString(), strText.GetString()) > 0)
            return i;
    }
    return -1;
}

} // namespace

// clang-format off
BEGIN_MESSAGE_MAP(CQXVPCustomizePage, CPropertyPage)
    ON_LBN_SELCHANGE(kIdcCategories, &CQXVPCustomizePage::OnCategorySelected)
    ON_LBN_SELCHANGE(kIdcCommands, &CQXVPCustomizePage::OnCommandSelected)
END_MESSAGE_MAP()
// clang-format on

CQXVPCustomizePage::CQXVPCustomizePage() : CPropertyPage(kIddCommandsPage) {}

CQXVPCustomizePage::~CQXVPCustomizePage() = default;

void CQXVPCustomizePage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, kIdcCategories, m_wndCategory);
    DDX_Control(pDX, kIdcCommands, m_wndTools);
    DDX_Text(pDX, kIdcDescription, m_strButtonDescription);
}

BOOL CQXVPCustomizePage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    // Under a parent of another class the category list stays empty, and the first selection below
    // is skipped.
    if (const auto* pSheet = DYNAMIC_DOWNCAST(CQXVPToolbarCustomize, GetParent()))
        pSheet->FillCategoryList(m_wndCategory, TRUE);
    if (m_wndCategory.GetCount() > 0) {
        m_wndCategory.SetCurSel(0);
        // SetCurSel sends no selection message, so the handler is called by hand; without it the
        // command list would start empty.
        OnCategorySelected();
    }
    return TRUE;
}

void CQXVPCustomizePage::OnCategorySelected() {
    UpdateData();
    // Keeps the list from repainting for each row. A return added before the matching TRUE would
    // leave it frozen.
    m_wndTools.SendMessage(WM_SETREDRAW, FALSE);
    m_wndTools.ResetContent();
    SetSelectedButton(nullptr);

    const int iCategory = m_wndCategory.GetCurSel();
    if (iCategory >= 0) {
        CString strCategory;
        m_wndCategory.GetText(iCategory, strCategory);
        // "All Commands" is known only by its name, so the text given to SetAllCommandsName must
        // equal the listed one exactly.
        const BOOL bAllCommands = strCategory == m_strAllCommands;
        const auto* pButtons =
            static_cast<const CQXVPToolbarCustomize::ButtonList*>(m_wndCategory.GetItemDataPtr(iCategory));
        for (const auto& pButton : *pButtons) {
            // A command without an image of its own draws the one the user gives it.
            pButton->m_bUserButton = pButton->m_nID != static_cast<UINT>(-1) &&
                                     GetCommandManager()->GetCmdImage(pButton->m_nID, FALSE) < 0;
            const CString strText = ListedText(*pButton, bAllCommands, *pButtons);
            // InsertString puts the row exactly where it is told, whatever the list's style; for
            // other categories AddString leaves the place to the list.
            const int iItem = bAllCommands
                                  ? m_wndTools.InsertString(SortedPlace(m_wndTools, strText), strText)
                                  : m_wndTools.AddString(strText);
            // The row borrows the pointer from the category's list, so that list must keep the
            // button as long as the row shows.
            m_wndTools.SetItemDataPtr(iItem, pButton.get());
        }
    }
    m_wndTools.SendMessage(WM_SETREDRAW, TRUE);
    ::InvalidateRect(m_wndTools.GetSafeHwnd(), nullptr, TRUE);
}

void CQXVPCustomizePage::OnCommandSelected() {
    // With no row selected GetButton gives null, which empties the description.
    SetSelectedButton(m_wndTools.GetButton(m_wndTools.GetCurSel()));
}

void CQXVPCustomizePage::SetSelectedButton(CQXVPToolbarButton* pButton) {
    m_pSelButton = pButton;
    m_strButtonDescription.Empty();
    if (pButton != nullptr) {
        const auto* pSheet = DYNAMIC_DOWNCAST(CQXVPToolbarCustomize, GetParent());
        // Id 0 has no prompt to look up, so the button's text stands in. For other ids the
        // description stays empty when there is no sheet or no parent frame.
        if (pButton->m_nID == 0)
            m_strButtonDescription = pButton->m_strText;
        else if (pSheet != nullptr && pSheet->GetParentFrame() != nullptr)
            pSheet->GetParentFrame()->GetMessageString(pButton->m_nID, m_strButtonDescription);
    }
    // Runs for null too, so that the previous description also leaves the screen.
    UpdateData(FALSE);
}
