/*
 * Drives the dialog manager from creation to the modal loop, using templates built in memory and
 * the recording test controls. A test sets g_dialogProc, builds a Template and creates the dialog,
 * then puts keys in the queue and pumps them through IsDialogMessageW. It judges the outcome by
 * the focus, by the messages in controls.sent and by the command ids the dialog received. The
 * procedure has to be set before creation, because WM_SETFONT and WM_INITDIALOG arrive while the
 * dialog is being created. Modal tests don't pump; their keys or quit message come from inside a
 * callback.
 */
#include "tests/user/DialogFixture.h"
#include "tests/user/Recorder.h"
#include "tests/user/RectPrinter.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Text.h"
#include "platform/kernel/LastError.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using dlgtest::Build;
using dlgtest::Dialog;
using dlgtest::Item;
using dlgtest::Sent;
using dlgtest::Template;
using platform::user::input::PressKey;
using platform::user::input::ReleaseKey;
using platform::user::input::TypeKey;

namespace {

// What the dialog procedure of the test does; an empty one handles nothing but WM_INITDIALOG.
std::function<INT_PTR(HWND, UINT, WPARAM, LPARAM)> g_dialogProc;

// A window procedure has to be a plain function, so this one forwards to g_dialogProc, which lets
// a test use a lambda with captures. Without one, TRUE for WM_INITDIALOG lets the manager set the
// first focus.
INT_PTR TestDialogProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    if (g_dialogProc) {
        return g_dialogProc(hDlg, message, wParam, lParam);
    }
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

// Holds the one dialog under test and the bytes it was built from. The controls member registers
// the test classes before any dialog needs them and records their messages for as long as the
// fixture lives.
class DialogTest : public ::testing::Test {
protected:
    // Some tests destroy their dialog themselves or never set hDlg, hence both checks. Draining
    // the queue keeps leftover keys, or a quit message, from reaching the next test.
    void TearDown() override {
        if (hDlg != nullptr && IsWindow(hDlg)) {
            DestroyWindow(hDlg);
        }
        g_dialogProc = nullptr;
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

    // hDlg is set only once creation has returned. While WM_INITDIALOG runs it still has its
    // earlier value, so a procedure must use the window it is passed, and Item finds nothing of
    // the new dialog. The 42 is the parameter WM_INITDIALOG should deliver.
    HWND Create(const Template& t, HWND owner = nullptr) {
        bytes = Build(t);
        hDlg = CreateDialogIndirectParamW(nullptr, dlgtest::AsTemplate(bytes), owner, TestDialogProc, 42);
        return hDlg;
    }

    // Commands the dialog got, by id.
    std::vector<int> commands;
    // Keeps only the control id, the low word of wParam, in order of arrival. WM_INITDIALOG is
    // answered TRUE, so the first tab stop still gets the focus.
    void RecordCommands() {
        g_dialogProc = [this](HWND, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
            if (message == WM_COMMAND) {
                commands.push_back(LOWORD(wParam));
                return TRUE;
            }
            return message == WM_INITDIALOG;
        };
    }

    // The dialog's keyboard interface sees every message, as in a dialog's own loop.
    void PumpUntilIdle() {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // A TRUE result means the message has already been dealt with, dispatching included;
            // sending it on again would deliver it twice.
            if (!IsDialogMessageW(hDlg, &msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
    }

    // Gives null for an id the dialog does not have, which some tests rely on. Inside the fixture
    // this name hides dlgtest::Item, so the tests write their template items as plain braces.
    HWND Item(int id) const { return GetDlgItem(hDlg, id); }

    dlgtest::Controls controls;
    std::vector<BYTE> bytes;
    HWND hDlg = nullptr;
};

constexpr DWORD kVisibleDialog = WS_POPUP | WS_CAPTION | WS_VISIBLE;

} // namespace

TEST_F(DialogTest, CreationSendsFontThenControlsInOrderThenInitDialog) {
    std::vector<std::pair<HWND, UINT>> dialogSaw;
    WPARAM initFocus = 0;
    LPARAM initParam = 0;
    g_dialogProc = [&](HWND h, UINT message, WPARAM wParam, LPARAM lParam) -> INT_PTR {
        // Only these two messages are noted, so the list shows their order and that each came
        // once.
        if (message == WM_SETFONT || message == WM_INITDIALOG) {
            dialogSaw.emplace_back(h, message);
        }
        if (message == WM_INITDIALOG) {
            initFocus = wParam;
            initParam = lParam;
            return TRUE;
        }
        return FALSE;
    };
    Template t = Dialog(kVisibleDialog);
    t.pointSize = 8;
    t.face = L"DejaVu Sans";
    t.items = {{L"TestStatic", L"&Name:", 10, 0, 5, 5, 40, 8},
               {L"TestEdit", L"", 11, WS_TABSTOP, 50, 5, 100, 14},
               {L"TestButton", L"OK", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, 100, 80, 50, 14}};
    ASSERT_NE(Create(t), nullptr);

    EXPECT_EQ(dialogSaw, (std::vector<std::pair<HWND, UINT>>{{hDlg, WM_SETFONT}, {hDlg, WM_INITDIALOG}}));
    const HFONT font = reinterpret_cast<HFONT>(SendMessageW(hDlg, WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    // Each control was created, then given the dialog's font, before the next one.
    std::vector<Sent> created;
    // Keeps just creation and font messages; the controls record many others along the way.
    for (const Sent& s : controls.sent) {
        if (s.message == WM_CREATE || s.message == WM_SETFONT) {
            created.push_back(s);
        }
    }
    const WPARAM f = reinterpret_cast<WPARAM>(font);
    // Entries are compared with their wParam: 0 for WM_CREATE, the font handle for WM_SETFONT.
    EXPECT_EQ(created, (std::vector<Sent>{{Item(10), WM_CREATE, 0},
                                          {Item(10), WM_SETFONT, f},
                                          {Item(11), WM_CREATE, 0},
                                          {Item(11), WM_SETFONT, f},
                                          {Item(IDOK), WM_CREATE, 0},
                                          {Item(IDOK), WM_SETFONT, f}}));
    // Template order is z-order; the first tab stop was offered and took the focus.
    EXPECT_EQ(GetWindow(hDlg, GW_CHILD), Item(10));
    EXPECT_EQ(GetWindow(Item(10), GW_HWNDNEXT), Item(11));
    // WM_INITDIALOG names in wParam the control about to get the focus. The label comes first in
    // the template but is no tab stop, so it is passed over.
    EXPECT_EQ(initFocus, reinterpret_cast<WPARAM>(Item(11)));
    EXPECT_EQ(initParam, 42);
    EXPECT_EQ(GetFocus(), Item(11));
    EXPECT_TRUE(IsWindowVisible(hDlg));

    // Dialog units come from the template's font: 8 points at 96 dpi, the average width of the
    // alphabet.
    LOGFONTW lf{};
    ASSERT_NE(GetObjectW(font, sizeof(lf), &lf), 0);
    // 8 points at 96 dpi are 8 * 96 / 72 = 10.67 pixels, rounded to 11. The minus sign asks for
    // character height rather than cell height.
    EXPECT_EQ(lf.lfHeight, -11);
    EXPECT_STREQ(lf.lfFaceName, L"DejaVu Sans");
    const HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, font);
    SIZE alphabet{};
    GetTextExtentPoint32W(dc, L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &alphabet);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    DeleteDC(dc);
    // Adding half of 52 rounds the average to the nearest pixel: a width of 390 gives 416 / 52 =
    // 8, where plain division would give 7.
    const LONG baseX = (alphabet.cx + 26) / 52;
    // Horizontal units are quarters of the average width and vertical ones eighths of the font's
    // height, so 4 and 8 map to exactly one of each.
    RECT units{4, 8, 8, 16};
    ASSERT_TRUE(MapDialogRect(hDlg, &units));
    EXPECT_EQ(units.left, baseX);
    EXPECT_EQ(units.top, tm.tmHeight);
    RECT edit{};
    GetWindowRect(Item(11), &edit);
    // ScreenToClient converts one point at a time, so the rectangle's two corners are passed
    // separately.
    ScreenToClient(hDlg, reinterpret_cast<POINT*>(&edit.left));
    ScreenToClient(hDlg, reinterpret_cast<POINT*>(&edit.right));
    // The edit's template numbers as corners: 50 + 100 = 150 and 5 + 14 = 19.
    RECT expected{50, 5, 150, 19};
    MapDialogRect(hDlg, &expected);
    EXPECT_EQ(edit, expected);
}

TEST_F(DialogTest, InitDialogFalseLeavesTheFocusAlone) {
    for (const BOOL answer : {TRUE, FALSE}) {
        SCOPED_TRACE(answer);
        // Clears the focus left by the round before, so finding it on the edit can only come from
        // this creation.
        SetFocus(nullptr);
        g_dialogProc = [answer](HWND, UINT message, WPARAM, LPARAM) -> INT_PTR {
            return message == WM_INITDIALOG ? answer : FALSE;
        };
        Template t = Dialog(kVisibleDialog);
        t.items = {{L"TestEdit", L"", 11, WS_TABSTOP}};
        ASSERT_NE(Create(t), nullptr);
        // Holds both ways: after TRUE the edit has the focus, after FALSE it must not.
        EXPECT_EQ(GetFocus() == Item(11), answer != FALSE);
        DestroyWindow(hDlg);
    }
}

TEST_F(DialogTest, AControlOfAMissingClassFailsTheDialogUnlessNoFailCreate) {
    for (const DWORD noFail : {DWORD{0}, DS_NOFAILCREATE}) {
        SCOPED_TRACE(noFail);
        Template t = Dialog(WS_POPUP | noFail);
        // The missing class stands between two good ones, so finding 13 shows that creation went
        // on past the failure.
        t.items = {
            {L"TestEdit", L"", 11, WS_TABSTOP}, {L"NoSuchClass", L"", 12, 0}, {L"TestEdit", L"", 13, 0}};
        // Clears the error, so the code checked below must come from this creation.
        SetLastError(0);
        const HWND h = Create(t);
        if (noFail == 0) {
            EXPECT_EQ(h, nullptr);
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
        } else {
            ASSERT_NE(h, nullptr);
            EXPECT_NE(Item(13), nullptr);
            EXPECT_EQ(Item(12), nullptr);
            DestroyWindow(h);
        }
    }
}

TEST_F(DialogTest, TheBackgroundIsTheBrushTheDialogAnswersForItself) {
    const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    // The second round answers with no brush, and the dialog is then expected to fall back to the
    // system's face colour.
    for (const HBRUSH answer : {red, HBRUSH{}}) {
        SCOPED_TRACE(answer != nullptr ? "red" : "no answer");
        HWND asked = nullptr;
        g_dialogProc = [&](HWND h, UINT message, WPARAM, LPARAM lParam) -> INT_PTR {
            if (message == WM_CTLCOLORDLG) {
                asked = reinterpret_cast<HWND>(lParam);
                // For WM_CTLCOLORDLG the window in lParam is the dialog itself, not a control.
                EXPECT_EQ(asked, h);
                return reinterpret_cast<INT_PTR>(answer);
            }
            return message == WM_INITDIALOG;
        };
        ASSERT_NE(Create(Dialog(kVisibleDialog)), nullptr);
        // The dialog is painted while its messages are pumped; the pixel is read after that.
        PumpUntilIdle();
        EXPECT_EQ(asked, hDlg);
        HDC dc = GetDC(hDlg);
        EXPECT_EQ(GetPixel(dc, 5, 5), answer != nullptr ? RGB(255, 0, 0) : GetSysColor(COLOR_3DFACE));
        ReleaseDC(hDlg, dc);
        DestroyWindow(hDlg);
    }
    // The brush has to outlive both rounds, because the procedure hands it out at every paint.
    DeleteObject(red);
}

TEST_F(DialogTest, PlacementFollowsOwnerCentreAndControlStyles) {
    usertest::Recorder recorder({});
    const HWND owner = recorder.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    // A popup's template position counts from the owner's client area, so its origin on the screen
    // is the base for the sums below.
    POINT ownerOrigin{0, 0};
    ClientToScreen(owner, &ownerOrigin);

    Template t = Dialog(WS_POPUP | WS_CAPTION);
    t.x = 10, t.y = 20, t.cx = 100, t.cy = 50;
    ASSERT_NE(Create(t, owner), nullptr);
    POINT client{0, 0};
    ClientToScreen(hDlg, &client);
    // Only the position is of interest, so the other two sides stay zero. The mapped values should
    // lead to the dialog's client corner, not to that of its frame.
    RECT at{10, 20, 0, 0};
    MapDialogRect(hDlg, &at);
    EXPECT_EQ(client.x, ownerOrigin.x + at.left);
    EXPECT_EQ(client.y, ownerOrigin.y + at.top);
    DestroyWindow(hDlg);

    // Position 10, 20 is still in the template, but centring overrides it.
    t.style |= DS_CENTER | DS_MODALFRAME;
    ASSERT_NE(Create(t, owner), nullptr);
    RECT work{}, rc{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    GetWindowRect(hDlg, &rc);
    // The sum of two opposite edges is twice the centre, which avoids halving. A difference of 1
    // is half a pixel, as when an odd size meets an even one.
    EXPECT_LE(std::abs((rc.left + rc.right) - (work.left + work.right)), 1);
    EXPECT_LE(std::abs((rc.top + rc.bottom) - (work.top + work.bottom)), 1);
    EXPECT_NE(GetWindowLongW(hDlg, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME, 0);
    DestroyWindow(hDlg);

    // DS_CONTROL makes the dialog part of its parent: the caption asked for is dropped, and
    // WS_EX_CONTROLPARENT lets Tab walk into it.
    Template child = Dialog(WS_CHILD | WS_CAPTION | DS_CONTROL);
    bytes = Build(child);
    // Storing the result in hDlg leaves its destruction to TearDown.
    hDlg = CreateDialogIndirectParamW(nullptr, dlgtest::AsTemplate(bytes), owner, TestDialogProc, 0);
    ASSERT_NE(hDlg, nullptr);
    EXPECT_EQ(GetParent(hDlg), owner);
    EXPECT_EQ(GetWindowLongW(hDlg, GWL_STYLE) & WS_CAPTION, 0);
    EXPECT_NE(GetWindowLongW(hDlg, GWL_EXSTYLE) & WS_EX_CONTROLPARENT, 0);
}

TEST_F(DialogTest, ItemIntegersTextAndChecks) {
    Template t;
    t.items = {{L"TestEdit", L"", 11, 0},
               {L"TestRadio", L"", 20, WS_GROUP},
               {L"TestRadio", L"", 21, 0},
               {L"TestRadio", L"", 22, 0},
               {L"TestCheck", L"", 30, WS_GROUP}};
    ASSERT_NE(Create(t), nullptr);

    struct Case {
        const wchar_t* text;
        BOOL isSigned;
        BOOL translated;
        UINT value;
    };
    // The rows pair the last number that fits with the first that doesn't: 4294967295 and
    // 4294967296 unsigned, 2147483647 and 2147483648 signed. Blanks around a number are accepted,
    // but a minus sign in unsigned mode, trailing letters, a lone sign and empty text are not. A
    // refused text gives 0, so only the flag tells it from a real zero.
    const Case cases[] = {
        {L"123", TRUE, TRUE, 123},
        {L"  -45 ", TRUE, TRUE, static_cast<UINT>(-45)},
        {L"-45", FALSE, FALSE, 0},
        {L"+7", FALSE, TRUE, 7},
        {L"4294967295", FALSE, TRUE, 4294967295u},
        {L"4294967296", FALSE, FALSE, 0},
        {L"2147483647", TRUE, TRUE, 2147483647u},
        {L"2147483648", TRUE, FALSE, 0},
        {L"-2147483648", TRUE, TRUE, 0x80000000u},
        {L"12a", TRUE, FALSE, 0},
        {L"", TRUE, FALSE, 0},
        {L"-", TRUE, FALSE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::wstring(c.text).size() << " chars, signed " << c.isSigned);
        ASSERT_TRUE(SetDlgItemTextW(hDlg, 11, c.text));
        // 2 is neither TRUE nor FALSE, so a flag that was never written fails the check.
        BOOL translated = 2;
        EXPECT_EQ(GetDlgItemInt(hDlg, 11, &translated, c.isSigned), c.value);
        EXPECT_EQ(translated, c.translated);
    }
    SetDlgItemInt(hDlg, 11, static_cast<UINT>(-5), TRUE);
    wchar_t text[16];
    EXPECT_EQ(GetDlgItemTextW(hDlg, 11, text, 16), 2u);
    EXPECT_STREQ(text, L"-5");
    // The same bits without a sign: 4294967296 - 5 = 4294967291.
    SetDlgItemInt(hDlg, 11, static_cast<UINT>(-5), FALSE);
    GetDlgItemTextW(hDlg, 11, text, 16);
    EXPECT_STREQ(text, L"4294967291");
    BOOL translated = TRUE;
    // No control has the id 99. The flag starts as TRUE, so the call itself must clear it.
    EXPECT_EQ(GetDlgItemInt(hDlg, 99, &translated, TRUE), 0u);
    EXPECT_FALSE(translated);

    CheckDlgButton(hDlg, 30, BST_CHECKED);
    CheckDlgButton(hDlg, 20, BST_CHECKED);
    // Checks 21 and clears the rest of 20 to 22, so the check just given to 20 goes. 30 lies
    // outside the range and keeps its own.
    ASSERT_TRUE(CheckRadioButton(hDlg, 20, 22, 21));
    EXPECT_EQ((std::vector<UINT>{IsDlgButtonChecked(hDlg, 20), IsDlgButtonChecked(hDlg, 21),
                                 IsDlgButtonChecked(hDlg, 22), IsDlgButtonChecked(hDlg, 30)}),
              (std::vector<UINT>{BST_UNCHECKED, BST_CHECKED, BST_UNCHECKED, BST_CHECKED}));
}

TEST_F(DialogTest, TabWalksTabStopsIntoControlParentsAndSelectsEdits) {
    // A child dialog of its own holds two more tab stops.
    Template t = Dialog(kVisibleDialog);
    // Of these, 12 is no tab stop and 13 is disabled, so Tab should pass over both.
    t.items = {{L"TestEdit", L"", 11, WS_TABSTOP},
               {L"TestStatic", L"label", 12, 0},
               {L"TestCheck", L"off", 13, WS_TABSTOP | WS_DISABLED},
               {L"TestEdit", L"", 14, WS_TABSTOP | WS_GROUP},
               {L"TestButton", L"OK", IDOK, WS_TABSTOP}};
    ASSERT_NE(Create(t), nullptr);
    const HWND inner = CreateWindowExW(WS_EX_CONTROLPARENT, L"TestStatic", L"", WS_CHILD | WS_VISIBLE, 0, 0,
                                       50, 50, hDlg, reinterpret_cast<HMENU>(50), nullptr, nullptr);
    // Tab follows z-order, so placing the inner window right after 14 puts its check box between
    // 14 and OK.
    SetWindowPos(inner, Item(14), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    CreateWindowExW(0, L"TestCheck", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 10, 10, inner,
                    reinterpret_cast<HMENU>(51), nullptr, nullptr);
    // GetDlgItem looks only at direct children, so the nested check box is looked up through the
    // inner window.
    const HWND innerCheck = GetDlgItem(inner, 51);
    ASSERT_EQ(GetFocus(), Item(11));

    std::vector<HWND> forward;
    // There are four stops after all: 11, 14, the inner check box and OK. Five steps from 11 go
    // once round and one further, which covers the wrap from OK to 11.
    for (int i = 0; i < 5; ++i) {
        TypeKey(VK_TAB);
        PumpUntilIdle();
        forward.push_back(GetFocus());
    }
    EXPECT_EQ(forward, (std::vector<HWND>{Item(14), innerCheck, Item(IDOK), Item(11), Item(14)}));

    controls.sent.clear();
    // Going back from 14, the first Tab reaches 11 and the second wraps to OK. The keys are all
    // queued before the pump, Shift's release included, so the direction must come from the key
    // state that belongs to each message.
    PressKey(VK_SHIFT);
    TypeKey(VK_TAB);
    TypeKey(VK_TAB);
    ReleaseKey(VK_SHIFT);
    PumpUntilIdle();
    EXPECT_EQ(GetFocus(), Item(IDOK));
    // Tabbing into an edit selects all of it; the check box got no selection.
    EXPECT_EQ(controls.Take(EM_SETSEL), (std::vector<Sent>{{Item(11), EM_SETSEL, 0}}));

    // With no starting control the search gives the first tab stop going forward and the last one
    // going back.
    EXPECT_EQ(GetNextDlgTabItem(hDlg, nullptr, FALSE), Item(11));
    EXPECT_EQ(GetNextDlgTabItem(hDlg, nullptr, TRUE), Item(IDOK));
    EXPECT_EQ(GetNextDlgTabItem(hDlg, Item(12), FALSE), Item(14)); // from a control without a tab stop
}

TEST_F(DialogTest, ArrowsMoveWithinTheGroupAndClickRadios) {
    Template t = Dialog(kVisibleDialog);
    // 20 to 23 form the first group, which ends where WS_GROUP on 11 starts the next.
    t.items = {{L"TestRadio", L"a", 20, WS_TABSTOP | WS_GROUP}, {L"TestRadio", L"b", 21, 0},
               {L"TestRadio", L"c", 22, WS_DISABLED},           {L"TestRadio", L"d", 23, 0},
               {L"TestEdit", L"", 11, WS_TABSTOP | WS_GROUP},   {L"TestEdit", L"", 12, 0}};
    ASSERT_NE(Create(t), nullptr);
    ASSERT_EQ(GetFocus(), Item(20));

    struct Step {
        BYTE key;
        int focus;
    };
    // From 20, Down goes to 21. Right skips the disabled 22 and lands on 23, Down wraps to 20, Up
    // wraps back to 23, and Left skips 22 again to reach 21.
    const Step steps[] = {{VK_DOWN, 21}, {VK_RIGHT, 23}, {VK_DOWN, 20}, {VK_UP, 23}, {VK_LEFT, 21}};
    for (const Step& s : steps) {
        TypeKey(s.key);
        PumpUntilIdle();
        EXPECT_EQ(GetFocus(), Item(s.focus)) << "key " << int{s.key};
    }
    // A TestRadio does not clear its neighbours when clicked, so this shows only that 21 was
    // clicked on the way.
    EXPECT_EQ(IsDlgButtonChecked(hDlg, 21), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(hDlg, 22), BST_UNCHECKED);

    // An edit that wants the arrows keeps them.
    SetFocus(Item(11));
    controls.sent.clear();
    TypeKey(VK_DOWN);
    PumpUntilIdle();
    EXPECT_EQ(GetFocus(), Item(11));
    EXPECT_EQ(controls.Take(WM_KEYDOWN), (std::vector<Sent>{{Item(11), WM_KEYDOWN, VK_DOWN}}));
    // 12 is the last of its group, so the next item wraps to the one that opens the group.
    EXPECT_EQ(GetNextDlgGroupItem(hDlg, Item(12), FALSE), Item(11));
}

TEST_F(DialogTest, EnterPressesTheDefaultButtonAndEscapeCancels) {
    RecordCommands();
    Template t = Dialog(kVisibleDialog);
    t.items = {{L"TestEdit", L"", 11, WS_TABSTOP},
               {L"TestAllKeys", L"", 12, WS_TABSTOP},
               {L"TestButton", L"Go", 30, WS_TABSTOP},
               {L"TestButton", L"Stop", 31, WS_TABSTOP}};
    ASSERT_NE(Create(t), nullptr);

    TypeKey(VK_RETURN); // no default button: IDOK
    TypeKey(VK_ESCAPE);
    PumpUntilIdle();
    SendMessageW(hDlg, DM_SETDEFID, 31, 0);
    // The low word is the id and the high word says that there is one.
    EXPECT_EQ(SendMessageW(hDlg, DM_GETDEFID, 0, 0), MAKELONG(31, DC_HASDEFID));
    TypeKey(VK_RETURN);
    PumpUntilIdle();
    SetFocus(Item(30)); // a focused push button is the one Enter presses
    TypeKey(VK_RETURN);
    PumpUntilIdle();
    EnableWindow(Item(31), FALSE); // a disabled default button does nothing
    SetFocus(Item(11));
    TypeKey(VK_RETURN);
    PumpUntilIdle();
    // Five Enter or Escape keys gave four commands: IDOK, IDCANCEL, the default 31, then the
    // focused 30. The last Enter met the disabled 31 and left nothing.
    EXPECT_EQ(commands, (std::vector<int>{IDOK, IDCANCEL, 31, 30}));

    // A control that wants every key gets Enter, Escape and Tab itself.
    commands.clear();
    SetFocus(Item(12));
    // Forgets the keys typed before, so the count of three below covers only Enter, Escape and
    // Tab.
    controls.sent.clear();
    for (BYTE key : {VK_RETURN, VK_ESCAPE, VK_TAB}) {
        TypeKey(key);
    }
    PumpUntilIdle();
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(GetFocus(), Item(12));
    EXPECT_EQ(controls.Take(WM_KEYDOWN).size(), 3u);
}

TEST_F(DialogTest, TheDefaultLookFollowsTheFocusedPushButton) {
    Template t = Dialog(kVisibleDialog);
    t.items = {{L"TestEdit", L"", 11, WS_TABSTOP},
               {L"TestButton", L"OK", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON},
               {L"TestButton", L"Other", 30, WS_TABSTOP}};
    ASSERT_NE(Create(t), nullptr);
    // Reads the style bit that a TestButton changes on BM_SETSTYLE, so it follows what the manager
    // tells the button.
    const auto isDefault = [&](int id) {
        return (GetWindowLongW(Item(id), GWL_STYLE) & BS_DEFPUSHBUTTON) != 0;
    };
    EXPECT_EQ(SendMessageW(hDlg, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));

    // With TRUE in lParam, wParam is the window to focus; with FALSE, as further down, it is a
    // direction, and 0 means forward.
    SendMessageW(hDlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(30)), TRUE);
    EXPECT_EQ(GetFocus(), Item(30));
    EXPECT_TRUE(isDefault(30));
    EXPECT_FALSE(isDefault(IDOK));

    SendMessageW(hDlg, WM_NEXTDLGCTL, 0, FALSE); // on to the next tab stop, the edit
    EXPECT_EQ(GetFocus(), Item(11));
    // The edit is no push button, so the default look returns to OK, the dialog's own default.
    EXPECT_FALSE(isDefault(30));
    EXPECT_TRUE(isDefault(IDOK));
}

TEST_F(DialogTest, MnemonicsFocusOrClickTheirControl) {
    RecordCommands();
    Template t = Dialog(kVisibleDialog);
    // A static cannot take the focus, so its mnemonic is meant for the control after it. In "&Sub
    // && more" the double ampersand is a plain character, and only S is a mnemonic.
    t.items = {{L"TestStatic", L"&Name:", 10, 0},
               {L"TestEdit", L"", 11, WS_TABSTOP},
               {L"TestCheck", L"&Sub && more", 12, WS_TABSTOP},
               {L"TestButton", L"&Go", 30, WS_TABSTOP}};
    ASSERT_NE(Create(t), nullptr);
    // Starts on a button, which does not ask for characters, and away from the two controls the
    // mnemonics should reach.
    SetFocus(Item(30));

    PressKey(VK_MENU);
    TypeKey('N');
    ReleaseKey(VK_MENU);
    PumpUntilIdle();
    EXPECT_EQ(GetFocus(), Item(11)); // the label's control

    PressKey(VK_MENU);
    TypeKey('S');
    ReleaseKey(VK_MENU);
    PumpUntilIdle();
    EXPECT_EQ(GetFocus(), Item(12));
    // The check box is clicked as well as focused, which also sends the first of the two commands
    // expected at the end.
    EXPECT_EQ(IsDlgButtonChecked(hDlg, 12), BST_CHECKED);

    // Without Alt a letter is a mnemonic where the focus does not want characters.
    TypeKey('G');
    PumpUntilIdle();
    EXPECT_EQ(GetFocus(), Item(12)); // a push button is clicked, not focused
    SetFocus(Item(11));
    controls.sent.clear();
    TypeKey('G');
    PumpUntilIdle();
    EXPECT_EQ(controls.Take(WM_CHAR), (std::vector<Sent>{{Item(11), WM_CHAR, L'g'}}));
    // 12 comes from Alt+S and 30 from the first G. Alt+N only moved the focus, and the second G
    // went into the edit as text.
    EXPECT_EQ(commands, (std::vector<int>{12, 30}));
}

TEST_F(DialogTest, ModalDialogDisablesItsOwnerUntilEndDialog) {
    usertest::Recorder recorder({});
    const HWND owner = recorder.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    SetActiveWindow(owner);
    int idles = 0;
    // DialogBoxIndirectParamW does not return until the dialog ends, so the key must come from
    // inside its loop. The loop tells the owner when it runs out of messages, and Escape is typed
    // at the first such notice only.
    recorder.On(WM_ENTERIDLE, [&](HWND, UINT, WPARAM wParam, LPARAM) -> LRESULT {
        EXPECT_EQ(wParam, MSGF_DIALOGBOX);
        if (++idles == 1) {
            TypeKey(VK_ESCAPE); // the user cancels the dialog
        }
        return 0;
    });
    bool ownerEnabledInDialog = true;
    std::vector<bool> atDestroy; // owner enabled, owner active
    g_dialogProc = [&](HWND h, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
        switch (message) {
        case WM_INITDIALOG:
            // Sampled here because the owner is disabled only while the dialog runs; after the
            // call it is enabled again.
            ownerEnabledInDialog = IsWindowEnabled(owner) != FALSE;
            return TRUE;
        case WM_COMMAND:
            // Ten times the id shows that the call returns what EndDialog was given and not the
            // command itself: Escape sends IDCANCEL, which is 2, and the call returns 20.
            EndDialog(h, LOWORD(wParam) * 10);
            return TRUE;
        case WM_DESTROY:
            // The owner must already be enabled and active when the dialog is destroyed. Were it
            // still disabled then, activation could pass to another window.
            atDestroy = {IsWindowEnabled(owner) != FALSE, GetActiveWindow() == owner};
            return FALSE;
        default:
            return FALSE;
        }
    };
    Template t = Dialog(WS_POPUP | WS_CAPTION);
    t.items = {{L"TestEdit", L"", 11, WS_TABSTOP}};
    bytes = Build(t);

    EXPECT_EQ(DialogBoxIndirectParamW(nullptr, dlgtest::AsTemplate(bytes), owner, TestDialogProc, 0),
              IDCANCEL * 10);
    EXPECT_FALSE(ownerEnabledInDialog);
    EXPECT_EQ(idles, 1);
    EXPECT_EQ(atDestroy, (std::vector<bool>{true, true}));
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(DialogTest, ModalLoopEndsOnQuitAndPostsItAgain) {
    g_dialogProc = [](HWND, UINT message, WPARAM, LPARAM) -> INT_PTR {
        if (message == WM_INITDIALOG) {
            // Posted before the modal loop starts, so the loop meets the quit message with no key
            // or EndDialog needed.
            PostQuitMessage(7);
            return TRUE;
        }
        return FALSE;
    };
    bytes = Build(Template{});
    DialogBoxIndirectParamW(nullptr, dlgtest::AsTemplate(bytes), nullptr, TestDialogProc, 0);
    MSG msg{};
    // GetMessageW returns 0 only for a quit message. Finding one here, with its exit code 7, shows
    // that the dialog's loop put back the one it took, so an outer loop would end as well.
    EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), FALSE);
    EXPECT_EQ(msg.wParam, 7u);

    // The control's class does not exist, so creation fails before any loop starts. That is
    // reported as -1, and WM_INITDIALOG posts no second quit.
    bytes = Build(Dialog(WS_POPUP, {{L"NoSuchClass", L"", 1, 0}}));
    EXPECT_EQ(DialogBoxIndirectParamW(nullptr, dlgtest::AsTemplate(bytes), nullptr, TestDialogProc, 0), -1);
}
