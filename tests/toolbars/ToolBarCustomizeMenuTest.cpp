// A toolbar button's context menu while customizing, chosen by the user: a right click on a button
// of the test frame's Standard toolbar opens menu 16102, the item the user picks runs on that
// button, and a locked bar only beeps.

#include "platform/afx/Menu.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/user/Clipboard.h"
#include "platform/user/InputDriver.h"
#include "platform/user/MenuApi.h"
#include "platform/user/PopupMenu.h"
#include "platform/user/PopupMenuTesting.h"
#include "tests/support/ui/FrameTest.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/toolbars/CustomizeModeTest.h"
#include "tests/toolbars/ToolbarStateIds.h"
#include "tests/toolbars/ToolbarTestFrame.h"
#include "ui/toolbars/ButtonAppearanceRunner.h"
#include "ui/toolbars/ToolBarCustomizeIds.h"
#include "ui/toolbars/ToolbarButton.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace customizemenutest {

using toolbartest::ButtonCentre;
using toolbartest::CToolbarTestFrame;
namespace input = platform::user::input;

constexpr int kOpen = 1;
// Cut follows the separator at index 3 and so begins a group, while Open has New directly before
// it. The Start Group cases need one button of each kind.
constexpr int kCut = 4;
constexpr UINT kLockedBarId = 406;

// The point is in screen coordinates. The three events are only queued until the pump handles
// them, so the menu has been opened and answered by the time this returns.
void RightClick(CPoint point) {
    input::MoveMouse(point);
    input::PressButton(platform::display::MouseButton::Right);
    input::ReleaseButton(platform::display::MouseButton::Right);
    input::PumpUntilIdle();
}

// Only the headless display counts beeps. The cast is to a reference, so under another display it
// throws std::bad_cast instead of handing back a null pointer.
platform::display::HeadlessDisplay& Display() {
    return dynamic_cast<platform::display::HeadlessDisplay&>(platform::display::Current());
}

class ToolBarCustomizeMenuTest : public toolbartest::CustomizeModeTest {
protected:
    ToolBarCustomizeMenuTest() : CustomizeModeTest(23'000'000) {}

    void TearDown() override {
        // The runner is installed for the whole program, not for one bar, and would outlast the
        // test that set it. WithoutTheAppearanceDialogAnImagelessButtonKeepsItsText relies on
        // finding none.
        CQXVPButtonAppearanceRunner::Install(nullptr);
        CustomizeModeTest::TearDown();
    }

    // The user right-clicks the button and picks the item.
    void Choose(int iButton, UINT uiCmd) {
        // The answer has to be in place before the click, because RightClick pumps until the menu
        // has come and gone. An answer of 0 picks no item.
        platform::user::SetPopupMenuAnswer(uiCmd);
        RightClick(ButtonCentre(Standard(), iButton));
    }
};

TEST_F(ToolBarCustomizeMenuTest, TheMenuOpensOnTheButtonWithItsItemsPrepared) {
    Choose(kCut, 0);
    const platform::user::ShownPopupMenu shown = platform::user::LastPopupMenu();
    ASSERT_NE(shown.menu, nullptr);
    EXPECT_EQ(shown.owner, Standard().GetSafeHwnd()) << "the commands go to the bar";
    EXPECT_NE(0u, shown.flags & TPM_RIGHTBUTTON);
    // The right click selects the button as well as opening the menu, and the selection stays
    // after the menu closes without a choice.
    EXPECT_EQ(kCut, Standard().GetSelectedButton());

    // The items as the bar prepares them for that button: an image button after a group break.
    CMenu menu;
    // The item texts and states are read from a fresh copy of the menu resource, which the bar
    // prepares through EnableContextMenuItems, not from the handle of the menu that was shown.
    ASSERT_TRUE(menu.LoadMenu(IDR_QXV_BUTTON_MENU));
    CMenu* pPopup = menu.GetSubMenu(0);
    ASSERT_NE(pPopup, nullptr);
    EXPECT_TRUE(Standard().EnableContextMenuItems(Standard().GetButton(kCut), pPopup));
    const struct {
        UINT uiCmd;
        const wchar_t* text;
        UINT state; // MF_GRAYED and MF_CHECKED as the menu shows them
    } items[] = {{ID_QXV_TOOLBAR_RESET, L"&Reset to Default", 0},
                 {ID_QXV_TOOLBAR_COPY_IMAGE, L"&Copy Button Image", 0},
                 {ID_QXV_TOOLBAR_DELETE, L"&Delete", 0},
                 {ID_QXV_TOOLBAR_APPEARANCE, L"&Button Appearance...", 0},
                 {ID_QXV_TOOLBAR_IMAGE, L"&Image", MF_CHECKED},
                 {ID_QXV_TOOLBAR_TEXT, L"&Text", 0},
                 {ID_QXV_TOOLBAR_IMAGE_AND_TEXT, L"Image &and Text", 0},
                 {ID_QXV_TOOLBAR_START_GROUP, L"&Start Group", MF_CHECKED}};
    for (const auto& item : items) {
        wchar_t text[64] = {};
        EXPECT_GT(::GetMenuStringW(pPopup->m_hMenu, item.uiCmd, text, 64, MF_BYCOMMAND), 0) << item.uiCmd;
        EXPECT_STREQ(item.text, text);
        // Only the grayed and checked bits are compared; other flags are masked off. GetMenuState
        // answers -1 for an item that is not there, which keeps both bits and so matches no row of
        // the table.
        EXPECT_EQ(item.state,
                  ::GetMenuState(pPopup->m_hMenu, item.uiCmd, MF_BYCOMMAND) & (MF_GRAYED | MF_CHECKED))
            << std::wstring(item.text).c_str();
    }
}

