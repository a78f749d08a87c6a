// Auto-hide the way a user meets it, on the four-pane test frame: a pane pinned with its caption's
// pin button goes to a strip at its edge, slides out when its button is hovered and back after the
// cursor has left it (timers on the test clock), and docks again when it is pinned back. Also the
// button sizes, the failed switch, and the strips' removal. Pictures for looking:
// build/docking-panes-autohide-strips-{base,xp,2003}.png, the tree pane slid out over the view.

#include "platform/afx/AfxWin.h"
#include "platform/afx/ClientDC.h"
#include "platform/kernel/Clock.h"
#include "platform/user/InputDriver.h"
#include "platform/user/Screen.h"
#include "tests/docking/PaneTestFrame.h"
#include "tests/support/ui/DockingLooks.h"
#include "tests/support/ui/FrameTest.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/support/ui/Picture.h"
#include "ui/docking/AutoHideButton.h"
#include "ui/docking/AutoHideDockBar.h"
#include "ui/docking/AutoHideToolBar.h"
#include "ui/docking/DockManager.h"
#include "ui/docking/Slider.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/VisualManager.h"
#include "ui/foundation/VisualManager2003.h"
#include "ui/foundation/VisualManagerXP.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using dockingtest::CPaneTestFrame;
using dockingtest::ScreenRectOf;
namespace input = platform::user::input;
using platform::kernel::Clock;

// Long enough for any slide: twelve steps, each a timer tick of the window system.
constexpr int kSlideTime = 250;

class AutoHideTest : public dockingtest::FrameTest<CPaneTestFrame> {
protected:
    AutoHideTest() : FrameTest(11'000'000) {}

