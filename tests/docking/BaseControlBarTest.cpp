// What every bar shares: its own window class, the style bits that stay the bar's, the help hit
// test, and the docking requests it hands to the frame's dock manager.

#include "tests/docking/ControlBarFixture.h"

#include "platform/user/WindowApi.h"

using dockingtest::ControlBarTest;
using dockingtest::TestBar;

namespace {

constexpr UINT kHelpHitTest = 0x0366;

// The style given at creation splits in two: GetBarStyle returns the CBRS_ bits whole, while the
// window itself must not receive those that collide with WS_ bits.
TEST_F(ControlBarTest, ABarKeepsItsOwnStyleBitsOutOfTheWindowStyle) {
    TestBar bar;
    CreateBar(bar, CRect(0, 0, 80, 24), 401, CBRS_ALIGN_TOP | CBRS_GRIPPER | CBRS_BORDER_ANY);
    EXPECT_EQ(bar.GetBarStyle(), CBRS_ALIGN_TOP | CBRS_GRIPPER | CBRS_BORDER_ANY);
    // CBRS_GRIPPER and WS_DLGFRAME are the same bit, 0x00400000, so a bar style passed on unmasked
    // would give the window a frame.
    EXPECT_EQ(bar.GetStyle() & (WS_DLGFRAME | WS_BORDER), 0u) << "the gripper bit is no dialog frame";
    EXPECT_TRUE(bar.GetStyle() & WS_CLIPSIBLINGS);
    EXPECT_TRUE(bar.GetStyle() & WS_CLIPCHILDREN);
    wchar_t className[64] = {};
    ::GetClassNameW(bar.GetSafeHwnd(), className, 64);
    // Only the 14 characters up to and including the colon are compared; whatever follows them in
    // the class name is left open.
    EXPECT_EQ(CString(className).Left(14), CString(L"QXVControlBar:"));
    EXPECT_EQ(bar.GetDockSiteFrameWnd(), m_pFrame);
}

TEST_F(ControlBarTest, HelpHitTestAnswersTheControlIdOrNothing) {
    struct Case {
        UINT nID;
        LRESULT answer;
    };
    // A control id is answered offset by 0x50000, so 108 gives 0x5006C; id 0 gives plain 0, not
    // the bare offset.
    const Case cases[] = {{108, 0x50000 + 108}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nID);
        TestBar bar;
        CreateBar(bar, CRect(0, 0, 80, 24), c.nID);
        EXPECT_EQ(bar.SendMessage(kHelpHitTest, 0, MAKELPARAM(5, 5)), c.answer);
    }
}

TEST_F(ControlBarTest, DockingRequestsReachTheFramesDockManager) {
    TestBar bar;
    CreateBar(bar, CRect(0, 0, 80, 24), 402);
    // The bar is both the one asked, which finds the frame's manager, and the one to be listed.
    EXPECT_TRUE(bar.AddControlBarToFrame(&bar));
    EXPECT_FALSE(bar.AddControlBarToFrame(&bar)) << "a bar is listed once";
    EXPECT_EQ(m_pFrame->m_dockManager.GetControlBars().GetTail(), &bar);
    bar.RemoveControlBarFromFrame(&bar, FALSE, FALSE, FALSE);
    EXPECT_TRUE(m_pFrame->m_dockManager.GetControlBars().IsEmpty());

    // A bar in no framework frame gets the defaults.
    CWnd plain;
    ASSERT_TRUE(
        plain.CreateEx(0, AfxRegisterWndClass(0), L"plain", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    // Declared after its parent, so it is destructed first.
    TestBar outside;
    ASSERT_TRUE(outside.Create(nullptr, WS_CHILD, CRect(0, 0, 50, 20), &plain, 403, QXVP_CBRS_FLOAT));
    EXPECT_FALSE(outside.AddControlBarToFrame(&outside));
    EXPECT_EQ(outside.FindDockTargetInFrame(CPoint(0, 0), 15, FALSE, nullptr), nullptr);
}

} // namespace
