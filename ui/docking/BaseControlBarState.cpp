// The base layer of a bar's registry state: its visibility.

#include "ui/docking/BaseControlBar.h"

#include "ui/foundation/FrameworkNames.h"
#include "ui/foundation/RegistryHolder.h"
#include "ui/foundation/RegistryPath.h"

namespace {

constexpr wchar_t kIsVisible[] = L"IsVisible";

} // namespace

// An nIndex of -1 is replaced by the bar's control ID, and a uiID of -1 is left out of the name.
// With index 5 the name ends in "-5"; with a uiID of 31 as well it ends in "-51f", since uiID
// follows in hexadecimal without a separator.
CString CQXVPBaseControlBar::BuildSectionName(LPCTSTR lpszKeyName, LPCTSTR lpszSectionPrefix,
                                              LPCTSTR lpszProfileName, int nIndex, UINT uiID) const {
    const CString strPath = BuildRegistryPath(lpszKeyName, lpszProfileName);
    if (nIndex == -1)
        nIndex = GetDlgCtrlID();
    CString strSection;
    if (uiID == static_cast<UINT>(-1))
        strSection.Format(L"%s%s-%d", strPath.GetString(), lpszSectionPrefix, nIndex);
    else
        strSection.Format(L"%s%s-%d%x", strPath.GetString(), lpszSectionPrefix, nIndex, uiID);
    return strSection;
}

// Reads the visibility into m_bRecentVisibleState without showing or hiding the window. FALSE
// means that the section could not be opened and nothing was changed.
BOOL CQXVPBaseControlBar::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID) {
    const CString strSection =
        BuildSectionName(QXVRegBaseControlBars, L"QXVPBaseControlBar", lpszProfileName, nIndex, uiID);
    CQXVPRegistryHolder holder;
    CQXVPRegistry& reg = holder.Create(FALSE, TRUE);
    if (!reg.Open(strSection))
        return FALSE;
    // Starting from the present state keeps it when the value is missing; the bar still counts as
    // restored then.
    int nVisible = m_bRecentVisibleState;
    if (reg.Read(kIsVisible, nVisible))
        m_bRecentVisibleState = nVisible != 0;
    m_bIsRestoredFromRegistry = TRUE;
    return TRUE;
}

BOOL CQXVPBaseControlBar::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT uiID) {
    // The section name must be built from the same parts as in LoadState, or the state would not
    // be found again.
    const CString strSection =
        BuildSectionName(QXVRegBaseControlBars, L"QXVPBaseControlBar", lpszProfileName, nIndex, uiID);
    CQXVPRegistryHolder holder;
    CQXVPRegistry& reg = holder.Create(FALSE, FALSE);
    // The caller learns whether the state is really stored: a registry that refuses the key or the
    // value answers FALSE here.
    return reg.CreateKey(strSection) && reg.Write(kIsVisible, static_cast<DWORD>(IsVisible() ? 1 : 0));
}
