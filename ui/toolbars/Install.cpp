/*
 * Connects the toolbars to docking and to the framework's steps. One guarded entry point hands
 * over the popup menu service, the customize-mode query and the button clipboard format, then
 * registers functions for clean-up, new fonts, size adjustment and redrawing. The functions that
 * reach windows walk the toolbars' shared list and pass over entries without one.
 */
#include "ui/toolbars/Install.h"

#include "ui/docking/CustomizeModeQuery.h"
#include "ui/docking/TabDropTarget.h"
#include "ui/foundation/FrameworkSteps.h"
#include "ui/foundation/VisualManager.h"
#include "ui/toolbars/CommandManager.h"
#include "ui/toolbars/MenuHash.h"
#include "ui/toolbars/MenuSounds.h"
#include "ui/toolbars/PopupMenuService.h"
#include "ui/toolbars/ToolBar.h"
#include "ui/toolbars/ToolbarButton.h"

#include <utility>

namespace {

// Lives as long as the program: docking may ask it until the end.
CQXVPPopupMenuService thePopupMenuService;

void TellToolbarsOfNewFonts() {
    // Every toolbar window hands the new fonts to its buttons.
    for (POSITION pos = CQXVPToolBar::GetAllToolbars().GetHeadPosition(); pos != nullptr;) {
        auto* pToolBar = static_cast<CQXVPToolBar*>(CQXVPToolBar::GetAllToolbars().GetNext(pos));
        // GetNext has already moved pos on, so passing over a toolbar without a live window still
        // leads to the next entry.
        if (::IsWindow(pToolBar->GetSafeHwnd()))
            pToolBar->OnGlobalFontsChanged();
    }
}

void AdjustToolbarsToLook() {
    // Toolbars with sizes of their own and toolbars on tabs keep theirs.
    for (POSITION pos = CQXVPToolBar::GetAllToolbars().GetHeadPosition(); pos != nullptr;) {
        auto* pToolBar = DYNAMIC_DOWNCAST(CQXVPToolBar, CQXVPToolBar::GetAllToolbars().GetNext(pos));
        if (pToolBar != nullptr && ::IsWindow(pToolBar->GetSafeHwnd()) && !pToolBar->IsLocked() &&
            !pToolBar->IsTabbed())
            pToolBar->AdjustSizeToLayout(TRUE);
    }
}

void RedrawToolbars() {
    for (POSITION pos = CQXVPToolBar::GetAllToolbars().GetHeadPosition(); pos != nullptr;) {
        CWnd* pBar = DYNAMIC_DOWNCAST(CQXVPControlBar, CQXVPToolBar::GetAllToolbars().GetNext(pos));
        // The null rectangle and null region make RedrawWindow take in the whole client area.
        if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr)
            ::RedrawWindow(pBar->GetSafeHwnd(), nullptr, nullptr, CQXVPVisualManager::kRedrawAllFlags);
    }
}

void ClearCommandImages() {
    // Without a command manager there are no images to clear, and the step does nothing.
    if (CQXVPCommandManager* pCommandManager = GetCommandManager(); pCommandManager != nullptr)
        pCommandManager->ClearAllCmdImages();
}

void RegisterSteps() {
    // No thread of the framework may outlive its clean-up.
    CQXVPFrameworkSteps::Register(QXVStepRun::CleanUp, qxvcleanup::kMenuSoundThread, &EndMenuSoundThread);
    // The lambda asks for the menu store when the step runs, not while it is being registered.
    CQXVPFrameworkSteps::Register(QXVStepRun::CleanUp, qxvcleanup::kMenuHash,
                                  [] { MenuHashInstance().CleanUp(); });
    CQXVPFrameworkSteps::Register(QXVStepRun::CleanUp, qxvcleanup::kCommandImages, &ClearCommandImages);
    CQXVPFrameworkSteps::Register(QXVStepRun::CleanUp, qxvcleanup::kToolBarImages,
                                  &CQXVPToolBar::CleanUpImages);
    CQXVPFrameworkSteps::Register(QXVStepRun::FontsChanged, 0, &TellToolbarsOfNewFonts);
    CQXVPFrameworkSteps::Register(QXVStepRun::AdjustToolbars, 0, &AdjustToolbarsToLook);
    CQXVPFrameworkSteps::Register(QXVStepRun::RedrawAll, qxvredraw::kToolBars, &RedrawToolbars);
}

} // namespace

void QXVInstallToolbars() {
    static bool bInstalled = false;
    // The flag is set before the work starts, so a call made from within the installation returns
    // at once too.
    if (std::exchange(bInstalled, true))
        return;
    // Docking receives a pointer, not a copy, which is why the service is a namespace-scope
    // object.
    CQXVPMenuService::Install(&thePopupMenuService);
    CQXVPCustomizeModeQuery::Install(&CQXVPToolBar::IsCustomizeMode);
    CQXVPTabDropTarget::SetButtonFormat(CQXVPToolbarButton::GetClipboardFormat());
    RegisterSteps();
}
