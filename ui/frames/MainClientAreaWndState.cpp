// The saved arrangement: the tab parameters, the mode, the groups with their documents (or the
// document windows with their placements) in the registry value "MDITabsState". A load is read and
// checked whole before any document closes, so a damaged value changes nothing.

#include "ui/frames/MainClientAreaWnd.h"

#include "platform/afx/MDIApi.h"
#include "platform/user/WindowApi.h"
#include "ui/foundation/Registry.h"
#include "ui/foundation/RegistryForm.h"
#include "ui/foundation/RegistryPath.h"
#include "ui/frames/MDIChildWnd.h"
#include "ui/frames/MDIFrameWnd.h"
#include "ui/frames/MainClientAreaWndStoredForm.h"

using frames::mditabs::Arrangement;
using frames::mditabs::GroupRecord;

namespace {

constexpr LPCTSTR kStateValue = L"MDITabsState";

// SaveState and LoadState both build their key here, so they meet at the same place. The frame id
// ends the key, as in "MDIClientArea-5", which keeps frames under one profile apart.
CString StateKey(LPCTSTR lpszProfileName, UINT nFrameID) {
    CString strKey;
    strKey.Format(L"%sMDIClientArea-%d", BuildRegistryPath(L"MDIClientArea", lpszProfileName).GetString(),
                  static_cast<int>(nFrameID));
    return strKey;
}

} // namespace

BOOL CQXVPMainClientAreaWnd::SaveState(LPCTSTR lpszProfileName, UINT nFrameID) {
    Arrangement arrangement;
    CollectArrangement(arrangement);
    registryform::Bytes bytes;
    // The arrangement is written to memory first, so if storing fails the registry value keeps its
    // earlier content.
    if (!registryform::Store([&](CArchive& ar) { frames::mditabs::StoreArrangement(ar, arrangement); },
                             bytes))
        return FALSE;
    CQXVPRegistry registry;
    return registry.CreateKey(StateKey(lpszProfileName, nFrameID)) &&
           registry.Write(kStateValue, bytes.data(), static_cast<UINT>(bytes.size()));
}

// Returns FALSE for a missing key, a missing value or bytes that do not load, and in each case the
// open documents stay as they are.
BOOL CQXVPMainClientAreaWnd::LoadState(LPCTSTR lpszProfileName, UINT nFrameID) {
    CQXVPRegistry registry;
    registry.m_bReadOnly = TRUE;
    if (!registry.Open(StateKey(lpszProfileName, nFrameID)))
        return FALSE;
    const std::optional<std::vector<BYTE>> bytes = registry.Read(kStateValue);
    if (!bytes)
        return FALSE;
    Arrangement arrangement;
    // The current parameters go in as starting values, so whatever the load does not set keeps
    // them.
    arrangement.params = m_mdiTabParams;
    if (!registryform::Load(*bytes, [&](CArchive& ar) {
            frames::mditabs::LoadArrangement(ar, arrangement, m_pDocumentObjectClass);
        }))
        return FALSE;
    ApplyArrangement(arrangement);
    return TRUE;
}

// Uses the same stored form as the registry value. Loading fills a local arrangement first, so an
// exception from the archive leaves before ApplyArrangement closes anything.
void CQXVPMainClientAreaWnd::Serialize(CArchive& ar) {
    Arrangement arrangement;
    if (ar.IsStoring()) {
        CollectArrangement(arrangement);
        frames::mditabs::StoreArrangement(ar, arrangement);
        return;
    }
    arrangement.params = m_mdiTabParams;
    frames::mditabs::LoadArrangement(ar, arrangement, m_pDocumentObjectClass);
    ApplyArrangement(arrangement);
}

// ---- Taking the arrangement down ----

