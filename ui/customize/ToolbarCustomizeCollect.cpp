// How the catalogue is filled: buttons added to categories, and the frame's menus walked for them.

#include "ui/customize/ToolbarCustomize.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/MultiDocTemplate.h"
#include "platform/afx/WinApp.h"
#include "platform/user/MenuApi.h"
#include "ui/customize/UserTool.h"
#include "ui/customize/UserToolsManager.h"
#include "ui/frames/FrameWnd.h"
#include "ui/toolbars/MenuBar.h"
#include "ui/toolbars/TearOffIdManager.h"
#include "ui/toolbars/ToolBar.h"
#include "ui/toolbars/ToolbarMenuButton.h"

#include <cwctype>

namespace {

// A command's name as a word of its menu path: each character after a blank in capitals, the blanks
// gone, nothing from the first tab on ("File" and "Save As...\tCtrl+S" give "FileSaveAs...").
CString MenuPathName(const CString& strPathAndText) {
    // The path is joined to the item text without a blank, so only blanks inside either part raise
    // a letter: "File" and "print setup" give "FileprintSetup". A run of blanks counts as one.
    CString strName;
    bool bAfterBlank = false;
    for (int i = 0; i < strPathAndText.GetLength() && strPathAndText[i] != L'\t'; ++i) {
        const wchar_t ch = strPathAndText[i];
        if (ch == L' ') {
            bAfterBlank = true;
            continue;
        }
        strName += bAfterBlank ? static_cast<wchar_t>(std::towupper(ch)) : ch;
        bAfterBlank = false;
    }
    return strName;
}

} // namespace

CString CQXVPToolbarCustomize::CatalogueText(const CQXVPToolbarButton& button) const {
    CString strText = button.m_strText;
    strText.Trim();
    if (strText.IsEmpty()) {
        // A button without a visible text is named from its command's string resource. If that
        // gives nothing, the empty result makes AddToCategory drop the button.
        CQXVPToolbarButton::LoadCommandMenuText(button.m_nID, strText);
        return strText;
    }
    if (!m_bSaveMenuAmps)
        strText = CQXVPToolbarButton::TextWithoutMnemonics(strText);
    // The shortcut part is cut off so that it does not count as part of the name: "&Save\tCtrl+S"
    // becomes "Save", or "&Save" when ampersands are kept.
    if (const int iTab = strText.Find(L'\t'); iTab >= 0)
        strText = strText.Left(iTab);
    return strText;
}

CQXVPToolbarButton* CQXVPToolbarCustomize::FindInCategory(const ButtonList& buttons, UINT uiCmd,
                                                          const CString& strText) {
    for (const auto& pButton : buttons) {
        // Submenu buttons all share the id -1, so only their text tells them apart; for other ids
        // the id alone decides, and a second text for the same command is no new entry.
        if (uiCmd != static_cast<UINT>(-1) ? pButton->m_nID == uiCmd
                                           : pButton->m_nID == uiCmd && pButton->m_strText == strText)
            return pButton.get();
    }
    return nullptr;
}

void CQXVPToolbarCustomize::AddToCategory(LPCTSTR lpszCategory, const CQXVPToolbarButton& button,
                                          int iInsertBefore) {
    if (!button.CanBeStored() || !CQXVPToolBar::IsCommandPermitted(button.m_nID))
        return;
    if (const CString strText = CatalogueText(button); !strText.IsEmpty())
        AddCatalogued(lpszCategory, button, strText, iInsertBefore);
}

void CQXVPToolbarCustomize::AddCatalogued(const CString& strCategory, const CQXVPToolbarButton& button,
                                          const CString& strText, int iInsertBefore) {
    const bool bAllCommands = strCategory == m_strAllCommands;
    auto itCategory = m_ButtonsByCategory.find(strCategory);
    if (itCategory != m_ButtonsByCategory.end()) {
        // A command already in the category keeps its first button and place, and iInsertBefore is
        // ignored. "All Commands" needs no visit either, since it was served when that first
        // button was added.
        if (CQXVPToolbarButton* pFound = FindInCategory(itCategory->second, button.m_nID, strText)) {
            if (pFound->m_strText.IsEmpty())
                pFound->m_strText = strText;
            return;
        }
    } else {
        // A category comes into being with its first button, so the order of the list is the order
        // in which menus first yielded something to store.
        itCategory = m_ButtonsByCategory.emplace(strCategory, ButtonList()).first;
        if (!bAllCommands)
            m_strCategoriesList.push_back(strCategory);
    }

    // Creating through the runtime class keeps the derived type, so a menu button is catalogued as
    // a menu button and not cut down to a plain one.
    std::unique_ptr<CQXVPToolbarButton> pNew(
        static_cast<CQXVPToolbarButton*>(button.GetRuntimeClass()->CreateObject()));
    pNew->CopyFrom(button);
    // Set after CopyFrom so that the cleaned catalogue text is the one that stays.
    pNew->m_strText = strText;
    // The reference outlives the move of the smart pointer below, since the button itself stays
    // where it is on the heap.
    CQXVPToolbarButton& added = *pNew;
    ButtonList& buttons = itCategory->second;
    // With three buttons, 1 puts the new one second, while 3 or -1 appends it.
    if (iInsertBefore >= 0 && iInsertBefore < static_cast<int>(buttons.size()))
        buttons.insert(buttons.begin() + iInsertBefore, std::move(pNew));
    else
        buttons.push_back(std::move(pNew));

    // "All Commands" keeps a copy of its own, once per command.
    if (!bAllCommands)
        AddCatalogued(m_strAllCommands, added, strText, -1);
    added.OnAddToCustomizePage();
}

