/*
 * Passes a window's messages on to its tooltip through one of two filters: one drops a single
 * message, the other lets through only a fixed list. Both do nothing while the tooltip has no
 * window, so callers may relay before it is created.
 */
#include "ui/docking/ToolTipRelay.h"

void RelayToToolTip(CToolTipCtrl& toolTip, MSG* pMsg) {
    if (toolTip.GetSafeHwnd() != nullptr && pMsg->message != WM_NCMOUSEMOVE)
        toolTip.RelayEvent(pMsg);
}

void RelayBarInputToToolTip(CToolTipCtrl& toolTip, MSG* pMsg) {
    switch (pMsg->message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_MOUSEMOVE:
        if (toolTip.GetSafeHwnd() != nullptr)
            toolTip.RelayEvent(pMsg);
        break;
    default:
        break;
    }
}
