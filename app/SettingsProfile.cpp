/*
 * Passes integers to and from the application object's profile under one fixed section, looking
 * that object up anew at each call.
 */
#include "app/SettingsProfile.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/WinApp.h"

// Named, not anonymous: the library compiles several sources as one.
namespace settingsprofile {

constexpr const wchar_t* kSection = L"Settings";

} // namespace settingsprofile

int GetSettingsInt(LPCTSTR lpszEntry, int nDefault) {
    CWinApp* pApp = AfxGetApp();
    // The cast gives a stored negative number its sign back: 0xFFFFFFFF reads as -1.
    return pApp != nullptr
               ? static_cast<int>(pApp->GetProfileInt(settingsprofile::kSection, lpszEntry, nDefault))
               : nDefault;
}

void WriteSettingsInt(LPCTSTR lpszEntry, int nValue) {
    if (CWinApp* pApp = AfxGetApp())
        pApp->WriteProfileInt(settingsprofile::kSection, lpszEntry, nValue);
}
