/*
 * Moves the two tray flags between the settings record and the application's profile; the
 * scheduled-search fields are neither read nor written here.
 */
#include "app/Options.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/WinApp.h"

Options theOptions;

// Named, not anonymous: the library compiles several sources as one.
namespace optionskeys {

constexpr const wchar_t* kSection = L"Settings";
constexpr const wchar_t* kShowIconInTray = L"ShowIconInTray";
constexpr const wchar_t* kMinimizeToTray = L"MinimizeToTray";

} // namespace optionskeys

void Options::LoadSettings() {
    CWinApp* pApp = AfxGetApp();
    // Without an application object the flags keep the values they had.
    if (pApp == nullptr)
        return;
    bShowIconInTray = pApp->GetProfileInt(optionskeys::kSection, optionskeys::kShowIconInTray, 0);
    bMinimizeToTray = pApp->GetProfileInt(optionskeys::kSection, optionskeys::kMinimizeToTray, 0);
}

BOOL Options::SaveSettings() {
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return FALSE;
    const BOOL bTray =
        pApp->WriteProfileInt(optionskeys::kSection, optionskeys::kShowIconInTray, bShowIconInTray);
    // Written even when the first write failed, since the results are combined only afterwards.
    const BOOL bMinimize =
        pApp->WriteProfileInt(optionskeys::kSection, optionskeys::kMinimizeToTray, bMinimizeToTray);
    return bTray && bMinimize;
}