// Each item of the menu, picked on a button, does what its text says.
struct MenuCase {
    const char* name;
    UINT uiCmd;
    int iButton;
    // Puts the button in the state the item is to change; it may be null when the button is right
    // as loaded.
    std::function<void(CQXVPToolbarButton&)> before;
    // Gets the button's command, not its index or pointer: Start Group shifts the button along the
    // bar and Delete takes it away.
    std::function<void(CQXVPToolBar&, UINT uiButtonCmd)> check;
};

// The parameter comes through WithParamInterface because the base fixture is already a gtest Test;
// TestWithParam would bring in a second one.
class ToolBarCustomizeMenuCommandTest : public ToolBarCustomizeMenuTest,
                                        public ::testing::WithParamInterface<MenuCase> {};

// The command must still be on the bar, as the result of the lookup is dereferenced unchecked. The
// Delete case therefore asks CommandToIndex itself and expects -1.
CQXVPToolbarButton& ButtonOf(CQXVPToolBar& toolBar, UINT uiCmd) {
    return *toolBar.GetButton(toolBar.CommandToIndex(uiCmd));
}

// Turns the button into text without an image, so that the Reset and Image cases have something to
// turn back.
void TextOnly(CQXVPToolbarButton& button) {
    button.m_strText = L"Open";
    button.m_bText = TRUE;
    button.m_bImage = FALSE;
}

// Plays the appearance dialog closed with OK: it changes the button and returns TRUE. The text it
// sets is what the ButtonAppearance case looks for.
BOOL AppearanceNamesIt(CQXVPToolbarButton* pButton, CQXVPToolBar*, BOOL) {
    pButton->m_strText = L"Named";
    pButton->m_bText = TRUE;
    return TRUE;
}

TEST_P(ToolBarCustomizeMenuCommandTest, TheItemActsOnTheButton) {
    const MenuCase& c = GetParam();
    CQXVPToolbarButton* pButton = Standard().GetButton(c.iButton);
    // Read before the menu runs, since the Delete item may leave pButton pointing at a button that
    // is gone.
    const UINT uiButtonCmd = pButton->m_nID;
    if (c.before)
        c.before(*pButton);
    CQXVPButtonAppearanceRunner::Install(&AppearanceNamesIt);
    Choose(c.iButton, c.uiCmd);
    c.check(Standard(), uiButtonCmd);
}

