// A popup menu item's context menu while customizing: whether the command's menu items show their
// image.

#include "platform/afx/Menu.h"
#include "ui/toolbars/CommandManager.h"
#include "ui/toolbars/PopupMenuBar.h"
#include "ui/toolbars/ToolBarCustomizeIds.h"
#include "ui/toolbars/ToolbarButton.h"

// Lets the user decide, for the command of a selected menu item, whether its menu items show an
// image. The context menu takes its check marks from the command manager's list, so exactly one of
// the two text choices is checked. Choosing either ends in ShowMenuItemImage, which changes that
// list and lays the bar out again.
BOOL CQXVPPopupMenuBar::EnableContextMenuItems(CQXVPToolbarButton* pButton, CMenu* pPopup) {
    if (!IsCustomizeMode() || !CQXVPToolBar::EnableContextMenuItems(pButton, pPopup))
        return FALSE;
    pPopup->EnableMenuItem(ID_QXV_TOOLBAR_IMAGE, MF_BYCOMMAND | MF_GRAYED);
    const BOOL bNoImage = GetCommandManager()->IsMenuItemWithoutImage(pButton->m_nID);
    pPopup->EnableMenuItem(ID_QXV_TOOLBAR_TEXT, MF_BYCOMMAND | MF_ENABLED);
    pPopup->EnableMenuItem(ID_QXV_TOOLBAR_IMAGE_AND_TEXT, MF_BYCOMMAND | MF_ENABLED);
    pPopup->CheckMenuItem(ID_QXV_TOOLBAR_IMAGE, MF_BYCOMMAND | MF_UNCHECKED);
    pPopup->CheckMenuItem(ID_QXV_TOOLBAR_TEXT, MF_BYCOMMAND | (bNoImage ? MF_CHECKED : MF_UNCHECKED));
    pPopup->CheckMenuItem(ID_QXV_TOOLBAR_IMAGE_AND_TEXT,
                          MF_BYCOMMAND | (bNoImage ? MF_UNCHECKED : MF_CHECKED));
    return TRUE;
}

void CQXVPPopupMenuBar::OnMenuItemText() {
    ShowMenuItemImage(FALSE);
}

void CQXVPPopupMenuBar::OnMenuItemImageAndText() {
    ShowMenuItemImage(TRUE);
}

void CQXVPPopupMenuBar::ShowMenuItemImage(BOOL bShow) {
    const CQXVPToolbarButton* pButton = SelectedButton();
    if (pButton == nullptr)
        return;
    // The setting is stored under the command id, not in the button, so other menu items of the
    // same command share it.
    GetCommandManager()->EnableMenuItemImage(pButton->m_nID, bShow);
    RecalcLayout();
}
