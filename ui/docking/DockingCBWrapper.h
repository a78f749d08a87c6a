#pragma once
// CQXVPDockingCBWrapper: a docking pane around one ordinary child window, so that a plain window
// put into a tab window as a detachable tab can be torn off, floated, docked and tabbed like any
// pane. The wrapped window is the wrapper's child, fills its client area and dies with it.

#include "ui/docking/DockingControlBar.h"

class CQXVPDockingCBWrapper : public CQXVPDockingControlBar {
    DECLARE_DYNCREATE(CQXVPDockingCBWrapper)
public:
    CQXVPDockingCBWrapper();

    virtual BOOL SetWrappedWnd(CWnd* pWnd);
    virtual CWnd* GetWrappedWnd() const { return m_pWnd; }

    BOOL LoadState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1,
                   UINT uiID = static_cast<UINT>(-1)) override;
    BOOL SaveState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1,
                   UINT uiID = static_cast<UINT>(-1)) override;

    // The rectangle a wrapper is made with, and its first floating rectangle.
    static const CRect s_rectWrapperDefault;
    // The sides a wrapped plain window may dock to.
    static DWORD s_dwDefaultAlignment;

protected:
    void OnSize(UINT nType, int cx, int cy);
    // A wrapper is made with new by the tab window that wraps a window, and goes with its window.
    void PostNcDestroy() override;

    CWnd* m_pWnd = nullptr;

    DECLARE_MESSAGE_MAP()
};