INSTANTIATE_TEST_SUITE_P(
    Items, ToolBarCustomizeMenuCommandTest,
    ::testing::Values(
        MenuCase{"ResetToDefault", ID_QXV_TOOLBAR_RESET, kOpen,
                 [](CQXVPToolbarButton& button) {
                     // The default image 1 differs from the current image 5, so the check can tell
                     // a real reset from a button left as it was.
                     CQXVPToolBar::SetDefaultImage(button.m_nID, 1);
                     button.SetImage(5);
                     TextOnly(button);
                 },
                 [](CQXVPToolBar& bar, UINT uiCmd) {
                     const CQXVPToolbarButton& button = ButtonOf(bar, uiCmd);
                     EXPECT_EQ(1, button.GetImage());
                     EXPECT_TRUE(button.m_bImage);
                     EXPECT_FALSE(button.m_bText);
                 }},
        MenuCase{"CopyButtonImage", ID_QXV_TOOLBAR_COPY_IMAGE, kOpen,
                 [](CQXVPToolbarButton&) {
                     // Emptied first, so that a bitmap left by an earlier copy cannot satisfy the
                     // check. A failed ASSERT here leaves only this lambda; the test itself goes
                     // on.
                     ASSERT_TRUE(::OpenClipboard(nullptr));
                     ::EmptyClipboard();
                     ::CloseClipboard();
                 },
                 [](CQXVPToolBar&, UINT) { EXPECT_TRUE(::IsClipboardFormatAvailable(CF_BITMAP)); }},
        MenuCase{"Delete", ID_QXV_TOOLBAR_DELETE, kOpen, nullptr,
                 [](CQXVPToolBar& bar, UINT uiCmd) { EXPECT_EQ(-1, bar.CommandToIndex(uiCmd)); }},
        MenuCase{"ButtonAppearance", ID_QXV_TOOLBAR_APPEARANCE, kOpen, nullptr,
                 [](CQXVPToolBar& bar, UINT uiCmd) {
                     EXPECT_EQ(CString(L"Named"), ButtonOf(bar, uiCmd).m_strText);
                 }},
        MenuCase{"Image", ID_QXV_TOOLBAR_IMAGE, kOpen, &TextOnly,
                 [](CQXVPToolBar& bar, UINT uiCmd) {
                     EXPECT_TRUE(ButtonOf(bar, uiCmd).m_bImage);
                     EXPECT_FALSE(ButtonOf(bar, uiCmd).m_bText);
                 }},
        MenuCase{"Text", ID_QXV_TOOLBAR_TEXT, kOpen,
                 [](CQXVPToolbarButton& button) { button.m_strText = L"Open"; },
                 [](CQXVPToolBar& bar, UINT uiCmd) {
                     EXPECT_FALSE(ButtonOf(bar, uiCmd).m_bImage);
                     EXPECT_TRUE(ButtonOf(bar, uiCmd).m_bText);
                 }},
        MenuCase{"ImageAndText", ID_QXV_TOOLBAR_IMAGE_AND_TEXT, kOpen,
                 [](CQXVPToolbarButton& button) { button.m_strText = L"Open"; },
                 [](CQXVPToolBar& bar, UINT uiCmd) {
                     EXPECT_TRUE(ButtonOf(bar, uiCmd).m_bImage);
                     EXPECT_TRUE(ButtonOf(bar, uiCmd).m_bText);
                 }},
        MenuCase{"StartGroup", ID_QXV_TOOLBAR_START_GROUP, kOpen, nullptr,
                 [](CQXVPToolBar& bar, UINT uiCmd) {
                     // The index is looked up again because the new separator pushes the button
                     // along: Open goes from 1 to 2 and the separator takes 1. The selection has
                     // to move from 1 to 2 with it.
                     const int iIndex = bar.CommandToIndex(uiCmd);
                     EXPECT_NE(0u, bar.GetButtonStyle(iIndex - 1) & TBBS_SEPARATOR);
                     EXPECT_EQ(iIndex, bar.GetSelectedButton()) << "the selection follows the button";
                 }},
        MenuCase{"StartGroupAgainEndsIt", ID_QXV_TOOLBAR_START_GROUP, kCut, nullptr,
                 [](CQXVPToolBar& bar, UINT uiCmd) {
                     // With the separator at 3 gone, Cut moves from 4 to 3 and the item before it
                     // is Save.
                     const int iIndex = bar.CommandToIndex(uiCmd);
                     EXPECT_EQ(0u, bar.GetButtonStyle(iIndex - 1) & TBBS_SEPARATOR);
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToolBarCustomizeMenuTest, WithoutTheAppearanceDialogAnImagelessButtonKeepsItsText) {
    // No dialog is installed: asking for it reads as Cancel.
    CQXVPToolbarButton* pSearch = m_pFrame->m_wndSearch.GetButton(0);
    // A negative image index means the button has no image. Image only would leave such a button
    // with nothing to show, so the dialog is asked first, and its Cancel must leave the text on
    // and the image off.
    ASSERT_LT(pSearch->GetImage(), 0);
    platform::user::SetPopupMenuAnswer(ID_QXV_TOOLBAR_IMAGE);
    RightClick(ButtonCentre(m_pFrame->m_wndSearch, 0));
    EXPECT_TRUE(pSearch->m_bText);
    EXPECT_FALSE(pSearch->m_bImage);
}

TEST_F(ToolBarCustomizeMenuTest, ALockedBarBeepsAndShowsNoMenu) {
    CQXVPToolBar locked;
    ASSERT_TRUE(locked.CreateEx(m_pFrame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                                CRect(1, 1, 1, 1), kLockedBarId));
    ASSERT_TRUE(locked.LoadToolBar(IDR_TEST_STATE, 0, 0, TRUE));
    ::SetWindowPos(locked.GetSafeHwnd(), HWND_TOP, 100, 200, 200, 30, SWP_SHOWWINDOW);
    locked.RecalcLayout();
    input::PumpUntilIdle();

    // The last menu shown is remembered across clicks, so its handle is compared before and after
    // instead of being expected to be null. The beeps are likewise counted from their present
    // number.
    const platform::user::ShownPopupMenu before = platform::user::LastPopupMenu();
    const int nBeeps = Display().Beeps();
    // Delete is the prepared answer because it would show: had the menu opened, the button count
    // would drop below nCount.
    platform::user::SetPopupMenuAnswer(ID_QXV_TOOLBAR_DELETE);
    const int nCount = locked.GetCount();
    RightClick(ButtonCentre(locked, 0));
    EXPECT_EQ(nBeeps + 1, Display().Beeps());
    EXPECT_EQ(before.menu, platform::user::LastPopupMenu().menu) << "no menu";
    EXPECT_EQ(nCount, locked.GetCount());
    // The answer prepared for a menu that never came is not left for the next one.
    platform::user::SetPopupMenuAnswer(0);
    locked.DestroyWindow();
}

} // namespace customizemenutest