void CQXVPMainClientAreaWnd::CollectGroupRecord(CQXVPTabWnd* pTabWnd, GroupRecord& record) {
    // Describes one tab window, a group or the single strip, in the form ApplyGroupRecord reads
    // back.
    record.activeTab = pTabWnd->GetActiveTab();
    record.activeGroup = pTabWnd == m_pActiveGroup;
    for (int i = 0; i < pTabWnd->GetTabsNum(); ++i) {
        // An entry is added even if the page is not a CQXVPMDIChildWnd; its name then stays empty.
        // The entries thus match the tabs one for one, and activeTab remains a valid index.
        auto& tab = record.tabs.emplace_back();
        if (auto* pDoc = DYNAMIC_DOWNCAST(CQXVPMDIChildWnd, pTabWnd->GetTabWnd(i))) {
            CObject* pObject = nullptr;
            tab.documentName = pDoc->GetDocumentName(&pObject);
            // The record takes ownership of the object the document handed out.
            tab.object.reset(pObject);
        }
        pTabWnd->GetTabLabel(i, tab.label);
        tab.resizeSide = pTabWnd->GetResizeMode();
        tab.color = pTabWnd->GetTabBkColor(i);
    }
    record.autoColor = pTabWnd->IsAutoColor();
    record.documentMenu = pTabWnd->IsOpenFilesMenu();
    record.tabSwap = pTabWnd->m_bEnableTabSwap;
    record.borderSize = pTabWnd->GetTabBorderSize();
    // Saved in screen coordinates; ApplyGroupRecord converts them to the parent's.
    pTabWnd->GetWindowRect(record.rectScreen);
}

// Records one of three things: the single strip, the tab groups, or, with neither in use, the
// document windows and their placements.
void CQXVPMainClientAreaWnd::CollectArrangement(Arrangement& arrangement) {
    arrangement.params = m_mdiTabParams;
    arrangement.simpleMode = AreMDITabs();
    arrangement.tabGroups = m_bIsMDITabbedGroup;
    arrangement.tabsInUse = m_bTabIsEnabled;
    arrangement.orientation = m_nGroupOrientation;
    arrangement.resizeMargin = m_nResizeMargin;
    arrangement.newGroupMargin = m_nNewGroupMargin;
    if (arrangement.simpleMode) {
        CollectGroupRecord(&m_wndTab, arrangement.groups.emplace_back());
        return;
    }
    if (arrangement.tabGroups) {
        for (const auto& pGroup : m_groups)
            CollectGroupRecord(pGroup->pWnd.get(), arrangement.groups.emplace_back());
        return;
    }
    const HWND hActive = GetActiveDocument();
    // Children are visited from the top of the Z order down, and the windows are recorded in that
    // order.
    for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild != nullptr;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        auto* pDoc = DYNAMIC_DOWNCAST(CQXVPMDIChildWnd, CWnd::FromHandlePermanent(hChild));
        if (pDoc == nullptr)
            continue;
        CObject* pObject = nullptr;
        const CString strName = pDoc->GetDocumentName(&pObject);
        // Owned before the name is tested, so the object is released if the document is passed
        // over.
        std::unique_ptr<CObject> object(pObject);
        // A document without a name could not be created again on loading.
        if (strName.IsEmpty())
            continue;
        auto& window = arrangement.windows.emplace_back();
        window.documentName = strName;
        window.object = std::move(object);
        // GetWindowPlacement requires the length to be set beforehand.
        window.placement.length = sizeof(WINDOWPLACEMENT);
        ::GetWindowPlacement(hChild, &window.placement);
        window.active = hChild == hActive;
    }
}

// ---- Putting it back ----

