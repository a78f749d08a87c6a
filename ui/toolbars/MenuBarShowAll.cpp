// The menu bar's part in the shortened menus: the mouse resting on the title of an open shortened
// menu, or a double-click on a title, shows every item of that menu and of the menus that follow it
// in the same menu loop.

#include "ui/toolbars/MenuBar.h"

#include "platform/user/MouseApi.h"
#include "ui/toolbars/CmdUsageCount.h"
#include "ui/toolbars/PopupMenu.h"
#include "ui/toolbars/ToolbarMenuButton.h"
#include "ui/toolbars/ToolbarSystemMenuButton.h"

BOOL CQXVPMenuBar::s_bRecentlyUsedMenus = TRUE;
BOOL CQXVPMenuBar::s_bShowAllCommands = FALSE;
BOOL CQXVPMenuBar::s_bShowAllMenusAfterDelay = TRUE;

namespace {

// How long the mouse rests on the title of an open shortened menu before the menu shows all.
constexpr UINT kShowAllRestMs = 5000;

} // namespace

BOOL CQXVPMenuBar::IsShorteningMenus() {
    return s_bRecentlyUsedMenus && !s_bShowAllCommands && CQXVPToolBar::GetUsageCount().HasEnoughData();
}

void CQXVPMenuBar::RestartShowAllWait() {
    KillTimer(kTimerShowAll);
    if (DroppedIndex() >= 0)
        SetTimer(kTimerShowAll, kShowAllRestMs, nullptr);
    else
        SetShowAllCommands(FALSE);
}

void CQXVPMenuBar::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != kTimerShowAll) {
        CQXVPToolBar::OnTimer(nIDEvent);
        return;
    }
    KillTimer(kTimerShowAll);
    const int iDropped = DroppedIndex();
    auto* pButton = DYNAMIC_DOWNCAST(CQXVPToolbarMenuButton, ButtonAt(iDropped));
    CQXVPPopupMenu* pPopup = pButton != nullptr ? pButton->GetPopupMenu() : nullptr;
    if (pPopup == nullptr || pPopup->GetSafeHwnd() == nullptr || pPopup->GetMenuBar()->AreAllCommandsShown())
        return;
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    if (HitTest(point) == iDropped)
        pPopup->ShowAllCommands();
}

void CQXVPMenuBar::OnLButtonDblClk(UINT nFlags, CPoint point) {
    CQXVPToolBar::OnLButtonDblClk(nFlags, point);
    if (IsCustomizeMode() || !IsShorteningMenus())
        return;
    const int iButton = HitTest(point);
    auto* pButton = DYNAMIC_DOWNCAST(CQXVPToolbarMenuButton, ButtonAt(iButton));
    if (pButton == nullptr || pButton->IsKindOf(RUNTIME_CLASS(CQXVPToolbarSystemMenuButton)))
        return;
    // The menu the first click opened goes, and the title opens it again with every item.
    pButton->OnCancelMode();
    SetShowAllCommands(TRUE);
    if ((pButton->m_nStyle & TBBS_DISABLED) != 0)
        return;
    pButton->OnClick(this, FALSE);
    m_iHighlighted = iButton;
    InvalidateButton(iButton);
    UpdateWindow();
}
