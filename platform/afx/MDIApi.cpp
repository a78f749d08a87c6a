// The default procedures of an MDI frame and of its document windows, and the MDI keys.

#include "platform/afx/MDIApi.h"

#include "platform/afx/MDIClient.h"
#include "platform/user/User.h"

using platform::afx::MDIClient;

LRESULT DefFrameProcW(HWND hWnd, HWND hWndMDIClient, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    MDIClient* client = MDIClient::From(hWndMDIClient);
    // A handle that From does not resolve to a client gets the plain default handling.
    if (client == nullptr) {
        return DefWindowProcW(hWnd, uMsg, wParam, lParam);
    }
    switch (uMsg) {
    case WM_COMMAND: {
        // A non-zero lParam means a control sent the command, so its id must not be looked up as a
        // Window menu entry.
        if (lParam != 0) {
            break;
        }
        const UINT nID = LOWORD(wParam);
        if (const HWND hWndChild = client->ChildOfCommand(nID); hWndChild != nullptr) {
            // Restored first, since activation alone would leave the document an icon.
            if (IsIconic(hWndChild)) {
                ShowWindow(hWndChild, SW_RESTORE);
            }
            SendMessageW(hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hWndChild), 0);
            return 0;
        }
        // The maximised child's system menu lives in the frame's menu.
        if (nID >= SC_SIZE && client->IsActiveMaximized()) {
            // Child ids were tried first, so an id in both ranges picks the document and does not
            // reach this point.
            return SendMessageW(client->Active(), WM_SYSCOMMAND, nID, 0);
        }
        break;
    }
    case WM_NCACTIVATE:
        // The active document's caption looks as active as its frame's.
        if (client->Active() != nullptr) {
            SendMessageW(client->Active(), WM_NCACTIVATE, wParam, 0);
        }
        break;
    case WM_SETFOCUS:
        SetFocus(hWndMDIClient);
        return 0;
    case WM_SIZE:
        // The client takes the whole client area, so a frame that leaves room for bars must place
        // the client itself and not pass WM_SIZE on.
        MoveWindow(hWndMDIClient, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(hWnd, uMsg, wParam, lParam);
}

LRESULT DefMDIChildProcW(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    const HWND hWndClient = GetParent(hWnd);
    MDIClient* client = MDIClient::From(hWndClient);
    if (client == nullptr) {
        return DefWindowProcW(hWnd, uMsg, wParam, lParam);
    }
    switch (uMsg) {
    case WM_MOUSEACTIVATE:
    case WM_CHILDACTIVATE:
        // Skips the message when this child is already active, so repeated clicks do not activate
        // it again. WM_MOUSEACTIVATE still goes on to the default procedure, whose answer decides
        // what becomes of the click.
        if (client->Active() != hWnd) {
            SendMessageW(hWndClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hWnd), 0);
        }
        if (uMsg == WM_CHILDACTIVATE) {
            return 0;
        }
        break;
    case WM_CLOSE:
        // The client destroys the child, which lets it keep its record of the active one right.
        SendMessageW(hWndClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hWnd), 0);
        return 0;
    case WM_SETTEXT: {
        // The default procedure stores the new title first; refreshing earlier would list the old
        // one.
        const LRESULT result = DefWindowProcW(hWnd, uMsg, wParam, lParam);
        client->RefreshWindowMenu();
        return result;
    }
    case WM_SYSCOMMAND:
        // The low four bits are used by the system and are masked off: 0xF043 is still 0xF040,
        // SC_NEXTWINDOW.
        switch (wParam & 0xFFF0) {
        case SC_NEXTWINDOW:
        case SC_PREVWINDOW:
            SendMessageW(hWndClient, WM_MDINEXT, reinterpret_cast<WPARAM>(hWnd),
                         (wParam & 0xFFF0) == SC_PREVWINDOW ? 1 : 0);
            return 0;
        case SC_MAXIMIZE:
        case SC_RESTORE:
            // A document the user makes big or small again is the one they work on.
            if (client->Active() != hWnd) {
                SendMessageW(hWndClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hWnd), 0);
            }
            break;
        default:
            break;
        }
        break;
    case WM_SIZE: {
        const LRESULT result = DefWindowProcW(hWnd, uMsg, wParam, lParam);
        client->ChildSized(hWnd, wParam);
        return result;
    }
    default:
        break;
    }
    return DefWindowProcW(hWnd, uMsg, wParam, lParam);
}

BOOL TranslateMDISysAccel(HWND hWndClient, LPMSG lpMsg) {
    if (lpMsg == nullptr || (lpMsg->message != WM_KEYDOWN && lpMsg->message != WM_SYSKEYDOWN)) {
        return FALSE;
    }
    MDIClient* client = MDIClient::From(hWndClient);
    // GetKeyState is negative while a key is down, so this demands Ctrl held and Alt up.
    if (client == nullptr || client->Active() == nullptr || GetKeyState(VK_CONTROL) >= 0 ||
        GetKeyState(VK_MENU) < 0) {
        return FALSE;
    }
    WPARAM command = 0;
    switch (lpMsg->wParam) {
    case VK_F4:
        command = SC_CLOSE;
        break;
    case VK_F6:
        command = GetKeyState(VK_SHIFT) < 0 ? SC_PREVWINDOW : SC_NEXTWINDOW;
        break;
    default:
        return FALSE;
    }
    // Next and previous come back through DefMDIChildProcW, which sends WM_MDINEXT. TRUE tells the
    // caller the key is used up and must not be dispatched.
    SendMessageW(client->Active(), WM_SYSCOMMAND, command, 0);
    return TRUE;
}
