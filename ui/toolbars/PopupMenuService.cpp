/*
 * Answers docking's menu calls by passing each on to the popup class's static functions or to the
 * global context-menu manager; it keeps no state of its own.
 */
#include "ui/toolbars/PopupMenuService.h"

#include "ui/toolbars/ContextMenuManager.h"
#include "ui/toolbars/PopupMenu.h"

BOOL CQXVPPopupMenuService::IsMenuOpen() const {
    return CQXVPPopupMenu::GetActiveMenu() != nullptr;
}

void CQXVPPopupMenuService::CloseOpenMenu() {
    // The close is sent, not posted, so the popup has handled WM_CLOSE by the time this returns.
    if (CQXVPPopupMenu* pPopup = CQXVPPopupMenu::GetActiveMenu(); pPopup != nullptr && pPopup->GetSafeHwnd())
        pPopup->SendMessage(WM_CLOSE);
}

void CQXVPPopupMenuService::UpdateMenuShadows() {
    CQXVPPopupMenu::UpdateAllShadows(nullptr);
}

BOOL CQXVPPopupMenuService::CanTrackMenu() const {
    return g_pContextMenuManager != nullptr;
}

UINT CQXVPPopupMenuService::TrackMenu(HMENU hMenu, int x, int y, CWnd* pWndOwner, BOOL bRightAlign) {
    return g_pContextMenuManager != nullptr
               ? g_pContextMenuManager->TrackPopupMenu(hMenu, x, y, pWndOwner, bRightAlign)
               : 0;
}