    void SetUp() override {
        FrameTest::SetUp();
        Adopt(CPaneTestFrame::Make());
        ASSERT_NE(m_pFrame, nullptr);
        ASSERT_TRUE(Dock().EnableAutoHideBars(CBRS_ALIGN_ANY));
        // The panes were made before the frame offered auto-hide: their captions take the pin now.
        for (int i = 0; i < 4; ++i)
            m_pFrame->Pane(i)->SetWindowPos(nullptr, 0, 0, 0, 0,
                                            SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
        input::PumpUntilIdle();
    }

    CQXVPDockManager& Dock() { return m_pFrame->m_dockManager; }
    CQXVPDockingControlBar& Tree() { return m_pFrame->m_paneTree; }

    // The centre of the pane's caption button with the hit code, on the screen.
    static CPoint CaptionButtonPoint(CQXVPDockingControlBar& pane, UINT nHit) {
        CQXVPCaptionButton* pButton = pane.FindCaptionButton(nHit);
        EXPECT_NE(pButton, nullptr);
        if (pButton == nullptr)
            return CPoint(0, 0);
        return ScreenRectOf(pane).TopLeft() + pButton->GetRect().CenterPoint();
    }

    // A click on the pane's pin, as a hand makes it, and the slide it starts run to its end.
    void ClickPin(CQXVPDockingControlBar& pane) {
        const CPoint pt = CaptionButtonPoint(pane, QXVP_HTPIN);
        dockingtest::MoveTo(pt);
        dockingtest::Press(pt);
        dockingtest::Release();
        dockingtest::RunClock(kSlideTime);
        // Away from the pin, so that no hover is left pending on a button.
        Clock::Advance(1000);
        input::PumpUntilIdle();
    }

    CPoint ButtonPoint(CQXVPDockingControlBar& pane) {
        CQXVPAutoHideToolBar* pStrip = pane.GetAutoHideToolBar();
        EXPECT_NE(pStrip, nullptr);
        if (pStrip == nullptr)
            return CPoint(0, 0);
        CRect rect = pStrip->ButtonOfPane(&pane)->GetRect();
        pStrip->ClientToScreen(rect);
        return rect.CenterPoint();
    }

    CQXVPAutoHideDockBar* AutoHideDockBarOf(DWORD dwAlign) {
        return DYNAMIC_DOWNCAST(CQXVPAutoHideDockBar, Dock().FindDockBar(dwAlign, FALSE));
    }
};

TEST_F(AutoHideTest, EachSideGetsAnAutoHideDockBarAfterItsPlainOne) {
    EXPECT_EQ(Dock().GetEnabledAutoHideAlignment(), static_cast<DWORD>(CBRS_ALIGN_ANY));
    for (DWORD dwAlign : {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT}) {
        CQXVPAutoHideDockBar* pAutoHide = AutoHideDockBarOf(dwAlign);
        ASSERT_NE(pAutoHide, nullptr) << std::hex << dwAlign;
        CQXVPDockBar* pPlain = Dock().FindDockBar(dwAlign, TRUE);
        EXPECT_FALSE(pPlain->IsKindOf(RUNTIME_CLASS(CQXVPAutoHideDockBar)));
        const CObList& bars = Dock().GetControlBars();
        POSITION posPlain = bars.Find(pPlain);
        POSITION posAutoHide = bars.Find(pAutoHide);
        ASSERT_NE(posPlain, nullptr);
        ASSERT_NE(posAutoHide, nullptr);
        int nPlain = 0;
        int nAutoHide = 0;
        int i = 0;
        for (POSITION pos = bars.GetHeadPosition(); pos != nullptr; ++i) {
            CObject* pBar = bars.GetNext(pos);
            nPlain = pBar == pPlain ? i : nPlain;
            nAutoHide = pBar == pAutoHide ? i : nAutoHide;
        }
        EXPECT_LT(nPlain, nAutoHide);
        // Only strips dock there.
        EXPECT_FALSE(pAutoHide->CanAcceptBar(&m_pFrame->m_paneTree));
    }
}

TEST_F(AutoHideTest, APinnedPaneGoesToItsStripSlidesOutOnHoverBackAfterTheCursorLeftAndDocksWhenUnpinned) {
    const CRect rectDocked = ScreenRectOf(Tree());
    const CRect rectViewBefore = ScreenRectOf(m_pFrame->m_wndView);
    ClickPin(Tree());
    ASSERT_TRUE(Tree().IsAutoHideMode());
    EXPECT_FALSE(Tree().IsWindowVisible()) << "the pane slid in behind its strip";
    CQXVPAutoHideToolBar* pStrip = Tree().GetAutoHideToolBar();
    ASSERT_NE(pStrip, nullptr);
    CQXVPAutoHideDockBar* pLeft = AutoHideDockBarOf(CBRS_ALIGN_LEFT);
    ASSERT_NE(pLeft, nullptr);
    EXPECT_EQ(pStrip->GetParentDockBar(), pLeft);
    EXPECT_TRUE(pStrip->IsWindowVisible());
    EXPECT_GT(ScreenRectOf(*pLeft).Width(), 0);
    EXPECT_LT(ScreenRectOf(m_pFrame->m_wndView).left, rectViewBefore.left) << "the view took the pane's room";
    EXPECT_EQ(Dock().GetAutoHideBars().GetCount(), 1);

    // Over the button and away again within the delay: nothing slides.
    const CPoint ptButton = ButtonPoint(Tree());
    const CPoint ptView = ScreenRectOf(m_pFrame->m_wndView).CenterPoint() + CPoint(150, 0);
    dockingtest::MoveTo(ptButton);
    Clock::Advance(200);
    input::PumpUntilIdle();
    dockingtest::MoveTo(ptView);
    Clock::Advance(300);
    input::PumpUntilIdle();
    EXPECT_FALSE(Tree().IsWindowVisible());

    // Resting on it: the pane slides out after the delay, its left edge ending on the strip's edge.
    dockingtest::MoveTo(ptButton);
    Clock::Advance(399);
    input::PumpUntilIdle();
    EXPECT_FALSE(Tree().IsWindowVisible());
    dockingtest::RunClock(kSlideTime);
    EXPECT_TRUE(Tree().IsWindowVisible());
    const CRect rectOut = ScreenRectOf(Tree());
    EXPECT_EQ(rectOut.left, ScreenRectOf(*pLeft).right);
    EXPECT_EQ(rectOut.Width(), rectDocked.Width());
    CQXVPSlider* pSlider = Tree().GetDefaultSlider();
    ASSERT_NE(pSlider, nullptr);
    EXPECT_TRUE(pSlider->IsAutoHideMode());
    EXPECT_EQ(ScreenRectOf(*pSlider).left, rectOut.right) << "the slider came out with the pane";

    // On the pane it stays; once the cursor has left it, the next check sends it back.
    dockingtest::MoveTo(rectOut.CenterPoint());
    Clock::Advance(700);
    input::PumpUntilIdle();
    EXPECT_TRUE(Tree().IsWindowVisible());
    dockingtest::MoveTo(ptView);
    Clock::Advance(700);
    input::PumpUntilIdle();
    dockingtest::RunClock(kSlideTime);
    EXPECT_FALSE(Tree().IsWindowVisible());

    // Out again, and unpinned: the pane docks at its old place and the strip goes.
    dockingtest::MoveTo(ptButton);
    Clock::Advance(400);
    input::PumpUntilIdle();
    dockingtest::RunClock(kSlideTime);
    ASSERT_TRUE(Tree().IsWindowVisible());
    const HWND hStrip = pStrip->GetSafeHwnd();
    ClickPin(Tree());
    EXPECT_FALSE(Tree().IsAutoHideMode());
    EXPECT_TRUE(Tree().IsWindowVisible());
    EXPECT_FALSE(::IsWindow(hStrip)) << "the strip left without buttons is gone";
    EXPECT_EQ(Tree().GetAutoHideToolBar(), nullptr);
    EXPECT_EQ(Dock().GetAutoHideBars().GetCount(), 0);
    EXPECT_EQ(ScreenRectOf(Tree()).left, rectDocked.left);
    EXPECT_EQ(ScreenRectOf(Tree()).Width(), rectDocked.Width());
}

TEST_F(AutoHideTest, APaneSlidesInTwelfthsOfItsWidthAndStaysOutWhileItHoldsTheFocus) {
    const int nWidth = ScreenRectOf(Tree()).Width();
    ClickPin(Tree());
    ASSERT_TRUE(Tree().IsAutoHideMode());
    dockingtest::MoveTo(ButtonPoint(Tree()));
    Clock::Advance(400);
    input::PumpUntilIdle();
    ASSERT_TRUE(Tree().IsWindowVisible());
    // Tick by tick: each step moves the pane by a twelfth of its width until its edge meets the strip.
    std::vector<int> lefts{ScreenRectOf(Tree()).left};
    for (int ms = 0; ms < kSlideTime && Tree().IsSliding(); ++ms) {
        dockingtest::RunClock(1);
        if (ScreenRectOf(Tree()).left != lefts.back())
            lefts.push_back(ScreenRectOf(Tree()).left);
    }
    ASSERT_GE(lefts.size(), 3u);
    for (std::size_t i = 1; i + 1 < lefts.size(); ++i)
        EXPECT_EQ(lefts[i] - lefts[i - 1], nWidth / 12) << i;
    EXPECT_LE(lefts.back() - lefts[lefts.size() - 2], nWidth / 12) << "the last step is cut at the edge";
    EXPECT_EQ(lefts.back(), ScreenRectOf(*AutoHideDockBarOf(CBRS_ALIGN_LEFT)).right);

    // A click in the tree gives it the focus: the cursor may leave, the pane stays out.
    dockingtest::Press(ScreenRectOf(m_pFrame->m_wndTree).CenterPoint());
    dockingtest::Release();
    const CPoint ptEdit = ScreenRectOf(m_pFrame->m_wndEdit).CenterPoint();
    dockingtest::MoveTo(ptEdit);
    Clock::Advance(1400);
    input::PumpUntilIdle();
    EXPECT_TRUE(Tree().IsWindowVisible()) << "the pane holds the focus";
    // The focus goes elsewhere: the next check sends the pane back.
    dockingtest::Press(ptEdit);
    dockingtest::Release();
    Clock::Advance(700);
    input::PumpUntilIdle();
    dockingtest::RunClock(kSlideTime);
    EXPECT_FALSE(Tree().IsWindowVisible());
}

TEST_F(AutoHideTest, OnARemoteDesktopAPaneJumpsOutAndInAtOnce) {
    QXVGlobalData& data = GlobalDataInstance();
    const BOOL bSaved = data.isRemoteSession;
    data.isRemoteSession = TRUE;
    ClickPin(Tree());
    ASSERT_TRUE(Tree().IsAutoHideMode());
    dockingtest::MoveTo(ButtonPoint(Tree()));
    Clock::Advance(400);
    input::PumpUntilIdle();
    // One tick of the slide timer does the whole move.
    int nTicks = 0;
    int nLeft = ScreenRectOf(Tree()).left;
    for (int ms = 0; ms < kSlideTime && Tree().IsSliding(); ++ms) {
        dockingtest::RunClock(1);
        if (ScreenRectOf(Tree()).left != nLeft) {
            nLeft = ScreenRectOf(Tree()).left;
            ++nTicks;
        }
    }
    EXPECT_EQ(nTicks, 1);
    EXPECT_EQ(nLeft, ScreenRectOf(*AutoHideDockBarOf(CBRS_ALIGN_LEFT)).right);
    // And back in one tick once the cursor has left.
    dockingtest::MoveTo(ScreenRectOf(m_pFrame->m_wndView).CenterPoint() + CPoint(150, 0));
    Clock::Advance(700);
    input::PumpUntilIdle();
    ASSERT_TRUE(Tree().IsSliding());
    nTicks = 0;
    for (int ms = 0; ms < kSlideTime && Tree().IsSliding(); ++ms) {
        dockingtest::RunClock(1);
        if (ScreenRectOf(Tree()).left != nLeft) {
            nLeft = ScreenRectOf(Tree()).left;
            ++nTicks;
        }
    }
    EXPECT_EQ(nTicks, 1);
    EXPECT_FALSE(Tree().IsWindowVisible());
    data.isRemoteSession = bSaved;
}

TEST_F(AutoHideTest, CtrlOnThePinSendsEveryPaneOfTheGroupToItsStripsAndBackAgain) {
    // The tree and the notes share the left side: the notes dock beside the tree first.
    CQXVPDockingControlBar& notes = m_pFrame->m_paneEdit;
    ASSERT_TRUE(notes.DockNextToBar(&Tree(), CBRS_ALIGN_BOTTOM));
    input::PumpUntilIdle();
    ASSERT_EQ(notes.GetDefaultSlider(), Tree().GetDefaultSlider());
    input::PressKey(VK_CONTROL);
    ClickPin(Tree());
    input::ReleaseKey(VK_CONTROL);
    input::PumpUntilIdle();
    EXPECT_TRUE(Tree().IsAutoHideMode());
    EXPECT_TRUE(notes.IsAutoHideMode());
    EXPECT_FALSE(Tree().IsWindowVisible()) << "hidden at once, without sliding";
    EXPECT_FALSE(notes.IsWindowVisible());
    EXPECT_EQ(Dock().GetAutoHideBars().GetCount(), 2);

    // Out again, and Ctrl on its pin: every group of the side comes back.
    dockingtest::MoveTo(ButtonPoint(Tree()));
    Clock::Advance(400);
    input::PumpUntilIdle();
    dockingtest::RunClock(kSlideTime);
    ASSERT_TRUE(Tree().IsWindowVisible());
    input::PressKey(VK_CONTROL);
    ClickPin(Tree());
    input::ReleaseKey(VK_CONTROL);
    input::PumpUntilIdle();
    EXPECT_FALSE(Tree().IsAutoHideMode());
    EXPECT_FALSE(notes.IsAutoHideMode());
    EXPECT_TRUE(Tree().IsWindowVisible());
    EXPECT_TRUE(notes.IsWindowVisible());
    EXPECT_EQ(Dock().GetAutoHideBars().GetCount(), 0);
}

TEST_F(AutoHideTest, ASliderGoneWhileTheBarsWereHiddenIsNotShownAgain) {
    ClickPin(Tree());
    ASSERT_EQ(Dock().GetAutoHideBars().GetCount(), 1);
    const HWND hSlider = Tree().GetDefaultSlider()->GetSafeHwnd();
    dockingtest::MoveTo(ButtonPoint(Tree()));
    Clock::Advance(400);
    input::PumpUntilIdle();
    dockingtest::RunClock(kSlideTime);
    ASSERT_TRUE(::IsWindowVisible(hSlider));
    // Hiding the bars remembers the slid-out pane's slider among what it hid.
    ASSERT_TRUE(Dock().ShowControlBars(FALSE));
    Tree().SetAutoHideMode(FALSE, CBRS_ALIGN_LEFT, nullptr, FALSE);
    input::PumpUntilIdle();
    EXPECT_FALSE(Tree().IsAutoHideMode());
    EXPECT_FALSE(::IsWindow(hSlider)) << "the slider left with the mode";
    // Showing the bars again must not reach for the slider that is gone.
    EXPECT_TRUE(Dock().ShowControlBars(TRUE));
    input::PumpUntilIdle();
    EXPECT_TRUE(Tree().IsWindowVisible());
}

TEST_F(AutoHideTest, AButtonIsSizedFromItsTitleOnTheActiveStrip) {
    CQXVPDockingControlBar& pane = m_pFrame->m_panePlain;
    ASSERT_EQ(pane.GetCurrentAlignment() & CBRS_ALIGN_ANY, static_cast<DWORD>(CBRS_ALIGN_TOP));
    ClickPin(pane);
    CQXVPAutoHideToolBar* pStrip = pane.GetAutoHideToolBar();
    ASSERT_NE(pStrip, nullptr);
    CQXVPAutoHideButton* pButton = pStrip->ButtonOfPane(&pane);
    ASSERT_NE(pButton, nullptr);
    ASSERT_EQ(pane.GetIcon(FALSE), nullptr);
    EXPECT_TRUE(pButton->IsHorizontal());
    CClientDC dc(pStrip);
    CFont* pOld = dc.SelectObject(&GlobalDataInstance().fontRegular);
    const CSize sizeText = dc.GetTextExtent(CString(L"Preview"));
    dc.SelectObject(pOld);
    EXPECT_EQ(pButton->CalcSize().cx, 4 + (sizeText.cx + 2) + 22);
    EXPECT_GE(pButton->CalcSize().cy, 4 + (sizeText.cy + 2));
    EXPECT_EQ(ScreenRectOf(*pStrip).Size(), pButton->GetRect().Size());
    // A strip that is not the active one of its row shows no title.
    pStrip->SetThirdStateFlag(FALSE);
    EXPECT_EQ(pButton->GetTextSize().cx, 0);
    EXPECT_EQ(pButton->CalcSize().cx, 4 + 22);
}

TEST_F(AutoHideTest, TwoStripsOnOneSideStandApartAndTheFirstGoneTheOtherClosesTheGap) {
    ClickPin(m_pFrame->m_paneTree);
    // The edit pane docks at the right; it is sent to the left strip by hand.
    CQXVPDockingControlBar& edit = m_pFrame->m_paneEdit;
    ASSERT_NE(edit.SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE), nullptr);
    input::PumpUntilIdle();
    CQXVPAutoHideToolBar* pFirst = Tree().GetAutoHideToolBar();
    CQXVPAutoHideToolBar* pSecond = edit.GetAutoHideToolBar();
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(pFirst->GetParentDockBar(), pSecond->GetParentDockBar());
    const CRect rectFirst = ScreenRectOf(*pFirst);
    const CRect rectSecond = ScreenRectOf(*pSecond);
    EXPECT_EQ(rectSecond.top, rectFirst.bottom + GlobalDataInstance().autoHideStripSpacing);

