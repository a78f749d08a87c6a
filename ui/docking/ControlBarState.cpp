// The control bar layer of a bar's registry state: where it was last docked and floated.

#include "ui/docking/ControlBar.h"

#include "ui/docking/DockBar.h"
#include "ui/docking/MiniFrameWnd.h"
#include "ui/foundation/FrameworkNames.h"
#include "ui/foundation/RegistryHolder.h"

namespace {

constexpr wchar_t kSectionPrefix[] = L"QXVPControlBar";
constexpr wchar_t kID[] = L"ID";
constexpr wchar_t kRectRecentFloat[] = L"RectRecentFloat";
constexpr wchar_t kRectRecentDocked[] = L"RectRecentDocked";
constexpr wchar_t kRecentFrameAlignment[] = L"RecentFrameAlignment";
constexpr wchar_t kRecentRowIndex[] = L"RecentRowIndex";
constexpr wchar_t kIsFloating[] = L"IsFloating";
constexpr wchar_t kMRUWidth[] = L"MRUWidth";
constexpr wchar_t kPinState[] = L"PinState";

// A value read into a temporary and taken only when it was there, so that a missing value leaves
// its field as it was.
template <class T, class Field> void ReadInto(CQXVPRegistry& reg, LPCTSTR lpszName, Field& field) {
    T value{};
    if (reg.Read(lpszName, value))
        field = static_cast<Field>(value);
}

} // namespace

BOOL CQXVPControlBar::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID) {
    const CString strSection =
        BuildSectionName(QXVRegControlBars, kSectionPrefix, lpszProfileName, nIndex, uiID);
    {
        CQXVPRegistryHolder holder;
        CQXVPRegistry& reg = holder.Create(FALSE, TRUE);
        if (!reg.Open(strSection))
            return FALSE;
        ReadInto<DWORD>(reg, kID, m_nID);
        ReadInto<CRect>(reg, kRectRecentFloat, m_recentDockInfo.m_rectRecentFloatingRect);
        CRect rectDocked;
        if (reg.Read(kRectRecentDocked, rectDocked)) {
            m_rectSavedDockedRect = rectDocked;
            m_recentDockInfo.m_recentSliderInfo.m_rectDockedRect = rectDocked;
        }
        DWORD dwAlignment = 0;
        if (reg.Read(kRecentFrameAlignment, dwAlignment) && (dwAlignment & CBRS_ALIGN_ANY) != 0)
            m_recentDockInfo.m_dwRecentAlignmentToFrame = dwAlignment & CBRS_ALIGN_ANY;
        // A stored row index says nothing about the rows there are now: the dock bar clamps it to
        // those when the bar docks; a negative one means the first row.
        int nRowIndex = 0;
        if (reg.Read(kRecentRowIndex, nRowIndex))
            m_recentDockInfo.m_nRecentRowIndex = nRowIndex < 0 ? 0 : nRowIndex;
        ReadInto<int>(reg, kIsFloating, m_bRecentFloatingState);
        ReadInto<int>(reg, kMRUWidth, m_nMRUWidth);
        ReadInto<int>(reg, kPinState, m_nPinState);
    }
    return CQXVPBaseControlBar::LoadState(lpszProfileName, nIndex, uiID);
}

BOOL CQXVPControlBar::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT uiID) {
    const CString strSection =
        BuildSectionName(QXVRegControlBars, kSectionPrefix, lpszProfileName, nIndex, uiID);
    BOOL bWritten = FALSE;
    {
        CQXVPRegistryHolder holder;
        CQXVPRegistry& reg = holder.Create(FALSE, FALSE);
        if (reg.CreateKey(strSection)) {
            if (IsFloating()) {
                if (CQXVPMiniFrameWnd* pMiniFrame = GetParentMiniFrame())
                    pMiniFrame->GetWindowRect(m_recentDockInfo.m_rectRecentFloatingRect);
            } else {
                StoreRecentDockedRect();
                if (m_pParentDockBar != nullptr) {
                    m_recentDockInfo.m_dwRecentAlignmentToFrame = m_pParentDockBar->GetCurrentAlignment();
                    m_recentDockInfo.m_nRecentRowIndex = m_pParentDockBar->GetRowIndex(m_pDockBarRow);
                }
            }
            const CRect& rectDocked = m_recentDockInfo.m_recentSliderInfo.m_rectDockedRect;
            bWritten = reg.Write(kID, static_cast<DWORD>(m_nID)) &&
                       reg.Write(kRectRecentFloat, m_recentDockInfo.m_rectRecentFloatingRect) &&
                       reg.Write(kRectRecentDocked, rectDocked) &&
                       reg.Write(kRecentFrameAlignment, m_recentDockInfo.m_dwRecentAlignmentToFrame) &&
                       reg.Write(kRecentRowIndex, m_recentDockInfo.m_nRecentRowIndex) &&
                       reg.Write(kIsFloating, static_cast<DWORD>(IsFloating() ? 1 : 0)) &&
                       reg.Write(kMRUWidth, m_nMRUWidth) && reg.Write(kPinState, m_nPinState);
        }
    }
    // Both layers run whatever the first did; the answer says whether all of the state is stored.
    const BOOL bBaseWritten = CQXVPBaseControlBar::SaveState(lpszProfileName, nIndex, uiID);
    return bWritten && bBaseWritten;
}
