#pragma once
// The frame the status-bar tests build on: a platform frame with a dock manager of its own and a
// white view in what the bars leave, holding one status bar made with its panes. Frames are made
// with new and go away with their window.

#include "platform/afx/AfxWin.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/PaintDC.h"
#include "platform/gdi/DC.h"
#include "tests/frames/StatusBarTestIds.h"
#include "ui/docking/DockManager.h"
#include "ui/docking/DockSiteFrame.h"
#include "ui/frames/StatusBar.h"

#include <memory>
#include <vector>

namespace framestest {

class CStatusTestFrame : public CFrameWnd, public CQXVPDockSiteFrame {
public:
    // A visible frame at the rectangle (screen coordinates) with a status bar of the panes given;
    // the bar's class may be one a test derives. nullptr when the window cannot be made.
    static CStatusTestFrame* Make(const RECT& rect, const std::vector<UINT>& panes,
                                  std::unique_ptr<CQXVPStatusBar> pBar = nullptr,
                                  DWORD dwStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE) {
        auto* pFrame = new CStatusTestFrame;
        pFrame->m_pStatusBar = pBar != nullptr ? std::move(pBar) : std::make_unique<CQXVPStatusBar>();
        pFrame->m_dockManager.Create(pFrame);
        if (!pFrame->Create(nullptr, L"Status", dwStyle, rect)) {
            delete pFrame;
            return nullptr;
        }
        pFrame->m_wndView.CreateEx(0, AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_WINDOW)),
                                   L"view", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 10, 10),
                                   pFrame, AFX_IDW_PANE_FIRST);
        pFrame->m_pStatusBar->Create(pFrame);
        pFrame->m_bIndicatorsSet =
            pFrame->m_pStatusBar->SetIndicators(panes.data(), static_cast<int>(panes.size()));
        pFrame->RecalcLayout();
        return pFrame;
    }

    CQXVPStatusBar& Bar() { return *m_pStatusBar; }

    CQXVPDockManager* GetDockManager() override { return &m_dockManager; }
    void AdjustDockingLayout(HDWP hdwp = nullptr) override {
        m_dockManager.AdjustDockingLayout(hdwp);
        if (m_wndView.GetSafeHwnd() != nullptr) {
            const CRect rect = m_dockManager.GetClientAreaBounds();
            m_wndView.SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                   SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    BOOL OnMoveMiniFrame(CQXVPMiniFrameWnd* pMiniFrame) override {
        return m_dockManager.OnMoveMiniFrame(pMiniFrame);
    }
    void RecalcLayout(BOOL = TRUE) override {
        if (m_bInRecalcLayout)
            return;
        m_bInRecalcLayout = TRUE;
        AdjustDockingLayout();
        m_bInRecalcLayout = FALSE;
    }

    CQXVPDockManager m_dockManager;
    CWnd m_wndView;
    std::unique_ptr<CQXVPStatusBar> m_pStatusBar;
    // What SetIndicators answered when the frame was made.
    BOOL m_bIndicatorsSet = FALSE;
};

// The four panes the program's main frame shows: messages (stretching), schedule, progress, count.
inline std::vector<UINT> MainFramePanes() {
    return {0, ID_TEST_PANE_SCHEDULE, ID_TEST_PANE_PROGRESS, ID_TEST_PANE_COUNT};
}

} // namespace framestest
