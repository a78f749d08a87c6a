// Pictures of the outlook bar for a person to judge, in each look (base, XP, 2003), docked at the
// left of its frame: the classic layout with "Contacts" clicked, its buttons under the pointer, and
// the 2003 layout with three large page buttons, the others as icons beside the drop-down, and a
// page moved between two bars that float: build/frames-outlookbar-<layout>-<look>.png, and the two
// layouts once on an X server. Each checks a few facts that prove the scene is the one named.

#include "platform/display/HeadlessDisplay.h"
#include "tests/frames/OutlookBarTestFrame.h"
#include "tests/support/ui/DockingLooks.h"
#include "tests/support/ui/FrameTest.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/support/ui/Picture.h"
#include "tests/support/ui/X11LookSession.h"
#include "ui/toolbars/ToolbarButton.h"

#include <gtest/gtest.h>

#include <string>

namespace outlookpicturetest {

using dockingtest::BuildDir;
using dockingtest::DockingLook;
using framestest::COutlookTestFrame;
namespace input = platform::user::input;

class OutlookBarPictureTest
    : public dockingtest::FrameTest<COutlookTestFrame, ::testing::TestWithParam<DockingLook>> {
protected:
    OutlookBarPictureTest() : FrameTest(81'000'000) {}

    void SetUp() override {
        FrameTest::SetUp();
        CQXVPVisualManager::SetDefaultManager(GetParam().runtimeClass());
    }

    void TearDown() override {
        input::ReleaseButton();
        input::PumpUntilIdle();
        FrameTest::TearDown();
        CQXVPVisualManager::SetDefaultManager(nullptr);
    }

    void MakeFrame(BOOL bMode2003) {
        Adopt(COutlookTestFrame::Make(CSize(520, 420), bMode2003));
        ASSERT_NE(m_pFrame, nullptr);
        input::PumpUntilIdle();
    }

    void Save(const char* layout) {
        ::RedrawWindow(m_pFrame->GetSafeHwnd(), nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME | RDW_UPDATENOW);
        input::PumpUntilIdle();
        CRect area = dockingtest::ScreenRectOf(*m_pFrame);
        area.InflateRect(20, 20);
        const std::string name = std::string("frames-outlookbar-") + layout + "-" + GetParam().name + ".png";
        EXPECT_TRUE(uitest::SavePicture(name, area));
    }
};

TEST_P(OutlookBarPictureTest, ClassicWithTheThirdPageClicked) {
    MakeFrame(FALSE);
    platform::kernel::Clock::Advance(::GetDoubleClickTime() + 1);
    dockingtest::Press(framestest::PageButtonCentre(m_pFrame->Pages(), 2));
    dockingtest::Release();
    CQXVPOutlookBarPane& contacts = m_pFrame->m_panes[2];
    ASSERT_EQ(2, m_pFrame->Pages().GetActiveTab());
    // The pointer on the pane's second button, which shows hot.
    CPoint ptButton = contacts.GetButton(1)->Rect().CenterPoint();
    contacts.ClientToScreen(&ptButton);
    dockingtest::MoveTo(ptButton);
    EXPECT_EQ(1, contacts.GetHighlightedButton());
    // The pane's plain background shows between its buttons' images and labels.
    CPoint ptBack(3, contacts.GetButton(0)->Rect().top + 3);
    contacts.ClientToScreen(&ptBack);
    EXPECT_EQ(contacts.GetBackColor(), dockingtest::ScreenPixel(ptBack));
    Save("classic");
}

TEST_P(OutlookBarPictureTest, Mode2003WithThreeLargeButtons) {
    MakeFrame(TRUE);
    m_pFrame->Pages().SetVisiblePageButtons(3);
    m_pFrame->Pages().RecalcLayout();
    input::PumpUntilIdle();
    EXPECT_FALSE(m_pFrame->Pages().GetCaptionRect().IsRectEmpty());
    EXPECT_FALSE(m_pFrame->Pages().GetSplitterRect().IsRectEmpty());
    EXPECT_EQ(3, m_pFrame->Pages().GetToolBar().GetCount()) << "two page icons and the drop-down";
    CString strCaption;
    m_pFrame->m_wndOutlook.GetWindowText(strCaption);
    EXPECT_EQ(CString(L"Mail"), strCaption) << "the bar's caption follows the active page";
    Save("2003");
}

// Two bars that float, "Contacts" dragged by its button from the left one onto the right one's
// buttons: the right bar shows it as its last, active page; the pages of both bars can leave them,
// so their buttons carry grippers.
TEST_P(OutlookBarPictureTest, APageMovedToAnotherBar) {
    Adopt(COutlookTestFrame::Make(CSize(620, 420), FALSE, QXVP_CBRS_FLOAT | QXVP_CBRS_RESIZE));
    ASSERT_NE(m_pFrame, nullptr);
    ASSERT_TRUE(m_pFrame->AddRightBar(QXVP_CBRS_FLOAT | QXVP_CBRS_RESIZE));
    input::PumpUntilIdle();
    CQXVPOutlookWnd& right = *m_pFrame->m_wndOutlookRight.GetOutlookWnd();
    platform::kernel::Clock::Advance(::GetDoubleClickTime() + 1);
    dockingtest::Press(framestest::PageButtonCentre(m_pFrame->Pages(), 2));
    dockingtest::Release();
    dockingtest::DragBy(framestest::PageButtonCentre(m_pFrame->Pages(), 2),
                        framestest::PageButtonCentre(right, 1), 12);
    input::PumpUntilIdle();
    ASSERT_EQ(3, right.GetTabsNum());
    EXPECT_EQ(2, right.GetActiveTab());
    EXPECT_EQ(4, m_pFrame->Pages().GetTabsNum());
    Save("moved");
}

INSTANTIATE_TEST_SUITE_P(Looks, OutlookBarPictureTest, ::testing::ValuesIn(dockingtest::DockingLooks()),
                         [](const auto& info) { return std::string(info.param.name); });

// Both layouts once on an X server of the test's own, in the 2003 look the program uses:
// build/frames-outlookbar-classic-x11.png and build/frames-outlookbar-2003-x11.png.
TEST(OutlookBarX11Test, BothLayoutsOnAnXServer) {
    if (!dockingtest::X11LookSession::Available())
        GTEST_SKIP() << "Xvfb is not installed; the outlook bar is not shown on X11";
    dockingtest::X11LookSession x(82'000'000);
    ASSERT_EQ(x.Failure(), "");
    for (const BOOL bMode2003 : {FALSE, TRUE}) {
        const char* layout = bMode2003 ? "2003" : "classic";
        SCOPED_TRACE(layout);
        COutlookTestFrame* pFrame = COutlookTestFrame::Make(CSize(520, 420), bMode2003);
        ASSERT_NE(pFrame, nullptr);
        CQXVPOutlookWnd& pages = pFrame->Pages();
        if (bMode2003) {
            pages.SetVisiblePageButtons(3);
            pages.RecalcLayout();
        } else {
            dockingtest::Press(framestest::PageButtonCentre(pages, 2));
            dockingtest::Release();
            CQXVPOutlookBarPane& contacts = pFrame->m_panes[2];
            CPoint ptButton = contacts.GetButton(1)->Rect().CenterPoint();
            contacts.ClientToScreen(&ptButton);
            dockingtest::MoveTo(ptButton);
        }
        x.Settle();
        const COLORREF white = RGB(255, 255, 255);
        EXPECT_EQ(x.WaitForPixel(dockingtest::ScreenRectOf(pFrame->m_wndView).CenterPoint(), white), white)
            << "the frame reached the server";
        CRect area = dockingtest::ScreenRectOf(*pFrame);
        area.InflateRect(20, 20);
        EXPECT_TRUE(
            uitest::SavePicture(x.Probe(), std::string("frames-outlookbar-") + layout + "-x11.png", area));
        pFrame->DestroyWindow();
        input::PumpUntilIdle();
        platform::kernel::Clock::Advance(::GetDoubleClickTime() + 1);
    }
}

} // namespace outlookpicturetest
