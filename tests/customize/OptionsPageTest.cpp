// The Options page of the customization sheet: each box switches its setting at once.

#include "tests/customize/SheetFixture.h"

#include "tests/toolbars/BasicCommands.h"
#include "ui/foundation/VisualManager.h"
#include "ui/toolbars/CmdUsageCount.h"
#include "ui/toolbars/MenuBar.h"
#include "ui/toolbars/ToolBar.h"

#include <gtest/gtest.h>

namespace {

using namespace customizetest;

constexpr int kIdcShowTooltips = 16651;
constexpr int kIdcShowShortcutKeys = 16652;
constexpr int kIdcLargeIcons = 16653;
constexpr int kIdcLook2000 = 16654;
constexpr int kIdcRecentlyUsedMenus = 16655;
constexpr int kIdcResetUsage = 16657;

class OptionsPageTest : public SheetFixture<> {
protected:
    // The argument is the value the test clock starts from; the sheet suites each pass a different
    // one.
    OptionsPageTest() : SheetFixture(43'000'000) {}

    // The base comes first because it makes the frame that the customize command is posted to. A
    // failed assertion here is fatal, so gtest skips the test body but still runs TearDown.
    void SetUp() override {
        SheetFixture::SetUp();
        ASSERT_NE(OpenSheet(), nullptr);
        ASSERT_TRUE(m_user.SelectTab(SheetWindow(), L"Options"));
        m_user.WaitForIdle();
    }

    // These settings are static or belong to the visual manager, so they outlive the frame and
    // would leak into the next test. The ScreenTips test, for one, ends with the shortcut keys
    // off.
    void TearDown() override {
        CQXVPToolBar::SetLargeIcons(FALSE);
        CQXVPToolBar::SetShowTooltips(TRUE);
        CQXVPToolBar::SetShowShortcutKeys(TRUE);
        VisualManagerInstance()->look2000 = FALSE;
        SheetFixture::TearDown();
    }

    // Looks the control up afresh on each call, because a test may close the sheet and open
    // another. A null result means that the sheet has no such control.
    HWND Box(int nID) const { return platform::afx::ScriptedUser::FindControl(SheetWindow(), nID); }
    void ClickBox(int nID) {
        EXPECT_TRUE(m_user.Click(Box(nID)));
        m_user.WaitForIdle();
    }
};

TEST_F(OptionsPageTest, LargeIconsGrowTheToolbarsAtOnce) {
    CQXVPToolBar& standard = m_pFrame->m_wndStandard;
    // Measured before the first click, since the second click must bring back exactly this height
    // and not merely a smaller one.
    const int nHeight = WindowRectOf(standard).Height();
    ClickBox(kIdcLargeIcons);
    EXPECT_TRUE(CQXVPToolBar::IsLargeIcons());
    EXPECT_GT(WindowRectOf(standard).Height(), nHeight);
    ClickBox(kIdcLargeIcons);
    EXPECT_FALSE(CQXVPToolBar::IsLargeIcons());
    EXPECT_EQ(WindowRectOf(standard).Height(), nHeight);
}

TEST_F(OptionsPageTest, ScreenTipsOffTakesTheShortcutKeysBoxAlongAndKeepsItsValue) {
    ASSERT_TRUE(::IsWindowEnabled(Box(kIdcShowShortcutKeys)));
    ClickBox(kIdcShowTooltips);
    EXPECT_FALSE(CQXVPToolBar::GetShowTooltips());
    EXPECT_FALSE(::IsWindowEnabled(Box(kIdcShowShortcutKeys)));
    EXPECT_TRUE(CQXVPToolBar::GetShowShortcutKeys());
    // Tips go on again first: the shortcut keys box is disabled while they are off, so a click
    // could not change it.
    ClickBox(kIdcShowTooltips);
    ClickBox(kIdcShowShortcutKeys);
    EXPECT_FALSE(CQXVPToolBar::GetShowShortcutKeys());
}

TEST_F(OptionsPageTest, Look2000SwitchesTheLookWhereTheLookAllowsIt) {
    ClickBox(kIdcLook2000);
    EXPECT_TRUE(VisualManagerInstance()->look2000);
}

TEST_F(OptionsPageTest, PersonalizedMenusAreOfferedOnlyWithBasicCommands) {
    // The frame names no basic commands, so its menus are never shortened.
    EXPECT_EQ(Box(kIdcRecentlyUsedMenus), nullptr);
}

// With basic commands named the page offers the reset of the usage record, which empties it once
// the user agrees. Uses are counted while the sheet is closed, as the user runs commands.
TEST_F(OptionsPageTest, ResetMyUsageDataEmptiesTheRecordOnlyWhenTheUserAgrees) {
    // Set before the loop opens its sheets. The sheet from SetUp was opened without basic
    // commands, so the first round closes it too.
    toolbarstest::BasicCommands::Set({ID_CT_NEW});
    struct Case {
        int nAnswer;
        UINT nUsesAfter;
    };
    for (const Case& c : {Case{IDNO, 1}, Case{IDYES, 0}}) {
        SCOPED_TRACE(c.nAnswer);
        ::DestroyWindow(SheetWindow());
        m_user.WaitForIdle();
        // Each round starts from exactly one use of Open: after No the count must still be 1,
        // after Yes it must be 0.
        CQXVPToolBar::GetUsageCount().Reset();
        CQXVPToolBar::GetUsageCount().CountUse(ID_CT_OPEN);
        ASSERT_NE(OpenSheet(), nullptr);
        ASSERT_TRUE(m_user.SelectTab(SheetWindow(), L"Options"));
        m_user.WaitForIdle();
        ASSERT_NE(Box(kIdcResetUsage), nullptr);
        // The hook reads the answer when the box appears, so it is set before the click. Emptying
        // the notes makes the size of 1 below count this click's box alone.
        m_nBoxAnswer = c.nAnswer;
        m_boxes.clear();
        ClickBox(kIdcResetUsage);
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_NE(m_boxes[0].find(L"delete the record of commands you've used"), std::wstring::npos);
        EXPECT_EQ(CQXVPToolBar::GetUsageCount().GetCount(ID_CT_OPEN), c.nUsesAfter);
    }
    toolbarstest::BasicCommands::Set({});
}

} // namespace
