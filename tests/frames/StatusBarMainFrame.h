#pragma once
// The frame test frame with a status bar along its bottom, as the program's main frame has one:
// the message pane (stretching), the schedule, a progress pane and the item count.

#include "tests/frames/FrameTestFrame.h"
#include "tests/frames/StatusBarTestIds.h"
#include "ui/frames/StatusBar.h"

namespace framestest {

class CStatusMainFrame : public CFrameTestFrame {
public:
    // Made and shown at the rectangle (screen coordinates) as the frame test frame is; null when a
    // window could not be made.
    static CStatusMainFrame* Make(const RECT& rect) { return CFrameTestFrame::Make<CStatusMainFrame>(rect); }

    CQXVPStatusBar m_wndStatusBar;

protected:
    BOOL CreateMoreBars() override {
        static const UINT panes[] = {0, ID_TEST_PANE_SCHEDULE, ID_TEST_PANE_PROGRESS, ID_TEST_PANE_COUNT};
        return m_wndStatusBar.Create(this) && m_wndStatusBar.SetIndicators(panes, 4);
    }
};

} // namespace framestest
