#pragma once
// CQXVPTearOffIdManager: hands out the control ids of the toolbars that menus are torn off into. A
// submenu that may be torn off is marked in its menu (MF_MENUBARBREAK) and gets a free id from the
// manager's range; the id travels in the item's text, ahead of the text proper, so it survives every
// copy of the menu and of its buttons, and comes back out wherever buttons are made from a menu.
//
// The application makes the one manager and points g_pTearOffMenuManager at it; without one, menus
// carry no ids and nothing can be torn off. User-interface thread only.

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

#include <vector>

class CQXVPTearOffIdManager {
public:
    // Ids uiFirst to uiLast are handed out; a range of 0 or one that ends before it starts hands out
    // none.
    CQXVPTearOffIdManager(UINT uiFirst, UINT uiLast);
    virtual ~CQXVPTearOffIdManager() = default;

    // The first id of the range not in use, marked used now; 0 when every one is.
    UINT GetFreeTearOffId();
    // An id goes in use once more, or once less (never below unused); ids outside the range are
    // ignored.
    void SetInUse(UINT uiID, BOOL bUsed = TRUE);
    // Puts the id ahead of the item's text.
    static void BuildItemText(UINT uiID, CString& strText);
    // Takes the id out of the item's text, leaving the text proper; 0 for a text that carries none.
    static UINT ParseItemText(CString& strText);
    // Every id the menu's items (and their submenus') carry is free again; without a menu, every id.
    void Reset(HMENU hMenu);
    // Gives each marked submenu of the menu, at any depth, that has no id yet a free one in its text;
    // stops when the range runs out.
    void SetupMenu(HMENU hMenu);

private:
    BOOL IsInRange(UINT uiID) const;
    // FALSE when the range ran out.
    BOOL SetupSubMenus(HMENU hMenu);

    UINT m_uiFirst;
    UINT m_uiLast;
    std::vector<int> m_inUse;
};

// The application's manager; null when it made none.
extern CQXVPTearOffIdManager* g_pTearOffMenuManager;

// The text of the menu's item at the position. For a submenu, while a manager exists, the tear-off id
// the text carries is taken out of it into *puiTearOffID (0 when it carries none).
CString QXVMenuItemText(HMENU hMenu, int iPosition, UINT* puiTearOffID = nullptr);
// The text a submenu item is written into a menu with: carrying its tear-off id while a manager exists.
CString QXVTearOffItemText(UINT uiTearOffID, const CString& strText);
