// The frame's side of customization: the "Add or Remove Buttons" list of a toolbar's options (which
// popup is one, and filling it with the toolbar's buttons as check items as it opens), a toolbar's
// customize command, which opens the customization sheet, and which toolbars the user made.

#include "ui/frames/FrameImpl.h"

#include "platform/afx/FrameWnd.h"
#include "ui/frames/CommandCatalogue.h"
#include "ui/frames/CustomizeSheetOpener.h"
#include "ui/frames/FrameHandlers.h"
#include "ui/toolbars/CustomizeButton.h"
#include "ui/toolbars/CustomizeMenuButton.h"
#include "ui/toolbars/PopupMenu.h"
#include "ui/toolbars/ToolBar.h"
#include "ui/toolbars/ToolbarButton.h"

#include <cwchar>

namespace {

// Recognizes the popup that should list a toolbar's buttons, fills it as it opens, and answers the
// command that opens the customization sheet. ToolbarOfAddRemoveList works out the toolbar from
// the popup's ancestors and its placeholder; FillAddRemoveButtonsPopup then swaps the placeholder
// for lines of the buttons now on the bar. FillCustomizeCommands adds the resource's buttons that
// are absent from the bar. It depends on m_pFilledToolbar and m_setFilledCommands, which the first
// fill sets up, so it has to run from inside that fill.
constexpr UINT kIdsAddOrRemoveButtons = 17018;
constexpr UINT kIdsResetToolbar = 16300;

BOOL IsListedButton(const CQXVPToolbarButton& button) {
    return (button.m_nStyle & TBBS_SEPARATOR) == 0 && !button.IsKindOf(RUNTIME_CLASS(CCustomizeButton));
}

// The list's line for a button: its text, or the catalogue's name of its command; its command (or
// none); the image in use.
CQXVPCustomizeMenuButton ItemFor(const CQXVPToolbarButton& button, const CQXVPCommandCatalogue* pCatalogue) {
    CString strText = button.m_strText;
    // The button's own text wins. A command the catalogue does not know leaves the line without
    // text.
    if (strText.IsEmpty() && pCatalogue != nullptr)
        if (LPCTSTR lpszName = pCatalogue->FindCommandText(button.m_nID))
            strText = lpszName;
    // Both 0 and 0xFFFFFFFF count as having no command and become the single value kNoCommand.
    const UINT uiCmd = button.m_nID == 0 || button.m_nID == static_cast<UINT>(-1)
                           ? CQXVPCustomizeMenuButton::kNoCommand
                           : button.m_nID;
    return CQXVPCustomizeMenuButton(uiCmd, nullptr, button.GetImage(), strText, button.m_bUserButton);
}

std::unique_ptr<CQXVPToolbarButton> CopyOf(const CQXVPToolbarButton& button) {
    // Creating through the runtime class keeps the button's actual class, so a menu button is
    // copied as a menu button. A class that does not support dynamic creation yields null, which
    // is returned as it is.
    std::unique_ptr<CQXVPToolbarButton> pCopy(
        static_cast<CQXVPToolbarButton*>(button.GetRuntimeClass()->CreateObject()));
    if (pCopy != nullptr)
        pCopy->CopyFrom(button);
    return pCopy;
}

// A menu button on the bar that lists the command among its own items stands for it already.
BOOL IsInMenuOf(const CQXVPToolBar& toolBar, UINT uiCmd) {
    for (int i = 0; i < toolBar.GetCount(); ++i) {
        const auto* pMenuButton = DYNAMIC_DOWNCAST(CQXVPToolbarMenuButton, toolBar.GetButton(i));
        if (pMenuButton == nullptr)
            continue;
        const CObList& commands = pMenuButton->GetCommands();
        // Looks only at the commands held directly by the menu button, not at menus nested below
        // them. GetNext moves pos on, hence the loop header without a step.
        for (POSITION pos = commands.GetHeadPosition(); pos != nullptr;) {
            if (static_cast<const CQXVPToolbarButton*>(commands.GetNext(pos))->m_nID == uiCmd)
                return TRUE;
        }
    }
    return FALSE;
}

} // namespace

