// The progress window: its layout as a function of the text and button sizes, the percentage in
// its title, the place it remembers, and the Cancel button and Esc stopping the operation.

#include "app/ProgressWnd.h"
#include "platform/controls/CommCtrl.h"
#include "platform/registry/Profile.h"
#include "platform/registry/Registry.h"
#include "tests/support/TempDir.h"
#include "tests/uicontrols/ControlsTestWindow.h"

#include <cstdlib>

namespace {

namespace input = platform::user::input;

TEST(ProgressWndLayoutTest, TextOnTopButtonAtTheRightBelowItAndTheBarBesideTheButton) {
    // The margins and gaps are 10 pixels. The button's left edge is 400 - 70 = 330, and the bar
    // ends 10 before it, at 320. The last argument, 2, insets the bar from the button's top and
    // bottom: 80 + 2 = 82 and 104 - 2 = 102.
    const CProgressWnd::Layout layout = CProgressWnd::CalcLayout(60, CSize(70, 24), 2);
    EXPECT_EQ(layout.text, CRect(10, 10, 400, 70));
    EXPECT_EQ(layout.cancel, CRect(330, 80, 400, 104)) << "right-aligned with the text, 10 pixels below it";
    EXPECT_EQ(layout.bar, CRect(10, 82, 320, 102));
    EXPECT_EQ(layout.client, CSize(410, 60 + 24 + 30));
}

class ProgressWndTest : public uicontrolstest::ControlsTest {
protected:
    void SetUp() override {
        // The variable is set before the store is reopened, and both come before any window is
        // made, so the settings go to this test's own folder.
        setenv("ORVANE_REGISTRY_DIR", m_registryDir.Path().c_str(), 1);
        platform::registry::ReopenStore();
        ControlsTest::SetUp();
    }
    void TearDown() override {
        ControlsTest::TearDown();
        platform::registry::ReopenStore();
    }
    // Names the application and key under which the tests look for the window's saved place. Each
    // call makes a new Profile.
    static platform::registry::Profile Settings() {
        platform::registry::Profile profile(L"Orvane");
        profile.SetRegistryKey(L"Orvane");
        return profile;
    }
    static CString Title(CWnd& wnd) {
        CString title;
        wnd.GetWindowText(title);
        return title;
    }
    // The centre of the button in screen coordinates, where the click is to land.
    static CPoint CancelOnScreen(CProgressWnd& progress) {
        CRect rect;
        progress.GetDlgItem(CProgressWnd::kCancelId)->GetWindowRect(rect);
        return rect.CenterPoint();
    }

    testsupport::TempDir m_registryDir;
};

TEST_F(ProgressWndTest, TheTitleShowsThePositionsShareOfTheRangesWidth) {
    CProgressWnd progress(&m_parent, L"Load Results", TRUE);
    ASSERT_NE(progress.GetSafeHwnd(), nullptr);
    EXPECT_TRUE(progress.IsWindowVisible());
    EXPECT_TRUE(progress.GetDlgItem(CProgressWnd::kCancelId)->IsWindowVisible()) << "the user can cancel";
    progress.SetRange(0, 10, 1);
    // Five steps of 1 in a range 10 wide give 50%.
    for (int i = 0; i < 5; ++i)
        progress.StepIt();
    EXPECT_EQ(Title(progress), L"Load Results [50%]");
    EXPECT_EQ(progress.GetDlgItem(CProgressWnd::kBarId)->SendMessage(PBM_GETPOS, 0, 0), 5);

    progress.SetRange(50, 150, 1);
    // The range is 150 - 50 = 100 wide, so position 100 shows 100% although it lies midway.
    progress.SetPos(100);
    EXPECT_EQ(Title(progress), L"Load Results [100%]") << "the lower bound is not taken off the position";
    // The width is 0 here, so the share cannot be worked out by division.
    progress.SetRange(5, 5, 1);
    progress.SetPos(3);
    EXPECT_EQ(Title(progress), L"Load Results [0%]") << "an empty range shows 0";
}

TEST_F(ProgressWndTest, TheWindowOpensWhereItWasLeftUnlessThatIsOffTheScreen) {
    CRect first;
    {
        CProgressWnd progress(&m_parent, L"Load Results");
        // The place is saved by the time the block ends and the window is destroyed, so the
        // settings are read only after it.
        progress.SetWindowPos(nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    EXPECT_EQ(Settings().GetProfileInt(L"Settings", L"X", -1), 300u);
    EXPECT_EQ(Settings().GetProfileInt(L"Settings", L"Y", -1), 200u);
    {
        CProgressWnd progress(&m_parent, L"Load Results");
        progress.GetWindowRect(first);
        EXPECT_EQ(first.TopLeft(), CPoint(300, 200));
    }
    // One x lies past the right edge of the screen and one just left of it. The values are written
    // before the window is made, because it takes its place when it opens. The window of the first
    // round is gone before the second writes its own values.
    for (const auto& [x, y] : {std::pair{5000, 10}, std::pair{-1, 10}}) {
        Settings().WriteProfileInt(L"Settings", L"X", x);
        Settings().WriteProfileInt(L"Settings", L"Y", y);
        CProgressWnd progress(&m_parent, L"Load Results");
        CRect window;
        progress.GetWindowRect(window);
        CRect owner;
        m_parent.GetWindowRect(owner);
        EXPECT_EQ(window.CenterPoint().x, owner.CenterPoint().x) << "centred on its owner, x " << x;
    }
}

TEST_F(ProgressWndTest, CancelAndEscStopTheOperationAtItsNextPump) {
    {
        CProgressWnd progress(&m_parent, L"Load Results");
        input::PumpUntilIdle();
        // Before the click the pump answers TRUE, so the FALSE after it comes from Cancel.
        EXPECT_TRUE(progress.PeekAndPump(TRUE));
        input::Click(CancelOnScreen(progress));
        EXPECT_FALSE(progress.PeekAndPump(TRUE));
        EXPECT_TRUE(progress.IsCancelled());
    }
    for (const BOOL escape : {TRUE, FALSE}) {
        CProgressWnd progress(&m_parent, L"Load Results");
        input::PumpUntilIdle();
        EXPECT_EQ(::GetActiveWindow(), progress.GetSafeHwnd()) << "the keys go to the progress window";
        input::TypeKey(VK_ESCAPE);
        // The argument decides whether Esc cancels: with TRUE the pump answers FALSE, with FALSE
        // the operation goes on.
        EXPECT_EQ(progress.PeekAndPump(escape), !escape) << "Esc counts only when asked to";
        // Handles what is left of the key press before the next window opens.
        input::PumpUntilIdle();
    }
}

} // namespace
