#pragma once
// The frame the status-bar tests build on: the docking tests' frame, its view without a sunken
// edge, holding one status bar made with its panes. Frames are made with new and go away with
// their window.

#include "tests/frames/StatusBarTestIds.h"
#include "tests/support/ui/DockingTestFrame.h"
#include "tests/support/ui/TestFrame.h"
#include "ui/frames/StatusBar.h"

#include <memory>
#include <vector>

namespace framestest {

class CStatusTestFrame : public dockingtest::CTestDockFrame {
public:
    // A visible frame at the rectangle (screen coordinates) with a status bar of the panes given;
    // the bar's class may be one a test derives. nullptr when the window cannot be made.
    static CStatusTestFrame* Make(const RECT& rect, const std::vector<UINT>& panes,
                                  std::unique_ptr<CQXVPStatusBar> pBar = nullptr,
                                  DWORD dwStyle = uitest::kFrameStyle) {
        return uitest::MakeFrame<CStatusTestFrame>(rect, [&](CStatusTestFrame& frame, const RECT& rectFrame) {
            frame.m_pStatusBar = pBar != nullptr ? std::move(pBar) : std::make_unique<CQXVPStatusBar>();
            if (!frame.CreateTitled(rectFrame, 0, L"Status", dwStyle, 0))
                return FALSE;
            frame.m_pStatusBar->Create(&frame);
            frame.m_bIndicatorsSet =
                frame.m_pStatusBar->SetIndicators(panes.data(), static_cast<int>(panes.size()));
            return TRUE;
        });
    }

    CQXVPStatusBar& Bar() { return *m_pStatusBar; }

    std::unique_ptr<CQXVPStatusBar> m_pStatusBar;
    // What SetIndicators answered when the frame was made.
    BOOL m_bIndicatorsSet = FALSE;
};

// The four panes the program's main frame shows: messages (stretching), schedule, progress, count.
inline std::vector<UINT> MainFramePanes() {
    return {0, ID_TEST_PANE_SCHEDULE, ID_TEST_PANE_PROGRESS, ID_TEST_PANE_COUNT};
}

} // namespace framestest