CQXVPToolBar* CQXVPFrameImpl::ToolbarOfAddRemoveList(CQXVPPopupMenu* pMenuPopup) const {
    CQXVPPopupMenu* pParent = pMenuPopup != nullptr ? pMenuPopup->GetParentPopupMenu() : nullptr;
    if (pParent == nullptr)
        return nullptr;
    CString strAddRemove;
    strAddRemove.LoadString(kIdsAddOrRemoveButtons);
    // Find accepts the phrase anywhere in the caption, so characters around it do no harm. A
    // parent without an owner button is not turned away here; the kind test on the popup above it
    // still applies.
    if (const CQXVPToolbarMenuButton* pOwnerItem = pParent->GetParentButton();
        pOwnerItem != nullptr && pOwnerItem->m_strText.Find(strAddRemove) < 0)
        return nullptr;
    const CQXVPPopupMenu* pOptions = pParent->GetParentPopupMenu();
    if (pOptions == nullptr || pOptions->m_iMenuKind != CQXVPPopupMenu::kToolbarOptions)
        return nullptr;
    // The list's placeholder names its toolbar by control id.
    const CQXVPToolbarMenuButton* pPlaceholder = pMenuPopup->GetMenuItem(0);
    if (pPlaceholder == nullptr)
        return nullptr;
    // The text "59392" gives 59392; a text that does not start with a number gives 0.
    const int nID = static_cast<int>(std::wcstol(pPlaceholder->m_strText.GetString(), nullptr, 10));
    const CObList& allToolbars = CQXVPToolBar::GetAllToolbars();
    for (POSITION pos = allToolbars.GetHeadPosition(); pos != nullptr;) {
        auto* pToolBar = DYNAMIC_DOWNCAST(CQXVPToolBar, allToolbars.GetNext(pos));
        // A control id may recur on bars of other frames, so the id alone does not settle it: the
        // bar must also have a window, a customize button and a place in this frame.
        if (pToolBar != nullptr && pToolBar->GetSafeHwnd() != nullptr && pToolBar->GetDlgCtrlID() == nID &&
            pToolBar->GetCustomizeButton() != nullptr && BelongsToFrame(pToolBar))
            return pToolBar;
    }
    return nullptr;
}

void CQXVPFrameImpl::FillAddRemoveButtonsPopup(CQXVPPopupMenu* pMenuPopup) {
    CQXVPToolBar* pToolBar = ToolbarOfAddRemoveList(pMenuPopup);
    if (pToolBar == nullptr)
        return;
    // This discards the placeholder from which the toolbar's id was read, so the lookup has to
    // come first.
    pMenuPopup->RemoveAllItems();
    const std::unique_ptr<CQXVPCommandCatalogue> pCatalogue = CQXVPCommandCatalogue::MakeFor(m_pFrame);
    CQXVPCustomizeMenuButton::SetCurrentToolbar(pToolBar);
    m_pFilledToolbar = pToolBar;
    m_setFilledCommands.clear();
    BOOL bListed = FALSE;
    for (int i = 0; i < pToolBar->GetCount(); ++i) {
        const CQXVPToolbarButton* pButton = pToolBar->GetButton(i);
        if (!IsListedButton(*pButton))
            continue;
        m_setFilledCommands.insert(pButton->m_nID);
        CQXVPCustomizeMenuButton item = ItemFor(*pButton, pCatalogue.get());
        // The index counts every button on the bar, the unlisted ones too: with a button, a
        // separator and a button, the two lines carry 0 and 2.
        item.SetItemData(i, TRUE, FALSE);
        // InsertItem stands on the left of the || so that it runs for each button; the other way
        // round, the first success would stop further insertions.
        bListed = pMenuPopup->InsertItem(item) || bListed;
    }
    pMenuPopup->m_iMenuKind = CQXVPPopupMenu::kButtonList;
    // The frame may offer other buttons than the resource's.
    if (auto* pHandlers = dynamic_cast<CQXVPFrameHandlers*>(m_pFrame))
        pHandlers->FillCustomizeCommands(pMenuPopup, pToolBar->GetResourceID());
    else
        FillCustomizeCommands(pMenuPopup);
    // From here on FillCustomizeCommands returns at once, so a frame's hook that wants the
    // resource's buttons must call it before returning.
    m_pFilledToolbar = nullptr;

    if (bListed)
        pMenuPopup->InsertSeparator();
    CString strReset;
    strReset.LoadString(kIdsResetToolbar);
    CQXVPCustomizeMenuButton reset(CQXVPCustomizeMenuButton::kNoCommand, nullptr, -1, strReset);
    // kResetItem takes the place of the button index that the other lines carry.
    reset.SetItemData(CQXVPCustomizeMenuButton::kResetItem, FALSE, FALSE);
    // A bar the user made has no resource to go back to.
    reset.SetEnabled(!IsUserDefinedToolbar(pToolBar));
    pMenuPopup->InsertItem(reset);
}

