// The toolbar's own rules: its list of buttons (separators never pile up or trail), its sizes with
// and without large icons, the class-wide hot-text colour, its mnemonic keys, and the gripper strip
// of its non-client area docked and floating.

#include "platform/user/InputDriver.h"
#include "tests/support/ui/FrameTest.h"
#include "tests/toolbars/ToolbarTestFrame.h"
#include "ui/foundation/GlobalData.h"
#include "ui/toolbars/ToolbarButton.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using toolbartest::CToolbarTestFrame;
using toolbartest::ScreenRectOf;

// A toolbar without a window, built from text: 'B' a button (commands 1, 2, ... in order), 'S' a
// separator.
void Build(CQXVPToolBar& toolBar, const std::string& text) {
    // Only buttons use up a command, so "BSB" gets commands 1 and 2 at indices 0 and 2, with the
    // separator between them.
    UINT nID = 1;
    for (char c : text) {
        if (c == 'S')
            toolBar.InsertSeparator();
        else
            toolBar.InsertButton(std::make_unique<CQXVPToolbarButton>(nID++, -1, L"x", FALSE, TRUE));
    }
}

// Reads the list back in the letters Build takes, so a whole bar can be compared as one string.
std::string Shape(const CQXVPToolBar& toolBar) {
    std::string text;
    for (int i = 0; i < toolBar.GetCount(); ++i)
        text += (toolBar.GetButtonStyle(i) & TBBS_SEPARATOR) != 0 ? 'S' : 'B';
    return text;
}

