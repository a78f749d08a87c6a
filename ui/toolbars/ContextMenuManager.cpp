#include "ui/toolbars/ContextMenuManager.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/WinThread.h"
#include "platform/user/MenuApi.h"
#include "ui/foundation/FrameworkNames.h"
#include "ui/foundation/RegistryPath.h"
#include "ui/toolbars/MenuHash.h"
#include "ui/toolbars/PopupMenu.h"

CQXVPContextMenuManager* g_pContextMenuManager = nullptr;

namespace {

// A context menu shown at (-1, -1) opens this far inside its owner's client area.
constexpr int kDefaultOffset = 5;
// The temporary bars that carry a menu's saved layout: a hidden child with the toolbar style bits.
constexpr DWORD kTempBarStyle = 0x50402808 & ~WS_VISIBLE;
constexpr UINT kTempBarId = 59392;
// Each menu's layout lies in the toolbar section of bar index 0 with the menu's id.
constexpr int kBarIndex = 0;

// While a tracked menu is open its keys are its own, wherever the focus is: the control that has the
// focus (the mask box of the search toolbar) would take Escape, Enter or the arrows for itself.
BOOL SendKeyToOpenMenu(const MSG& msg) {
    if (msg.message != WM_KEYDOWN)
        return FALSE;
    CQXVPPopupMenu* pOpen = CQXVPPopupMenu::GetActiveMenu();
    if (pOpen == nullptr || !::IsWindow(pOpen->GetSafeHwnd()))
        return FALSE;
    pOpen->SendMessage(WM_KEYDOWN, msg.wParam, msg.lParam);
    return TRUE;
}

// Hands each context menu's popup, in a temporary bar of its own made on the parent, to `step` with
// the menu's id; the bar goes after the step. A bar that cannot be made or a step that answers FALSE
// ends the walk with FALSE.
template <class Step>
BOOL ForEachMenuBar(const CMap<UINT, UINT, HMENU, HMENU>& menus, CWnd* pParent, Step&& step) {
    POSITION pos = menus.GetStartPosition();
    while (pos != nullptr) {
        UINT uiResId = 0;
        HMENU hMenu = nullptr;
        menus.GetNextAssoc(pos, uiResId, hMenu);
        HMENU hSubMenu = ::GetSubMenu(hMenu, 0);
        CQXVPPopupMenuBar bar;
        const BOOL bDone = bar.Create(pParent, kTempBarStyle, kTempBarId) && step(bar, hSubMenu, uiResId);
        bar.DestroyWindow();
        if (!bDone)
            return FALSE;
    }
    return TRUE;
}

} // namespace

CQXVPContextMenuManager::CQXVPContextMenuManager() {
    m_MenusById.InitHashTable(10);
    m_MenusByName.InitHashTable(10);
    g_pContextMenuManager = this;
}

CQXVPContextMenuManager::~CQXVPContextMenuManager() {
    POSITION pos = m_MenusById.GetStartPosition();
    while (pos != nullptr) {
        UINT uiResId = 0;
        HMENU hMenu = nullptr;
        m_MenusById.GetNextAssoc(pos, uiResId, hMenu);
        ::DestroyMenu(hMenu);
    }
    if (g_pContextMenuManager == this)
        g_pContextMenuManager = nullptr;
}

BOOL CQXVPContextMenuManager::AddMenu(LPCTSTR lpszName, UINT uiMenuResId) {
    HMENU hMenu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(static_cast<WORD>(uiMenuResId)));
    if (hMenu == nullptr)
        return FALSE;
    HMENU hRegistered = nullptr;
    if (m_MenusById.Lookup(uiMenuResId, hRegistered)) {
        ::DestroyMenu(hMenu);
        return FALSE;
    }
    m_MenusById.SetAt(uiMenuResId, hMenu);
    m_MenusByName.SetAt(lpszName, hMenu);
    return TRUE;
}

