// The toolbars in customize mode, for looking, in each look: the Open button of the Standard
// toolbar selected (its two-line frame) and a button dragged over the Format toolbar, whose I-beam
// marker stands between its first and second buttons. Saved as
// build/toolbars-customize-<look>.png. The selection and the marker's pixels are checked too.

#include "platform/afx/OleDataObject.h"
#include "platform/afx/OleDataSource.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/user/InputDriver.h"
#include "tests/docking/DockingLooks.h"
#include "tests/docking/FrameTest.h"
#include "tests/docking/MouseGestures.h"
#include "tests/toolbars/ToolbarTestFrame.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/VisualManager2003.h"
#include "ui/toolbars/ToolbarButton.h"

#include <gtest/gtest.h>

#include <string>

namespace customizepicturetest {

using dockingtest::BuildDir;
using dockingtest::DockingLook;
using toolbartest::ButtonCentre;
using toolbartest::CToolbarTestFrame;
using toolbartest::ScreenRectOf;
namespace input = platform::user::input;

class ToolBarCustomizePictureTest
    : public dockingtest::FrameTest<CToolbarTestFrame, ::testing::TestWithParam<DockingLook>> {
protected:
    ToolBarCustomizePictureTest() : FrameTest(25'000'000) {}

    void SetUp() override {
        FrameTest::SetUp();
        CQXVPVisualManager::SetDefaultManager(GetParam().runtimeClass());
        Adopt(CToolbarTestFrame::Make(CRect(100, 80, 600, 300)));
        ASSERT_NE(m_pFrame, nullptr);
        input::PumpUntilIdle();
        CQXVPToolBar::SetCustomizeMode(TRUE);
        input::PumpUntilIdle();
    }

    void TearDown() override {
        CQXVPToolBar::SetCustomizeMode(FALSE);
        FrameTest::TearDown();
        CQXVPVisualManager::SetDefaultManager(nullptr);
    }
};

TEST_P(ToolBarCustomizePictureTest, ASelectedButtonAndADropMarker) {
    CQXVPToolBar& standard = m_pFrame->m_wndStandard;
    CQXVPToolBar& format = m_pFrame->m_wndFormat;
    // The click is queued whole: the press starts the drag loop, which waits for the release.
    input::MoveMouse(ButtonCentre(standard, 1));
    input::PressButton();
    input::ReleaseButton();
    input::PumpUntilIdle();
    ASSERT_EQ(1, standard.GetSelectedButton());

    // The Format toolbar as the drag loop finds it under a dragged Print button.
    COleDataSource data;
    CQXVPToolbarButton dragged(ID_TEST_PRINT, 7);
    dragged.PrepareDrag(data);
    COleDataObject dataObject;
    dataObject.Attach(&data);
    CRect rectFirst;
    format.GetItemRect(0, rectFirst);
    EXPECT_EQ(DROPEFFECT_MOVE, format.OnDragOver(&dataObject, 0, CPoint(rectFirst.right - 4, 8)));
    EXPECT_EQ(1, format.GetDropIndex());
    input::PumpUntilIdle();

    const COLORREF clrText = GlobalDataInstance().colorBtnText;
    CRect rectOpen;
    standard.GetItemRect(1, rectOpen);
    CPoint ptFrame(rectOpen.left, rectOpen.CenterPoint().y);
    standard.ClientToScreen(&ptFrame);
    EXPECT_EQ(clrText, dockingtest::ScreenPixel(ptFrame)) << "the selection's outer line";
    CPoint ptMarker(format.GetDropMarkerRect().CenterPoint().x, format.GetDropMarkerRect().CenterPoint().y);
    format.ClientToScreen(&ptMarker);
    EXPECT_EQ(clrText, dockingtest::ScreenPixel(ptMarker)) << "the I-beam's stem";

    CRect area = ScreenRectOf(*m_pFrame);
    area.bottom = ScreenRectOf(standard).bottom + 30;
    std::string error;
    EXPECT_TRUE(platform::display::SaveScreenPng(
        (BuildDir() / (std::string("toolbars-customize-") + GetParam().name + ".png")).string(), &error,
        &area))
        << error;
    format.OnDragLeave();
    dataObject.Release();
    input::PumpUntilIdle();
    EXPECT_TRUE(format.GetDropMarkerRect().IsRectEmpty());
}

INSTANTIATE_TEST_SUITE_P(Looks, ToolBarCustomizePictureTest, ::testing::ValuesIn(dockingtest::DockingLooks()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace customizepicturetest
