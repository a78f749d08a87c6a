// A rebar with two toolbar bands, "Edit" and "Format", across the top of the frame test frame's
// view, in each look, for looking. Saved as build/frames-rebar-<look>.png, and with the bands
// titled and their border dragged as build/frames-rebar-titled-<look>.png.

#include "platform/user/InputDriver.h"
#include "tests/frames/ReBarTestFrame.h"
#include "tests/support/ui/DockingLooks.h"
#include "tests/support/ui/FrameTest.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/support/ui/Picture.h"
#include "ui/foundation/VisualManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using dockingtest::BuildDir;
using dockingtest::DockingLook;
using framestest::CReBarTestFrame;
using framestest::ScreenRectOf;

class ReBarPictureTest
    : public dockingtest::FrameTest<CReBarTestFrame, ::testing::TestWithParam<DockingLook>> {
protected:
    ReBarPictureTest() : FrameTest(12'000'000) {}

    void SetUp() override {
        FrameTest::SetUp();
        CQXVPVisualManager::SetDefaultManager(GetParam().runtimeClass());
        Adopt(CReBarTestFrame::Make(CRect(100, 80, 620, 380)));
        ASSERT_NE(m_pFrame, nullptr);
        platform::user::input::PumpUntilIdle();
    }

    void TearDown() override {
        FrameTest::TearDown();
        CQXVPVisualManager::SetDefaultManager(nullptr);
    }
};

TEST_P(ReBarPictureTest, TwoToolbarBands) {
    CReBarTestFrame& frame = *m_pFrame;
    ASSERT_EQ(frame.m_wndReBar.GetBandCount(), 2u);
    const CRect rectReBar = ScreenRectOf(frame.m_wndReBar);
    // Each toolbar lies within its band, below the rebar's top and right of the band's gripper.
    for (UINT i = 0; i < 2; ++i) {
        CRect rectBand = frame.BandRect(i);
        rectBand.OffsetRect(rectReBar.TopLeft());
        const CRect rectBar =
            ScreenRectOf(i == 0 ? static_cast<CWnd&>(frame.m_wndEdit) : frame.m_wndFormatBand);
        EXPECT_TRUE(rectBand.PtInRect(rectBar.TopLeft())) << "band " << i;
        EXPECT_GT(rectBar.left, rectBand.left) << "band " << i;
        EXPECT_GE(rectBar.Height(), 22) << "band " << i << " shows its buttons whole";
    }
    const std::string name = std::string("frames-rebar-") + GetParam().name + ".png";
    CRect area = ScreenRectOf(frame);
    area.InflateRect(10, 10);
    EXPECT_TRUE(uitest::SavePicture(name, area));
}

// The bands titled, each title between its gripper and its toolbar, and the border between them
// dragged 60 pixels right by the mouse.
TEST_P(ReBarPictureTest, TitledBandsWithTheirBorderDragged) {
    CReBarTestFrame& frame = *m_pFrame;
    ASSERT_EQ(frame.m_wndReBar.GetBandCount(), 2u);
    for (UINT i = 0; i < 2; ++i) {
        REBARBANDINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = RBBIM_TEXT;
        std::wstring text = i == 0 ? L"Edit" : L"Format";
        info.lpText = text.data();
        ASSERT_TRUE(frame.m_wndReBar.SetBandInfo(i, &info));
    }
    platform::user::input::PumpUntilIdle();
    const CRect rectReBar = ScreenRectOf(frame.m_wndReBar);
    const CRect rectFirst = frame.BandRect(0);
    const CPoint border(rectReBar.left + rectFirst.right - 2, rectReBar.top + rectFirst.CenterPoint().y);
    platform::user::input::Drag(border, border + CPoint(60, 0), 4);
    platform::user::input::PumpUntilIdle();
    EXPECT_EQ(frame.BandRect(0).right, rectFirst.right + 60);
    EXPECT_GT(ScreenRectOf(frame.m_wndFormatBand).left - rectReBar.left, frame.BandRect(1).left + 30)
        << "the title stands before the toolbar";
    const std::string name = std::string("frames-rebar-titled-") + GetParam().name + ".png";
    CRect area = ScreenRectOf(frame);
    area.InflateRect(10, 10);
    EXPECT_TRUE(uitest::SavePicture(name, area));
}

INSTANTIATE_TEST_SUITE_P(Looks, ReBarPictureTest, ::testing::ValuesIn(dockingtest::DockingLooks()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
