#pragma once
// CCmdUI: one user-interface item (a menu item, a button, a pane) asking its command's update
// handler whether it is enabled, checked and what it reads. The item kind decides how the answer
// is shown: a menu item through m_pMenu, any other window through m_pOther; a class of its own
// (a bar's button) overrides the four calls.

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CCmdTarget;
class CMenu;
class CWnd;

class CCmdUI {
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1); // 0 clear, 1 checked, 2 indeterminate
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCTSTR lpszText);
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Asks pTarget's update handler; without one, bDisableIfNoHndler disables the item unless a
    // command handler exists. TRUE when an update handler answered.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

    UINT m_nID = 0;
    UINT m_nIndex = 0;
    CMenu* m_pMenu = nullptr;    // the menu holding the item, or nullptr
    CMenu* m_pSubMenu = nullptr; // the popup the item opens, or nullptr
    CMenu* m_pParentMenu = nullptr;
    CWnd* m_pOther = nullptr; // the window standing for the item, or nullptr
    UINT m_nIndexMax = 0;
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;
};
