/*
 * Loads, saves and deletes the user-interface state below the workspace's registry section.
 * LoadState reads the version stamp first, because it governs how the rest is read, then the
 * toolbar parameters, commands, user images, the frame's bars and the managers. SaveState writes
 * the stamp and the same groups. The frame is optional on both paths: without one, the frame's
 * part is skipped and the managers are given a null frame. PreLoadState and PreSaveState run
 * before anything is read or written, LoadCustomState and SaveCustomState after those groups.
 */
#include "ui/frames/Workspace.h"

#include "platform/afx/FrameWnd.h"
#include "ui/docking/DockManager.h"
#include "ui/foundation/FrameworkNames.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/RegistryHolder.h"
#include "ui/foundation/RegistryPath.h"
#include "ui/frames/FrameImpl.h"
#include "ui/frames/RebarBandState.h"
#include "ui/frames/WorkspaceManager.h"
#include "ui/frames/WorkspaceVersionStoredState.h"
#include "ui/toolbars/CommandManager.h"
#include "ui/toolbars/ContextMenuManager.h"
#include "ui/toolbars/DataVersion.h"
#include "ui/toolbars/ToolBar.h"
#include "ui/toolbars/ToolbarButton.h"
#include "ui/toolbars/UserImages.h"

namespace {

// Null when the frame has no dock manager, so callers must cope with a null frame.
CFrameWnd* FrameOf(const CQXVPFrameImpl& frameImpl) {
    const CQXVPDockManager* pDockManager = frameImpl.GetDockManager();
    return pDockManager != nullptr ? pDockManager->GetDockSite() : nullptr;
}

// Every toolbar that has a window of its own, in the order they were made.
template <typename Visit> void ForEachToolbar(Visit visit) {
    const CObList& toolbars = CQXVPToolBar::GetAllToolbars();
    for (POSITION pos = toolbars.GetHeadPosition(); pos != nullptr;) {
        // GetNext moves pos on before the visit, so the walk has already left the bar being
        // visited.
        auto* pToolBar = static_cast<CQXVPToolBar*>(toolbars.GetNext(pos));
        // FromHandlePermanent finds only windows attached to a C++ object and gives null for a
        // null handle, so bars without a window are skipped.
        if (CWnd::FromHandlePermanent(pToolBar->GetSafeHwnd()) != nullptr)
            visit(*pToolBar);
    }
}

// The managers' states, in their fixed order: mouse, context menus, keyboard, user tools. Each only
// when it exists.
template <typename Visit, typename VisitContextMenus>
void ForEachManager(Visit visit, VisitContextMenus visitContextMenus) {
    using Slot = CQXVPWorkspaceManager::Slot;
    if (CQXVPWorkspaceManager* pMouse = CQXVPWorkspaceManager::Get(Slot::Mouse))
        visit(*pMouse);
    if (g_pContextMenuManager != nullptr)
        visitContextMenus(*g_pContextMenuManager);
    for (Slot slot : {Slot::Keyboard, Slot::UserTools}) {
        if (CQXVPWorkspaceManager* pManager = CQXVPWorkspaceManager::Get(slot))
            visit(*pManager);
    }
}

} // namespace

// With m_bLoadSaveFrameBarsOnly off every bar is taken; with it on, only those whose top-level
// frame is pFrame.
BOOL CQXVPWorkspace::TakesBar(const CWnd* pBar, const CFrameWnd* pFrame) const {
    return !m_bLoadSaveFrameBarsOnly || GlobalDataInstance().GetTopLevelFrame(pBar) == pFrame;
}

void CQXVPWorkspace::LoadVersion() {
    const std::optional<QXVWorkspaceVersionStoredState> stored =
        ReadWorkspaceVersionStoredState(GetRegSectionPath(QXVRegVersion));
    if (!stored)
        return;
    // A missing part falls back to what the member already holds, so a stamp with only a major
    // number changes only that one.
    m_iSavedVersionMajor = stored->nMajor.value_or(m_iSavedVersionMajor);
    m_iSavedVersionMinor = stored->nMinor.value_or(m_iSavedVersionMinor);
    // A stamp beyond any version there can be is damage: the state then counts as unstamped.
    if (m_iSavedVersionMajor < 0 || m_iSavedVersionMajor > 0xFF || m_iSavedVersionMinor < 0 ||
        m_iSavedVersionMinor > 99) {
        // Both parts are dropped together: 9.120 counts as unstamped although its major number is
        // in range, and LoadFrameState then skips the docking layout.
        m_iSavedVersionMajor = -1;
        m_iSavedVersionMinor = -1;
    }
}