void CQXVPContextMenuManager::GetMenuNames(CStringList& listOfNames) const {
    listOfNames.RemoveAll();
    POSITION pos = m_MenusByName.GetStartPosition();
    while (pos != nullptr) {
        CString strName;
        HMENU hMenu = nullptr;
        m_MenusByName.GetNextAssoc(pos, strName, hMenu);
        listOfNames.AddTail(strName);
    }
}

HMENU CQXVPContextMenuManager::GetMenuByName(LPCTSTR lpszName, UINT* puiMenuResId) const {
    HMENU hMenu = nullptr;
    if (!m_MenusByName.Lookup(lpszName, hMenu))
        return nullptr;
    if (puiMenuResId != nullptr) {
        for (POSITION pos = m_MenusById.GetStartPosition(); pos != nullptr;) {
            UINT uiResId = 0;
            HMENU hRegistered = nullptr;
            m_MenusById.GetNextAssoc(pos, uiResId, hRegistered);
            if (hRegistered == hMenu)
                *puiMenuResId = uiResId;
        }
    }
    return hMenu;
}

HMENU CQXVPContextMenuManager::GetMenuById(UINT nMenuResId) const {
    HMENU hMenu = nullptr;
    return m_MenusById.Lookup(nMenuResId, hMenu) ? hMenu : nullptr;
}

BOOL CQXVPContextMenuManager::ShowPopupMenu(UINT uiMenuResId, int x, int y, CWnd* pWndOwner, BOOL bOwnMessage,
                                            BOOL bRightAlign) {
    HMENU hMenu = GetMenuById(uiMenuResId);
    if (hMenu == nullptr)
        return FALSE;
    if (x == -1 && y == -1 && pWndOwner != nullptr && pWndOwner->GetSafeHwnd() != nullptr) {
        CPoint point(0, 0);
        pWndOwner->ClientToScreen(&point);
        x = point.x + kDefaultOffset;
        y = point.y + kDefaultOffset;
    }
    HMENU hSubMenu = ::GetSubMenu(hMenu, 0);
    if (hSubMenu == nullptr)
        return FALSE;
    return ShowPopupMenu(hSubMenu, x, y, pWndOwner, bOwnMessage, TRUE, bRightAlign) != nullptr;
}

CQXVPPopupMenu* CQXVPContextMenuManager::ShowPopupMenu(HMENU hmenuPopup, int x, int y, CWnd* pWndOwner,
                                                       BOOL bOwnMessage, BOOL, BOOL bRightAlign) {
    // Commands of an ordinary context menu go to the owner's top-level window, as a window's own
    // menu's do.
    if (!m_bTracking && !bOwnMessage) {
        while (pWndOwner != nullptr && (pWndOwner->GetStyle() & WS_CHILD) != 0)
            pWndOwner = pWndOwner->GetParent();
    }
    auto* pPopup = new CQXVPPopupMenu;
    // The registered menus outlive every popup shown from them.
    pPopup->m_bAutoDestroy = FALSE;
    pPopup->SetTrackMode(m_bTracking);
    pPopup->m_bRightAlign = bRightAlign;
    // One context menu at a time: a new one replaces one still open.
    if (CQXVPPopupMenu* pOpen = CQXVPPopupMenu::GetActiveMenu();
        pOpen != nullptr && ::IsWindow(pOpen->GetSafeHwnd()))
        pOpen->SendMessage(WM_CLOSE);
    if (!pPopup->Create(pWndOwner, x, y, hmenuPopup, FALSE, bOwnMessage || m_bTracking))
        return nullptr;
    return pPopup;
}

