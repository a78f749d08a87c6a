// A toolbar's buttons in the registry between runs, and the merge of a changed toolbar resource into
// a saved bar.

#include "ui/toolbars/ToolBar.h"

#include "ui/foundation/ArchivedState.h"
#include "ui/foundation/FrameworkNames.h"
#include "ui/foundation/RegistryForm.h"
#include "ui/foundation/RegistryHolder.h"
#include "ui/toolbars/DataVersion.h"
#include "ui/toolbars/ToolBarStoredState.h"
#include "ui/toolbars/ToolbarButton.h"

#include <memory>
#include <unordered_set>
#include <vector>

namespace {

constexpr wchar_t kToolBarSectionPrefix[] = L"QXVToolBar";
constexpr wchar_t kName[] = L"Name";
constexpr wchar_t kButtons[] = L"Buttons";
constexpr wchar_t kOriginalItems[] = L"OriginalItems";
constexpr wchar_t kOrigResetItems[] = L"OrigResetItems";

std::vector<CObject*> Elements(const CObList& list) {
    std::vector<CObject*> elements;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        elements.push_back(list.GetNext(pos));
    return elements;
}

// Deletes each object once, whatever the list repeats.
void DeleteEach(const std::vector<CObject*>& objects) {
    std::unordered_set<CObject*> deleted;
    for (CObject* p : objects) {
        if (p != nullptr && deleted.insert(p).second)
            delete p;
    }
}

// Keeps the list's toolbar buttons and deletes the rest.
std::vector<CQXVPToolbarButton*> TakeButtons(CObList& list) {
    std::vector<CQXVPToolbarButton*> buttons;
    for (CObject* p : Elements(list)) {
        if (auto* pButton = DYNAMIC_DOWNCAST(CQXVPToolbarButton, p))
            buttons.push_back(pButton);
        else
            delete p;
    }
    list.RemoveAll();
    return buttons;
}

} // namespace

void CQXVPToolBar::Serialize(CArchive& ar) {
    if (!ar.IsStoring()) {
        // Everything is read before anything of the bar changes: a damaged or short form leaves the
        // bar as it was, and the archive's exception goes on to the caller.
        ApplyStoredState(ReadToolBarStoredState(ar, m_bLocked));
        return;
    }
    CQXVPBaseToolBar::Serialize(ar);
    if (m_bLocked)
        return;
    CObList editable;
    for (CQXVPToolbarButton* pButton : Buttons()) {
        if (pButton->IsEditable())
            editable.AddTail(pButton);
    }
    editable.Serialize(ar);
    ar << m_bShowTextLabels;
    CString strName;
    if (GetSafeHwnd() != nullptr)
        GetWindowText(strName);
    ar << strName;
    if (QXVGetDataVersion() >= kQXVToolBarMRUWidthVersion)
        ar << m_nMRUWidth;
}

void CQXVPToolBar::ApplyStoredState(QXVToolBarStoredState state) {
    m_dwStyle |= state.dwAlignment;
    m_bRecentVisibleState = state.bVisible;
    if (state.bLocked)
        return;
    if (state.bMissingButton) {
        // A list with a hole cannot stand for the bar: it goes back to its resource, when it has one.
        if (CanBeRestored())
            RestoreOriginalState();
        return;
    }
    RemoveAllButtons();
    for (std::unique_ptr<CQXVPToolbarButton>& pButton : state.buttons) {
        pButton->m_nStyle &= ~(TBBS_CHECKED | TBBS_PRESSED);
        InsertButton(std::move(pButton));
    }
    if (TakesArchivedTextLabels())
        m_bShowTextLabels = state.bTextLabels;
    AdjustLocations();
    if (GetSafeHwnd() != nullptr)
        SetWindowText(state.strName);
    if (state.nMRUWidth)
        m_nMRUWidth = *state.nMRUWidth;
    RebuildAccelerationKeys();
}

BOOL CQXVPToolBar::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT uiID) {
    const CString strSection =
        BuildSectionName(QXVRegToolBars, kToolBarSectionPrefix, lpszProfileName, nIndex, uiID);
    // A form whose storing failed is not written, so it cannot replace a good one.
    registryform::Bytes bytes;
    if (registryform::Store([this](CArchive& ar) { Serialize(ar); }, bytes) && !bytes.empty()) {
        CQXVPRegistryHolder holder;
        CQXVPRegistry& reg = holder.Create(FALSE, FALSE);
        if (reg.CreateKey(strSection)) {
            if (GetSafeHwnd() != nullptr) {
                CString strName;
                GetWindowText(strName);
                reg.Write(kName, strName.GetString());
            }
            reg.Write(kButtons, bytes.data(), static_cast<UINT>(bytes.size()));
            if (Settings().bKeepResourceItems)
                SaveOriginalItems(reg);
            SaveOrigResetItems(reg);
        }
    }
    return CQXVPBaseToolBar::SaveState(lpszProfileName, nIndex, uiID);
}

