// The toolbars in customize mode, for looking, in each look: the Open button of the Standard
// toolbar selected (its two-line frame) and a button dragged over the Format toolbar, whose I-beam
// marker stands between its first and second buttons. Saved as
// build/toolbars-customize-<look>.png, and once on an Xvfb of the test's own as
// build/toolbars-customize-x11.png. The selection and the marker's pixels are checked too.

#include "platform/afx/OleDataObject.h"
#include "platform/afx/OleDataSource.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/user/InputDriver.h"
#include "tests/support/ui/DockingLooks.h"
#include "tests/support/ui/FrameTest.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/support/ui/Picture.h"
#include "tests/support/ui/X11LookSession.h"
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

// The scene: Open selected by a click on the Standard toolbar, and a dragged Print button over the
// Format toolbar between its first and second buttons. Answers the area to save; the caller ends
// the drag with EndScene once the picture is taken.
CRect SetScene(CToolbarTestFrame& frame, COleDataObject& dataObject, COleDataSource& data) {
    CQXVPToolBar& standard = frame.m_wndStandard;
    CQXVPToolBar& format = frame.m_wndFormat;
    // The click is queued whole: the press starts the drag loop, which waits for the release.
    input::MoveMouse(ButtonCentre(standard, 1));
    input::PressButton();
    input::ReleaseButton();
    input::PumpUntilIdle();
    EXPECT_EQ(1, standard.GetSelectedButton());

    // The Format toolbar as the drag loop finds it under a dragged Print button.
    CQXVPToolbarButton dragged(ID_TEST_PRINT, 7);
    dragged.PrepareDrag(data);
    dataObject.Attach(&data);
    CRect rectFirst;
    format.GetItemRect(0, rectFirst);
    EXPECT_EQ(DROPEFFECT_MOVE, format.OnDragOver(&dataObject, 0, CPoint(rectFirst.right - 4, 8)));
    EXPECT_EQ(1, format.GetDropIndex());
    input::PumpUntilIdle();

    CRect area = ScreenRectOf(frame);
    area.bottom = ScreenRectOf(standard).bottom + 30;
    return area;
}

void EndScene(CToolbarTestFrame& frame, COleDataObject& dataObject) {
    frame.m_wndFormat.OnDragLeave();
    dataObject.Release();
    input::PumpUntilIdle();
    EXPECT_TRUE(frame.m_wndFormat.GetDropMarkerRect().IsRectEmpty());
}

// Where the selection's outer line and the I-beam's stem lie on the screen.
CPoint SelectionLine(CToolbarTestFrame& frame) {
    CRect rectOpen;
    frame.m_wndStandard.GetItemRect(1, rectOpen);
    CPoint pt(rectOpen.left, rectOpen.CenterPoint().y);
    frame.m_wndStandard.ClientToScreen(&pt);
    return pt;
}

CPoint MarkerStem(CToolbarTestFrame& frame) {
    CPoint pt = frame.m_wndFormat.GetDropMarkerRect().CenterPoint();
    frame.m_wndFormat.ClientToScreen(&pt);
    return pt;
}

TEST_P(ToolBarCustomizePictureTest, ASelectedButtonAndADropMarker) {
    COleDataSource data;
    COleDataObject dataObject;
    const CRect area = SetScene(*m_pFrame, dataObject, data);
    const COLORREF clrText = GlobalDataInstance().colorBtnText;
    EXPECT_EQ(clrText, dockingtest::ScreenPixel(SelectionLine(*m_pFrame))) << "the selection's outer line";
    EXPECT_EQ(clrText, dockingtest::ScreenPixel(MarkerStem(*m_pFrame))) << "the I-beam's stem";
    EXPECT_TRUE(uitest::SavePicture(std::string("toolbars-customize-") + GetParam().name + ".png", area));
    EndScene(*m_pFrame, dataObject);
}

INSTANTIATE_TEST_SUITE_P(Looks, ToolBarCustomizePictureTest, ::testing::ValuesIn(dockingtest::DockingLooks()),
                         [](const auto& info) { return std::string(info.param.name); });

// The scene once on an X server of the test's own, in the 2003 look the program uses.
TEST(ToolBarCustomizeX11Test, ASelectedButtonAndADropMarkerOnAnXServer) {
    if (!dockingtest::X11LookSession::Available())
        GTEST_SKIP() << "Xvfb is not installed; customize mode is not shown on X11";
    dockingtest::X11LookSession x(25'000'000);
    ASSERT_EQ(x.Failure(), "");
    CToolbarTestFrame* pFrame = CToolbarTestFrame::Make(CRect(100, 80, 600, 300));
    ASSERT_NE(pFrame, nullptr);
    input::PumpUntilIdle();
    CQXVPToolBar::SetCustomizeMode(TRUE);
    input::PumpUntilIdle();
    COleDataSource data;
    COleDataObject dataObject;
    const CRect area = SetScene(*pFrame, dataObject, data);
    const COLORREF clrText = GlobalDataInstance().colorBtnText;
    EXPECT_EQ(x.WaitForPixel(MarkerStem(*pFrame), clrText), clrText) << "the I-beam reached the server";
    EXPECT_EQ(x.WaitForPixel(SelectionLine(*pFrame), clrText), clrText) << "the selection reached the server";
    EXPECT_TRUE(uitest::SavePicture(x.Probe(), "toolbars-customize-x11.png", area));
    EndScene(*pFrame, dataObject);
    CQXVPToolBar::SetCustomizeMode(FALSE);
    pFrame->DestroyWindow();
    input::PumpUntilIdle();
}

} // namespace customizepicturetest