TEST(ToolBarButtonList, RemovingAButtonLeavesNoDoubleOrTrailingSeparators) {
    struct Case {
        const char* bar;
        int remove;
        const char* left;
    } cases[] = {
        {"BSBSB", 2, "BSB"}, // the button between two separators: one separator stays
        {"BSB", 2, "B"},     // the last real button: the separator left at the end goes too
        {"SB", 1, "S"},      // a bar of one separator keeps it
        {"BSSB", 0, "SSB"},  // removing elsewhere touches no separator pair but the one at the index
        {"BBB", 1, "BB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bar << " less " << c.remove);
        CQXVPToolBar toolBar;
        Build(toolBar, c.bar);
        // Removal has two steps: the button goes, then a separator that has become superfluous at
        // that index. "BSBSB" less index 2 is first "BSSB" and then "BSB"; "BSB" less index 2 is
        // first "BS" and then "B".
        EXPECT_TRUE(toolBar.RemoveButton(c.remove));
        EXPECT_EQ(c.left, Shape(toolBar));
    }
    CQXVPToolBar toolBar;
    Build(toolBar, "BB");
    // Two buttons have indices 0 and 1, so 2 is the first index past the end. Both refusals must
    // leave the list as it was, since the insertions below count on two buttons.
    EXPECT_FALSE(toolBar.RemoveButton(2));
    EXPECT_FALSE(toolBar.RemoveButton(-1));
    EXPECT_EQ(-1, toolBar.InsertButton(std::make_unique<CQXVPToolbarButton>(7, -1, L"x", FALSE, TRUE), 5))
        << "beyond the end: refused";
    // The new button goes between the two others, which makes the commands 1, 7, 2. The return
    // value is the index it landed at.
    EXPECT_EQ(1, toolBar.InsertButton(std::make_unique<CQXVPToolbarButton>(7, -1, L"x", FALSE, TRUE), 1));
    EXPECT_EQ(1, toolBar.CommandToIndex(7));
    // The second argument is where the search starts: command 7 stands at index 1, so a search
    // from 2 misses it.
    EXPECT_EQ(-1, toolBar.CommandToIndex(7, 2));
    EXPECT_EQ(0u, toolBar.GetItemID(9));
    // The rectangle starts out non-empty, so the check below shows that GetItemRect clears it and
    // doesn't just leave it untouched.
    CRect rect(1, 2, 3, 4);
    toolBar.GetItemRect(9, rect);
    EXPECT_TRUE(rect.IsRectEmpty()) << "a bad index gives an empty rectangle";
}

// A button that counts the times a button of its kind was destroyed.
class CountedButton : public CQXVPToolbarButton {
public:
    // The counter is held by reference and belongs to the test, so it must outlive the button and
    // the bar that owns the button.
    explicit CountedButton(int& nDestroyed)
        : CQXVPToolbarButton(7, -1, L"x", FALSE, TRUE), m_nDestroyed(nDestroyed) {}
    ~CountedButton() override { ++m_nDestroyed; }

private:
    int& m_nDestroyed;
};

TEST(ToolBarButtonList, TheBarDestroysEveryButtonGivenToItOnceWhetherItTookItOrNot) {
    int nDestroyed = 0;
    {
        // The bar lives in an inner block while the counter stands outside it, so the count can
        // still be read after the bar's destructor has run.
        CQXVPToolBar toolBar;
        // In an empty list index 1 is already past the end. The unique_ptr has been moved into the
        // call, so the refused button dies there and the count becomes 1.
        EXPECT_EQ(-1, toolBar.InsertButton(std::make_unique<CountedButton>(nDestroyed), 1));
        EXPECT_EQ(1, nDestroyed) << "a refused button";
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(i, toolBar.InsertButton(std::make_unique<CountedButton>(nDestroyed)));
        EXPECT_EQ(1, nDestroyed);
        EXPECT_TRUE(toolBar.RemoveButton(0));
        EXPECT_EQ(2, nDestroyed) << "a removed button";
        // Both remaining buttons have command 7, but only the first is replaced: the count rises
        // from 2 to 3, not to 4. The new button is a plain CQXVPToolbarButton, so its own end is
        // not counted.
        EXPECT_EQ(1, toolBar.ReplaceButton(7, CQXVPToolbarButton(8, -1, L"y", FALSE, TRUE)));
        EXPECT_EQ(3, nDestroyed) << "a replaced button";
        EXPECT_EQ(8u, toolBar.GetItemID(0));
    }
    EXPECT_EQ(4, nDestroyed) << "the last one goes with the bar";
}

TEST(ToolBarButtonList, MnemonicsAreTheCharactersAfterTheAmpersand) {
    CQXVPToolBar toolBar;
    CToolbarTestFrame::AddButtons(toolBar, toolbartest::kSearchButtons);
    // The keys are rebuilt after the buttons are in the bar, because they come from the texts of
    // those buttons.
    toolBar.RebuildAccelerationKeys();
    EXPECT_EQ(toolBar.GetButton(0), toolBar.FindMnemonic(L's'));
    EXPECT_EQ(toolBar.GetButton(2), toolBar.FindMnemonic(L'T'));
    EXPECT_EQ(nullptr, toolBar.FindMnemonic(L'x'));
}

TEST(ToolBarSizes, LargeIconsDoubleTheSizesWithRounding) {
    CQXVPToolBar unlocked;
    EXPECT_EQ(CSize(23, 22), unlocked.GetButtonSize());
    EXPECT_EQ(CSize(16, 15), unlocked.GetImageSize());
    CQXVPToolBar::SetLargeIcons(TRUE);
    // The bar was created before the switch and still reports 46 x 44, so the size is worked out
    // when asked for and not fixed at construction.
    EXPECT_EQ(CSize(46, 44), unlocked.GetButtonSize());
    EXPECT_EQ(CSize(32, 30), unlocked.GetImageSize());
    EXPECT_EQ(CSize(16, 15), CQXVPToolBar::GetMenuImageSize()) << "menus keep the default images";
    unlocked.EnableLargeIcons(FALSE);
    EXPECT_EQ(CSize(23, 22), unlocked.GetButtonSize()) << "a bar may stay small";
    // The setting is static and would outlast this test, so it is switched off again; the fresh
    // bar below confirms the small size.
    CQXVPToolBar::SetLargeIcons(FALSE);
    EXPECT_EQ(CSize(23, 22), CQXVPToolBar().GetButtonSize());
}

TEST(ToolBarSizes, HotTextIsTheButtonTextColourUntilOneIsSet) {
    EXPECT_EQ(GlobalDataInstance().colorBtnText, CQXVPToolBar::GetHotTextColor());
    CQXVPToolBar::SetHotTextColor(RGB(200, 0, 0));
    EXPECT_EQ(RGB(200, 0, 0), CQXVPToolBar::GetHotTextColor());
    // The value -1 stands for "no colour set" and makes the getter fall back to colorBtnText. It
    // also undoes the class-wide change for the tests that follow.
    CQXVPToolBar::SetHotTextColor(static_cast<COLORREF>(-1));
    EXPECT_EQ(GlobalDataInstance().colorBtnText, CQXVPToolBar::GetHotTextColor());
}

class ToolBarNonClientTest : public dockingtest::FrameTest<CToolbarTestFrame> {
protected:
    ToolBarNonClientTest() : FrameTest(6'000'000) {}

    void SetUp() override {
        FrameTest::SetUp();
        Adopt(CToolbarTestFrame::Make(CRect(100, 80, 900, 600)));
        ASSERT_NE(m_pFrame, nullptr);
        // Pending messages are worked off first, so that the bars have their final places before a
        // test reads any rectangle.
        platform::user::input::PumpUntilIdle();
    }
};

TEST_F(ToolBarNonClientTest, TheGripperStandsBesideTheButtonsWhileDockedOnly) {
    CQXVPToolBar& standard = m_pFrame->m_wndStandard;
    CRect rectGripper;
    // Without a second argument the rectangle is relative to the window's top-left corner. If the
    // client area began 9 pixels into the window, the strip would be 9 - 1 = 8 pixels wide.
    standard.GetBarImpl().GetGripperRect(rectGripper);
    CRect rectClient;
    standard.GetClientRect(rectClient);
    // Both rectangles must be in screen coordinates before one is subtracted from the other.
    standard.ClientToScreen(rectClient);
    const CRect rectWindow = ScreenRectOf(standard);
    // Horizontal: a strip from the window's left edge to just left of the client area.
    EXPECT_EQ(CRect(0, 0, rectClient.left - 1 - rectWindow.left, rectWindow.Height()), rectGripper);
    EXPECT_GE(rectGripper.Width(), 7);
    CRect rectGripperClient;
    // TRUE asks for client coordinates, where the strip lies at negative x because it is outside
    // the client area.
    standard.GetBarImpl().GetGripperRect(rectGripperClient, TRUE);
    EXPECT_LT(rectGripperClient.right, 0) << "left of the client area";

    m_pFrame->m_dockManager.DockControlBar(&standard, toolbartest::kDockBarLeft);
    platform::user::input::PumpUntilIdle();
    // Docking at the left turned and moved the bar, so the rectangles read earlier no longer hold
    // and are fetched again.
    standard.GetClientRect(rectClient);
    standard.ClientToScreen(rectClient);
    standard.GetBarImpl().GetGripperRect(rectGripper);
    EXPECT_EQ(CRect(0, 0, ScreenRectOf(standard).Width(), rectClient.top - 1 - ScreenRectOf(standard).top),
              rectGripper)
        << "vertical: a strip above the client area";

    standard.FloatControlBar(CRect(300, 300, 400, 340));
    platform::user::input::PumpUntilIdle();
    standard.GetBarImpl().GetGripperRect(rectGripper);
    EXPECT_TRUE(rectGripper.IsRectEmpty()) << "a floating toolbar has no gripper";
    standard.GetClientRect(rectClient);
    // One pixel on each of two opposite sides takes 2 off the width and 2 off the height.
    EXPECT_EQ(ScreenRectOf(standard).Size() - CSize(2, 2), rectClient.Size())
        << "floating, only the one-pixel borders remain around the buttons";
}

} // namespace
