// The bar's own context menu: float, dock, auto-hide or hide it.

#include "ui/docking/ControlBar.h"

#include "platform/user/MenuApi.h"
#include "ui/docking/BaseTabWnd.h"
#include "ui/docking/BaseTabbedBar.h"
#include "ui/docking/MenuService.h"
#include "ui/docking/MiniFrameWnd.h"

namespace {

// The commands of the menu, and the strings of their texts.
constexpr UINT kCmdFloating = static_cast<UINT>(-102);
constexpr UINT kCmdDocking = static_cast<UINT>(-103);
constexpr UINT kCmdAutoHide = static_cast<UINT>(-104);
constexpr UINT kCmdHide = static_cast<UINT>(-105);
constexpr UINT kIdsFloating = 17039;
constexpr UINT kIdsDocking = 17040;
constexpr UINT kIdsAutoHide = 17041;
constexpr UINT kIdsHide = 17042;

void AppendCommand(HMENU hMenu, UINT uiCmd, UINT uiText, BOOL bGrayed, BOOL bChecked) {
    CString strText;
    strText.LoadString(uiText);
    ::AppendMenuW(hMenu, MF_STRING | (bGrayed ? MF_GRAYED : 0u) | (bChecked ? MF_CHECKED : 0u), uiCmd,
                  strText);
}

} // namespace

BOOL CQXVPControlBar::OnShowControlBarMenu(CPoint point) {
    CQXVPMenuService& menus = CQXVPMenuService::Get();
    if (!menus.CanTrackMenu())
        return FALSE;
    const BOOL bCanDock = (GetEnabledAlignment() & CBRS_ALIGN_ANY) != 0;
    if (!bCanDock && !CanFloat())
        return FALSE;
    const BOOL bAutoHide = IsAutoHideMode();
    const BOOL bFloating = IsFloating();
    HMENU hMenu = ::CreatePopupMenu();
    AppendCommand(hMenu, kCmdFloating, kIdsFloating, !CanFloat() || bAutoHide, bFloating);
    AppendCommand(hMenu, kCmdDocking, kIdsDocking, !bCanDock || bAutoHide, !bFloating && !bAutoHide);
    AppendCommand(hMenu, kCmdAutoHide, kIdsAutoHide, !CanAutoHide() || GetParentMiniFrame() != nullptr,
                  bAutoHide);
    AppendCommand(hMenu, kCmdHide, kIdsHide, bAutoHide, FALSE);

    const HWND hWnd = m_hWnd;
    const UINT uiCmd = menus.TrackMenu(hMenu, point.x, point.y, this, FALSE);
    ::DestroyMenu(hMenu);
    // The menu's loop may have seen the bar go.
    if (!::IsWindow(hWnd))
        return TRUE;
    switch (uiCmd) {
    case kCmdHide:
        OnPressCloseButton();
        // A docked bar the close button leaves in place hides all the same: the user asked for it.
        if (::IsWindow(hWnd) && !IsFloating() && IsVisible())
            ShowControlBar(FALSE, FALSE, FALSE);
        break;
    case kCmdAutoHide:
        ToggleAutoHide();
        break;
    case kCmdDocking:
        if (CQXVPMiniFrameWnd* pMiniFrame = GetParentMiniFrame())
            pMiniFrame->DockToRecentPos();
        break;
    case kCmdFloating:
        FloatFromMenu();
        break;
    default:
        break;
    }
    return TRUE;
}

void CQXVPControlBar::FloatFromMenu() {
    CQXVPBaseTabbedBar* pTabbedBar = DYNAMIC_DOWNCAST(CQXVPBaseTabbedBar, this);
    if (pTabbedBar == nullptr && IsTabbed())
        pTabbedBar = GetParentTabbedBar();
    CQXVPBaseTabWnd* pTabWnd = pTabbedBar != nullptr ? pTabbedBar->GetTabWnd() : nullptr;
    if (pTabWnd != nullptr) {
        const int iActive = pTabWnd->GetActiveTab();
        if (iActive >= 0 && pTabWnd->IsTabDetachable(iActive) &&
            pTabbedBar->FloatTab(pTabWnd->GetTabWnd(iActive), iActive, QXVP_DM_UNKNOWN)) {
            // A tabbed bar whose remaining tabs are all hidden goes out of sight.
            if (pTabWnd->GetTabsNum() > 0 && pTabWnd->GetVisibleTabsNum() == 0)
                pTabbedBar->ShowControlBar(FALSE, FALSE, FALSE);
            return;
        }
    }
    FloatControlBar(m_recentDockInfo.m_rectRecentFloatingRect, QXVP_DM_UNKNOWN, TRUE);
}
