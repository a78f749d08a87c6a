/*
 * Reads the profile's toolbar section into a record without touching a toolbar or menu. A section
 * that does not open gives no record at all, while one that opens gives a record that may be
 * partly filled. The helpers run in the order SaveParameters writes the values, with the usage
 * counts last, so the presence of the counts vouches for the rest.
 */
#include "ui/toolbars/ToolBarParametersStoredState.h"

#include "ui/foundation/FrameworkNames.h"
#include "ui/foundation/RegistryHolder.h"
#include "ui/foundation/RegistryPath.h"
#include "ui/toolbars/PopupMenuMath.h"

namespace {

// The value, taken into the record only when it reads.
BOOL ReadValue(CQXVPRegistry& reg, LPCTSTR lpszValueName, std::optional<BOOL>& value) {
    int nValue = 0;
    if (!reg.Read(lpszValueName, nValue))
        return FALSE;
    value = nValue;
    return TRUE;
}

// The menu animation kind; a number that names no kind counts as unread.
BOOL ReadAnimation(CQXVPRegistry& reg, std::optional<int>& nAnimation) {
    // A number outside kAnimationNone to kAnimationFade fails here and so stops the caller's chain
    // too: the recently-used flag and what follows it stay absent.
    int nValue = 0;
    if (!reg.Read(toolbarparameters::kMenuAnimation, nValue) || nValue < popupmenu::kAnimationNone ||
        nValue > popupmenu::kAnimationFade)
        return FALSE;
    nAnimation = nValue;
    return TRUE;
}

BOOL ReadCommandsUsage(CQXVPRegistry& reg, std::unique_ptr<CCmdUsageCount>& pUsage) {
    // Filled apart from the record, because IsComplete takes a non-null pointer as success.
    auto pRead = std::make_unique<CCmdUsageCount>();
    if (!reg.Read(toolbarparameters::kCommandsUsage, static_cast<CObject&>(*pRead)))
        return FALSE;
    pUsage = std::move(pRead);
    return TRUE;
}

} // namespace

CString ToolBarParametersSection(LPCTSTR lpszProfileName) {
    return BuildRegistryPath(QXVRegToolBars, lpszProfileName) + toolbarparameters::kSection;
}

std::optional<QXVToolBarParametersStoredState> ReadToolBarParametersStoredState(LPCTSTR lpszProfileName) {
    CQXVPRegistryHolder holder;
    CQXVPRegistry& reg = holder.Create(FALSE, TRUE);
    if (!reg.Open(ToolBarParametersSection(lpszProfileName)))
        return std::nullopt;
    QXVToolBarParametersStoredState state;
    // The chain's result is dropped on purpose; && serves to stop at the first failure. A new
    // value must go before the usage counts, or IsComplete would no longer cover it.
    ReadValue(reg, toolbarparameters::kTooltipsValue, state.bShowTooltips) &&
        ReadValue(reg, toolbarparameters::kShortcutKeys, state.bShowShortcutKeys) &&
        ReadValue(reg, toolbarparameters::kLargeIcons, state.bLargeIcons) &&
        ReadAnimation(reg, state.nMenuAnimation) &&
        ReadValue(reg, toolbarparameters::kRecentlyUsedMenus, state.bRecentlyUsedMenus) &&
        ReadValue(reg, toolbarparameters::kMenuShadows, state.bMenuShadows) &&
        ReadValue(reg, toolbarparameters::kShowAllMenusAfterDelay, state.bShowAllMenusAfterDelay) &&
        ReadValue(reg, toolbarparameters::kLook2000, state.bLook2000) &&
        ReadCommandsUsage(reg, state.pCommandsUsage);
    return state;
}
