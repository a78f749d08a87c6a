// Customizing the toolbars with the mouse, the way a user does it: the three toolbars of the test
// frame in customize mode, buttons dragged within a bar, onto another bar and off the bars, a combo
// box widened by its right edge, with every gesture queued through the input queue on the test
// clock before the drag loop takes it in.

#include "platform/afx/OleDataObject.h"
#include "platform/afx/OleDataSource.h"
#include "platform/afx/OleDropTarget.h"
#include "platform/gdi/Image.h"
#include "platform/kernel/GlobalMemory.h"
#include "platform/user/Cursor.h"
#include "platform/user/InputDriver.h"
#include "platform/user/WindowApi.h"
#include "tests/support/ui/FrameTest.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/toolbars/CustomizeModeTest.h"
#include "tests/toolbars/DragCursorProbe.h"
#include "tests/toolbars/ToolbarTestFrame.h"
#include "ui/docking/MiniFrameWnd.h"
#include "ui/toolbars/CustomizeButton.h"
#include "ui/toolbars/ToolbarButton.h"
#include "ui/toolbars/ToolbarComboBoxButton.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace customizetest {

using toolbartest::ButtonCentre;
using toolbartest::CToolbarTestFrame;
using toolbartest::CursorProbe;
using toolbartest::ScreenRectOf;
namespace input = platform::user::input;

// Indexes of the Standard toolbar: New, Open, Save, a separator, Cut.
constexpr int kOpen = 1;
// Cut is the first button after the separator at 3, so a group can be ended in front of it; Open
// has no separator before it, so a group can be started there.
constexpr int kCut = 4;

// The bar's items in order, as a value that can be compared before and after a gesture. A
// separator appears as 0, and the chevron is included when the bar has one.
std::vector<UINT> Commands(const CQXVPToolBar& toolBar) {
    std::vector<UINT> ids;
    for (int i = 0; i < toolBar.GetCount(); ++i)
        ids.push_back(toolBar.GetItemID(i));
    return ids;
}

// A press at from, the moves, and a release where the last move ended, all queued before the
// program handles the press that starts the drag loop.
void QueueDrag(CPoint from, std::initializer_list<CPoint> moves) {
    input::MoveMouse(from);
    input::PressButton();
    for (CPoint point : moves)
        input::MoveMouse(point);
    // The release has to be queued before the pump. The press starts a loop that takes its input
    // from this same queue and ends with the release.
    input::ReleaseButton();
    input::PumpUntilIdle();
}

// A click queued whole: a press on a button starts the drag loop, which waits for the release.
void Click(CPoint point) {
    QueueDrag(point, {});
}

class ToolBarCustomizeTest : public toolbartest::CustomizeModeTest {
protected:
    ToolBarCustomizeTest() : CustomizeModeTest(21'000'000) {}
};

TEST_F(ToolBarCustomizeTest, ModeChangesAreToldOnceAndAClickSelectsWithoutMoving) {
    // The fixture has already turned the mode on, so this second call changes nothing and answers
    // FALSE.
    EXPECT_FALSE(CQXVPToolBar::SetCustomizeMode(TRUE)) << "already on";
    const std::vector<UINT> before = Commands(Standard());
    Click(ButtonCentre(Standard(), kOpen));
    EXPECT_EQ(Commands(Standard()), before) << "a click is no drag";
    EXPECT_EQ(kOpen, Standard().GetSelectedButton());
    EXPECT_EQ(&Standard(), CQXVPToolBar::GetSelectedToolbar());
    EXPECT_EQ(0, m_pFrame->CommandCount(ID_TEST_OPEN)) << "no command while customizing";

    // Selecting on another bar takes the selection from the first.
    Click(ButtonCentre(Format(), 0));
    EXPECT_EQ(-1, Standard().GetSelectedButton());
    EXPECT_EQ(&Format(), CQXVPToolBar::GetSelectedToolbar());
    // The drag loop captures the mouse even for a plain click, so the capture must be gone once
    // the release has been handled.
    EXPECT_EQ(nullptr, ::GetCapture());
}

TEST_F(ToolBarCustomizeTest, ABarHiddenWhileItHoldsTheSelectionGivesItUp) {
    Click(ButtonCentre(Format(), 0));
    ASSERT_EQ(&Format(), CQXVPToolBar::GetSelectedToolbar());
    Format().ShowWindow(SW_HIDE);
    input::PumpUntilIdle();
    EXPECT_EQ(nullptr, CQXVPToolBar::GetSelectedToolbar());
    EXPECT_EQ(-1, Format().GetSelectedButton());
}

