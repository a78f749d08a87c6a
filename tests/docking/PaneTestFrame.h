#pragma once
// The frame the docking-pane scenarios build on: the docking tests' frame with four panes, each
// holding an ordinary control the way the program's panes do: a tree, a list, an edit, and a plain
// window that knows nothing of docking inside the docking wrapper. Made by Make, the tree is docked at the
// left edge, the list at the bottom, the edit at the right and the plain window at the top; every pane may
// float in a shared floating frame.

#include "platform/afx/Edit.h"
#include "platform/afx/ListCtrl.h"
#include "platform/afx/TreeCtrl.h"
#include "tests/support/ui/DockingTestFrame.h"
#include "ui/docking/DockingCBWrapper.h"
#include "ui/docking/DockingControlBar.h"

namespace dockingtest {

// A pane whose one child control fills its client area.
class CTestPane : public CQXVPDockingControlBar {
public:
    // A child of the frame with a caption, docking allowed at every side, floating in a shared
    // floating frame.
    BOOL CreateIn(CFrameWnd* pFrame, UINT nID, LPCWSTR lpszCaption, CSize sizeDefault);
    // The control that fills the pane; it must be a child of the pane.
    void SetContent(CWnd* pContent);
    CWnd* GetContent() const { return m_pContent; }

protected:
    void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    void FitContent();

    CWnd* m_pContent = nullptr;
};

// Stands for a window that knows nothing of docking: it paints its own colour.
class CPlainWnd : public CWnd {
public:
    explicit CPlainWnd(COLORREF color) : m_color(color) {}
    BOOL CreateIn(CWnd* pParent, UINT nID);

protected:
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    COLORREF m_color;
};

class CPaneTestFrame : public CTestDockFrame {
public:
    // Pane ids, also the panes' control ids.
    static constexpr UINT kTreeID = 401;
    static constexpr UINT kListID = 402;
    static constexpr UINT kEditID = 403;
    static constexpr UINT kPlainID = 404;

    // A visible frame whose client area has the size given, at (100, 80) on the screen, with the
    // four panes docked at their sides.
    static CPaneTestFrame* Make(CSize sizeClient = CSize(800, 600));

    // Answered to a pane whose close button was released.
    BOOL m_bMayClosePanes = TRUE;
    BOOL OnCloseDockingPane(CQXVPDockingControlBar*) override { return m_bMayClosePanes; }

    // The four panes in the order of their ids.
    CQXVPDockingControlBar* Pane(int index);

    CTestPane m_paneTree;
    CTestPane m_paneList;
    CTestPane m_paneEdit;
    // The plain window knows nothing of docking: a wrapper makes it a pane. The wrapper goes with
    // its window.
    CQXVPDockingCBWrapper& m_panePlain = *new CQXVPDockingCBWrapper;
    CTreeCtrl m_wndTree;
    CListCtrl m_wndList;
    CEdit m_wndEdit;
    CPlainWnd m_wndPlain{RGB(250, 236, 190)};

private:
    BOOL CreatePanes();
    void DockPanes();
};

// The window rectangle, at (100, 80) on the screen, of a test frame whose client area has that size.
using uitest::FrameRectForClient;

} // namespace dockingtest