    // The first slid out and unpinned: the second moves up to where the first began.
    dockingtest::MoveTo(ButtonPoint(Tree()));
    Clock::Advance(400);
    input::PumpUntilIdle();
    dockingtest::RunClock(kSlideTime);
    ASSERT_TRUE(Tree().IsWindowVisible());
    ClickPin(Tree());
    EXPECT_FALSE(Tree().IsAutoHideMode());
    EXPECT_EQ(ScreenRectOf(*pSecond).top, rectFirst.top);
}

TEST_F(AutoHideTest, AFailedSwitchLeavesThePaneAsItWas) {
    // No auto-hide dock bar on that side of a frame: no strip, and the pane stays docked.
    CQXVPDockingControlBar& pane = m_pFrame->m_paneList;
    CPaneTestFrame* pOther = CPaneTestFrame::Make();
    ASSERT_NE(pOther, nullptr);
    CQXVPDockingControlBar& orphan = pOther->m_paneList;
    EXPECT_EQ(orphan.SetAutoHideMode(TRUE, CBRS_ALIGN_BOTTOM, nullptr, FALSE), nullptr);
    EXPECT_FALSE(orphan.IsAutoHideMode());
    EXPECT_TRUE(orphan.IsDocked());
    EXPECT_TRUE(orphan.IsWindowVisible());
    EXPECT_FALSE(orphan.CanAutoHide()) << "no pin is offered there";
    pOther->DestroyWindow();
    input::PumpUntilIdle();
    EXPECT_TRUE(pane.CanAutoHide());
}