BOOL CQXVPToolBar::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID) {
    const CString strSection =
        BuildSectionName(QXVRegToolBars, kToolBarSectionPrefix, lpszProfileName, nIndex, uiID);
    {
        CQXVPRegistryHolder holder;
        CQXVPRegistry& reg = holder.Create(FALSE, TRUE);
        // A damaged or short value leaves the bar as it was, and the rest still loads.
        if (LoadArchivedState(reg, strSection, kButtons, [this](CArchive& ar) { Serialize(ar); }) ==
            QXVArchivedState::Missing)
            return FALSE;
        if (Settings().bKeepResourceItems)
            LoadOriginalItems(reg);
        LoadOrigResetItems(reg);
    }
    const BOOL bLoaded = CQXVPBaseToolBar::LoadState(lpszProfileName, nIndex, uiID);
    // The layout also tells a dock row the bar's new extent.
    RecalcLayout();
    return bLoaded;
}

BOOL CQXVPToolBar::RemoveStateFromRegistry(LPCTSTR lpszProfileName, int nIndex, UINT uiID) {
    const CString strSection =
        BuildSectionName(QXVRegToolBars, kToolBarSectionPrefix, lpszProfileName, nIndex, uiID);
    CQXVPRegistryHolder holder;
    return holder.Create(FALSE, FALSE).DeleteKey(strSection);
}

BOOL CQXVPToolBar::SaveOriginalItems(CQXVPRegistry& reg) {
    return m_ResourceItems.IsEmpty() || reg.Write(kOriginalItems, m_ResourceItems);
}

BOOL CQXVPToolBar::LoadOriginalItems(CQXVPRegistry& reg) {
    CObList saved;
    if (!reg.Read(kOriginalItems, saved))
        return FALSE;
    MergeOriginalItems(saved);
    DeleteEach(Elements(saved));
    return TRUE;
}

BOOL CQXVPToolBar::SaveOrigResetItems(CQXVPRegistry& reg) {
    return m_ResetItems.IsEmpty() || reg.Write(kOrigResetItems, m_ResetItems);
}

BOOL CQXVPToolBar::LoadOrigResetItems(CQXVPRegistry& reg) {
    CObList saved;
    if (!reg.Read(kOrigResetItems, saved) || saved.IsEmpty())
        return FALSE;
    DeleteButtonList(m_ResetItems);
    for (CQXVPToolbarButton* pButton : TakeButtons(saved))
        m_ResetItems.AddTail(pButton);
    return TRUE;
}

BOOL CQXVPToolBar::MergeOriginalItems(CObList& lstOrgItems) {
    m_bResourceChanged = FALSE;
    const auto contains = [](const CObList& list, const CQXVPToolbarButton& item) {
        for (CObject* p : Elements(list)) {
            const auto* pOther = DYNAMIC_DOWNCAST(CQXVPToolbarButton, p);
            if (pOther != nullptr && pOther->CompareWith(item))
                return TRUE;
        }
        return FALSE;
    };
    // Commands the resource no longer has leave the bar.
    for (CObject* p : Elements(lstOrgItems)) {
        const auto* pSaved = DYNAMIC_DOWNCAST(CQXVPToolbarButton, p);
        if (pSaved == nullptr || contains(m_ResourceItems, *pSaved))
            continue;
        m_bResourceChanged = TRUE;
        if (const int iIndex = CommandToIndex(pSaved->m_nID); iIndex >= 0)
            RemoveButton(iIndex);
    }
    // Commands the resource gained come in at their resource places, or at the end of the bar.
    int iPosition = 0;
    for (CObject* p : Elements(m_ResourceItems)) {
        const auto* pItem = static_cast<const CQXVPToolbarButton*>(p);
        if (!contains(lstOrgItems, *pItem)) {
            m_bResourceChanged = TRUE;
            const int iInsertAt = std::min(iPosition, GetCount());
            if ((pItem->m_nStyle & TBBS_SEPARATOR) != 0)
                InsertSeparator(iInsertAt);
            else
                InsertButtonCopy(CQXVPToolbarButton(pItem->m_nID, GetDefaultImage(pItem->m_nID), nullptr,
                                                    FALSE, m_bLocked),
                                 iInsertAt);
        }
        ++iPosition;
    }
    // A change of order alone is a change too.
    const std::vector<CObject*> saved = Elements(lstOrgItems);
    const std::vector<CObject*> current = Elements(m_ResourceItems);
    BOOL bSameOrder = saved.size() == current.size();
    for (size_t i = 0; bSameOrder && i < saved.size(); ++i) {
        const auto* pSaved = DYNAMIC_DOWNCAST(CQXVPToolbarButton, saved[i]);
        bSameOrder =
            pSaved != nullptr && static_cast<const CQXVPToolbarButton*>(current[i])->CompareWith(*pSaved);
    }
    if (!bSameOrder)
        m_bResourceChanged = TRUE;
    return m_bResourceChanged;
}