// A button dragged along its own bar and let go on itself: far enough forwards a group starts
// before it, backwards the group before it ends, a few pixels change nothing.
struct OwnPlaceCase {
    const char* name;
    int iButton;
    int dx;
    int nCountChange;
    bool bSeparatorBefore;
};

class ToolBarCustomizeOwnPlaceTest : public ToolBarCustomizeTest,
                                     public ::testing::WithParamInterface<OwnPlaceCase> {};

TEST_P(ToolBarCustomizeOwnPlaceTest, DroppedOnItselfStartsOrEndsAGroup) {
    const OwnPlaceCase& c = GetParam();
    const UINT uiCmd = Standard().GetItemID(c.iButton);
    const int nCount = Standard().GetCount();
    const CPoint from = ButtonCentre(Standard(), c.iButton);
    QueueDrag(from, {from + CPoint(c.dx, 0)});
    EXPECT_EQ(nCount + c.nCountChange, Standard().GetCount());
    const int iNow = Standard().CommandToIndex(uiCmd);
    // Being above zero also keeps iNow - 1 a valid index for the style check below.
    ASSERT_GT(iNow, 0) << "the button stays on its bar";
    EXPECT_EQ(c.bSeparatorBefore, (Standard().GetButtonStyle(iNow - 1) & TBBS_SEPARATOR) != 0);
    EXPECT_EQ(nullptr, ::GetCapture());
}