BOOL CQXVPWorkspace::LoadToolbars(const CString& strPath, const CFrameWnd* pFrame) {
    BOOL bResourceChanged = FALSE;
    ForEachToolbar([&](CQXVPToolBar& toolBar) {
        if (!TakesBar(&toolBar, pFrame) || toolBar.IsFloating())
            return;
        toolBar.LoadState(strPath, -1, static_cast<UINT>(-1));
        // Loading stands in a statement of its own, outside the ||, so a change found in one bar
        // does not stop the later bars from loading.
        bResourceChanged = bResourceChanged || toolBar.IsOriginalItemsChanged();
    });
    return bResourceChanged;
}

BOOL CQXVPWorkspace::LoadFrameState(const CString& strPath, CQXVPFrameImpl& frameImpl) {
    CFrameWnd* pFrame = FrameOf(frameImpl);
    CQXVPRebarBandState::LoadState(strPath, pFrame);
    // No bar lays itself out while the saved bars come in one by one; the layout comes whole.
    const BOOL bLayoutLocked = CQXVPDockManager::s_layoutLocked;
    CQXVPDockManager::s_layoutLocked = TRUE;
    const BOOL bResourceChanged = LoadToolbars(strPath, pFrame);
    if (m_bLoadUserToolbars)
        frameImpl.LoadUserToolbars();
    frameImpl.LoadTearOffBars();
    // The earlier value is put back rather than FALSE, so a lock already held by a caller survives
    // this load.
    CQXVPDockManager::s_layoutLocked = bLayoutLocked;

    // A state without a version stamp predates the docking layout's form: it keeps the frame's own.
    if (m_iSavedVersionMajor != -1 && m_iSavedVersionMinor != -1) {
        // Reading and applying are two steps, and both come after the toolbars, user toolbars and
        // tear-off bars are loaded and the lock is back at its earlier value.
        frameImpl.LoadDockState(strPath);
        frameImpl.ApplyLoadedDockLayout();
    }
    if (m_bLoadWindowPlacement && pFrame != nullptr)
        ReloadWindowPlacement(pFrame);
    return bResourceChanged;
}

BOOL CQXVPWorkspace::LoadState(LPCTSTR lpszSectionName, CQXVPFrameImpl* pFrameImpl) {
    // A null name keeps the current section; a given one stays in force for later loads, saves and
    // cleans as well.
    if (lpszSectionName != nullptr)
        m_strRegSection = lpszSectionName;
    const CString strPath = GetRegSectionPath();
    PreLoadState();

    LoadVersion();
    QXVSetDataVersion(GetDataVersion());
    CQXVPToolBar::LoadParameters(strPath);
    GetCommandManager()->LoadState(strPath);
    // The user's own images come before the buttons that show them.
    CQXVPUserImages::Load(CQXVPUserImages::GetDefaultPath());

    // The flag is shared by all toolbar buttons, so smart update turns it off only while the frame
    // and the managers load, then restores what was there.
    const BOOL bUpdateImages = CQXVPToolbarButton::m_bUpdateImages;
    if (m_bResourceSmartUpdate)
        CQXVPToolbarButton::m_bUpdateImages = FALSE;
    // Without a frame nothing is loaded here and no resource change is reported, which leaves
    // m_bForceImageReset as the only way to an image reset below.
    const BOOL bResourceChanged = pFrameImpl != nullptr && LoadFrameState(strPath, *pFrameImpl);
    CFrameWnd* pFrame = pFrameImpl != nullptr ? FrameOf(*pFrameImpl) : nullptr;
    ForEachManager([&](CQXVPWorkspaceManager& manager) { manager.LoadWorkspaceState(strPath, pFrame); },
                   [&](CQXVPContextMenuManager& manager) { manager.LoadState(strPath); });
    if (m_bResourceSmartUpdate)
        CQXVPToolbarButton::m_bUpdateImages = bUpdateImages;

    // Under smart update one toolbar with changed original items is enough to reset the images of
    // all toolbars; the forced reset needs no change at all.
    if (m_bForceImageReset || (m_bResourceSmartUpdate && bResourceChanged)) {
        ForEachToolbar([](CQXVPToolBar& toolBar) { toolBar.ResetImagesToDefault(); });
        if (pFrameImpl != nullptr && FrameOf(*pFrameImpl) != nullptr)
            FrameOf(*pFrameImpl)->RecalcLayout(TRUE);
    }

    LoadCustomState();
    // LoadCustomState still sees the saved version. Only after it do the members take the running
    // version, and the data version is then set anew.
    m_iSavedVersionMajor = kMajorVersion;
    m_iSavedVersionMinor = kMinorVersion;
    QXVSetDataVersion(GetDataVersion());
    return TRUE;
}