void CQXVPToolbarCustomize::AddUserToolButtons(LPCTSTR lpszCategory) {
    if (g_pUserToolsManager == nullptr)
        return;
    // The tools take the same path as menu commands, so a tool with a blank label needs a string
    // resource to appear, and a command id already in the category is skipped.
    for (const CQXVPUserTool* pTool : g_pUserToolsManager->GetUserTools())
        AddToCategory(lpszCategory, CQXVPToolbarButton(pTool->GetCommandId(), -1, pTool->m_strLabel));
}

void CQXVPToolbarCustomize::CollectFrameMenus() {
    // The templates' menus come first, so where a frame menu repeats a command in the same
    // category, the text from the template stays.
    for (const CMultiDocTemplate* pTemplate : CQXVPMenuBar::GetMenuTemplates())
        CollectMenuCommands(pTemplate->m_hMenuShared, FALSE);
    if (m_pParentFrame == nullptr)
        return;
    HMENU hMenu = m_pParentFrame->m_hMenuDefault;
    // Only a framework frame with a menu bar can supply this fallback; for other frames the handle
    // stays null and nothing more is collected.
    if (hMenu == nullptr)
        if (auto* pFrame = DYNAMIC_DOWNCAST(CQXVPFrameWnd, m_pParentFrame);
            pFrame != nullptr && pFrame->GetMenuBar() != nullptr)
            hMenu = pFrame->GetFrameImpl().GetDefaultMenu();
    if (hMenu != nullptr)
        CollectMenuCommands(hMenu, FALSE);
}

void CQXVPToolbarCustomize::CollectMenuCommands(HMENU hMenu, BOOL bPopupButtons, LPCTSTR lpszCategory,
                                                LPCTSTR lpszMenuPath) {
    // For an invalid menu handle the count is -1, so the loop does not run.
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; ++i) {
        const UINT uiCmd = ::GetMenuItemID(hMenu, i);
        // Separators report the id 0; submenus report -1 and are handled below.
        if (uiCmd == 0)
            continue;
        UINT uiTearOffId = 0;
        // A command's button keeps the menu's text as it is: the catalogue takes the markers out once,
        // so that "&&" stays a literal "&".
        const CString strItem = QXVMenuItemText(hMenu, i, &uiTearOffId);
        const CString strText = m_bSaveMenuAmps ? strItem : CQXVPToolbarButton::TextWithoutMnemonics(strItem);

        if (uiCmd == static_cast<UINT>(-1)) {
            HMENU hSubMenu = ::GetSubMenu(hMenu, i);
            if (!m_bAutoSet) {
                // Without automatic categories neither category nor path is passed down, so
                // commands at every depth end up in "All Commands" only.
                CollectMenuCommands(hSubMenu, bPopupButtons);
                continue;
            }
            // Only the outermost submenu names a category; deeper ones inherit it. The name loses
            // its mnemonics even when command texts keep theirs.
            const CString strSubCategory = lpszCategory != nullptr
                                               ? CString(lpszCategory)
                                               : CQXVPToolbarButton::TextWithoutMnemonics(strItem);
            if (bPopupButtons) {
                CQXVPToolbarMenuButton menuButton(static_cast<UINT>(-1), hSubMenu, -1, strItem);
                menuButton.SetTearOff(uiTearOffId);
                AddToCategory(strSubCategory, menuButton);
            }
            // The path grows by one menu name per level and is squeezed only at the command:
            // "File", "Send To" and "Mail Recipient" give "FileSendToMailRecipient", catalogued
            // under "File".
            CollectMenuCommands(hSubMenu, bPopupButtons, strSubCategory, CString(lpszMenuPath) + strText);
            continue;
        }

        // The menu's stand-in for the user's tools is one command per tool.
        if (lpszCategory != nullptr && g_pUserToolsManager != nullptr &&
            uiCmd == g_pUserToolsManager->GetToolsEntryCmd()) {
            // The tools replace the placeholder entry, which is not catalogued itself here.
            AddUserToolButtons(lpszCategory);
            continue;
        }
        CQXVPToolbarButton button(uiCmd, -1, strItem);
        // A command the menu shows without a name has no place on the path either.
        if (lpszMenuPath != nullptr && !strText.IsEmpty())
            button.m_strTextCustom = MenuPathName(CString(lpszMenuPath) + strText);
        // A command met outside any category is stored in "All Commands" directly and creates no
        // category of its own.
        AddToCategory(lpszCategory != nullptr ? lpszCategory : static_cast<LPCTSTR>(m_strAllCommands),
                      button);
    }
}
