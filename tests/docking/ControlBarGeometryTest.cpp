// The control bar's own geometry: the inside rectangle, stretching toward the remembered size,
// moving with the minimum size kept, the remembered rectangle and the deferral of moves.

#include "platform/afx/AfxWin.h"
#include "platform/user/WindowApi.h"
#include "ui/docking/ControlBar.h"

#include <gtest/gtest.h>

namespace {

// A bar whose minimum size a test chooses.
class MinSizeBar : public CQXVPControlBar {
public:
    // Only stores the size and resizes nothing, so a test can call it after CreateBar and see it
    // take effect at the next stretch or move.
    void SetMinSize(CSize size) { m_sizeMin = size; }
};

class ControlBarGeometryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The parent stands at (40, 30) and has no border, so client and screen coordinates differ
        // by exactly that much and a mix-up of the two changes the results.
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), L"site", WS_POPUP | WS_VISIBLE, 40, 30, 600,
                                      400, nullptr, nullptr));
    }

    // A bar docked at the top, with the window rectangle given in the parent's client area.
    void CreateBar(MinSizeBar& bar, const RECT& rect) {
        ASSERT_TRUE(bar.Create(nullptr, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, rect, &m_parent, 101));
    }

    // Gives the rectangle in the same coordinates CreateBar takes, so expectations can be written
    // against the creation rectangle.
    static CRect ClientRectIn(const CWnd& wnd, const CWnd& parent) {
        CRect rect;
        wnd.GetWindowRect(rect);
        parent.ScreenToClient(rect);
        return rect;
    }

    CWnd m_parent;
};

TEST_F(ControlBarGeometryTest, InsideRectLosesBordersEdgesAndGripper) {
    MinSizeBar bar;
    CreateBar(bar, CRect(0, 0, 100, 30));
    bar.SetBarStyle(CBRS_ALIGN_TOP | CBRS_BORDER_ANY | CBRS_GRIPPER);

    CRect rect(0, 0, 100, 30);
    bar.CalcInsideRect(rect, TRUE);
    // Left loses 1 for the border, 6 for the margin and 7 for the gripper, giving 14; right loses
    // 1 + 6, giving 93. Top and bottom lose 1 + 2 each, giving 3 and 27.
    EXPECT_EQ(rect, CRect(14, 3, 93, 27));

    // Vertically the border widths turn and the gripper takes the top.
    rect.SetRect(0, 0, 30, 100);
    // The rectangle is changed in place, so it is set afresh before each call.
    bar.CalcInsideRect(rect, FALSE);
    EXPECT_EQ(rect, CRect(3, 1 + 6 + 7, 30 - 1 - 2, 100 - 1 - 6));

    // A floating bar has no gripper.
    bar.SetBarStyle(CBRS_ALIGN_TOP | CBRS_FLOATING | CBRS_GRIPPER);
    rect.SetRect(0, 0, 100, 30);
    bar.CalcInsideRect(rect, TRUE);
    // Neither border bits nor a gripper count here, so only the margins of 6 and 2 are left.
    EXPECT_EQ(rect, CRect(6, 2, 94, 28));
}

