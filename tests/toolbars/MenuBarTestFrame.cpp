/*
 * Supplies the frame, menu, keys and message loop with which tests work a menu bar through the
 * input queue. Pump takes messages off the queue and offers them to the frame's
 * PreTranslateMessage, which hands key presses to the open popup if there is one, and otherwise to
 * the menu bar or the base frame. ShowPopupMenu records the newest popup as the active one, which
 * the next key press then looks up. Holding the focus is what being in the menu bar means here, so
 * Alt and F10 toggle it.
 */
#include "tests/toolbars/MenuBarTestFrame.h"

#include "platform/user/AcceleratorApi.h"
#include "platform/user/Keyboard.h"
#include "platform/user/MenuApi.h"
#include "platform/user/User.h"
#include "ui/foundation/RegisteredMessages.h"

#include <iterator>

namespace toolbartest {

HMENU MakeTestMenu() {
    HMENU hToolbars = ::CreatePopupMenu();
    ::AppendMenuW(hToolbars, MF_STRING, ID_TEST_START, L"&Standard");
    ::AppendMenuW(hToolbars, MF_STRING, ID_TEST_STOP, L"&Search");
    HMENU hFile = ::CreatePopupMenu();
    ::AppendMenuW(hFile, MF_STRING, ID_TEST_NEW, L"&New");
    ::AppendMenuW(hFile, MF_STRING, ID_TEST_OPEN, L"&Open...");
    ::AppendMenuW(hFile, MF_STRING, ID_TEST_SAVE, L"&Save");
    ::AppendMenuW(hFile, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(hFile, MF_STRING, ID_TEST_PRINT, L"&Print...");
    HMENU hEdit = ::CreatePopupMenu();
    ::AppendMenuW(hEdit, MF_STRING, ID_TEST_CUT, L"Cu&t");
    ::AppendMenuW(hEdit, MF_STRING, ID_TEST_COPY, L"&Copy");
    ::AppendMenuW(hEdit, MF_STRING, ID_TEST_PASTE, L"&Paste");
    HMENU hView = ::CreatePopupMenu();
    ::AppendMenuW(hView, MF_STRING, ID_TEST_BOLD, L"&Bold");
    ::AppendMenuW(hView, MF_STRING, ID_TEST_ITALIC, L"&Italic");
    ::AppendMenuW(hView, MF_STRING, ID_TEST_UNDERLINE, L"&Underline");
    ::AppendMenuW(hView, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(hView, MF_POPUP, reinterpret_cast<UINT_PTR>(hToolbars), L"&Toolbars");
    HMENU hHelp = ::CreatePopupMenu();
    ::AppendMenuW(hHelp, MF_STRING, ID_TEST_HELP, L"&Help Topics");
    // Run comes last and has no popup, so Left from File wraps to a title that drops nothing.
    HMENU hMenu = ::CreateMenu();
    ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hFile), L"&File");
    ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hEdit), L"&Edit");
    ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hView), L"&View");
    ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hHelp), L"&Help");
    ::AppendMenuW(hMenu, MF_STRING, ID_TEST_FIND, L"&Run");
    return hMenu;
}

namespace {

// The frame's keys, which its menus show beside their commands.
HACCEL MakeTestAccelerators() {
    // With FVIRTKEY the letters are virtual-key codes, so Caps Lock makes no difference.
    ACCEL entries[] = {{FVIRTKEY | FCONTROL, 'N', ID_TEST_NEW},
                       {FVIRTKEY | FCONTROL, 'O', ID_TEST_OPEN},
                       {FVIRTKEY | FCONTROL, 'S', ID_TEST_SAVE},
                       {FVIRTKEY | FCONTROL, 'P', ID_TEST_PRINT},
                       {FVIRTKEY | FCONTROL, 'X', ID_TEST_CUT},
                       {FVIRTKEY | FCONTROL, 'C', ID_TEST_COPY},
                       {FVIRTKEY | FCONTROL, 'V', ID_TEST_PASTE},
                       {FVIRTKEY | FCONTROL, 'B', ID_TEST_BOLD},
                       {FVIRTKEY | FCONTROL, 'I', ID_TEST_ITALIC},
                       {FVIRTKEY | FCONTROL, 'U', ID_TEST_UNDERLINE},
                       {FVIRTKEY, VK_F1, ID_TEST_HELP}};
    return ::CreateAcceleratorTableW(entries, static_cast<int>(std::size(entries)));
}

} // namespace

