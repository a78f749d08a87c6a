// The frame with its menu bar, toolbars, panes and status bar in each look, for looking: the
// message pane with a message and a turning wheel (an animation, stepped on the test clock), the
// schedule pane with a clock icon, the progress pane at 60 % and the item count, the size grip at
// the right. Saved as build/frames-statusbar-<look>.png, and once on an Xvfb of the test's own as
// build/frames-statusbar-x11.png.

#include "platform/display/HeadlessDisplay.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Pen.h"
#include "platform/kernel/Clock.h"
#include "platform/user/InputDriver.h"
#include "tests/frames/StatusBarMainFrame.h"
#include "tests/support/ui/DockingLooks.h"
#include "tests/support/ui/FrameTest.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/support/ui/Picture.h"
#include "tests/support/ui/X11LookSession.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/VisualManager2003.h"

#include <gtest/gtest.h>
// After the test library, whose names the X headers would clash with.

#include <memory>
#include <string>

namespace {

using dockingtest::BuildDir;
using dockingtest::DockingLook;
using dockingtest::X11LookSession;
using framestest::CStatusMainFrame;
using framestest::ScreenRectOf;
namespace input = platform::user::input;

constexpr COLORREF kMask = RGB(255, 0, 255);

// Images of 16 x 16 drawn by the function, one per step, on the mask colour.
template <typename Draw> HIMAGELIST DrawnImages(int nCount, Draw draw) {
    HIMAGELIST hList = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, nCount, 1);
    CClientDC dcScreen(nullptr);
    CDC dc;
    dc.CreateCompatibleDC(&dcScreen);
    for (int i = 0; i < nCount; ++i) {
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&dcScreen, 16, 16);
        CBitmap* pOld = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, 16, 16, kMask);
        draw(dc, i);
        dc.SelectObject(pOld);
        ImageList_AddMasked(hList, static_cast<HBITMAP>(bitmap.GetSafeHandle()), kMask);
    }
    return hList;
}

// A wheel of four spokes, one of them lit, turning a quarter each step.
HIMAGELIST Wheel() {
    return DrawnImages(4, [](CDC& dc, int iStep) {
        const CPoint spokes[] = {{8, 2}, {14, 8}, {8, 14}, {2, 8}};
        for (int i = 0; i < 4; ++i) {
            const CPoint& at = spokes[i];
            dc.FillSolidRect(at.x - 2, at.y - 2, 4, 4, i == iStep ? RGB(0, 120, 215) : RGB(160, 160, 160));
        }
    });
}

// A clock face.
HICON Clock() {
    HIMAGELIST hList = DrawnImages(1, [](CDC& dc, int) {
        CPen pen(PS_SOLID, 1, RGB(40, 40, 40));
        CBrush brush(RGB(255, 255, 255));
        CPen* pOldPen = dc.SelectObject(&pen);
        CBrush* pOldBrush = dc.SelectObject(&brush);
        dc.Ellipse(1, 1, 15, 15);
        dc.SelectObject(pOldBrush);
        dc.SelectObject(pOldPen);
        dc.FillSolidRect(7, 4, 2, 5, RGB(40, 40, 40));
        dc.FillSolidRect(7, 7, 4, 2, RGB(40, 40, 40));
    });
    const HICON hIcon = ImageList_GetIcon(hList, 0, ILD_NORMAL);
    ImageList_Destroy(hList);
    return hIcon;
}

// The status bar as the program shows it during a search; the wheel stepped once.
void SetScene(CStatusMainFrame& frame) {
    CQXVPStatusBar& bar = frame.m_wndStatusBar;
    bar.SetWindowText(L"Searching /home/user/music");
    HIMAGELIST hWheel = Wheel();
    bar.SetPaneAnimation(0, hWheel, 250);
    ImageList_Destroy(hWheel);
    const HICON hClock = Clock();
    bar.SetPaneIcon(1, hClock);
    ::DestroyIcon(hClock);
    bar.EnablePaneProgressBar(2, 100, TRUE);
    bar.SetPaneProgress(2, 60);
    bar.SetPaneText(3, L"1 204 items");
    dockingtest::RunClock(250);
    input::PumpUntilIdle();
}

