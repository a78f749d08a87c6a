#include "app/Options.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/WinApp.h"

Options theOptions;

namespace {

constexpr const wchar_t* kSection = L"Settings";
constexpr const wchar_t* kShowIconInTray = L"ShowIconInTray";
constexpr const wchar_t* kMinimizeToTray = L"MinimizeToTray";

} // namespace

void Options::LoadSettings() {
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return;
    bShowIconInTray = pApp->GetProfileInt(kSection, kShowIconInTray, 0);
    bMinimizeToTray = pApp->GetProfileInt(kSection, kMinimizeToTray, 0);
}

BOOL Options::SaveSettings() {
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return FALSE;
    const BOOL bTray = pApp->WriteProfileInt(kSection, kShowIconInTray, bShowIconInTray);
    const BOOL bMinimize = pApp->WriteProfileInt(kSection, kMinimizeToTray, bMinimizeToTray);
    return bTray && bMinimize;
}