void CQXVPFrameImpl::FillCustomizeCommands(CQXVPPopupMenu* pMenuPopup) {
    if (m_pFilledToolbar == nullptr)
        return;
    const std::unique_ptr<CQXVPCommandCatalogue> pCatalogue = CQXVPCommandCatalogue::MakeFor(m_pFrame);
    const CObList& resourceItems = m_pFilledToolbar->GetOriginalItems();
    int iPosition = 0;
    // The step sits in the loop header, so skipped entries count as well: after New, Open and a
    // separator, Save has position 3.
    for (POSITION pos = resourceItems.GetHeadPosition(); pos != nullptr; ++iPosition) {
        const auto* pButton = static_cast<const CQXVPToolbarButton*>(resourceItems.GetNext(pos));
        if (!IsListedButton(*pButton) || m_setFilledCommands.count(pButton->m_nID) != 0 ||
            IsInMenuOf(*m_pFilledToolbar, pButton->m_nID))
            continue;
        // Putting it back restores the group it closed in the resource.
        const auto* pNext =
            pos != nullptr ? static_cast<const CQXVPToolbarButton*>(resourceItems.GetAt(pos)) : nullptr;
        // GetNext has already moved pos to the following entry, so GetAt looks ahead without
        // advancing. After the last entry pos is null and there is no separator to restore.
        const BOOL bSeparatorAfter = pNext != nullptr && (pNext->m_nStyle & TBBS_SEPARATOR) != 0;
        CQXVPCustomizeMenuButton item = ItemFor(*pButton, pCatalogue.get());
        item.SetItemData(iPosition, FALSE, bSeparatorAfter);
        // The line gets a copy, leaving the toolbar's list of original items untouched.
        item.SetStoredButton(CopyOf(*pButton));
        // The position is one in the resource, separators included, and the popup may refuse it;
        // the line then goes to the end instead of being lost.
        if (!pMenuPopup->InsertItem(item, iPosition))
            pMenuPopup->InsertItem(item);
    }
}

BOOL CQXVPFrameImpl::OnCustomizeCommand(UINT uiCmd) {
    if (uiCmd == 0)
        return FALSE;
    const CObList& allToolbars = CQXVPToolBar::GetAllToolbars();
    for (POSITION pos = allToolbars.GetHeadPosition(); pos != nullptr;) {
        const auto* pToolBar = DYNAMIC_DOWNCAST(CQXVPToolBar, allToolbars.GetNext(pos));
        if (pToolBar == nullptr || pToolBar->GetSafeHwnd() == nullptr || !BelongsToFrame(pToolBar))
            continue;
        // The first matching bar decides. It only proves that the command is a customize command
        // of this frame: the sheet is opened for the frame, not for that bar.
        if (const CCustomizeButton* pChevron = pToolBar->GetCustomizeButton();
            pChevron != nullptr && pChevron->GetCustomizeCmdId() == static_cast<int>(uiCmd)) {
            CQXVPCustomizeSheetOpener::Open(m_pFrame);
            return TRUE;
        }
    }
    return FALSE;
}
