#pragma once
// CQXVPContextMenuManager: the program's named context menus. Menu resources are registered by name
// and id; the manager shows one as a framework popup menu, either as an ordinary popup whose chosen
// command goes to a window, or modally (TrackPopupMenu), answering the chosen command; and it keeps
// the user's layout of each registered menu in the registry between runs, through the saved-menu
// store.
//
// One manager per program, reached through g_pContextMenuManager while it exists (the docking bars'
// menu and the tab windows' tabs menu show only then). It owns the menus it registered and
// destroys them with itself; popups shown from them leave them alone. User-interface thread only;
// TrackPopupMenu runs a nested message loop on that thread and keeps WM_QUIT for the outer loop.

#include "platform/base/Map.h"
#include "platform/base/Object.h"
#include "platform/base/String.h"
#include "platform/base/StringList.h"

class CWnd;
class CQXVPPopupMenu;

class CQXVPContextMenuManager : public CObject {
public:
    // Makes itself the program's manager.
    CQXVPContextMenuManager();
    // Destroys every registered menu and leaves the program without a manager.
    ~CQXVPContextMenuManager() override;
    CQXVPContextMenuManager(const CQXVPContextMenuManager&) = delete;
    CQXVPContextMenuManager& operator=(const CQXVPContextMenuManager&) = delete;

    // Registers the menu resource under the name; FALSE when it cannot be loaded or its id is
    // registered already (the first menu stays).
    BOOL AddMenu(LPCTSTR lpszName, UINT uiMenuResId);
    void GetMenuNames(CStringList& listOfNames) const;
    // The registered menu of the name, and its resource id; null for a name not registered.
    HMENU GetMenuByName(LPCTSTR lpszName, UINT* puiMenuResId = nullptr) const;

    // Shows the first submenu of the registered menu at the screen point ((-1, -1): 5 pixels inside
    // the owner's client area); FALSE for an unknown id, a menu without a submenu or a popup that
    // could not be made.
    virtual BOOL ShowPopupMenu(UINT uiMenuResId, int x, int y, CWnd* pWndOwner, BOOL bOwnMessage = FALSE,
                               BOOL bRightAlign = FALSE);
    // Shows the menu as a popup at the screen point; the popup, or null when none was made. Commands
    // go to the owner's top-level window, or to the owner itself with bOwnMessage; with bKeepMenu the
    // popup leaves the menu alone when it goes.
    virtual CQXVPPopupMenu* ShowPopupMenu(HMENU hmenuPopup, int x, int y, CWnd* pWndOwner, BOOL bOwnMessage,
                                          BOOL bKeepMenu, BOOL bRightAlign = FALSE);
    // Shows the menu modally at the screen point and answers the chosen command, 0 when the menu was
    // dismissed, when a WM_QUIT ended it (posted again for the outer loop) or when the thread has no
    // main window. The owner hears WM_ENTERMENULOOP, WM_ENTERIDLE (MSGF_MENU, the popup window)
    // whenever the loop waits for the user, and WM_EXITMENULOOP; the menu takes the keys, wherever
    // the focus is.
    virtual UINT TrackPopupMenu(HMENU hmenuPopup, int x, int y, CWnd* pWndOwner, BOOL bRightAlign = FALSE);

    // The saved layout of each registered menu, in the registry under the profile.
    virtual BOOL LoadState(LPCTSTR lpszProfileName = nullptr);
    virtual BOOL SaveState(LPCTSTR lpszProfileName = nullptr);
    // Every registered menu shows its resource layout again.
    virtual BOOL ResetState();

    // A tracking popup's bar hands the chosen command here.
    void SetChosenCommand(UINT uiCommand) { m_uiChosenCommand = uiCommand; }

protected:
    HMENU GetMenuById(UINT nMenuResId) const;

    CMap<UINT, UINT, HMENU, HMENU> m_MenusById;
    CMap<CString, LPCTSTR, HMENU, HMENU> m_MenusByName;
    UINT m_uiChosenCommand = 0;
    BOOL m_bTracking = FALSE;
};

// The program's context-menu manager, null while none exists.
extern CQXVPContextMenuManager* g_pContextMenuManager;
