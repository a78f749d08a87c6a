// The customization sheet's construction and what its catalogue answers.

#include "ui/customize/ToolbarCustomize.h"

#include "platform/afx/ComboBox.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/ListBox.h"
#include "ui/customize/CustomizePage.h"
#include "ui/customize/KeyboardPage.h"
#include "ui/customize/MousePage.h"
#include "ui/customize/OptionsPage.h"
#include "ui/customize/ToolbarsPage.h"
#include "ui/customize/ToolsPage.h"
#include "ui/foundation/VisualManager.h"
#include "ui/toolbars/ToolbarButton.h"
#include "ui/toolbars/ToolbarMenuButton.h"

#include <algorithm>

// Builds the sheet and its command catalogue, then answers queries about that catalogue. The
// constructor settles the option flags, makes the pages and only then fills the catalogue. What is
// collected lands in a map from category name to owned buttons, while a separate list remembers
// the order in which the categories were met. The fill methods share one walk over that list, and
// the lookups of single commands go to "All Commands" alone. The lists and callers receive
// pointers into the catalogue, not copies, so these hold only while the sheet lives.
IMPLEMENT_DYNAMIC(CQXVPToolbarCustomize, CPropertySheet)

namespace {

constexpr UINT kIdsCustomizeCaption = 16103;
constexpr UINT kIdsAllCommands = 16110;
constexpr UINT kIdsNewMenu = 16014;

CString LoadText(UINT nID) {
    CString strText;
    strText.LoadString(nID);
    return strText;
}

// A real command: neither a separator nor a menu of its own.
bool IsRealCommand(const std::unique_ptr<CQXVPToolbarButton>& pButton) {
    // The New Menu button made in the constructor has id 0, so its category counts as empty here
    // unless it also holds a command.
    return pButton->m_nID != 0 && pButton->m_nID != static_cast<UINT>(-1);
}

} // namespace

CQXVPToolbarCustomize::CQXVPToolbarCustomize(CFrameWnd* pWndParentFrame, BOOL bAutoSet, UINT uiFlags,
                                             const std::vector<CRuntimeClass*>& extraPages)
    : CPropertySheet(L"", pWndParentFrame), m_pParentFrame(pWndParentFrame), m_bAutoSet(bAutoSet),
      m_uiFlags(uiFlags), m_bSaveMenuAmps((uiFlags & kKeepAmpersands) != 0) {
    if (!VisualManagerInstance()->IsLook2000Allowed())
        m_uiFlags &= ~kLook2000;
    m_uiFlags &= ~kReserved;

    // The name must be loaded before CreatePages, which hands it to pages, and before the first
    // button is added, because adding compares each category name with it.
    m_strAllCommands = LoadText(kIdsAllCommands);
    CreatePages(extraPages);
    SetTitle(LoadText(kIdsCustomizeCaption));
    if (m_bAutoSet)
        CollectFrameMenus();

    const CString strNewMenu = LoadText(kIdsNewMenu);
    const CQXVPToolbarMenuButton newMenu(0, nullptr, -1, strNewMenu);
    // Added after the frame's menus, so a category of this name comes last in the order, unless a
    // menu had already created it.
    AddToCategory(strNewMenu, newMenu);
}

CQXVPToolbarCustomize::~CQXVPToolbarCustomize() {
    // The bitmap is a bare GDI handle and has to be deleted by hand; pages and buttons go with
    // their smart pointers.
    if (m_hHelpBitmap != nullptr)
        ::DeleteObject(m_hHelpBitmap);
}

const CQXVPToolbarCustomize::ButtonList*
CQXVPToolbarCustomize::GetCategoryButtons(const CString& strCategory) const {
    const auto it = m_ButtonsByCategory.find(strCategory);
    return it != m_ButtonsByCategory.end() ? &it->second : nullptr;
}

template <class Add> void CQXVPToolbarCustomize::ForEachListedCategory(BOOL bIncludeEmpty, Add&& add) const {
    auto listCategory = [&](const CString& strCategory) {
        const ButtonList* pButtons = GetCategoryButtons(strCategory);
        // "All Commands" has no entry in the map until a first button is stored, so a missing
        // category is passed over.
        if (pButtons == nullptr)
            return;
        if (bIncludeEmpty || std::any_of(pButtons->begin(), pButtons->end(), IsRealCommand))
            add(strCategory, *pButtons);
    };
    for (const CString& strCategory : m_strCategoriesList)
        listCategory(strCategory);
    // This name is kept out of the ordered list, so it is listed separately, after the others.
    listCategory(m_strAllCommands);
}

void CQXVPToolbarCustomize::FillCategoryCombo(CComboBox& wndCategory, BOOL bIncludeEmpty) const {
    ForEachListedCategory(bIncludeEmpty,
                          [&wndCategory](const CString& strCategory, const ButtonList& buttons) {
                              const int iItem = wndCategory.AddString(strCategory);
                              // The data goes to the index AddString returned, which stays right
                              // if the control sorts its items. The pointer stays good as further
                              // categories arrive, because a std::map does not move its elements.
                              wndCategory.SetItemDataPtr(iItem, const_cast<ButtonList*>(&buttons));
                          });
}

void CQXVPToolbarCustomize::FillCategoryList(CListBox& wndCategory, BOOL bIncludeEmpty) const {
    ForEachListedCategory(bIncludeEmpty,
                          [&wndCategory](const CString& strCategory, const ButtonList& buttons) {
                              const int iItem = wndCategory.AddString(strCategory);
                              wndCategory.SetItemDataPtr(iItem, const_cast<ButtonList*>(&buttons));
                          });
}

void CQXVPToolbarCustomize::FillAllCommandsList(CListBox& wndListOfCommands) const {
    wndListOfCommands.ResetContent();
    const ButtonList* pButtons = GetCategoryButtons(m_strAllCommands);
    if (pButtons == nullptr)
        return;
    for (const auto& pButton : *pButtons) {
        const CString& strShown =
            pButton->m_strTextCustom.IsEmpty() ? pButton->m_strText : pButton->m_strTextCustom;
        const int iItem = wndListOfCommands.AddString(strShown);
        wndListOfCommands.SetItemData(iItem, pButton->m_nID);
    }
}

LPCTSTR CQXVPToolbarCustomize::FindCommandText(UINT uiCmd) const {
    const ButtonList* pButtons = GetCategoryButtons(m_strAllCommands);
    if (pButtons == nullptr)
        return nullptr;
    const auto it = std::find_if(pButtons->begin(), pButtons->end(),
                                 [uiCmd](const auto& pButton) { return pButton->m_nID == uiCmd; });
    // The pointer leads into the catalogued button's own string: it is valid only until that text
    // changes or the button is destroyed, so a caller that needs it longer must copy it.
    return it != pButtons->end() ? static_cast<LPCTSTR>((*it)->m_strText) : nullptr;
}

int CQXVPToolbarCustomize::CountButtonsWithText(const CString& strText, const ButtonList& buttons) {
    return static_cast<int>(std::count_if(buttons.begin(), buttons.end(), [&strText](const auto& pButton) {
        return pButton->m_strText == strText;
    }));
}