void CQXVPMainClientAreaWnd::ApplyGroupRecord(CQXVPTabWnd* pTabWnd, GroupRecord& record) {
    // A group may be marked active here before it is in m_groups, and may still be dropped for
    // having no documents; ApplyArrangement checks the mark afterwards.
    if (record.activeGroup)
        MarkActiveGroup(pTabWnd);
    CQXVPMDIFrameWnd* pFrame = GetMDIFrame();
    // The tabs and options below each ask for a layout of the whole strip: it is done once, before
    // the group takes its place.
    auto* pHeld = DYNAMIC_DOWNCAST(CQXVPMDITabGroupWnd, pTabWnd);
    if (pHeld != nullptr)
        pHeld->HoldLayout();
    for (auto& tab : record.tabs) {
        pTabWnd->SetResizeMode(tab.resizeSide);
        CQXVPMDIChildWnd* pDoc =
            pFrame != nullptr ? pFrame->CreateDocumentWindow(tab.documentName, tab.object.get()) : nullptr;
        // The object is freed whether or not a window was created, so the new document must not
        // hold on to the pointer.
        tab.object.reset();
        // A document that cannot be created is skipped, and the tabs after it move up.
        if (pDoc == nullptr)
            continue;
        pTabWnd->AddTab(pDoc, tab.label, static_cast<UINT>(-1), TRUE);
        pTabWnd->SetTabBkColor(pTabWnd->GetTabsNum() - 1, tab.color);
        // In the single strip the documents belong to no group.
        if (m_bIsMDITabbedGroup)
            pDoc->SetTabGroup(pTabWnd);
    }
    pTabWnd->EnableAutoColor(record.autoColor);
    if (!record.palette.empty()) {
        CArray<COLORREF, COLORREF> palette;
        for (const COLORREF color : record.palette)
            palette.Add(color);
        pTabWnd->SetAutoColors(palette);
    }
    if (m_mdiTabParams.m_style != 2)
        pTabWnd->EnableOpenFilesMenu(record.documentMenu);
    pTabWnd->m_bEnableTabSwap = record.tabSwap;
    pTabWnd->SetTabBorderSize(record.borderSize, TRUE);
    // The shared parameters follow the record. With several groups the last one applied decides,
    // and ApplyArrangement then passes these values to EnableMDITabbedGroups or EnableMDITabs.
    m_mdiTabParams.m_bAutoColor = record.autoColor;
    m_mdiTabParams.m_bDocumentMenu = record.documentMenu;
    m_mdiTabParams.m_bEnableTabSwap = record.tabSwap;
    m_mdiTabParams.m_nTabBorderSize = record.borderSize;
    if (pHeld != nullptr)
        pHeld->ReleaseLayout();
    // The saved rectangle is in screen coordinates, while SetWindowPos expects the parent's.
    CRect rect = record.rectScreen;
    if (CWnd* pParent = pTabWnd->GetParent(); pParent != nullptr)
        pParent->ScreenToClient(rect);
    pTabWnd->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                          SWP_NOZORDER | SWP_NOACTIVATE);
    // The index is limited because some documents may not have come back: a saved 4 with three
    // tabs becomes 2. An empty window is left out, as the limit would be -1.
    if (pTabWnd->GetTabsNum() > 0)
        pTabWnd->SetActiveTab(std::min(record.activeTab, pTabWnd->GetTabsNum() - 1));
}

// Closes the open documents ahead of a load, then tidies up for any that stayed open: their tab
// windows get an active tab and a fresh layout, and one document is made active.
void CQXVPMainClientAreaWnd::CloseAllForLoad() {
    // With no active document, none is made active in its place as each one goes.
    ::SendMessageW(m_hWnd, WM_MDIACTIVATE, 0, 0);
    CloseAllWindows(nullptr);
    for (CQXVPTabWnd* pTabWnd : TabWindowsInUse()) {
        if (pTabWnd->GetTabsNum() == 0)
            continue;
        if (pTabWnd->GetActiveTab() < 0)
            pTabWnd->SetActiveTab(0);
        pTabWnd->RecalcLayout();
    }
    if (GetActiveDocument() != nullptr)
        return;
    // Picks the topmost visible child. The style test passes over children that are not MDI
    // documents, such as the tab groups.
    for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild != nullptr;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        if (::IsWindowVisible(hChild) && (::GetWindowLongW(hChild, GWL_EXSTYLE) & WS_EX_MDICHILD) != 0) {
            ::SendMessageW(m_hWnd, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hChild), 0);
            break;
        }
}

// Activates the document behind the window's active tab; a null or empty tab window changes
// nothing.
void CQXVPMainClientAreaWnd::ActivateShownDocument(CQXVPTabWnd* pTabWnd) {
    if (pTabWnd == nullptr)
        return;
    if (CWnd* pPage = pTabWnd->GetActiveWnd(); pPage != nullptr && pPage->GetSafeHwnd() != nullptr)
        ActivateDocument(pPage->GetSafeHwnd());
}