BOOL CMenuBarTestFrame::DockBarsAbove() {
    if (!m_wndMenuBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_SIZE_DYNAMIC))
        return FALSE;
    m_hAccelTable = MakeTestAccelerators();
    m_wndMenuBar.CreateFromMenu(MakeTestMenu(), TRUE);
    m_wndMenuBar.EnableDocking(CBRS_ALIGN_ANY);
    m_dockManager.DockControlBar(&m_wndMenuBar, kDockBarTop);
    return TRUE;
}

BOOL CMenuBarTestFrame::PreTranslateMessage(MSG* pMsg) {
    CQXVPPopupMenu* pPopup = CQXVPPopupMenu::GetActiveMenu();
    // A popup without a window counts as closed, since keys reach it only through SendMessage.
    const BOOL bPopupOpen = pPopup != nullptr && pPopup->GetSafeHwnd() != nullptr;
    const UINT nKey = static_cast<UINT>(pMsg->wParam);
    switch (pMsg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // Alt going down starts afresh: no key has gone with it yet.
        if (nKey == VK_MENU)
            m_bKeyWithAlt = FALSE;
        // An open popup takes every key press, so neither accelerators nor the bar see it. A
        // letter typed with Alt still held arrives as a plain WM_KEYDOWN.
        if (bPopupOpen) {
            if (pMsg->message == WM_SYSKEYDOWN && nKey == VK_MENU)
                pPopup->SendMessage(WM_CLOSE);
            else
                pPopup->SendMessage(WM_KEYDOWN, nKey);
            return TRUE;
        }
        if (nKey == VK_MENU || nKey == VK_F10)
            break;
        // Plain keys set this too, but the next Alt press clears it before Alt's release reads it.
        m_bKeyWithAlt = TRUE;
        // Alt with a letter: the menu whose mnemonic it is drops, as the frame's menu-character
        // handling asks the menu bar first.
        if (pMsg->message == WM_SYSKEYDOWN)
            return m_wndMenuBar.TranslateChar(nKey);
        break;
    case WM_SYSKEYUP:
        // Alt let go after Alt with a letter leaves the menu that letter dropped open.
        if (bPopupOpen)
            return TRUE;
        // Alt let go after it served another key is not Alt pressed alone.
        if (nKey == VK_MENU && m_bKeyWithAlt)
            return TRUE;
        // When Alt going down has just closed a popup, its release arrives here with the bar still
        // focused and so leaves the bar as well. F10 with Ctrl or Shift goes on to the base frame.
        if (nKey == VK_MENU || (nKey == VK_F10 && (::GetKeyState(VK_CONTROL) & 0x8000) == 0 &&
                                (::GetKeyState(VK_SHIFT) & 0x8000) == 0)) {
            if (::GetFocus() == m_wndMenuBar.GetSafeHwnd())
                ::SetFocus(m_hWnd);
            else
                ::SetFocus(m_wndMenuBar.GetSafeHwnd());
            return TRUE;
        }
        break;
    default:
        break;
    }
    return CToolbarTestFrame::PreTranslateMessage(pMsg);
}

BOOL CMenuBarTestFrame::ShowPopupMenu(CQXVPPopupMenu* pMenuPopup) {
    CQXVPPopupMenu::SetActiveMenu(pMenuPopup);
    // The bar that dropped the outermost menu takes the keys back when its menus close.
    CQXVPPopupMenu* pOuter = pMenuPopup;
    // For the Toolbars submenu this climbs to the View popup, whose parent is the menu bar. Keys
    // still go to the submenu, because PreTranslateMessage follows the active menu and not the
    // focus.
    while (pOuter->GetParentPopupMenu() != nullptr)
        pOuter = pOuter->GetParentPopupMenu();
    CQXVPToolBar* pBar = pOuter->GetParentToolBar();
    if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr && !pBar->IsFloating() &&
        ::GetFocus() != pBar->GetSafeHwnd())
        ::SetFocus(pBar->GetSafeHwnd());
    return TRUE;
}

void CMenuBarTestFrame::OnClosePopupMenu(CQXVPPopupMenu*) {}

LRESULT CMenuBarTestFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Kept in order of arrival with repeats, so a test can tell how often a reset was asked for
    // and for which menu.
    if (message == QXVTOOLBAR_RESETMENU) {
        m_resetMenus.push_back(static_cast<UINT>(wParam));
        return 0;
    }
    return CToolbarTestFrame::WindowProc(message, wParam, lParam);
}

// Returns as soon as the queue is empty and does not wait for more.
void Pump(HWND hFrame) {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // The quit message is posted again for an outer loop. Without the return, this loop would
        // keep fetching its own repost.
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        // Checked for each message, as handling the one before may have destroyed the frame.
        if (::IsWindow(hFrame) && CWnd::WalkPreTranslateTree(hFrame, &msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

} // namespace toolbartest