TEST_F(AutoHideTest, PicturesOfTheTreePaneSlidOutInEachLook) {
    ClickPin(m_pFrame->m_paneList);
    ClickPin(Tree());
    ASSERT_TRUE(m_pFrame->m_paneList.IsAutoHideMode());
    ASSERT_TRUE(Tree().IsAutoHideMode());
    for (const dockingtest::DockingLook& look : dockingtest::DockingLooks()) {
        dockingtest::UseLook(look, m_hFrame);
        dockingtest::MoveTo(ButtonPoint(Tree()));
        Clock::Advance(400);
        input::PumpUntilIdle();
        dockingtest::RunClock(kSlideTime);
        ASSERT_TRUE(Tree().IsWindowVisible()) << look.name;
        CRect area = ScreenRectOf(*m_pFrame);
        area.InflateRect(10, 10);
        EXPECT_TRUE(
            uitest::SavePicture(std::string("docking-panes-autohide-strips-") + look.name + ".png", area));
        dockingtest::MoveTo(ScreenRectOf(m_pFrame->m_wndView).CenterPoint() + CPoint(200, 0));
        Clock::Advance(700);
        input::PumpUntilIdle();
        dockingtest::RunClock(kSlideTime);
    }
    CQXVPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQXVPVisualManager));
}

} // namespace
