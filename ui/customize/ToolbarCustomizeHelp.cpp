// The customization sheet's help: with context help, each control's own help, its help id the
// control id + 0x41000; otherwise the frame is told which page help was asked for.

#include "ui/customize/ToolbarCustomize.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/WinApp.h"
#include "ui/frames/Workspace.h"

#include <iterator>

namespace {

constexpr DWORD kHelpIdBase = 0x41000;

constexpr DWORD HelpIdOf(DWORD dwControl) {
    return dwControl + kHelpIdBase;
}

// Control id, help id, ... ended by two zeros: the controls of the sheet's pages.
// clang-format off
constexpr DWORD kHelpIds[] = {
    16601, HelpIdOf(16601), 16602, HelpIdOf(16602), 16603, HelpIdOf(16603),
    16611, HelpIdOf(16611), 16612, HelpIdOf(16612), 16613, HelpIdOf(16613), 16614, HelpIdOf(16614),
    16615, HelpIdOf(16615), 16616, HelpIdOf(16616), 16617, HelpIdOf(16617),
    16621, HelpIdOf(16621), 16622, HelpIdOf(16622), 16623, HelpIdOf(16623), 16624, HelpIdOf(16624),
    16625, HelpIdOf(16625), 16626, HelpIdOf(16626),
    16631, HelpIdOf(16631), 16632, HelpIdOf(16632), 16633, HelpIdOf(16633), 16634, HelpIdOf(16634),
    16601, HelpIdOf(16601),
    16641, HelpIdOf(16641), 16642, HelpIdOf(16642), 16643, HelpIdOf(16643), 16644, HelpIdOf(16644),
    16645, HelpIdOf(16645), 16646, HelpIdOf(16646), 16647, HelpIdOf(16647),
    16651, HelpIdOf(16651), 16652, HelpIdOf(16652), 16653, HelpIdOf(16653), 16654, HelpIdOf(16654),
    16655, HelpIdOf(16655), 16656, HelpIdOf(16656), 16657, HelpIdOf(16657),
    0, 0,
};
// clang-format on
static_assert(std::size(kHelpIds) == 2 * 36, "35 pairs and the two zeros");

} // namespace

const DWORD* CQXVPToolbarCustomize::GetHelpIds() {
    return kHelpIds;
}

BOOL CQXVPToolbarCustomize::OnHelpInfo(HELPINFO* pHelpInfo) {
    if ((m_uiFlags & kContextHelp) != 0 && pHelpInfo != nullptr &&
        pHelpInfo->iContextType == HELPINFO_WINDOW) {
        if (CWinApp* pApp = AfxGetApp())
            pApp->WinHelp(HelpIdOf(static_cast<DWORD>(pHelpInfo->iCtrlId)), HELP_CONTEXTPOPUP);
    } else {
        SendHelpMessage();
    }
    return TRUE;
}

void CQXVPToolbarCustomize::OnContextMenu(CWnd* pWnd, CPoint) {
    if ((m_uiFlags & kContextHelp) != 0 && CQXVPWorkspace::GetInstance() != nullptr)
        CQXVPWorkspace::GetInstance()->OnContextHelp(pWnd, kHelpIds);
}
