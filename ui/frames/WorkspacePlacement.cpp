/*
 * Reads and writes the main window's rectangle, flags and show command under one registry key, and
 * applies a stored placement to a live frame. ReloadWindowPlacement goes through
 * LoadWindowPlacement and touches the window only when all three values could be read.
 */
#include "ui/frames/Workspace.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/CommandLineInfo.h"
#include "platform/afx/FrameWnd.h"
#include "ui/foundation/FrameworkNames.h"
#include "ui/foundation/RegistryHolder.h"

BOOL CQXVPWorkspace::LoadWindowPlacement(CRect& rectNormalPosition, int& nFlags, int& nShowCmd) {
    CQXVPRegistryHolder holder;
    CQXVPRegistry& registry = holder.Create(FALSE, TRUE);
    // The chain stops at the first failure, so the output arguments may be partly overwritten when
    // this returns FALSE.
    return registry.Open(GetRegSectionPath(QXVRegWindowPlacement)) &&
           registry.Read(QXVRegMainWindowRect, rectNormalPosition) && registry.Read(QXVRegFlags, nFlags) &&
           registry.Read(QXVRegShowCmd, nShowCmd);
}

BOOL CQXVPWorkspace::StoreWindowPlacement(const CRect& rectNormalPosition, int nFlags, int nShowCmd) {
    CQXVPRegistryHolder holder;
    CQXVPRegistry& registry = holder.Create(FALSE, FALSE);
    return registry.CreateKey(GetRegSectionPath(QXVRegWindowPlacement)) &&
           registry.Write(QXVRegMainWindowRect, rectNormalPosition) && registry.Write(QXVRegFlags, nFlags) &&
           registry.Write(QXVRegShowCmd, nShowCmd);
}

BOOL CQXVPWorkspace::ReloadWindowPlacement(CFrameWnd* pFrame) {
    // An embedded or automated program is placed by its container.
    CCommandLineInfo cmdInfo;
    if (CWinApp* pApp = AfxGetApp())
        pApp->ParseCommandLine(cmdInfo);
    if (cmdInfo.m_bRunEmbedded || cmdInfo.m_bRunAutomated)
        return FALSE;

    CRect rectNormal;
    int nFlags = 0;
    int nShowCmd = SW_SHOWNORMAL;
    if (!LoadWindowPlacement(rectNormal, nFlags, nShowCmd))
        return FALSE;
    // The stored rectangle is on the screen; a placement counts from the work area's corner.
    CRect rectWork;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rectWork, 0);
    // With a work area starting at (0, 40), a stored top of 100 becomes 60.
    rectNormal.OffsetRect(-rectWork.TopLeft());

    WINDOWPLACEMENT placement{};
    // The current placement is fetched first so that the minimized and maximized positions keep
    // their values.
    placement.length = sizeof(placement);
    ::GetWindowPlacement(pFrame->GetSafeHwnd(), &placement);
    placement.rcNormalPosition = rectNormal;
    placement.showCmd = static_cast<UINT>(nShowCmd);
    return ::SetWindowPlacement(pFrame->GetSafeHwnd(), &placement);
}