TEST_F(ControlBarGeometryTest, StretchGrowsTowardTheRememberedSizeAndShrinksToTheMinimum) {
    struct Case {
        const char* what;
        int rememberedWidth;
        int minWidth;
        int delta;
        int applied;
    };
    // Each bar starts 100 wide. With 120 remembered, only 20 of the 30 asked for fit; with a
    // minimum of 80, only 20 of the 50 can be taken away.
    const Case cases[] = {
        {"grow, limited by the remembered width", 120, 1, 30, 20},
        {"shrink, limited by the minimum width", 100, 80, -50, -20},
        {"grow at the remembered width", 100, 1, 5, 0},
        {"shrink within the minimum", 100, 40, -30, -30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new bar for each case, since a stretch changes the width the next case would start
        // from.
        MinSizeBar bar;
        CreateBar(bar, CRect(10, 0, 110, 24));
        bar.SetMinSize(CSize(c.minWidth, 1));
        bar.SetRememberedSize(c.rememberedWidth, 24);
        // The result is the change really made, not the one asked for. The left edge stays at 10
        // and only the right edge moves.
        EXPECT_EQ(bar.StretchBar(c.delta, nullptr), c.applied);
        EXPECT_EQ(ClientRectIn(bar, m_parent), CRect(10, 0, 110 + c.applied, 24));
    }
}

TEST_F(ControlBarGeometryTest, MoveKeepsTheMinimumWidthUnlessForced) {
    MinSizeBar bar;
    CreateBar(bar, CRect(50, 0, 150, 24));
    bar.SetMinSize(CSize(40, 10));
    CRect rectScreen;
    bar.GetWindowRect(rectScreen);

    // The right edge stays, so the rectangle widens leftwards.
    const CRect rectNarrow(rectScreen.right - 10, rectScreen.top, rectScreen.right, rectScreen.bottom);
    // The width asked for is 10 and the minimum is 40, so the bar goes from 100 to 40 and the
    // answer is the change, -60. With the right edge kept at 150, the left one lands at 110.
    EXPECT_EQ(bar.MoveControlBar(rectNarrow, FALSE, nullptr), CSize(-60, 0));
    EXPECT_EQ(ClientRectIn(bar, m_parent), CRect(110, 0, 150, 24));

    // Forced, the minimum is ignored: from the 40 left by the first move to 10, a change of -30.
    EXPECT_EQ(bar.MoveControlBar(rectNarrow, TRUE, nullptr), CSize(-30, 0));
    EXPECT_EQ(ClientRectIn(bar, m_parent), CRect(140, 0, 150, 24));
}

TEST_F(ControlBarGeometryTest, MovingToThePlaceTheBarHasDefersNothing) {
    MinSizeBar bar;
    CreateBar(bar, CRect(5, 6, 85, 30));
    HDWP hdwp = BeginDeferWindowPos(1);
    CRect rect(5, 6, 85, 30);
    EXPECT_EQ(bar.MoveWindowInParent(rect, TRUE, hdwp), hdwp);

    rect.OffsetRect(20, 0);
    // The returned handle replaces the old one, because adding a window to a batch may move the
    // batch to another handle.
    hdwp = bar.MoveWindowInParent(rect, TRUE, hdwp);
    ASSERT_NE(hdwp, nullptr);
    EXPECT_EQ(ClientRectIn(bar, m_parent), CRect(5, 6, 85, 30)) << "deferred until the batch ends";
    EndDeferWindowPos(hdwp);
    EXPECT_EQ(ClientRectIn(bar, m_parent), CRect(25, 6, 105, 30));
}

TEST_F(ControlBarGeometryTest, AlignmentChangeKeepsTheOtherStyleBits) {
    MinSizeBar bar;
    CreateBar(bar, CRect(0, 0, 50, 20));
    bar.SetBarStyle(CBRS_ALIGN_TOP | CBRS_BORDER_ANY);
    // The old alignment bit has to be cleared as well as the new one set; with both present the
    // comparison below would fail.
    bar.SetCurrentAlignment(CBRS_ALIGN_BOTTOM);
    EXPECT_EQ(bar.GetBarStyle(), CBRS_ALIGN_BOTTOM | CBRS_BORDER_ANY);
    EXPECT_FALSE(bar.IsResizable());
    EXPECT_FALSE(bar.CanFocus());
}

} // namespace

namespace {

TEST(ControlBarDockTargetTest, ACursorNearADockBarCountsByTheShareOfTheBarTowardIt) {
    const CRect rectDock(100, 100, 300, 130);
    struct Case {
        const char* what;
        CPoint cursor;
        CRect bar;
        BOOL near;
    };
    // The reach of 15 is scaled by the part of the bar lying on the dock bar's side of the cursor.
    // Right of it, 15 * 100 / 200 = 7.5 covers a distance of 5; above it, 15 * 30 / 40 = 11.25
    // covers 10; below it, 7.5 falls short of 30. A bar of no width or height has no such share to
    // divide out, yet must still count as near at 10.
    const Case cases[] = {
        {"inside the dock bar", CPoint(150, 110), CRect(0, 0, 50, 20), TRUE},
        // s = 15 * 100 / 200 = 7.5 against d = 10.
        {"left of it, half the bar toward it", CPoint(90, 110), CRect(-10, 100, 190, 120), FALSE},
        {"left of it, all the bar toward it", CPoint(90, 110), CRect(90, 100, 190, 120), TRUE},
        {"right of it", CPoint(305, 110), CRect(205, 100, 405, 120), TRUE},
        {"above it", CPoint(150, 90), CRect(100, 80, 150, 120), TRUE},
        {"below it, far", CPoint(150, 160), CRect(100, 150, 150, 170), FALSE},
        {"a bar of no width", CPoint(90, 110), CRect(90, 100, 90, 120), TRUE},
        {"a bar of no height", CPoint(150, 90), CRect(100, 90, 150, 90), TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CQXVPControlBar::IsCursorNearDockBar(c.cursor, c.bar, rectDock, 15), c.near);
    }
}

} // namespace
