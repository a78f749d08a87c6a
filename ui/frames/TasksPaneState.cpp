// The pane's state in the registry: its layout metrics, the page it shows, the pages' names and its
// caption, as one archived value beside the control bar's own state.

#include "ui/frames/TasksPane.h"

#include "platform/base/Archive.h"
#include "platform/base/StringArray.h"
#include "ui/foundation/ArchivedState.h"
#include "ui/foundation/FrameworkNames.h"
#include "ui/foundation/RegistryForm.h"
#include "ui/foundation/RegistryHolder.h"
#include "ui/frames/TasksPanePage.h"
#include "ui/toolbars/DataVersion.h"

#include <array>

namespace {

constexpr wchar_t kTasksPaneSectionPrefix[] = L"QXVPTasksPane";
constexpr wchar_t kSettings[] = L"Settings";

// Saved states from these versions on hold the metrics, the page and the names; the caption came
// later. Version 2.0 wrote none of it.
constexpr int kFirstVersionWithPages = 0x10210;
constexpr int kFirstVersionWithCaption = 0x10500;
constexpr int kVersionWithoutState = 0x20000;

} // namespace

BOOL CQXVPTasksPane::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT uiID) {
    const CString strSection =
        BuildSectionName(QXVRegTasksPanes, kTasksPaneSectionPrefix, lpszProfileName, nIndex, uiID);
    // A form whose storing failed is not written, so it cannot replace a good one.
    registryform::Bytes bytes;
    BOOL bWritten = FALSE;
    if (registryform::Store([this](CArchive& ar) { Serialize(ar); }, bytes) && !bytes.empty()) {
        CQXVPRegistryHolder holder;
        CQXVPRegistry& reg = holder.Create(FALSE, FALSE);
        bWritten =
            reg.CreateKey(strSection) && reg.Write(kSettings, bytes.data(), static_cast<UINT>(bytes.size()));
    }
    const BOOL bBaseWritten = CQXVPDockingControlBar::SaveState(lpszProfileName, nIndex, uiID);
    return bWritten && bBaseWritten;
}

BOOL CQXVPTasksPane::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID) {
    const CString strSection =
        BuildSectionName(QXVRegTasksPanes, kTasksPaneSectionPrefix, lpszProfileName, nIndex, uiID);
    {
        // A damaged or short value leaves the pane as it was; the bar's own state still loads.
        CQXVPRegistryHolder holder;
        if (LoadArchivedState(holder.Create(FALSE, TRUE), strSection, kSettings,
                              [this](CArchive& ar) { Serialize(ar); }) == QXVArchivedState::Missing)
            return FALSE;
    }
    return CQXVPDockingControlBar::LoadState(lpszProfileName, nIndex, uiID);
}

void CQXVPTasksPane::Serialize(CArchive& ar) {
    CQXVPDockingControlBar::Serialize(ar);
    std::array<int*, 9> metrics = {&m_nVertMargin,
                                   &m_nHorzMargin,
                                   &m_nGroupVertOffset,
                                   &m_nGroupCaptionHeight,
                                   &m_nGroupCaptionHorzOffset,
                                   &m_nGroupCaptionVertOffset,
                                   &m_nTasksHorzOffset,
                                   &m_nTasksIconHorzOffset,
                                   &m_nTasksIconVertOffset};
    if (ar.IsStoring()) {
        for (int* pMetric : metrics)
            ar << *pMetric;
        ar << GetActivePage();
        CStringArray arrNames;
        for (const CQXVPTasksPanePage* pPage : Pages())
            arrNames.Add(pPage->m_strName);
        arrNames.Serialize(ar);
        ar << m_strCaption;
        return;
    }

    const int nVersion = QXVGetDataVersion();
    if (nVersion < kFirstVersionWithPages || nVersion == kVersionWithoutState)
        return;
    // Everything is read before anything is taken, so a short record changes nothing.
    std::array<int, 9> values{};
    for (int& nValue : values)
        ar >> nValue;
    int nActivePage = 0;
    ar >> nActivePage;
    CStringArray arrNames;
    arrNames.Serialize(ar);
    CString strCaption;
    const BOOL bHasCaption = nVersion >= kFirstVersionWithCaption;
    if (bHasCaption)
        ar >> strCaption;

    for (std::size_t i = 0; i < metrics.size(); ++i)
        *metrics[i] = values[i];
    if (nActivePage < 0 || nActivePage >= GetPagesCount())
        nActivePage = 0;
    // Names of another set of pages are not these pages' names.
    if (arrNames.GetSize() == GetPagesCount()) {
        for (int i = 0; i < GetPagesCount(); ++i)
            GetPage(i)->m_strName = arrNames[i];
        RebuildMenu();
    }
    SetActivePage(nActivePage);
    m_nVertScrollOffset = 0;
    AdjustScroll();
    if (bHasCaption) {
        m_strCaption = strCaption;
        UpdateCaption();
    }
}
