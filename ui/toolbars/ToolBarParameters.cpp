// The class-wide parameters of the toolbars and menus between runs: tooltips and the keys in them,
// large icons, how menus open, the recently-used (shortened) menus, menu shadows, menus expanding
// after a delay, the look's 2000 flag and the command usage counts, side by side in one section.

#include "ui/toolbars/ToolBar.h"

#include "ui/foundation/FrameworkNames.h"
#include "ui/foundation/Registry.h"
#include "ui/foundation/RegistryHolder.h"
#include "ui/foundation/RegistryPath.h"
#include "ui/foundation/VisualManager.h"
#include "ui/toolbars/CmdUsageCount.h"
#include "ui/toolbars/MenuBar.h"
#include "ui/toolbars/PopupMenu.h"
#include "ui/toolbars/ToolBarParametersStoredState.h"

BOOL CQXVPToolBar::SaveParameters(LPCTSTR lpszProfileName) {
    CQXVPRegistryHolder holder;
    CQXVPRegistry& reg = holder.Create(FALSE, FALSE);
    return reg.CreateKey(ToolBarParametersSection(lpszProfileName)) &&
           reg.Write(toolbarparameters::kTooltipsValue, Settings().bShowTooltips) &&
           reg.Write(toolbarparameters::kShortcutKeys, Settings().bShowShortcutKeys) &&
           reg.Write(toolbarparameters::kLargeIcons, Settings().bLargeIcons) &&
           reg.Write(toolbarparameters::kMenuAnimation, CQXVPPopupMenu::s_nAnimationType) &&
           reg.Write(toolbarparameters::kRecentlyUsedMenus, CQXVPMenuBar::IsRecentlyUsedMenus()) &&
           reg.Write(toolbarparameters::kMenuShadows, CQXVPPopupMenu::s_bMenuShadows) &&
           reg.Write(toolbarparameters::kShowAllMenusAfterDelay, CQXVPMenuBar::IsShowAllMenusAfterDelay()) &&
           reg.Write(toolbarparameters::kLook2000, VisualManagerInstance()->look2000) &&
           reg.Write(toolbarparameters::kCommandsUsage, static_cast<CObject&>(GetUsageCount()));
}

BOOL CQXVPToolBar::LoadParameters(LPCTSTR lpszProfileName) {
    std::optional<QXVToolBarParametersStoredState> stored = ReadToolBarParametersStoredState(lpszProfileName);
    if (!stored)
        return FALSE;
    Settings().bShowTooltips = stored->bShowTooltips.value_or(Settings().bShowTooltips);
    Settings().bShowShortcutKeys = stored->bShowShortcutKeys.value_or(Settings().bShowShortcutKeys);
    Settings().bLargeIcons = stored->bLargeIcons.value_or(Settings().bLargeIcons);
    if (stored->bRecentlyUsedMenus)
        CQXVPMenuBar::SetRecentlyUsedMenus(*stored->bRecentlyUsedMenus != 0);
    CQXVPPopupMenu::s_bMenuShadows = stored->bMenuShadows.value_or(CQXVPPopupMenu::s_bMenuShadows);
    if (stored->bShowAllMenusAfterDelay)
        CQXVPMenuBar::SetShowAllMenusAfterDelay(*stored->bShowAllMenusAfterDelay != 0);
    if (stored->pCommandsUsage)
        GetUsageCount().TakeCounts(*stored->pCommandsUsage);
    // The menus' animation and the look's 2000 flag fall back to off when theirs was not read.
    CQXVPPopupMenu::s_nAnimationType = stored->nMenuAnimation.value_or(popupmenu::kAnimationNone);
    SetLargeIcons(Settings().bLargeIcons);
    VisualManagerInstance()->SetLook2000(stored->bLook2000.value_or(FALSE) != 0);
    return stored->IsComplete();
}

BOOL CQXVPToolBar::LoadLargeIconsState(LPCTSTR lpszProfileName) {
    CQXVPRegistryHolder holder;
    CQXVPRegistry& reg = holder.Create(FALSE, TRUE);
    BOOL bLargeIcons = FALSE;
    if (!reg.Open(ToolBarParametersSection(lpszProfileName)) ||
        !reg.Read(toolbarparameters::kLargeIcons, bLargeIcons))
        return FALSE;
    // The large sizes follow the flag, so that the bars made next take them.
    SetLargeIcons(bLargeIcons);
    return TRUE;
}
