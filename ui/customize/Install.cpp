#include "ui/customize/Install.h"

#include "ui/controls/Install.h"
#include "ui/customize/ButtonAppearanceDlg.h"
#include "ui/customize/ToolbarCustomize.h"
#include "ui/customize/UserTool.h"
#include "ui/customize/UserToolsManager.h"
#include "ui/docking/Install.h"
#include "ui/foundation/Install.h"
#include "ui/frames/CustomizeSheetOpener.h"
#include "ui/frames/Install.h"
#include "ui/toolbars/ButtonAppearanceRunner.h"
#include "ui/toolbars/Install.h"
#include "ui/toolbars/ToolbarShownNotice.h"
#include "ui/toolbars/UserToolIcon.h"
#include "ui/toolbars/UserToolList.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

// The frames' catalogue: a sheet that is never shown, filled from the frame's menus, its texts with
// their "&" characters.
std::unique_ptr<CQXVPCommandCatalogue> MakeFrameCatalogue(CFrameWnd* pFrame) {
    return std::make_unique<CQXVPToolbarCustomize>(pFrame, TRUE, CQXVPToolbarCustomize::kKeepAmpersands);
}

// The program's sheet: every page's extra boxes, where the look allows them.
constexpr UINT kProgramSheetFlags = CQXVPToolbarCustomize::kMenuShadows | CQXVPToolbarCustomize::kTextLabels |
                                    CQXVPToolbarCustomize::kLook2000 | CQXVPToolbarCustomize::kMenuAnimations;

// The program's "Customize...": one sheet at a time over the frame.
BOOL OpenProgramSheet(CFrameWnd* pFrame) {
    if (CQXVPToolbarCustomize* pOpen = CQXVPToolbarCustomize::GetOpen()) {
        ::SetActiveWindow(pOpen->GetSafeHwnd());
        return TRUE;
    }
    auto pSheet = std::make_unique<CQXVPToolbarCustomize>(pFrame, TRUE, kProgramSheetFlags);
    pSheet->EnableUserDefinedToolbars(TRUE);
    if (!pSheet->Create())
        return FALSE;
    // The sheet deletes itself when its window goes.
    pSheet.release();
    return TRUE;
}

// A toolbar shown or hidden while the sheet is open: its check on the Toolbars page follows.
void TellOpenSheetToolbarShown(CQXVPToolBar* pToolBar, BOOL bShow) {
    if (CQXVPToolbarCustomize* pSheet = CQXVPToolbarCustomize::GetOpen())
        pSheet->ShowToolBar(pToolBar, bShow);
}

// A button of a tool's command shows the tool's icon.
BOOL DrawUserToolIcon(UINT uiCmd, CDC* pDC, const CRect& rectImage) {
    CQXVPUserTool* pTool = g_pUserToolsManager != nullptr ? g_pUserToolsManager->FindTool(uiCmd) : nullptr;
    if (pTool == nullptr)
        return FALSE;
    pTool->DrawToolIcon(pDC, rectImage);
    return TRUE;
}

// The popups list the tools in place of the manager's placeholder item, and the bars enable and
// start them.
BOOL ListUserTools(UINT& uiPlaceholderCmd, std::vector<CQXVPUserToolList::Tool>& tools) {
    if (g_pUserToolsManager == nullptr)
        return FALSE;
    uiPlaceholderCmd = g_pUserToolsManager->GetToolsEntryCmd();
    for (const CQXVPUserTool* pTool : g_pUserToolsManager->GetUserTools())
        tools.push_back({pTool->GetCommandId(), pTool->m_strLabel});
    return TRUE;
}

BOOL IsUserToolCommand(UINT uiCmd) {
    return g_pUserToolsManager != nullptr && g_pUserToolsManager->FindTool(uiCmd) != nullptr;
}

BOOL RunUserTool(UINT uiCmd) {
    return g_pUserToolsManager != nullptr && g_pUserToolsManager->RunUserTool(uiCmd);
}

constexpr CQXVPUserToolList::Provider kUserToolList{&ListUserTools, &IsUserToolCommand, &RunUserTool};

} // namespace

void QXVInstallCustomize() {
    static bool bInstalled = false;
    if (std::exchange(bInstalled, true))
        return;
    CQXVPCommandCatalogue::Install(&MakeFrameCatalogue);
    CQXVPCustomizeSheetOpener::Install(&OpenProgramSheet);
    CQXVPToolbarShownNotice::Install(&TellOpenSheetToolbarShown);
    CQXVPButtonAppearanceRunner::Install(&CButtonAppearanceDlg::Run);
    CQXVPUserToolIcon::Install(&DrawUserToolIcon);
    CQXVPUserToolList::Install(&kUserToolList);
}

void QXVInstallFramework() {
    QXVInstallFoundation();
    QXVInstallDocking();
    QXVInstallToolbars();
    QXVInstallFrames();
    QXVInstallControls();
    QXVInstallCustomize();
}