// Replaces the present documents with the saved ones. Drawing, the Window menu and the layout are
// held first, the old documents close, the branch for the saved mode rebuilds, and the holds are
// then released. The records are used up, as their objects are freed along the way.
void CQXVPMainClientAreaWnd::ApplyArrangement(Arrangement& arrangement) {
    // Documents close and open by the dozen: the client shows the outcome once, not each step, and
    // the Window menu lists the documents once they are all there.
    ::SendMessageW(m_hWnd, WM_SETREDRAW, FALSE, 0);
    platform::afx::HoldMDIWindowMenu(m_hWnd, TRUE);
    m_mdiTabParams = arrangement.params;
    // CalcWindowRect returns at once while this is set. Each branch clears it before its last
    // step, so the final layout does take place.
    m_bDisableUpdateTabs = TRUE;
    // The old documents close while the members still describe the arrangement they are in; the
    // saved mode and orientation go in afterwards.
    CloseAllForLoad();
    m_nGroupOrientation = arrangement.orientation;
    m_nResizeMargin = arrangement.resizeMargin;
    m_nNewGroupMargin = arrangement.newGroupMargin;
    m_bIsMDITabbedGroup = arrangement.tabGroups;
    m_bTabIsEnabled = arrangement.tabsInUse || arrangement.tabGroups || arrangement.simpleMode;
    CQXVPMDIFrameWnd* pFrame = GetMDIFrame();

    if (arrangement.tabGroups) {
        for (GroupRecord& record : arrangement.groups) {
            std::unique_ptr<CQXVPTabWnd> pGroup(CreateTabGroup(nullptr));
            if (pGroup == nullptr)
                continue;
            ApplyGroupRecord(pGroup.get(), record);
            // If none of a group's documents came back, the group is destroyed instead of leaving
            // an empty pane.
            if (pGroup->GetTabsNum() == 0) {
                pGroup->DestroyWindow();
                continue;
            }
            AdoptGroup(std::move(pGroup), nullptr);
        }
        // ApplyGroupRecord left each group its saved resize mode, but dropped groups may have
        // changed which one is last. The modes are set anew: the orientation for each group with a
        // next one, 0 for the last.
        for (size_t i = 0; i < m_groups.size(); ++i)
            m_groups[i]->pWnd->SetResizeMode(i + 1 < m_groups.size() ? m_nGroupOrientation : 0);
        if (m_groups.size() < 2)
            m_nGroupOrientation = kNoSplit;
        // The saved active group may have been dropped, or none may have been marked; the first
        // group then takes over. FindGroup looks the pointer up without relying on the group still
        // being there.
        if (FindGroup(m_pActiveGroup) == nullptr)
            MarkActiveGroup(m_groups.empty() ? nullptr : m_groups.front()->pWnd.get());
        ActivateShownDocument(m_pActiveGroup);
        m_bDisableUpdateTabs = FALSE;
        EnableMDITabbedGroups(TRUE, m_mdiTabParams);
        // Posted, not sent, so the activation is handled after this load has finished and has the
        // last word.
        if (m_pActiveGroup != nullptr)
            if (CWnd* pPage = m_pActiveGroup->GetActiveWnd(); pPage != nullptr)
                ::PostMessageW(m_hWnd, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(pPage->GetSafeHwnd()), 0);
    } else if (arrangement.simpleMode && !arrangement.groups.empty()) {
        ApplyGroupRecord(&m_wndTab, arrangement.groups.front());
        ActivateShownDocument(&m_wndTab);
        m_bDisableUpdateTabs = FALSE;
        EnableMDITabs(TRUE, m_mdiTabParams);
    } else {
        BOOL bMaximize = FALSE;
        HWND hActivate = nullptr;
        for (auto& window : arrangement.windows) {
            CQXVPMDIChildWnd* pDoc =
                pFrame != nullptr ? pFrame->CreateDocumentWindow(window.documentName, window.object.get())
                                  : nullptr;
            window.object.reset();
            if (pDoc == nullptr)
                continue;
            WINDOWPLACEMENT placement = window.placement;
            // SetWindowPlacement requires the right length, so it is set here whatever the record
            // holds.
            placement.length = sizeof(WINDOWPLACEMENT);
            // Once one document is maximised, those after it are too: normal, maximised, normal
            // comes back as normal, maximised, maximised.
            if (bMaximize)
                placement.showCmd = SW_SHOWMAXIMIZED;
            bMaximize = bMaximize || placement.showCmd == SW_SHOWMAXIMIZED;
            ::SetWindowPlacement(pDoc->GetSafeHwnd(), &placement);
            if (window.active)
                hActivate = pDoc->GetSafeHwnd();
        }
        m_bDisableUpdateTabs = FALSE;
        // Sent after the loop, when the remaining windows exist, so that a later one cannot take
        // the activation away.
        if (hActivate != nullptr)
            ::SendMessageW(m_hWnd, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hActivate), 0);
    }
    m_bDisableUpdateTabs = FALSE;
    platform::afx::HoldMDIWindowMenu(m_hWnd, FALSE);
    // The layout runs while drawing is still off. Turning it on again does not repaint what
    // changed meanwhile, so the whole client, its children and their frames are invalidated after
    // it.
    RecalcFrameLayout();
    ::SendMessageW(m_hWnd, WM_SETREDRAW, TRUE, 0);
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}
