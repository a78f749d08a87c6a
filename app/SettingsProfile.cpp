#include "app/SettingsProfile.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/WinApp.h"

namespace {

constexpr const wchar_t* kSection = L"Settings";

} // namespace

int GetSettingsInt(LPCTSTR lpszEntry, int nDefault) {
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr ? static_cast<int>(pApp->GetProfileInt(kSection, lpszEntry, nDefault)) : nDefault;
}

void WriteSettingsInt(LPCTSTR lpszEntry, int nValue) {
    if (CWinApp* pApp = AfxGetApp())
        pApp->WriteProfileInt(kSection, lpszEntry, nValue);
}