// The bar shows what the scene set.
void CheckScene(CStatusMainFrame& frame) {
    CQXVPStatusBar& bar = frame.m_wndStatusBar;
    EXPECT_EQ(bar.GetPane(0)->nCurrFrame, 1);
    EXPECT_EQ(bar.GetPane(1)->cxIcon, 16);
    EXPECT_EQ(bar.GetPane(2)->nProgressCurr, 60);
    CRect rectBar = ScreenRectOf(bar);
    CRect rectFrame;
    frame.GetClientRect(rectFrame);
    frame.ClientToScreen(rectFrame);
    EXPECT_EQ(rectBar.bottom, rectFrame.bottom) << "the status bar lies along the frame's bottom";
}

void SaveFrame(const CWnd& frame, const std::string& name) {
    input::PumpUntilIdle();
    CRect area = ScreenRectOf(frame);
    area.InflateRect(20, 20);
    EXPECT_TRUE(uitest::SavePicture(name, area));
}

class StatusBarPictureTest
    : public dockingtest::FrameTest<CStatusMainFrame, ::testing::TestWithParam<DockingLook>> {
protected:
    StatusBarPictureTest() : FrameTest(11'000'000) {}

    void SetUp() override {
        FrameTest::SetUp();
        CQXVPVisualManager::SetDefaultManager(GetParam().runtimeClass());
        Adopt(CStatusMainFrame::Make(CRect(100, 80, 860, 520)));
        ASSERT_NE(m_pFrame, nullptr);
        input::PumpUntilIdle();
    }

    void TearDown() override {
        FrameTest::TearDown();
        CQXVPVisualManager::SetDefaultManager(nullptr);
    }
};

TEST_P(StatusBarPictureTest, TheFrameWithItsStatusBar) {
    SetScene(*m_pFrame);
    CheckScene(*m_pFrame);
    // The progress pane's bar fills from its left in the highlight colour.
    CQXVPStatusBar& bar = m_pFrame->m_wndStatusBar;
    CPoint ptFilled(bar.GetPane(2)->rect.left + 5, bar.GetPane(2)->rect.top + 4);
    bar.ClientToScreen(&ptFilled);
    EXPECT_EQ(dockingtest::ScreenPixel(ptFilled), GlobalDataInstance().colorHighlight);
    SaveFrame(*m_pFrame, std::string("frames-statusbar-") + GetParam().name + ".png");
}

INSTANTIATE_TEST_SUITE_P(Looks, StatusBarPictureTest, ::testing::ValuesIn(dockingtest::DockingLooks()),
                         [](const auto& info) { return std::string(info.param.name); });

// The frame once on an X server of the test's own, in the 2003 look the program uses.
TEST(StatusBarPictureX11Test, TheFrameOnAnXServer) {
    if (!X11LookSession::Available())
        GTEST_SKIP() << "Xvfb is not installed; the status bar is not shown on X11";
    X11LookSession x(17'000'000);
    ASSERT_EQ(x.Failure(), "");
    CStatusMainFrame* pFrame = CStatusMainFrame::Make(CRect(100, 80, 860, 520));
    ASSERT_NE(pFrame, nullptr);
    SetScene(*pFrame);
    CheckScene(*pFrame);
    const COLORREF white = RGB(255, 255, 255);
    EXPECT_EQ(x.WaitForPixel(ScreenRectOf(pFrame->m_wndView).CenterPoint(), white), white)
        << "the frame reached the server";
    CRect area = ScreenRectOf(*pFrame);
    area.InflateRect(20, 20);
    EXPECT_TRUE(uitest::SavePicture(x.Probe(), "frames-statusbar-x11.png", area));
    pFrame->DestroyWindow();
    input::PumpUntilIdle();
}

} // namespace