void CQXVPWorkspace::SaveFrameState(const CString& strPath, CQXVPFrameImpl& frameImpl) {
    {
        // The platform's own dock state, in the profile section "<section>\ControlBars": the
        // framework keeps every bar's place itself, so the platform's record is written empty and
        // never read.
        CQXVPRegistryHolder holder;
        CQXVPRegistry& registry = holder.Create(FALSE, FALSE);
        if (registry.CreateKey(BuildRegistryPath(m_strRegSection + QXVRegControlBarsSection, L"")))
            registry.Write(L"Bars", 0);
    }
    frameImpl.SaveDockState(strPath);
    const CFrameWnd* pFrame = FrameOf(frameImpl);
    ForEachToolbar([&](CQXVPToolBar& toolBar) {
        if (TakesBar(&toolBar, pFrame))
            toolBar.SaveState(strPath, -1, static_cast<UINT>(-1));
    });
    frameImpl.SaveUserToolbars(m_bLoadSaveFrameBarsOnly);
    frameImpl.SaveTearOffBars(m_bLoadSaveFrameBarsOnly);
    CQXVPRebarBandState::SaveState(strPath, FrameOf(frameImpl));
    // The placement is saved whatever m_bLoadWindowPlacement says; that flag governs only loading.
    frameImpl.StoreWindowPlacement();
}

BOOL CQXVPWorkspace::SaveState(LPCTSTR lpszSectionName, CQXVPFrameImpl* pFrameImpl) {
    // This comes before the section name is taken, so a refused save leaves m_strRegSection as it
    // was.
    if (!m_bSaveState)
        return FALSE;
    if (lpszSectionName != nullptr)
        m_strRegSection = lpszSectionName;
    const CString strPath = GetRegSectionPath();
    PreSaveState();

    {
        CQXVPRegistryHolder holder;
        CQXVPRegistry& registry = holder.Create(FALSE, FALSE);
        if (registry.CreateKey(GetRegSectionPath(QXVRegVersion))) {
            registry.Write(QXVRegVersionMajor, kMajorVersion);
            registry.Write(QXVRegVersionMinor, kMinorVersion);
        }
    }
    CQXVPToolBar::SaveParameters(strPath);
    GetCommandManager()->SaveState(strPath);
    if (pFrameImpl != nullptr)
        SaveFrameState(strPath, *pFrameImpl);
    CQXVPUserImages::Save();
    CFrameWnd* pFrame = pFrameImpl != nullptr ? FrameOf(*pFrameImpl) : nullptr;
    ForEachManager([&](CQXVPWorkspaceManager& manager) { manager.SaveWorkspaceState(strPath, pFrame); },
                   [&](CQXVPContextMenuManager& manager) { manager.SaveState(strPath); });

    SaveCustomState();
    // TRUE says that saving was enabled and ran; the results of the single writes are not
    // collected.
    return TRUE;
}

BOOL CQXVPWorkspace::CleanState(LPCTSTR lpszSectionName) {
    if (lpszSectionName != nullptr)
        m_strRegSection = lpszSectionName;
    CQXVPRegistryHolder holder;
    return holder.Create(FALSE, FALSE).DeleteKey(GetRegSectionPath());
}
