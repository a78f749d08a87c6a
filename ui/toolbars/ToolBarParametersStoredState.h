#pragma once
// The toolbars' and menus' class-wide parameters as stored, read into a plain record before any of
// them changes: the reading needs no window, so the stored form is read apart from the bars it
// applies to (a parameter such as large icons lays out every bar), and the fuzz targets read it as
// the program does. User-interface thread only.

#include "platform/base/String.h"
#include "ui/toolbars/CmdUsageCount.h"

#include <memory>
#include <optional>

namespace toolbarparameters {

inline constexpr wchar_t kSection[] = L"QXVToolbarParameters";
inline constexpr wchar_t kTooltipsValue[] = L"Tooltips";
inline constexpr wchar_t kShortcutKeys[] = L"ShortcutKeys";
inline constexpr wchar_t kLargeIcons[] = L"LargeIcons";
inline constexpr wchar_t kMenuAnimation[] = L"MenuAnimation";
inline constexpr wchar_t kRecentlyUsedMenus[] = L"RecentlyUsedMenus";
inline constexpr wchar_t kMenuShadows[] = L"MenuShadows";
inline constexpr wchar_t kShowAllMenusAfterDelay[] = L"ShowAllMenusAfterDelay";
inline constexpr wchar_t kLook2000[] = L"Look2000";
inline constexpr wchar_t kCommandsUsage[] = L"CommandsUsage";

} // namespace toolbarparameters

// The values in the order they are written, each as stored. Reading ends at the first that cannot be read; it
// and those after it are absent.
struct QXVToolBarParametersStoredState {
    std::optional<BOOL> bShowTooltips;
    std::optional<BOOL> bShowShortcutKeys;
    std::optional<BOOL> bLargeIcons;
    // Only a kind of animation the menus know.
    std::optional<int> nMenuAnimation;
    std::optional<BOOL> bRecentlyUsedMenus;
    std::optional<BOOL> bMenuShadows;
    std::optional<BOOL> bShowAllMenusAfterDelay;
    std::optional<BOOL> bLook2000;
    std::unique_ptr<CCmdUsageCount> pCommandsUsage;

    // Whether every value was read.
    BOOL IsComplete() const { return pCommandsUsage != nullptr; }
};

// The parameters stored in the profile; absent without their section.
std::optional<QXVToolBarParametersStoredState> ReadToolBarParametersStoredState(LPCTSTR lpszProfileName);

// The section the parameters are stored in.
CString ToolBarParametersSection(LPCTSTR lpszProfileName);
