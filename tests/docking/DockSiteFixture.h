#pragma once
// What the tests and benchmarks of the dock manager, the dock bars and their rows add to the docking
// tests' frame: a frame of an exact client size, bars with a minimum length, and docking a bar into
// a dock bar the way a control bar moves into one (re-parented, linked, aligned) before the dock bar
// places it.

#include "platform/afx/AfxWin.h"
#include "tests/support/ui/DockingTestFrame.h"
#include "ui/docking/DockBar.h"
#include "ui/docking/DockBarRow.h"

namespace docktest {

using dockingtest::CTestBar;
using dockingtest::CTestDockFrame;

// The window rectangle, at (100, 80) on the screen, of a frame whose client area is that size.
inline CRect FrameRectFor(int clientWidth, int clientHeight) {
    return uitest::FrameRectForClient(CSize(clientWidth, clientHeight));
}

inline CTestDockFrame* MakeFrame(int clientWidth, int clientHeight) {
    return CTestDockFrame::Make(FrameRectFor(clientWidth, clientHeight), CBRS_ALIGN_ANY);
}

inline void ResizeClient(CWnd& frame, int clientWidth, int clientHeight) {
    const CRect rect = FrameRectFor(clientWidth, clientHeight);
    frame.SetWindowPos(nullptr, 0, 0, rect.Width(), rect.Height(),
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A bar of a fixed length and thickness that may be squeezed down to a minimum length.
class SizedBar : public CTestBar {
public:
    explicit SizedBar(int length = 100, int thickness = 24, int minLength = 1)
        : CTestBar(RGB(60, 110, 170), CSize(length, thickness)) {
        m_sizeMin = CSize(minLength, minLength);
    }
};

// Moves the bar into the dock bar as a control bar does before the dock bar places it.
inline void DockInto(CQXVPDockBar* pDockBar, CQXVPControlBar& bar, int nDockMethod = 4,
                     LPCRECT lpRect = nullptr) {
    ::SetParent(bar.GetSafeHwnd(), pDockBar->GetSafeHwnd());
    bar.SetParentDockBar(pDockBar);
    bar.SetCurrentAlignment(pDockBar->GetCurrentAlignment());
    bar.RememberWindowRect();
    pDockBar->DockControlBar(&bar, nDockMethod, lpRect);
}

inline CRect WindowRectOf(const CWnd& wnd) {
    CRect rect;
    wnd.GetWindowRect(&rect);
    return rect;
}

// The window rectangle in the frame's client coordinates.
inline CRect RectInFrame(const CWnd& wnd, const CWnd& frame) {
    CRect rect = WindowRectOf(wnd);
    frame.ScreenToClient(&rect);
    return rect;
}

inline int RowCount(const CQXVPDockBar* pDockBar) {
    return static_cast<int>(pDockBar->GetDockBarRows().size());
}

inline CQXVPDockBarRow* RowAt(const CQXVPDockBar* pDockBar, int index) {
    return pDockBar->GetDockBarRows()[static_cast<size_t>(index)];
}

} // namespace docktest
