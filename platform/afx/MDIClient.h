#pragma once
// The state behind one MDI client window (MDIApi.h): its children in the order they came, the
// active one, and the Window menu that lists them. The window's extra bytes hold the object from
// WM_NCCREATE to WM_NCDESTROY; every call runs on the client's thread.

#include "platform/afx/MDIApi.h"

#include <vector>

namespace platform::afx {

class MDIClient {
public:
    MDIClient(HWND hWndClient, const CLIENTCREATESTRUCT* pCreate);
    MDIClient(const MDIClient&) = delete;
    MDIClient& operator=(const MDIClient&) = delete;

    // The object of an MDI client window; null for any other window.
    static MDIClient* From(HWND hWnd);
    static LRESULT WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

    HWND Active() const { return m_hWndActive; }
    bool IsActiveMaximized() const;
    // The child a Window menu command stands for, else null.
    HWND ChildOfCommand(UINT nID) const;
    HWND Frame() const;

    HWND Create(const MDICREATESTRUCTW& create);
    // Makes the child the active one, on top of the others; with the active child maximised the
    // new one is maximised and the old restored (unless it is on its way out).
    void Activate(HWND hWndChild, bool restoreOld = true);
    // Next: the child below `from` in z-order, and `from` goes to the bottom; previous: the lowest.
    void Next(HWND hWndFrom, bool previous);
    // A child that maximises itself is the only maximised one; one that minimises itself joins
    // the row at the bottom.
    void ChildSized(HWND hWndChild, WPARAM sizeKind);
    void Cascade(UINT flags);
    void Tile(UINT flags);
    void ArrangeIcons();
    // The Window menu (MDIClientMenu.cpp).
    HMENU SetMenu(HMENU hMenuFrame, HMENU hMenuWindow);
    void RefreshWindowMenu();
    // While held, RefreshWindowMenu only notes that the list is out of date; the release brings it
    // up to date once.
    void HoldWindowMenu(bool hold);

private:
    bool FrameIsActive() const;
    bool IsOurs(HWND hWnd) const;
    // Our visible children in z-order, the top one first; minimised ones only when asked.
    std::vector<HWND> ChildrenInZOrder(bool withMinimized, bool skipDisabled) const;
    // The restored children a cascade or tile moves: the active one last.
    std::vector<HWND> ChildrenToArrange(UINT flags) const;
    // What the rows of minimised children leave of the client.
    RECT ArrangeArea() const;
    void RestoreMaximized();
    // A child leaves (WM_PARENTNOTIFY before its WM_DESTROY): the next one takes over.
    void ChildGone(HWND hWndChild);
    void RemoveWindowList();
    void AppendWindowList();
    // The children the Window menu lists: the visible ones in the order they came, at most nine.
    std::vector<HWND> ListedChildren() const;

    HWND m_hWnd;
    HMENU m_hWindowMenu;
    UINT m_idFirstChild;
    HWND m_hWndActive = nullptr;
    std::vector<HWND> m_children; // in the order they came: the Window menu's order
    bool m_arranging = false;     // our own moves do not arrange again
    bool m_listShown = false;     // the Window menu holds our separator and list
    bool m_listHeld = false;      // HoldWindowMenu
    bool m_listStale = false;     // a refresh was asked for while held
};

} // namespace platform::afx
