#pragma once
// The frame the ui tests dock bars in: a platform frame that docks bars through a dock manager of
// its own and gives its view what the docked bars leave, and a simple bar of a fixed size and colour
// that shows its name. Frames are made with new and go away with their window (tests/support/ui/TestFrame.h).

#include "platform/afx/FrameWnd.h"
#include "tests/support/ui/RectPrinter.h"
#include "tests/support/ui/TestFrame.h"
#include "ui/docking/ControlBar.h"
#include "ui/docking/DockManager.h"
#include "ui/docking/DockSiteFrame.h"
#include "ui/docking/MiniFrameWnd.h"

#include <ostream>
#include <string>

namespace dockingtest {

class CTestDockFrame : public CFrameWnd, public CQXVPDockSiteFrame {
public:
    // A visible frame at the rectangle (screen coordinates), with docking enabled at the sides given.
    static CTestDockFrame* Make(const RECT& rect, DWORD dwDockAlign = 0) {
        return uitest::MakeFrame<CTestDockFrame>(rect, &CTestDockFrame::CreateDocking, dwDockAlign);
    }
    // Makes the window with its view and docking enabled at the sides given (none at 0), for
    // uitest::MakeFrame.
    BOOL CreateDocking(const RECT& rect, DWORD dwDockAlign) {
        return CreateTitled(rect, dwDockAlign, L"Docking", uitest::kFrameStyle);
    }

    CQXVPDockManager* GetDockManager() override { return &m_dockManager; }
    void AdjustDockingLayout(HDWP hdwp = nullptr) override;
    BOOL OnMoveMiniFrame(CQXVPMiniFrameWnd* pMiniFrame) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;

    // The child that stands for the view: it takes what the docked bars leave.
    uitest::CWhiteView m_wndView;
    CQXVPDockManager m_dockManager;
    // Answered to a floating frame that asks whether it may close.
    BOOL m_bMayCloseMiniFrames = TRUE;

    BOOL OnCloseMiniFrame(CQXVPMiniFrameWnd*) override { return m_bMayCloseMiniFrames; }

protected:
    // CreateDocking with a title and style of a derived kind's own, and its view's extended style.
    BOOL CreateTitled(const RECT& rect, DWORD dwDockAlign, LPCWSTR lpszTitle, DWORD dwStyle,
                      DWORD dwViewExStyle = WS_EX_CLIENTEDGE);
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
