// The button control: clicks by mouse, key and message, what the automatic kinds do with their
// check, the answers it gives the dialog manager, and its pushed and checked looks.

#include "tests/controls/BasicControlFixture.h"

#include "platform/user/InputDriver.h"

namespace controlstest {
namespace {

using platform::user::input::Click;
using platform::user::input::MoveMouse;
using platform::user::input::PressButton;
using platform::user::input::PumpUntilIdle;
using platform::user::input::ReleaseButton;
using platform::user::input::TypeKey;

class ButtonTest : public BasicControlFixture {};

TEST_F(ButtonTest, ReleaseInsideClicksAndOutsideDoesNot) {
    HWND button = Make(L"Button", L"OK", BS_PUSHBUTTON, {10, 10, 90, 35}, 1);
    MoveMouse(ScreenPoint(button, 20, 10));
    PressButton();
    PumpUntilIdle();
    // The capture is what lets the button go on hearing of the pointer after it has left.
    EXPECT_EQ(GetCapture(), button);
    EXPECT_EQ(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED, BST_PUSHED);
    // The button is 80 wide, so x 200 is well outside it.
    MoveMouse(ScreenPoint(button, 200, 10));
    PumpUntilIdle();
    EXPECT_EQ(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED, 0U) << "pushed look follows the pointer";
    ReleaseButton();
    PumpUntilIdle();
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(Commands().empty());

    Click(ScreenPoint(button, 20, 10));
    PumpUntilIdle();
    // One command in all: the press that was released outside added nothing.
    EXPECT_EQ(Commands(), (std::vector<Command>{{1, BN_CLICKED}}));
}

TEST_F(ButtonTest, AutomaticKindsChangeTheirCheckOnEachClick) {
    struct Case {
        // The plain kinds stay at 0 because their check is left to the program. The automatic
        // three-state kind goes 0, 1, 2 and back to 0, so four clicks read 1, 2, 0, 1; a radio
        // button never clears itself.
        DWORD type;
        std::vector<UINT> checks; // after each of four clicks
    };
    const Case cases[] = {
        {BS_CHECKBOX, {0, 0, 0, 0}},   {BS_AUTOCHECKBOX, {1, 0, 1, 0}},    {BS_3STATE, {0, 0, 0, 0}},
        {BS_AUTO3STATE, {1, 2, 0, 1}}, {BS_AUTORADIOBUTTON, {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        // WS_GROUP makes each button the start of a group of its own.
        HWND button = Make(L"Button", L"box", c.type | WS_GROUP, {10, 10, 120, 30}, 5);
        std::vector<UINT> checks;
        for (int i = 0; i < 4; ++i) {
            // BM_CLICK does its work before it returns, so the check can be read without pumping.
            SendMessageW(button, BM_CLICK, 0, 0);
            checks.push_back(static_cast<UINT>(SendMessageW(button, BM_GETCHECK, 0, 0)));
        }
        EXPECT_EQ(checks, c.checks) << "type " << c.type;
        EXPECT_EQ(Commands().size(), 4U) << "every click is told, type " << c.type;
        DestroyWindow(button);
        // The count of four is for one type, so the list must be empty before the next; clearing
        // after the destruction drops anything sent by that too.
        ClearCommands();
    }
}

TEST_F(ButtonTest, AutoRadioClearsOnlyTheOthersOfItsGroup) {
    // WS_GROUP opens a group that runs to the next control with that style: a, b and c are one
    // group, d starts another. Clicking c therefore clears a and leaves d checked, which gives 0,
    // 0, 1, 1.
    HWND a = Make(L"Button", L"a", BS_AUTORADIOBUTTON | WS_GROUP, {10, 10, 100, 25}, 11);
    HWND b = Make(L"Button", L"b", BS_AUTORADIOBUTTON, {10, 30, 100, 45}, 12);
    HWND c = Make(L"Button", L"c", BS_AUTORADIOBUTTON, {10, 50, 100, 65}, 13);
    HWND d = Make(L"Button", L"d", BS_AUTORADIOBUTTON | WS_GROUP, {10, 70, 100, 85}, 14);
    SendMessageW(a, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageW(d, BM_SETCHECK, BST_CHECKED, 0);
    Click(ScreenPoint(c, 5, 5));
    PumpUntilIdle();
    std::vector<LRESULT> checks;
    for (HWND h : {a, b, c, d}) {
        checks.push_back(SendMessageW(h, BM_GETCHECK, 0, 0));
    }
    EXPECT_EQ(checks, (std::vector<LRESULT>{0, 0, 1, 1}));
}

TEST_F(ButtonTest, TellsTheDialogManagerWhatItIs) {
    // The dialog manager uses the default and undefault codes to move the default border between
    // push buttons as the focus moves. A group box answers as static text does, since it takes no
    // input.
    const std::pair<DWORD, LRESULT> cases[] = {
        {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
        {BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
        {BS_AUTOCHECKBOX, DLGC_BUTTON},
        {BS_RADIOBUTTON, DLGC_RADIOBUTTON},
        {BS_AUTORADIOBUTTON, DLGC_RADIOBUTTON},
        {BS_GROUPBOX, DLGC_STATIC},
    };
    for (const auto& [type, code] : cases) {
        HWND button = Make(L"Button", L"x", type, {0, 0, 50, 20}, 3);
        EXPECT_EQ(SendMessageW(button, WM_GETDLGCODE, 0, 0), code) << "type " << type;
        DestroyWindow(button);
    }
}

TEST_F(ButtonTest, SpaceClicksOnReleaseAndNotifyStylesTellFocusAndDoubleClicks) {
    HWND button = Make(L"Button", L"go", BS_PUSHBUTTON | BS_NOTIFY, {10, 10, 90, 35}, 4);
    SetFocus(button);
    PumpUntilIdle();
    SendMessageW(button, WM_KEYDOWN, VK_SPACE, 0);
    // The whole state is compared, so any bit besides pushed and focus would fail. The click
    // itself waits for the key to come up.
    EXPECT_EQ(SendMessageW(button, BM_GETSTATE, 0, 0), static_cast<LRESULT>(BST_PUSHED | BST_FOCUS));
    SendMessageW(button, WM_KEYUP, VK_SPACE, 0);
    // The first press and release give BN_CLICKED, the second press BN_DOUBLECLICKED. With the
    // click from the space bar that makes two BN_CLICKED in the list.
    platform::user::input::DoubleClick(ScreenPoint(button, 5, 5));
    PumpUntilIdle();
    SetFocus(Parent());
    PumpUntilIdle();
    EXPECT_EQ(
        Commands(),
        (std::vector<Command>{
            {4, BN_SETFOCUS}, {4, BN_CLICKED}, {4, BN_CLICKED}, {4, BN_DOUBLECLICKED}, {4, BN_KILLFOCUS}}));
}

TEST_F(ButtonTest, OwnerDrawnButtonsAskTheParentToDraw) {
    HWND button = Make(L"Button", L"", BS_OWNERDRAW, {10, 10, 60, 30}, 9);
    SendMessageW(button, BM_SETSTATE, TRUE, 0);
    UpdateWindow(button);
    ASSERT_FALSE(DrawItems().empty());
    // The last request is the one to look at, since an earlier one could show the button before it
    // was pushed.
    const DRAWITEMSTRUCT& dis = DrawItems().back();
    EXPECT_EQ(dis.CtlType, ODT_BUTTON);
    EXPECT_EQ(dis.CtlID, 9U);
    EXPECT_EQ(dis.hwndItem, button);
    EXPECT_EQ(dis.itemState & ODS_SELECTED, ODS_SELECTED);
    // The rectangle is in the button's own client area: 60 - 10 gives a right edge of 50.
    EXPECT_EQ(dis.rcItem.right, 50);
}

TEST_F(ButtonTest, PushedLookSinksAndCheckMarkShows) {
    HWND push = Make(L"Button", L"", BS_PUSHBUTTON, {10, 10, 60, 40}, 1);
    HWND check = Make(L"Button", L"", BS_AUTOCHECKBOX, {10, 50, 60, 70}, 2);
    UpdateWindow(Parent());
    // The raised edge is light at the top left; pushed, it turns dark.
    const COLORREF raised = PixelOf(push, 0, 0);
    SendMessageW(push, BM_SETSTATE, TRUE, 0);
    UpdateWindow(push);
    EXPECT_NE(PixelOf(push, 0, 0), raised);

    // Counted before the check is set, because the box's own frame may hold dark pixels. The mark
    // must add more than five to that count.
    const int dark = DarkPixels(check, RECT{2, 5, 12, 14});
    SendMessageW(check, BM_SETCHECK, BST_CHECKED, 0);
    UpdateWindow(check);
    EXPECT_GT(DarkPixels(check, RECT{2, 5, 12, 14}), dark + 5) << "a check mark inside the box";
}

} // namespace
} // namespace controlstest
