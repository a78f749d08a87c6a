#pragma once
// CQXVPDlgImpl: what a framework dialog, property sheet and property page share so that a framework
// popup menu opened over them behaves as it does over a frame: keys go to the menu, a click
// elsewhere (inside the dialog or outside it) closes it, Alt closes it without reaching the
// dialog's own menu. It also keeps the dialog's caption active while one of its floating windows
// has the activation. The owner calls it first in its pre-translation, command and activation
// handling.
//
// The open popup menu and the mouse hook that watches clicks outside the dialog are one for the
// process: only one popup menu is open at a time. User-interface thread only.

#include "platform/afx/Wnd.h"

class CQXVPPopupMenu;

class CQXVPDlgImpl {
public:
    explicit CQXVPDlgImpl(CWnd& dlg);
    virtual ~CQXVPDlgImpl();
    CQXVPDlgImpl(const CQXVPDlgImpl&) = delete;
    CQXVPDlgImpl& operator=(const CQXVPDlgImpl&) = delete;

    // Remembers the popup menu open over a framework dialog (null when it closed); a thread mouse
    // hook runs while one is set.
    static void SetActiveMenu(CQXVPPopupMenu* pMenu);
    // The popup menu while its window lives; null once it went, whatever ended it.
    static CQXVPPopupMenu* GetActiveMenu();

    // TRUE when the message was used up for the open popup menu.
    BOOL PreTranslateMessage(MSG* pMsg);
    // TRUE when the command was used up.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam);

    // The dialog's activation changed: it stays marked active while the window taking the
    // activation is one of its floating windows in step with it.
    void OnActivate(UINT nState, CWnd* pWndOther);
    // What the caption should show for a non-client activation asking for bActive.
    BOOL CaptionActive(BOOL bActive) const;
    // The dialog goes: a popup menu registered for it is forgotten.
    void OnDestroy();

    BOOL IsActive() const { return m_bIsActive; }

private:
    static LRESULT MouseHookProc(int nCode, WPARAM wParam, LPARAM lParam);
    static bool IsButtonPress(UINT message);
    static void CloseActiveMenu();

    CWnd& m_Dlg;
    BOOL m_bIsActive = FALSE;

    // The popup is kept by its window's handle, which is never given to another window: a popup
    // that closed itself (Escape, its command, a click elsewhere) is then known to be gone without
    // reading the object it deleted.
    static HWND s_hMenuPopup;
    static HHOOK s_hookMouse;
};
