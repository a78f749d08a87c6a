#pragma once
// CQXVPDropDownFrame: the borderless popup that shows a drop-down toolbar button's second toolbar
// below the button (above it near the work area's bottom). It holds a copy of the toolbar, which
// takes the mouse as it opens; it is never activated, and it closes when a command is chosen, on a
// release outside the bar, when the application loses the activation, or when its button asks.
//
// Closing is always a posted WM_CLOSE, so no handler of the bar in the frame runs on after the
// frame went; as the window goes, the button forgets the frame and its toolbar lets go of the
// button without running a command (the command, if any, was chosen in the frame). The object
// deletes itself with its window. User-interface thread only.

#include "platform/afx/MiniFrameWnd.h"
#include "ui/toolbars/DropDownToolBar.h"

class CQXVPDropDownToolbarButton;

class CQXVPDropDownFrame : public CMiniFrameWnd {
    DECLARE_DYNCREATE(CQXVPDropDownFrame)
    friend class CQXVPDropDownToolbarButton;

public:
    CQXVPDropDownFrame();

    // Opens at (x, y) on the screen (both -1: 5 pixels into the parent's client area), owned by the
    // parent's owner, showing a copy of the source toolbar; FALSE when no window could be made, and
    // then the object is gone too.
    BOOL Create(CWnd* pWndParent, int x, int y, CQXVPDropDownToolBar* pToolBar);
    // Sizes the frame to its toolbar and keeps it inside the work area.
    void RecalcLayout(BOOL bNotify = TRUE) override;
    // Asks the frame to close once the current message has been handled.
    void Close();

    CQXVPDropDownToolBar& GetToolBar() { return m_wndToolBar; }
    CQXVPDropDownToolbarButton* GetParentButton() const { return m_pParentBtn; }

    // Where a frame of the size goes for the point asked: inside the work area, at the right edge
    // (or left of a vertical parent bar, whose rectangle is given), and above a button of the height
    // given (-1 without a button) when it would leave the work area at the bottom.
    static CRect PlaceInWorkArea(CPoint ptAsked, CSize size, const CRect& rectWork, BOOL bVerticalParent,
                                 const CRect& rectParentBar, int nButtonHeight);

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnClose();
    void OnSize(UINT nType, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    // The window class, registered on first use.
    static LPCTSTR WindowClass();
    // The toolbar that holds the button, null without one.
    CQXVPToolBar* GetParentToolBar() const;
    // The bar fills the frame inside its double border.
    void PlaceToolBar();

    CQXVPDropDownToolBar m_wndToolBar;
    CQXVPDropDownToolBar* m_pSrcToolBar = nullptr;
    CQXVPDropDownToolbarButton* m_pParentBtn = nullptr;
    CWnd* m_pWndParent = nullptr;
    int m_x = 0;
    int m_y = 0;
    CString m_strCaption;
    // While set, the window's end lets the parent toolbar go of the button; a release on that toolbar
    // that closes the frame lets go of it itself.
    BOOL m_bAutoDestroyParent = TRUE;
    // Set while Create runs, so that a window that failed and took its object along is known.
    BOOL* m_pbDeleted = nullptr;

    static CString s_strClassName;
};
