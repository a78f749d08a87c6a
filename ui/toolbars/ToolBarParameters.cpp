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

namespace {

constexpr wchar_t kSection[] = L"QXVToolbarParameters";
constexpr wchar_t kTooltipsValue[] = L"Tooltips";
constexpr wchar_t kShortcutKeys[] = L"ShortcutKeys";
constexpr wchar_t kLargeIcons[] = L"LargeIcons";
constexpr wchar_t kMenuAnimation[] = L"MenuAnimation";
constexpr wchar_t kRecentlyUsedMenus[] = L"RecentlyUsedMenus";
constexpr wchar_t kMenuShadows[] = L"MenuShadows";
constexpr wchar_t kShowAllMenusAfterDelay[] = L"ShowAllMenusAfterDelay";
constexpr wchar_t kLook2000[] = L"Look2000";
constexpr wchar_t kCommandsUsage[] = L"CommandsUsage";

CString ParametersSection(LPCTSTR lpszProfileName) {
    return BuildRegistryPath(QXVRegToolBars, lpszProfileName) + kSection;
}

// A flag kept behind a setter, read into it only when the value reads.
template <typename Set> BOOL ReadFlag(CQXVPRegistry& reg, LPCTSTR lpszValueName, Set set) {
    int nValue = 0;
    if (!reg.Read(lpszValueName, nValue))
        return FALSE;
    set(nValue != 0);
    return TRUE;
}

// The menu animation kind; a number that names no kind counts as unread.
BOOL ReadAnimation(CQXVPRegistry& reg, int& nAnimation) {
    int nValue = 0;
    if (!reg.Read(kMenuAnimation, nValue) || nValue < popupmenu::kAnimationNone ||
        nValue > popupmenu::kAnimationFade)
        return FALSE;
    nAnimation = nValue;
    return TRUE;
}

} // namespace

BOOL CQXVPToolBar::SaveParameters(LPCTSTR lpszProfileName) {
    CQXVPRegistryHolder holder;
    CQXVPRegistry& reg = holder.Create(FALSE, FALSE);
    return reg.CreateKey(ParametersSection(lpszProfileName)) &&
           reg.Write(kTooltipsValue, Settings().bShowTooltips) &&
           reg.Write(kShortcutKeys, Settings().bShowShortcutKeys) &&
           reg.Write(kLargeIcons, Settings().bLargeIcons) &&
           reg.Write(kMenuAnimation, CQXVPPopupMenu::s_nAnimationType) &&
           reg.Write(kRecentlyUsedMenus, CQXVPMenuBar::IsRecentlyUsedMenus()) &&
           reg.Write(kMenuShadows, CQXVPPopupMenu::s_bMenuShadows) &&
           reg.Write(kShowAllMenusAfterDelay, CQXVPMenuBar::IsShowAllMenusAfterDelay()) &&
           reg.Write(kLook2000, VisualManagerInstance()->look2000) &&
           reg.Write(kCommandsUsage, static_cast<CObject&>(GetUsageCount()));
}

BOOL CQXVPToolBar::LoadParameters(LPCTSTR lpszProfileName) {
    CQXVPRegistryHolder holder;
    CQXVPRegistry& reg = holder.Create(FALSE, TRUE);
    if (!reg.Open(ParametersSection(lpszProfileName)))
        return FALSE;
    // The values are read in the order they were written; the first that cannot be read ends the
    // reading, and those before it take effect.
    int nAnimation = popupmenu::kAnimationNone;
    int nLook2000 = FALSE;
    const BOOL bRead =
        reg.Read(kTooltipsValue, Settings().bShowTooltips) &&
        reg.Read(kShortcutKeys, Settings().bShowShortcutKeys) &&
        reg.Read(kLargeIcons, Settings().bLargeIcons) && ReadAnimation(reg, nAnimation) &&
        ReadFlag(reg, kRecentlyUsedMenus, [](BOOL bOn) { CQXVPMenuBar::SetRecentlyUsedMenus(bOn); }) &&
        reg.Read(kMenuShadows, CQXVPPopupMenu::s_bMenuShadows) &&
        ReadFlag(reg, kShowAllMenusAfterDelay,
                 [](BOOL bOn) { CQXVPMenuBar::SetShowAllMenusAfterDelay(bOn); }) &&
        reg.Read(kLook2000, nLook2000) && reg.Read(kCommandsUsage, static_cast<CObject&>(GetUsageCount()));
    CQXVPPopupMenu::s_nAnimationType = nAnimation;
    SetLargeIcons(Settings().bLargeIcons);
    VisualManagerInstance()->SetLook2000(nLook2000 != 0);
    return bRead;
}

BOOL CQXVPToolBar::LoadLargeIconsState(LPCTSTR lpszProfileName) {
    CQXVPRegistryHolder holder;
    CQXVPRegistry& reg = holder.Create(FALSE, TRUE);
    BOOL bLargeIcons = FALSE;
    if (!reg.Open(ParametersSection(lpszProfileName)) || !reg.Read(kLargeIcons, bLargeIcons))
        return FALSE;
    // The large sizes follow the flag, so that the bars made next take them.
    SetLargeIcons(bLargeIcons);
    return TRUE;
}
