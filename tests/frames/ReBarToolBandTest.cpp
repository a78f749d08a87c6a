// A toolbar in a rebar band leaves its size to the band: as it lays itself out again, its band is
// fitted to its buttons, and the rebar places it.

#include "platform/user/InputDriver.h"
#include "tests/frames/ReBarTestFrame.h"
#include "tests/support/ui/FrameTest.h"
#include "ui/toolbars/ToolbarButton.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using framestest::CReBarTestFrame;

// Runs on a live frame and reads the first band's sizes back with GetBandInfo before and after a
// button is added to its toolbar.
class ReBarToolBandTest : public dockingtest::FrameTest<CReBarTestFrame> {
protected:
    ReBarToolBandTest() : FrameTest(6'000'000) {}

    REBARBANDINFO Band(UINT nBand) {
        REBARBANDINFO info{};
        info.cbSize = sizeof(info);
        // The mask picks what GetBandInfo fills in, so in the result only the child sizes and
        // cxIdeal count; the other fields keep their zeros.
        info.fMask = RBBIM_CHILDSIZE | RBBIM_IDEALSIZE;
        m_pFrame->m_wndReBar.GetBandInfo(nBand, &info);
        return info;
    }
};

TEST_F(ReBarToolBandTest, AToolbarThatGrowsWidensItsBand) {
    Adopt(CReBarTestFrame::Make(CRect(40, 40, 760, 560)));
    ASSERT_NE(m_pFrame, nullptr);
    platform::user::input::PumpUntilIdle();
    CQXVPToolBar& toolBar = m_pFrame->m_wndEdit;
    const REBARBANDINFO before = Band(0);
    EXPECT_EQ(before.cxMinChild, static_cast<UINT>(toolBar.GetButtonSize().cx)) << "one button at least";
    EXPECT_GE(before.cyMinChild, static_cast<UINT>(toolBar.GetButtonSize().cy));

    toolBar.InsertButton(std::make_unique<CQXVPToolbarButton>(ID_FRAME_FIND, 6));
    // The band is read only after this call, because the layout pass is what fits it.
    toolBar.RecalcLayout();
    const REBARBANDINFO after = Band(0);
    EXPECT_EQ(after.cxIdeal, before.cxIdeal + static_cast<UINT>(toolBar.GetButtonSize().cx));
    EXPECT_EQ(after.cyMinChild, before.cyMinChild);
    CRect rectBar;
    toolBar.GetWindowRect(rectBar);
    // GetWindowRect answers in screen coordinates, while BandRect is in the rebar's client
    // coordinates.
    m_pFrame->m_wndReBar.ScreenToClient(rectBar);
    EXPECT_EQ(rectBar.top, m_pFrame->BandRect(0).top + 2) << "the rebar keeps the bar in its band";
}

} // namespace
