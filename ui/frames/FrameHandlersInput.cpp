// What the framework's main frames see of keys, mouse messages and commands before anyone else: the
// menu bar's keys, the open popup menu's keys and clicks, and accelerators that must not run meanwhile.

#include "ui/frames/FrameHandlers.h"

#include "platform/afx/FrameWnd.h"
#include "platform/user/Keyboard.h"
#include "platform/user/User.h"
#include "ui/docking/SmartDockingManager.h"
#include "ui/frames/WorkspaceManager.h"
#include "ui/toolbars/MenuBar.h"
#include "ui/toolbars/ToolBar.h"

namespace {

BOOL IsDown(int nVirtKey) {
    return (::GetKeyState(nVirtKey) & 0x8000) != 0;
}

BOOL IsPopupOpen() {
    CQXVPPopupMenu* pPopup = CQXVPPopupMenu::GetActiveMenu();
    return pPopup != nullptr && pPopup->GetSafeHwnd() != nullptr;
}

BOOL IsClientMouseButton(UINT message) {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL IsNonClientMouseButton(UINT message) {
    switch (message) {
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

CQXVPFrameHandlers::KeyRoute CQXVPFrameHandlers::PreRouteMessage(MSG* pMsg, BOOL bKeysMaySkipAccel) {
    switch (pMsg->message) {
    case WM_SYSKEYDOWN:
    case WM_CONTEXTMENU:
    case WM_KEYDOWN:
    case WM_SYSKEYUP: {
        const KeyRoute route = RouteKey(*pMsg);
        return route == KeyRoute::Window && !bKeysMaySkipAccel ? KeyRoute::Platform : route;
    }
    case WM_MOUSEMOVE:
        // While a menu is open the pointer elsewhere stirs nothing, except in the window that holds
        // the mouse: a drag from the menu (tearing it off) follows the pointer wherever it goes.
        if (pMsg->hwnd != ::GetCapture() && CQXVPFrameImpl::IsClickOutsideActivePopup(pMsg->pt))
            return KeyRoute::Taken;
        return KeyRoute::Platform;
    default:
        return RouteMouseButton(*pMsg) ? KeyRoute::Taken : KeyRoute::Platform;
    }
}

CQXVPFrameHandlers::KeyRoute CQXVPFrameHandlers::RouteKey(const MSG& msg) {
    const UINT nKey = static_cast<UINT>(msg.wParam);
    switch (msg.message) {
    case WM_SYSKEYDOWN:
    case WM_CONTEXTMENU:
        if (msg.message == WM_SYSKEYDOWN) {
            // Alt going down starts afresh; any other key with it means Alt is not pressed alone.
            m_bKeyWithAlt = nKey != VK_MENU;
        }
        if (nKey == VK_MENU && IsPopupOpen()) {
            CQXVPPopupMenu::GetActiveMenu()->SendMessage(WM_CLOSE);
            return KeyRoute::Taken;
        }
        return m_Impl.ProcessKeyboard(static_cast<int>(nKey)) ? KeyRoute::Taken : KeyRoute::Platform;
    case WM_KEYDOWN: {
        if (CQXVPFrameImpl::IsF1Help(msg))
            return KeyRoute::Platform;
        BOOL bProcessAccel = TRUE;
        if (m_Impl.ProcessKeyboard(static_cast<int>(nKey), &bProcessAccel))
            return KeyRoute::Taken;
        if (nKey == VK_ESCAPE) {
            if (m_Impl.IsFullScreen())
                m_Impl.GetFullScreenImpl().RestoreState(m_pDockFrame);
            if (CQXVPSmartDockingManager* pSDManager = m_dockManager.FindSmartDockingManager();
                pSDManager != nullptr && pSDManager->IsStarted())
                pSDManager->Stop();
        }
        return bProcessAccel ? KeyRoute::Platform : KeyRoute::Window;
    }
    case WM_SYSKEYUP: {
        CQXVPMenuBar* pMenuBar = m_Impl.GetMenuBar();
        const BOOL bMenuKey = nKey == VK_MENU || (nKey == VK_F10 && !IsDown(VK_CONTROL) && !IsDown(VK_SHIFT));
        if (pMenuBar != nullptr && pMenuBar->GetSafeHwnd() != nullptr && bMenuKey) {
            // Alt let go after it served another key (a mnemonic, an accelerator) was not pressed
            // alone: the menu bar neither takes nor gives up the focus for it.
            if (nKey == VK_MENU && m_bKeyWithAlt)
                return KeyRoute::Taken;
            if (::GetFocus() == pMenuBar->GetSafeHwnd())
                ::SetFocus(m_pDockFrame->GetSafeHwnd());
            else if ((msg.lParam & (1 << 29)) == 0 || nKey == VK_MENU)
                ::SetFocus(pMenuBar->GetSafeHwnd());
            return KeyRoute::Taken;
        }
        return IsPopupOpen() ? KeyRoute::Taken : KeyRoute::Platform;
    }
    default:
        return KeyRoute::Platform;
    }
}

BOOL CQXVPFrameHandlers::RouteMouseButton(const MSG& msg) {
    const BOOL bClient = IsClientMouseButton(msg.message);
    if (!bClient && !IsNonClientMouseButton(msg.message))
        return FALSE;
    CPoint pt(static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam)));
    if (bClient)
        ::ClientToScreen(msg.hwnd, &pt);
    if (m_Impl.ProcessMouseClick(msg.message, pt, msg.hwnd))
        return TRUE;
    // The click closed the window it was meant for.
    return bClient && !::IsWindow(msg.hwnd);
}

BOOL CQXVPFrameHandlers::PreRouteCommand(WPARAM wParam, BOOL* pbResult) {
    if (HIWORD(wParam) == 1) {
        CQXVPToolBar::AddCommandUsage(LOWORD(wParam));
        // An accelerator pressed while a menu is open closes the menu instead of running.
        if (m_Impl.ProcessKeyboard(VK_ESCAPE)) {
            *pbResult = TRUE;
            return TRUE;
        }
    }
    // A user tool's command, from a menu, a button or its key, starts the tool.
    if (CQXVPWorkspaceManager* pTools = CQXVPWorkspaceManager::Get(CQXVPWorkspaceManager::Slot::UserTools);
        HIWORD(wParam) <= 1 && pTools != nullptr && pTools->RunUserTool(LOWORD(wParam))) {
        *pbResult = TRUE;
        return TRUE;
    }
    *pbResult = FALSE;
    if (CQXVPToolBar::IsCustomizeMode())
        return TRUE;
    if (HIWORD(wParam) == 0 && m_Impl.OnCustomizeCommand(LOWORD(wParam))) {
        *pbResult = TRUE;
        return TRUE;
    }
    return FALSE;
}
