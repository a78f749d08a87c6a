#pragma once
// A frame that docks bars, and simple bars of a fixed size, for the tests and benchmarks of the dock
// manager, the dock bars and their rows. The frame lays out its dock manager on every resize, as the
// framework's frames do; a bar is docked into a dock bar the way a control bar moves into one
// (re-parented, linked, aligned) before the dock bar places it.

#include "platform/afx/AfxWin.h"
#include "ui/docking/ControlBar.h"
#include "ui/docking/DockBar.h"
#include "ui/docking/DockBarRow.h"
#include "ui/docking/DockManager.h"
#include "ui/docking/DockSiteFrame.h"

namespace docktest {

class TestDockFrame : public CFrameWnd, public CQXVPDockSiteFrame {
public:
    CQXVPDockManager* GetDockManager() override { return &m_dockManager; }
    void AdjustDockingLayout(HDWP hdwp = nullptr) override {
        ++m_nLayouts;
        m_dockManager.AdjustDockingLayout(hdwp);
    }
    BOOL OnMoveMiniFrame(CQXVPMiniFrameWnd* pMiniFrame) override {
        return m_dockManager.OnMoveMiniFrame(pMiniFrame);
    }
    void RecalcLayout(BOOL = TRUE) override { AdjustDockingLayout(); }

    // A visible frame whose client area is clientWidth x clientHeight at (100, 80) on the screen.
    BOOL CreateFrame(int clientWidth, int clientHeight) {
        m_dockManager.Create(this);
        return CreateEx(0, AfxRegisterWndClass(0), L"dock site", WS_POPUP | WS_VISIBLE, 100, 80, clientWidth,
                        clientHeight, nullptr, nullptr);
    }
    void ResizeClient(int clientWidth, int clientHeight) {
        SetWindowPos(nullptr, 0, 0, clientWidth, clientHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    CQXVPDockManager m_dockManager;
    int m_nLayouts = 0;
};

// A bar of a fixed length and thickness along whichever side it docks at.
class TestBar : public CQXVPControlBar {
public:
    explicit TestBar(int length = 100, int thickness = 24, int minLength = 1)
        : m_nLength(length), m_nThickness(thickness) {
        m_sizeMin = CSize(minLength, minLength);
    }
    CSize CalcFixedLayout(BOOL, BOOL bHorz) override {
        return bHorz ? CSize(m_nLength, m_nThickness) : CSize(m_nThickness, m_nLength);
    }
    BOOL CreateIn(CWnd* pParent, UINT nID) {
        if (!Create(nullptr, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, m_nLength, m_nThickness),
                    pParent, nID)) {
            return FALSE;
        }
        EnableDocking(CBRS_ALIGN_ANY);
        return TRUE;
    }

    int m_nLength;
    int m_nThickness;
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
    return static_cast<int>(pDockBar->GetDockBarRowList().GetCount());
}

inline CQXVPDockBarRow* RowAt(const CQXVPDockBar* pDockBar, int index) {
    return static_cast<CQXVPDockBarRow*>(
        pDockBar->GetDockBarRowList().GetAt(pDockBar->GetDockBarRowList().FindIndex(index)));
}

} // namespace docktest
