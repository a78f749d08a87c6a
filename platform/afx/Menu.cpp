/*
 * Wraps menu handles in CMenu objects and keeps two maps per thread from handle to wrapper. The
 * permanent map records the wrappers that own their menu, filled by Attach and emptied by Detach;
 * the temporary map holds wrappers made on demand by FromHandle. Whether a wrapper stands in the
 * permanent map decides if its destructor destroys the menu. The remaining methods pass their
 * arguments to the menu functions with the stored handle.
 */
#include "platform/afx/Menu.h"

#include "platform/afx/AfxWin.h"
#include "platform/afx/Wnd.h"
#include "platform/user/PopupMenu.h"

#include <memory>
#include <unordered_map>

namespace {

// Menus, like windows, belong to the thread that wraps them.
struct MenuMaps {
    // These pointers are not owned: each CMenu takes its own entry out through Detach.
    std::unordered_map<HMENU, CMenu*> permanent;
    std::unordered_map<HMENU, std::unique_ptr<CMenu>> temporary;
};

MenuMaps& Maps() {
    thread_local MenuMaps maps;
    return maps;
}

} // namespace

CMenu::~CMenu() {
    // A temporary wrapper has a handle too but no permanent entry, so it goes without destroying a
    // menu that belongs to someone else.
    if (m_hMenu != nullptr && FromHandlePermanent(m_hMenu) == this) {
        DestroyMenu();
    }
}

CMenu* CMenu::FromHandlePermanent(HMENU hMenu) {
    const auto found = Maps().permanent.find(hMenu);
    return found != Maps().permanent.end() ? found->second : nullptr;
}

CMenu* CMenu::FromHandle(HMENU hMenu) {
    if (hMenu == nullptr) {
        return nullptr;
    }
    // The permanent wrapper comes first, so a handle that a CMenu owns leads back to that same
    // object.
    if (CMenu* pMenu = FromHandlePermanent(hMenu)) {
        return pMenu;
    }
    auto& temps = Maps().temporary;
    auto& slot = temps[hMenu];
    if (!slot) {
        slot = std::make_unique<CMenu>();
        slot->m_hMenu = hMenu;
    }
    return slot.get();
}

void CMenu::DeleteTempMap() {
    for (auto& [hMenu, pMenu] : Maps().temporary) {
        // With the handle cleared, the destructors run by clear() have nothing to look up or
        // destroy.
        pMenu->m_hMenu = nullptr;
    }
    Maps().temporary.clear();
}

BOOL CMenu::Attach(HMENU hMenu) {
    // One wrapper owns at most one menu and one menu has at most one owner. A null handle is
    // refused as well, which is how a failed load or creation becomes FALSE in LoadMenu and
    // CreatePopupMenu.
    if (m_hMenu != nullptr || hMenu == nullptr || FromHandlePermanent(hMenu) != nullptr) {
        return FALSE;
    }
    Maps().permanent.emplace(hMenu, this);
    m_hMenu = hMenu;
    return TRUE;
}

HMENU CMenu::Detach() {
    const HMENU hMenu = m_hMenu;
    if (hMenu != nullptr && FromHandlePermanent(hMenu) == this) {
        Maps().permanent.erase(hMenu);
    }
    m_hMenu = nullptr;
    return hMenu;
}

BOOL CMenu::LoadMenu(UINT nIDResource) {
    return Attach(::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(static_cast<WORD>(nIDResource))));
}

BOOL CMenu::CreatePopupMenu() {
    return Attach(::CreatePopupMenu());
}

BOOL CMenu::DestroyMenu() {
    // Detaching first takes the handle out of the map before it dies. Unlike the destructor, this
    // destroys the menu even when called on a temporary wrapper.
    const HMENU hMenu = Detach();
    return hMenu != nullptr && ::DestroyMenu(hMenu);
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
    return ::AppendMenuW(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
    return ::ModifyMenuW(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

int CMenu::GetMenuItemCount() const {
    return ::GetMenuItemCount(m_hMenu);
}

UINT CMenu::GetMenuItemID(int nPos) const {
    return ::GetMenuItemID(m_hMenu, nPos);
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const {
    return ::GetMenuState(m_hMenu, nID, nFlags);
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const {
    // The first call only measures, without the terminator: "Open" gives 4, so the buffer below
    // takes 5 characters.
    const int length = ::GetMenuStringW(m_hMenu, nIDItem, nullptr, 0, nFlags);
    if (length <= 0) {
        rString.Empty();
        return 0;
    }
    const int copied = ::GetMenuStringW(m_hMenu, nIDItem, rString.GetBuffer(length + 1), length + 1, nFlags);
    rString.ReleaseBuffer(copied);
    return copied;
}

CMenu* CMenu::GetSubMenu(int nPos) const {
    return FromHandle(::GetSubMenu(m_hMenu, nPos));
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) {
    return static_cast<UINT>(::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable));
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) {
    return static_cast<UINT>(::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck));
}

BOOL CMenu::CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags) {
    return ::CheckMenuRadioItem(m_hMenu, nIDFirst, nIDLast, nIDItem, nFlags);
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect) {
    // With TPM_RETURNCMD in the flags the result is the chosen command's id rather than a success
    // flag.
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd != nullptr ? pWnd->m_hWnd : nullptr, lpRect);
}