INSTANTIATE_TEST_SUITE_P(Moves, ToolBarCustomizeOwnPlaceTest,
                         ::testing::Values(OwnPlaceCase{"EightRightStartsAGroup", kOpen, 8, 1, true},
                                           OwnPlaceCase{"FourRightChangesNothing", kOpen, 4, 0, false},
                                           OwnPlaceCase{"EightLeftEndsTheGroup", kCut, -8, -1, false},
                                           OwnPlaceCase{"FourLeftKeepsTheGroup", kCut, -4, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToolBarCustomizeTest, AButtonDraggedOffEveryBarIsDeleted) {
    const CPoint from = ButtonCentre(Standard(), kOpen);
    // The middle of the view lies over no toolbar, so no bar takes the button and the drop removes
    // it from its own.
    QueueDrag(from, {ScreenRectOf(m_pFrame->m_wndView).CenterPoint()});
    EXPECT_EQ(-1, Standard().CommandToIndex(ID_TEST_OPEN));
    EXPECT_EQ(-1, Format().CommandToIndex(ID_TEST_OPEN));
}

// Onto another bar: a plain drag moves the button, with Ctrl held it is copied.
struct OtherBarCase {
    const char* name;
    bool bCtrl;
    bool bStaysOnSource;
};

class ToolBarCustomizeOtherBarTest : public ToolBarCustomizeTest,
                                     public ::testing::WithParamInterface<OtherBarCase> {};

TEST_P(ToolBarCustomizeOtherBarTest, OntoAnotherBarAButtonMovesOrIsCopied) {
    const OtherBarCase& c = GetParam();
    // Ctrl goes down before the drag is queued and comes up only after QueueDrag has pumped it to
    // the end, so it is held at the moment of the drop, when move or copy is settled.
    if (c.bCtrl)
        input::PressKey(VK_CONTROL);
    CRect rectLast;
    Format().GetItemRect(Format().GetCount() - 1, rectLast);
    // Three pixels inside the right edge is still over the last button but in its right half,
    // which puts the drop after it.
    CPoint to(rectLast.right - 3, rectLast.CenterPoint().y);
    Format().ClientToScreen(&to);
    QueueDrag(ButtonCentre(Standard(), kOpen), {to});
    if (c.bCtrl)
        input::ReleaseKey(VK_CONTROL);
    input::PumpUntilIdle();
    EXPECT_EQ(c.bStaysOnSource, Standard().CommandToIndex(ID_TEST_OPEN) >= 0);
    // The count is read after the drop and includes the new button, so the last index is where it
    // must be.
    EXPECT_EQ(Format().GetCount() - 1, Format().CommandToIndex(ID_TEST_OPEN)) << "after the last button";
}

INSTANTIATE_TEST_SUITE_P(Keys, ToolBarCustomizeOtherBarTest,
                         ::testing::Values(OtherBarCase{"Move", false, false},
                                           OtherBarCase{"CtrlCopies", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToolBarCustomizeTest, ADropAfterTheLastButtonLandsBeforeTheChevron) {
    Format().EnableCustomizeButton(TRUE, ID_TEST_HELP, L"Customize");
    Format().RecalcLayout();
    m_pFrame->RecalcLayout();
    input::PumpUntilIdle();
    ASSERT_NE(Format().GetCustomizeButton(), nullptr);
    // The chevron holds the last index, so the last ordinary button is at the count less 2. The
    // same expression serves after the drop with a larger count: with five buttons and a chevron
    // it gives 4 before, and 5 for the newcomer afterwards.
    CRect rectLast;
    Format().GetItemRect(Format().GetCount() - 2, rectLast);
    CPoint to(rectLast.right - 3, rectLast.CenterPoint().y);
    Format().ClientToScreen(&to);
    QueueDrag(ButtonCentre(Standard(), kOpen), {to});
    EXPECT_EQ(Format().GetCount() - 2, Format().CommandToIndex(ID_TEST_OPEN));
    EXPECT_EQ(Format().GetCustomizeButton(), Format().GetButton(Format().GetCount() - 1)) << "still last";
}

// A button alone in its group moved further along its bar: the group's gap goes with it, and the
// button still lands where the marker stood, before the button under it or before the chevron.
struct LoneButtonCase {
    const char* name;
    bool bChevron;
    UINT nTarget;   // the button let go over
    bool bLeftEdge; // over its left edge, else its right edge
    std::vector<UINT> expected;
};

class ToolBarCustomizeLoneButtonTest : public ToolBarCustomizeTest,
                                       public ::testing::WithParamInterface<LoneButtonCase> {};

// Taking Cut away removes a separator too, so a place further along shifts by two. In
// BeforeTheNextButton the bar reads New, Open, Save, 0, Cut, 0, Print, Find, 0, Help; the marker
// stands before Find at 7, and after the removal Find is at 5, where Cut must go in. A shift of
// one would put it after Find.
TEST_P(ToolBarCustomizeLoneButtonTest, LandsWhereTheMarkerStood) {
    const LoneButtonCase& c = GetParam();
    if (c.bChevron) {
        Standard().EnableCustomizeButton(TRUE, ID_TEST_HELP, L"Customize");
        m_pFrame->RecalcLayout();
        input::PumpUntilIdle();
    }
    const CPoint offBars = ScreenRectOf(m_pFrame->m_wndView).CenterPoint();
    // Copy and Paste are dragged off the bar so that Cut is left alone between two separators. The
    // index is looked up on each turn because the first removal shifts the buttons behind it.
    for (UINT nGone : {ID_TEST_COPY, ID_TEST_PASTE})
        QueueDrag(ButtonCentre(Standard(), Standard().CommandToIndex(nGone)), {offBars});
    ASSERT_NE(0u, Standard().GetButtonStyle(kCut + 1) & TBBS_SEPARATOR) << "Cut stands alone in its group";

    CRect rectTarget;
    Standard().GetItemRect(Standard().CommandToIndex(c.nTarget), rectTarget);
    // A button that did not fit on the bar would have no place to aim at, and the chevron takes
    // room that might push one out.
    ASSERT_FALSE(Standard().GetButton(Standard().CommandToIndex(c.nTarget))->IsHidden());
    // Three pixels in from an edge chooses the half, and with it whether the drop goes before or
    // after the target.
    CPoint to(c.bLeftEdge ? rectTarget.left + 3 : rectTarget.right - 3, rectTarget.CenterPoint().y);
    Standard().ClientToScreen(&to);
    QueueDrag(ButtonCentre(Standard(), kCut), {to});

    std::vector<UINT> ids = Commands(Standard());
    if (c.bChevron) {
        EXPECT_EQ(Standard().GetCustomizeButton(), Standard().GetButton(Standard().GetCount() - 1)) << "last";
        // The chevron is checked on its own and then taken off, so the expected lists name only
        // the buttons and separators.
        ids.pop_back();
    }
    EXPECT_EQ(c.expected, ids);
}

INSTANTIATE_TEST_SUITE_P(
    Drops, ToolBarCustomizeLoneButtonTest,
    ::testing::Values(LoneButtonCase{"BeforeTheNextButton",
                                     false,
                                     ID_TEST_FIND,
                                     true,
                                     {ID_TEST_NEW, ID_TEST_OPEN, ID_TEST_SAVE, 0, ID_TEST_PRINT, ID_TEST_CUT,
                                      ID_TEST_FIND, 0, ID_TEST_HELP}},
                      LoneButtonCase{"AfterTheLastButtonBeforeTheChevron",
                                     true,
                                     ID_TEST_HELP,
                                     false,
                                     {ID_TEST_NEW, ID_TEST_OPEN, ID_TEST_SAVE, 0, ID_TEST_PRINT, ID_TEST_FIND,
                                      0, ID_TEST_HELP, ID_TEST_CUT}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToolBarCustomizeTest, AMoveOntoAFloatingBarLyingOverItsOwnBarStaysAMove) {
    // The floating bar is placed from the docked bar's rectangle: it starts 120 pixels along and
    // 10 above the top, so its buttons come to lie over the docked bar.
    const CRect rectStandard = ScreenRectOf(Standard());
    Format().FloatControlBar(CRect(rectStandard.left + 120, rectStandard.top - 10, rectStandard.left + 220,
                                   rectStandard.top + 40));
    input::PumpUntilIdle();
    ASSERT_NE(Format().GetParentMiniFrame(), nullptr);
    const CPoint to = ButtonCentre(Format(), 1);
    ASSERT_TRUE(rectStandard.PtInRect(to)) << "the floating bar covers the docked one there";
    // Both conditions make the case: the point is inside the docked bar's rectangle, yet the
    // window under it is the floating bar. A drop judged by the rectangle alone would pass for one
    // on the source bar, and the button would not be taken from there.
    ASSERT_EQ(Format().GetSafeHwnd(), ::WindowFromPoint(to));

    QueueDrag(ButtonCentre(Standard(), 0), {to});
    EXPECT_EQ(-1, Standard().CommandToIndex(ID_TEST_NEW)) << "moved, not copied";
    EXPECT_GE(Format().CommandToIndex(ID_TEST_NEW), 0);
}

TEST_F(ToolBarCustomizeTest, EscapeDuringADragKeepsTheButtonWhereItWas) {
    const std::vector<UINT> standard = Commands(Standard());
    const std::vector<UINT> format = Commands(Format());
    input::MoveMouse(ButtonCentre(Standard(), kOpen));
    input::PressButton();
    // The pointer crosses the Format toolbar first, so that there is a marker for Escape to clear.
    input::MoveMouse(ButtonCentre(Format(), 1));
    input::PressKey(VK_ESCAPE);
    input::ReleaseKey(VK_ESCAPE);
    // The later move and release are there to show that the drag is over: a drag still running
    // would end over the view and delete the button.
    input::MoveMouse(ScreenRectOf(m_pFrame->m_wndView).CenterPoint());
    input::ReleaseButton();
    input::PumpUntilIdle();
    EXPECT_EQ(standard, Commands(Standard()));
    EXPECT_EQ(format, Commands(Format()));
    EXPECT_EQ(-1, Format().GetDropIndex()) << "no marker left behind";
    EXPECT_TRUE(Format().GetDropMarkerRect().IsRectEmpty());
}

TEST_F(ToolBarCustomizeTest, TheCursorFollowsTheEffect) {
    CWnd probeWnd;
    ASSERT_TRUE(probeWnd.CreateEx(0, AfxRegisterWndClass(0), L"probe", WS_POPUP | WS_VISIBLE, 950, 100, 100,
                                  100, nullptr, nullptr));
    CursorProbe probe;
    ASSERT_TRUE(probe.Register(&probeWnd));
    const CPoint ptProbe(1000, 150);
    const CPoint ptFormat = ButtonCentre(Format(), 1);
    // A key between two moves keeps the queue from taking them as one.
    const auto overFormatAndBack = [&] {
        input::MoveMouse(ptFormat);
        input::PressKey(VK_SHIFT);
        input::ReleaseKey(VK_SHIFT);
        input::MoveMouse(ptProbe);
    };
    // The steps are queued from inside the drag, one each time the probe is called, so the drag
    // loop is still running when their input arrives. Ctrl goes down between the two trips over
    // the Format toolbar, and the last step ends the drag with Escape.
    probe.m_steps = {overFormatAndBack, [] { input::PressKey(VK_CONTROL); }, overFormatAndBack,
                     [] { input::PressKey(VK_ESCAPE); }};
    input::MoveMouse(ButtonCentre(Standard(), kOpen));
    input::PressButton();
    input::MoveMouse(ptProbe);
    input::PumpUntilIdle();
    // The steps only press Ctrl and Escape. They are released here along with the mouse button,
    // after the drag has ended, so that no key stays down for what follows.
    input::ReleaseKey(VK_ESCAPE);
    input::ReleaseKey(VK_CONTROL);
    input::ReleaseButton();
    input::PumpUntilIdle();

    const auto cursor = [](UINT uiID) {
        // Loading the same cursor resource again gives the same shared handle, so handles can be
        // compared directly.
        return ::LoadCursorW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(uiID));
    };
    // Four steps give four cursors, and the indexes below depend on that. Each is the cursor left
    // by the position before: entry 1 is read on the way back from the Format toolbar and entry 2
    // after resting on the probe, which is no bar.
    ASSERT_EQ(probe.m_seen.size(), 4u);
    EXPECT_EQ(cursor(16146), probe.m_seen[1]) << "over a bar: the move cursor";
    EXPECT_EQ(cursor(16133), probe.m_seen[2]) << "over no bar: the remove cursor";
    EXPECT_EQ(cursor(16004), probe.m_seen[3]) << "over a bar with Ctrl: the copy cursor";
    EXPECT_EQ(kOpen, Standard().CommandToIndex(ID_TEST_OPEN)) << "Escape kept it";
    // The drop target is taken off its window while that window still exists.
    probe.Revoke();
    probeWnd.DestroyWindow();
}

TEST_F(ToolBarCustomizeTest, TheGripperShowsTheSizeAllCursor) {
    const HCURSOR hSizeAll = ::LoadCursorW(nullptr, IDC_SIZEALL);
    CRect rectGripper;
    Standard().GetBarImpl().GetGripperRect(rectGripper, TRUE);
    ASSERT_FALSE(rectGripper.IsRectEmpty()) << "a docked bar has its gripper";
    CPoint ptGripper = rectGripper.CenterPoint();
    // The gripper's rectangle is in the bar's client coordinates, while MoveMouse takes screen
    // coordinates.
    Standard().ClientToScreen(&ptGripper);
    input::MoveMouse(ptGripper);
    input::PumpUntilIdle();
    EXPECT_EQ(hSizeAll, ::GetCursor());
    input::MoveMouse(ButtonCentre(Standard(), kOpen));
    input::PumpUntilIdle();
    EXPECT_NE(hSizeAll, ::GetCursor()) << "over a button";
}

// Data dragged from a window of its own onto the Standard toolbar, in or outside customize mode.
struct ForeignDragCase {
    const char* name;
    bool bCustomize;
    bool bButtonData;
    DROPEFFECT expected;
};

// A drag source that is no toolbar: a left press starts a drag with the button's data if m_pButton
// is set, otherwise with plain text.
class CDragSourceWnd : public CWnd {
public:
    std::unique_ptr<CQXVPToolbarButton> m_pButton;
    // Stays empty if the press never reached the window, which is different from a drag that ended
    // with DROPEFFECT_NONE.
    std::optional<DROPEFFECT> m_result;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != WM_LBUTTONDOWN)
            return CWnd::WindowProc(message, wParam, lParam);
        COleDataSource data;
        if (m_pButton != nullptr) {
            m_pButton->PrepareDrag(data);
        } else {
            const char text[] = "text";
            const HGLOBAL hGlobal = GlobalAlloc(GMEM_MOVEABLE, sizeof text);
            std::memcpy(GlobalLock(hGlobal), text, sizeof text);
            GlobalUnlock(hGlobal);
            // The data source owns the memory block from here on, so it is not freed in this
            // function. The block holds five bytes, as CF_TEXT needs the closing zero.
            data.CacheGlobalData(CF_TEXT, hGlobal);
        }
        // Returns only when the drag has ended, so data, a local object, lives as long as the drop
        // target may read from it.
        m_result = data.DoDragDrop();
        return 0;
    }
};

class ToolBarCustomizeForeignTest : public ToolBarCustomizeTest,
                                    public ::testing::WithParamInterface<ForeignDragCase> {};

TEST_P(ToolBarCustomizeForeignTest, OnlyButtonsWhileCustomizingHaveAnEffect) {
    const ForeignDragCase& c = GetParam();
    if (!c.bCustomize)
        CQXVPToolBar::SetCustomizeMode(FALSE);
    CDragSourceWnd source;
    ASSERT_TRUE(source.CreateEx(0, AfxRegisterWndClass(0), L"source", WS_POPUP | WS_VISIBLE, 950, 300, 100,
                                100, nullptr, nullptr));
    if (c.bButtonData)
        source.m_pButton = std::make_unique<CQXVPToolbarButton>(ID_TEST_PRINT, 7);
    const int nCount = Standard().GetCount();
    // The press at (1000, 350) falls in the middle of the source window, which covers 950 to 1050
    // across and 300 to 400 down.
    QueueDrag(CPoint(1000, 350), {ButtonCentre(Standard(), kOpen)});
    ASSERT_TRUE(source.m_result.has_value());
    EXPECT_EQ(c.expected, *source.m_result);
    // An accepted drop adds one button to the bar. The dragged button belongs to no bar, so
    // nothing is removed in exchange even though the effect is a move.
    EXPECT_EQ(nCount + (c.expected != DROPEFFECT_NONE ? 1 : 0), Standard().GetCount());
    source.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(
    Data, ToolBarCustomizeForeignTest,
    ::testing::Values(ForeignDragCase{"ButtonWhileCustomizing", true, true, DROPEFFECT_MOVE},
                      ForeignDragCase{"ButtonOutsideCustomizeMode", false, true, DROPEFFECT_NONE},
                      ForeignDragCase{"TextWhileCustomizing", true, false, DROPEFFECT_NONE}),
    [](const auto& info) { return std::string(info.param.name); });

// A combo box widened or narrowed by a press within 7 pixels of its right edge: the release sets
// its width from the pointer, unless it lands too near the left or the old edge, or Escape ends it.
struct ResizeCase {
    const char* name;
    // Measured from the left edge, so an accepted release gives this very number as the new width.
    // Against the old width of 120, a release at 4 is too near the left and one at 115 is only 5
    // pixels from the old edge; both leave 120.
    int nReleaseFromLeft; // where the pointer is let go, from the combo's left
    bool bEscape;
    int nExpectedWidth;
};

class ToolBarCustomizeResizeTest : public ToolBarCustomizeTest,
                                   public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(ToolBarCustomizeResizeTest, AComboTakesTheWidthOfTheRelease) {
    const ResizeCase& c = GetParam();
    CQXVPToolBar& search = m_pFrame->m_wndSearch;
    // The bar takes ownership of the combo box, and pCombo only points at it for as long as it
    // stays on the bar.
    auto* pCombo = search.InsertAndGetButton(
        std::make_unique<CQXVPToolbarComboBoxButton>(ID_TEST_FIND, -1, CBS_DROPDOWN, 120));
    ASSERT_NE(pCombo, nullptr);
    search.RecalcLayout();
    m_pFrame->RecalcLayout();
    input::PumpUntilIdle();
    CRect rect = pCombo->Rect();
    search.ClientToScreen(rect);
    ASSERT_EQ(120, rect.Width());

    // The combo's window leaves the button's last column to the bar.
    input::MoveMouse(CPoint(rect.right - 1, rect.CenterPoint().y));
    input::PressButton();
    // Unlike a button drag, the resize runs no loop of its own: the press can be pumped by itself
    // and the capture looked at before the release is queued.
    input::PumpUntilIdle();
    EXPECT_EQ(search.GetSafeHwnd(), ::GetCapture()) << "the resize holds the mouse";
    input::MoveMouse(CPoint(rect.left + c.nReleaseFromLeft, rect.CenterPoint().y));
    // Escape comes before the release, so the pointer is already at the new width when the resize
    // is dropped, and the release that follows must not apply it.
    if (c.bEscape) {
        input::PressKey(VK_ESCAPE);
        input::ReleaseKey(VK_ESCAPE);
    }
    input::ReleaseButton();
    dockingtest::Pump();
    EXPECT_EQ(c.nExpectedWidth, pCombo->Rect().Width());
    EXPECT_NE(search.GetSafeHwnd(), ::GetCapture());
}

INSTANTIATE_TEST_SUITE_P(Releases, ToolBarCustomizeResizeTest,
                         ::testing::Values(ResizeCase{"Narrower", 80, false, 80},
                                           ResizeCase{"Wider", 200, false, 200},
                                           ResizeCase{"EscapeCancels", 80, true, 120},
                                           ResizeCase{"TooNearTheLeft", 4, false, 120},
                                           ResizeCase{"TooNearTheOldEdge", 115, false, 120}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace customizetest