UINT CQXVPContextMenuManager::TrackPopupMenu(HMENU hmenuPopup, int x, int y, CWnd* pWndOwner,
                                             BOOL bRightAlign) {
    m_uiChosenCommand = 0;
    if (AfxGetMainWnd() == nullptr)
        return 0;
    m_bTracking = TRUE;
    CQXVPPopupMenu* pPopup = ShowPopupMenu(hmenuPopup, x, y, pWndOwner, TRUE, TRUE, bRightAlign);
    m_bTracking = FALSE;
    HWND hWndPopup = pPopup != nullptr ? pPopup->GetSafeHwnd() : nullptr;
    if (::IsWindow(hWndPopup)) {
        CRect rectPopup;
        pPopup->GetWindowRect(rectPopup);
        pPopup->UpdateShadow(rectPopup);
    }

    // The owner hears of the loop as of the platform's own menu loops: when it starts, each time it
    // waits for the user, and when it ends. Whoever works the program for a user (a test's scripted
    // user) learns from it that the menu waits.
    const HWND hWndOwner = pWndOwner != nullptr ? pWndOwner->GetSafeHwnd() : nullptr;
    const auto notifyOwner = [hWndOwner](UINT message, WPARAM wParam, LPARAM lParam) {
        if (::IsWindow(hWndOwner))
            ::SendMessageW(hWndOwner, message, wParam, lParam);
    };
    notifyOwner(WM_ENTERMENULOOP, TRUE, 0);

    // The program's idle work runs once whenever the messages run out, as in its own loop, except
    // while the menu still moves.
    CWinThread* pThread = AfxGetThread();
    BOOL bIdle = TRUE;
    while (::IsWindow(hWndPopup)) {
        MSG msg;
        if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (bIdle && pThread != nullptr && pPopup->IsAnimationFinished()) {
                bIdle = FALSE;
                pThread->OnIdle(0);
                continue;
            }
            notifyOwner(WM_ENTERIDLE, MSGF_MENU, reinterpret_cast<LPARAM>(hWndPopup));
            if (::IsWindow(hWndPopup) && !::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE))
                ::WaitMessage();
            continue;
        }
        bIdle = TRUE;
        if (msg.message == WM_QUIT) {
            // The outer loop ends the program as it would have without the menu.
            notifyOwner(WM_EXITMENULOOP, TRUE, 0);
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return 0;
        }
        if (SendKeyToOpenMenu(msg))
            continue;
        if (pThread == nullptr || !pThread->PreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    notifyOwner(WM_EXITMENULOOP, TRUE, 0);
    return m_uiChosenCommand;
}

BOOL CQXVPContextMenuManager::LoadState(LPCTSTR lpszProfileName) {
    const CString strProfile = BuildRegistryPath(QXVRegContextMenuManager, lpszProfileName);
    CWnd* pMain = AfxGetMainWnd();
    CWnd* pParent = pMain != nullptr ? pMain->GetTopLevelFrame() : nullptr;
    if (pParent == nullptr)
        pParent = CWnd::FromHandle(::GetDesktopWindow());
    return ForEachMenuBar(m_MenusById, pParent,
                          [&strProfile](CQXVPPopupMenuBar& bar, HMENU hSubMenu, UINT uiResId) {
                              if (!bar.ImportFromMenu(hSubMenu))
                                  return FALSE;
                              if (bar.LoadState(strProfile, kBarIndex, uiResId))
                                  MenuHashInstance().SaveMenuBar(hSubMenu, &bar);
                              return TRUE;
                          });
}

BOOL CQXVPContextMenuManager::SaveState(LPCTSTR lpszProfileName) {
    const CString strProfile = BuildRegistryPath(QXVRegContextMenuManager, lpszProfileName);
    return ForEachMenuBar(m_MenusById, CWnd::FromHandle(::GetDesktopWindow()),
                          [&strProfile](CQXVPPopupMenuBar& bar, HMENU hSubMenu, UINT uiResId) {
                              return !MenuHashInstance().LoadMenuBar(hSubMenu, &bar) ||
                                     bar.SaveState(strProfile, kBarIndex, uiResId);
                          });
}

BOOL CQXVPContextMenuManager::ResetState() {
    POSITION pos = m_MenusById.GetStartPosition();
    while (pos != nullptr) {
        UINT uiResId = 0;
        HMENU hMenu = nullptr;
        m_MenusById.GetNextAssoc(pos, uiResId, hMenu);
        MenuHashInstance().RemoveMenu(::GetSubMenu(hMenu, 0));
    }
    return TRUE;
}
