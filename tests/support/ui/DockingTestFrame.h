#pragma once
// The frame the ui tests dock bars in: a platform frame that docks bars through a dock manager of
// its own and gives its view what the docked bars leave, and a simple bar of a fixed size and colour
// that shows its name. Frames are made with new and go away with their window.

#include "platform/afx/FrameWnd.h"
#include "tests/support/ui/RectPrinter.h"
#include "ui/docking/ControlBar.h"
#include "ui/docking/DockManager.h"
#include "ui/docking/DockSiteFrame.h"
#include "ui/docking/MiniFrameWnd.h"

#include <ostream>
#include <string>

namespace dockingtest {

// Stands for the document's view: paints its own white background, as views do.
class CTestView : public CWnd {
protected:
    void OnPaint();
    DECLARE_MESSAGE_MAP()
};

class CTestDockFrame : public CFrameWnd, public CQXVPDockSiteFrame {
public:
    // A visible frame at the rectangle (screen coordinates), with docking enabled at the sides given.
    static CTestDockFrame* Make(const RECT& rect, DWORD dwDockAlign = 0);

    CQXVPDockManager* GetDockManager() override { return &m_dockManager; }
    void AdjustDockingLayout(HDWP hdwp = nullptr) override;
    BOOL OnMoveMiniFrame(CQXVPMiniFrameWnd* pMiniFrame) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;

    // The child that stands for the view: it takes what the docked bars leave.
    CTestView m_wndView;
    CQXVPDockManager m_dockManager;
    // Answered to a floating frame that asks whether it may close.
    BOOL m_bMayCloseMiniFrames = TRUE;

    BOOL OnCloseMiniFrame(CQXVPMiniFrameWnd*) override { return m_bMayCloseMiniFrames; }

protected:
    // Creates the window of a frame object made with new; FALSE (and the object deleted) on failure.
    static BOOL CreateFrame(CTestDockFrame* pFrame, const RECT& rect, DWORD dwDockAlign);
};

// A bar of a fixed size (along a horizontal row; turned when docked at a side) filled with its colour.
class CTestBar : public CQXVPControlBar {
public:
    CTestBar(COLORREF color, CSize size) : m_color(color), m_size(size) {}

    // A child of the frame with the name as window text, docking allowed at every side.
    BOOL CreateIn(CFrameWnd* pFrame, UINT nID, LPCWSTR lpszName, DWORD dwAlign = CBRS_ALIGN_TOP,
                  DWORD dwControlBarStyle = 0xF);

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void DoPaint(CDC* pDC) override;

    COLORREF m_color;
    CSize m_size;
};

// The window rectangle in screen coordinates.
CRect ScreenRectOf(const CWnd& wnd);
CRect ScreenRectOf(HWND hWnd);

// Where a user takes a floating frame: its caption, left of the buttons (screen coordinates).
CPoint CaptionOf(const CQXVPMiniFrameWnd& frame);

} // namespace dockingtest
