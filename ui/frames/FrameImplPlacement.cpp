// The frame implementation's window placement: put back where the frame was when it closed, on the
// monitor it was on, and kept through the workspace.

#include "ui/frames/FrameImpl.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/FrameWnd.h"
#include "platform/user/SystemApi.h"
#include "platform/user/WindowApi.h"
#include "ui/frames/FramePlacementMath.h"
#include "ui/frames/Workspace.h"

namespace {

CRect PrimaryWorkArea() {
    CRect rectWork;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rectWork, 0);
    return rectWork;
}

// The work area of the monitor nearest to the point, the primary one when that cannot be told.
CRect WorkAreaNear(CPoint point) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (HMONITOR hMonitor = ::MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST);
        hMonitor != nullptr && ::GetMonitorInfoW(hMonitor, &info))
        return info.rcWork;
    return PrimaryWorkArea();
}

// Whether the program was started asking for a window state of its own, which a saved one does not
// override.
bool IsStartStateAsked(int nCmdShow) {
    return nCmdShow == SW_SHOWMINIMIZED || nCmdShow == SW_SHOWMAXIMIZED || nCmdShow == SW_MINIMIZE ||
           nCmdShow == SW_SHOWMINNOACTIVE;
}

} // namespace

void CQXVPFrameImpl::RestorePlacement(CREATESTRUCT& cs) {
    CQXVPWorkspace* pWorkspace = CQXVPWorkspace::GetInstance();
    if (pWorkspace == nullptr)
        return;
    // The default place and size are no rectangle: their sum would overflow.
    CRect rectNormal;
    if (cs.x != CW_USEDEFAULT && cs.cx != CW_USEDEFAULT)
        rectNormal.SetRect(cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy);
    int nFlags = 0;
    int nShowCmd = SW_SHOWNORMAL;
    if (!pWorkspace->LoadWindowPlacement(rectNormal, nFlags, nShowCmd))
        return;
    const bool bMaximized = nShowCmd == SW_SHOWMAXIMIZED;
    if (CWinApp* pApp = AfxGetApp(); pApp != nullptr && !IsStartStateAsked(pApp->m_nCmdShow))
        pApp->m_nCmdShow = bMaximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    const std::optional<CRect> rectPlaced =
        frames::placement::RestoredRect(rectNormal, bMaximized, WorkAreaNear(rectNormal.TopLeft()));
    if (!rectPlaced)
        return;
    cs.x = rectPlaced->left;
    cs.y = rectPlaced->top;
    cs.cx = rectPlaced->Width();
    cs.cy = rectPlaced->Height();
}

void CQXVPFrameImpl::StoreWindowPlacement() {
    CQXVPWorkspace* pWorkspace = CQXVPWorkspace::GetInstance();
    if (pWorkspace == nullptr || m_pFrame->GetSafeHwnd() == nullptr)
        return;
    WINDOWPLACEMENT wp{};
    wp.length = sizeof(wp);
    if (!::GetWindowPlacement(m_pFrame->GetSafeHwnd(), &wp))
        return;
    // A minimized frame comes back as a normal one.
    const int nShowCmd = wp.showCmd == SW_SHOWMAXIMIZED ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    // The normal rectangle is kept relative to the work area; the workspace keeps screen coordinates.
    CRect rectNormal(wp.rcNormalPosition);
    rectNormal.OffsetRect(PrimaryWorkArea().TopLeft());
    pWorkspace->StoreWindowPlacement(rectNormal, static_cast<int>(wp.flags), nShowCmd);
}
