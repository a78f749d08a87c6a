// A top-level window's menu bar: its rows, its place in the non-client area and its look.

#include "tests/user/PaintFixture.h"
#include "tests/user/RectPrinter.h"

#include "tests/user/Recorder.h"

#include "platform/user/InputDriver.h"
#include "platform/user/MenuApi.h"
#include "platform/user/MenuBar.h"
#include "platform/user/PopupMenu.h"
#include "platform/user/PopupMenuTesting.h"

#include <functional>
#include <vector>

using usertest::PaintFixture;

namespace {

using MenuBarTest = PaintFixture;

// Ids count up from 100 in the order of the texts, so {File, Edit, View} get 100, 101 and 102. The
// bar belongs to the caller until SetMenu succeeds with it; a bar that was refused or detached has
// to be destroyed by hand.
HMENU MakeBar(std::initializer_list<const wchar_t*> texts) {
    const HMENU bar = CreateMenu();
    UINT id = 100;
    for (const wchar_t* text : texts) {
        AppendMenuW(bar, MF_STRING, id++, text);
    }
    return bar;
}

// The row layout is a plain calculation on widths, so it is tested without a window; 19 is the row
// height handed in. An item may end exactly on the bar's right edge: 30 + 40 + 30 = 100 stays in
// one row, while a last width of 31 would end at 101 and so starts the next row at x 0, y 19.
TEST(MenuBarLayoutTest, ItemsWrapToNewRowsWhenTheyDoNotFit) {
    using platform::user::LayoutMenuBarRows;
    // The rectangles are left, top, right, bottom, measured from the bar's own corner. No widths
    // give no rectangles.
    const struct {
        std::vector<int> widths;
        int barWidth;
        std::vector<RECT> expected;
    } cases[] = {
        {{}, 100, {}},
        {{30, 40}, 100, {{0, 0, 30, 19}, {30, 0, 70, 19}}},
        {{30, 40, 30}, 100, {{0, 0, 30, 19}, {30, 0, 70, 19}, {70, 0, 100, 19}}},
        {{30, 40, 31}, 100, {{0, 0, 30, 19}, {30, 0, 70, 19}, {0, 19, 31, 38}}},
        {{150, 20}, 100, {{0, 0, 150, 19}, {0, 19, 20, 38}}}, // too wide for any row: a row of its own
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LayoutMenuBarRows(c.widths, c.barWidth, 19), c.expected) << "bar " << c.barWidth;
    }
}

// One window goes through the bar's whole life: attached, measured, wrapped, detached, attached
// again and destroyed. The steps build on each other, since later numbers use the item rectangles
// and window size left by earlier ones.
TEST_F(MenuBarTest, TheBarTakesRowsBelowTheCaptionAndAnswersHitTests) {
    HWND hwnd = Make({100, 100, 400, 300}, kNoColour, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    // Measured before the menu is set, so that the loss of client height can be put down to the
    // bar alone.
    RECT before{};
    GetClientRect(hwnd, &before);
    const HMENU bar = MakeBar({L"&File", L"&Edit", L"&View"});
    ASSERT_TRUE(SetMenu(hwnd, bar));
    EXPECT_EQ(GetMenu(hwnd), bar);

    RECT client{};
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.bottom, before.bottom - GetSystemMetrics(SM_CYMENU));
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    // The client area is turned into screen coordinates and grown back to a window rectangle. With
    // TRUE for the menu, AdjustWindowRectEx adds a single menu row, so the round trip gives 100,
    // 100, 400, 300 only while the bar has one row; it has to come before the narrowing below.
    RECT adjusted{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
    AdjustWindowRectEx(&adjusted, WS_OVERLAPPEDWINDOW, TRUE, 0);
    EXPECT_EQ(adjusted, (RECT{100, 100, 400, 300}));

    // Frame 4 and caption 19 above the bar.
    RECT file{}, edit{};
    ASSERT_TRUE(GetMenuItemRect(hwnd, bar, 0, &file));
    ASSERT_TRUE(GetMenuItemRect(hwnd, bar, 1, &edit));
    // Item rectangles are in screen coordinates: 100 + 4 = 104 across and 100 + 4 + 19 = 123 down.
    EXPECT_EQ(file.left, 104);
    EXPECT_EQ(file.top, 123);
    EXPECT_EQ(file.bottom, 123 + GetSystemMetrics(SM_CYMENU));
    EXPECT_EQ(edit.left, file.right);
    // Index 3 is one past the last item. The next line still takes its point from edit, so the
    // test also relies on the failed call leaving that rectangle as it was.
    EXPECT_FALSE(GetMenuItemRect(hwnd, bar, 3, &edit));
    const POINT inEdit{edit.left + 2, edit.top + 2};
    EXPECT_EQ(MenuItemFromPoint(hwnd, bar, inEdit), 1);
    EXPECT_EQ(SendMessageW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(inEdit.x, inEdit.y)), HTMENU);
    // The bar answers over its full width: x 390 is still inside the right frame, which begins at
    // 396, and y 130 lies in the row that starts at 123.
    EXPECT_EQ(SendMessageW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(390, 130)), HTMENU) << "right of the last item";
    EXPECT_EQ(SendMessageW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(200, 150)), HTCLIENT);

    // Narrowed so that the items wrap, the bar grows a row once the frame is laid out again (sizing
    // alone keeps the frame's thickness).
    SetWindowPos(hwnd, nullptr, 0, 0, (file.right - file.left) + 2 * 4 + 4, 200, SWP_NOMOVE | SWP_NOZORDER);
    // The new size leaves a client width of File's width + 4, too little for Edit beside it. Edit
    // therefore moves to the second row and View to the third, but only after this call has the
    // frame worked out again.
    DrawMenuBar(hwnd);
    ASSERT_TRUE(GetMenuItemRect(hwnd, bar, 1, &edit));
    EXPECT_EQ(edit.top, 123 + GetSystemMetrics(SM_CYMENU));
    RECT view{};
    ASSERT_TRUE(GetMenuItemRect(hwnd, bar, 2, &view));
    POINT wrapped{0, 0};
    ClientToScreen(hwnd, &wrapped);
    // The client area starts where the last row ends, so its top is compared with View, the item
    // in that row.
    EXPECT_EQ(wrapped.y, view.bottom);

    // Setting no menu lays the frame out again by itself, without DrawMenuBar, and leaves the bar
    // alive.
    ASSERT_TRUE(SetMenu(hwnd, nullptr));
    GetClientRect(hwnd, &client);
    // With the bar gone, the height of 200 loses 4 + 19 at the top and 4 at the bottom, which
    // leaves 173.
    EXPECT_EQ(client.bottom, 200 - 23 - 4);
    EXPECT_EQ(GetMenu(hwnd), nullptr);
    EXPECT_TRUE(IsMenu(bar)) << "the old menu is the caller's";

    // Attached once more because only a menu that is set on the window is destroyed along with it.
    ASSERT_TRUE(SetMenu(hwnd, bar));
    DestroyWindow(hwnd);
    EXPECT_FALSE(IsMenu(bar)) << "a window's menu goes with it";

    HWND parent = Make({0, 0, 100, 100});
    HWND child = Make({0, 0, 50, 50}, kNoColour, WS_CHILD | WS_VISIBLE, parent);
    const HMENU other = MakeBar({L"x"});
    // A child window can't have a menu bar. The refused menu stays with the caller, which is why
    // it is destroyed below.
    EXPECT_FALSE(SetMenu(child, other));
    EXPECT_EQ(GetMenu(child), nullptr);
    DestroyMenu(other);
}

TEST_F(MenuBarTest, TheBarIsDrawnInTheMenuColoursWithGrayedItemsGrayed) {
    HWND hwnd = Make({0, 0, 300, 200}, RGB(255, 255, 255), WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    const HMENU bar = MakeBar({L"&File", L"&Edit"});
    // Grayed before the bar is attached, so the first drawing already has to show it.
    EnableMenuItem(bar, 1, MF_BYPOSITION | MF_GRAYED);
    SetMenu(hwnd, bar);
    Pump();
    RECT file{}, edit{};
    GetMenuItemRect(hwnd, bar, 0, &file);
    GetMenuItemRect(hwnd, bar, 1, &edit);
    // x 280 lies to the right of both items, where the bar shows its bare background.
    EXPECT_EQ(Screen(280, file.top + 5), GetSysColor(COLOR_MENU));
    // One screenshot for all the counting: reading the screen pixel by pixel composes it each time.
    const auto shot = platform::display::Screenshot();
    // Counts the pixels of exactly one colour. Right and bottom are excluded, as usual for a RECT,
    // and the item rectangles can index the screenshot directly because both are in screen
    // coordinates.
    const auto count = [&shot](const RECT& r, COLORREF colour) {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y) {
            const BYTE* row = shot->Row(y);
            for (int x = r.left; x < r.right; ++x) {
                const BYTE* px = row + 4 * x; // B, G, R, A
                n += RGB(px[2], px[1], px[0]) == colour ? 1 : 0;
            }
        }
        return n;
    };
    // The number of text pixels depends on the font, so the test asks for some rather than for an
    // exact count. For the grayed item it also asks that no pixel has the normal text colour,
    // which works as long as the two system colours differ.
    EXPECT_GT(count(file, GetSysColor(COLOR_MENUTEXT)), 0);
    EXPECT_GT(count(edit, GetSysColor(COLOR_GRAYTEXT)), 0);
    EXPECT_EQ(count(edit, GetSysColor(COLOR_MENUTEXT)), 0);
    EXPECT_EQ(Screen(150, file.bottom + 5), RGB(255, 255, 255)) << "the client area starts below the bar";

    HiliteMenuItem(hwnd, bar, 0, MF_BYPOSITION | MF_HILITE);
    Pump();
    // Read from the screen anew, because the screenshot above was taken before the highlight. The
    // item's left edge now has the shadow colour, though no popup was opened.
    EXPECT_EQ(Screen(file.left, file.top + 5), GetSysColor(COLOR_3DSHADOW));
}

// File (New, Exit), Edit (Copy) and Help, a command on the bar itself.
HMENU MakeFullBar() {
    // Both popups belong to the bar once they are appended, and the bar belongs to the window
    // after SetMenu, so callers have nothing to destroy.
    const HMENU bar = CreateMenu();
    const HMENU file = CreatePopupMenu();
    AppendMenuW(file, MF_STRING, 1001, L"&New");
    AppendMenuW(file, MF_STRING, 1002, L"E&xit");
    const HMENU edit = CreatePopupMenu();
    AppendMenuW(edit, MF_STRING, 2001, L"&Copy");
    // With MF_POPUP the id argument carries the popup's handle instead of a command id.
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"&File");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), L"&Edit");
    AppendMenuW(bar, MF_STRING, 3001, L"&Help");
    return bar;
}

TEST(MenuBarKeysTest, AltF10MnemonicsArrowsAndClicksReachTheBarsCommands) {
    using namespace platform::user::input;
    std::vector<UINT> commands;
    usertest::Recorder recorder({});
    // The low word of wParam is the id of the chosen item; the cases compare the ids in the order
    // they arrive.
    recorder.On(WM_COMMAND, [&](HWND, UINT, WPARAM w, LPARAM) {
        commands.push_back(LOWORD(w));
        return 0;
    });
    const HWND hwnd = recorder.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    const HWND child = recorder.Create(WS_CHILD | WS_VISIBLE, hwnd, 1);
    const HMENU bar = MakeFullBar();
    SetMenu(hwnd, bar);
    SetFocus(child); // the keys reach the top-level window's bar from its focused child
    RECT edit{};
    GetMenuItemRect(hwnd, bar, 1, &edit);
    // Alt pressed and released with no key between them activates the bar with its first item
    // selected and no popup open.
    const auto alt = [] {
        PressKey(VK_MENU);
        ReleaseKey(VK_MENU);
    };
    // The key is captured by value, since the returned step runs long after this call has ended.
    // Alt is still down when the letter comes, which makes it a mnemonic.
    const auto altWith = [](BYTE vk) {
        return [vk] {
            PressKey(VK_MENU);
            TypeKey(vk);
            ReleaseKey(VK_MENU);
        };
    };
    const auto keys = [](std::vector<BYTE> vks) {
        return [vks] {
            for (const BYTE vk : vks) {
                TypeKey(vk);
            }
        };
    };
    // Posts the non-client message directly, with a point just inside Edit, instead of driving the
    // mouse.
    const auto click = [&] {
        PostMessageW(hwnd, WM_NCLBUTTONDOWN, HTMENU, MAKELPARAM(edit.left + 2, edit.top + 2));
    };
    // The paths walk the bar File, Edit, Help and wrap at its ends: F10 selects File, Left goes
    // round to Help, and Enter sends 3001. Escape in a popup returns to the bar with its item
    // still selected, so E, Escape, Right lands on Help, where Down has nothing to open. Left from
    // Edit's popup opens File with New already selected, so one Down reaches Exit, 1002.
    const struct {
        const char* name;
        std::vector<std::function<void()>> input;
        std::vector<UINT> expected;
    } cases[] = {
        {"alt, down, enter", {alt, keys({VK_DOWN, VK_RETURN})}, {1001}},
        {"alt, right, down, enter", {alt, keys({VK_RIGHT, VK_DOWN, VK_RETURN})}, {2001}},
        {"alt+f, x", {altWith('F'), keys({'X'})}, {1002}},
        {"f10, left, enter", {keys({VK_F10, VK_LEFT, VK_RETURN})}, {3001}},
        {"alt, e, escape, right, down, enter",
         {alt, keys({'E', VK_ESCAPE, VK_RIGHT, VK_DOWN, VK_RETURN})},
         {3001}},
        {"down in an open popup, left to the previous one",
         {altWith('E'), keys({VK_LEFT, VK_DOWN, VK_RETURN})},
         {1002}},
        {"alt, escape", {alt, keys({VK_ESCAPE, 'F'})}, {}},
        {"click, down, enter", {click, keys({VK_DOWN, VK_RETURN})}, {2001}},
        {"click twice", {click, click, keys({VK_DOWN, VK_RETURN})}, {}},
    };
    // The steps of a case all run before any pumping, so the menu has to pick its later keys out
    // of input that is already waiting.
    for (const auto& c : cases) {
        commands.clear();
        for (const auto& step : c.input) {
            step();
        }
        PumpUntilIdle();
        EXPECT_EQ(commands, c.expected) << c.name;
        // Edit must not stay highlighted, whether the menu ended with a command or was cancelled.
        EXPECT_EQ(GetMenuState(bar, 1, MF_BYPOSITION) & MF_HILITE, 0u) << c.name;
    }
}

// Real mouse input on the bar and its popups; each step after the first runs when the menu waits.
TEST(MenuBarKeysTest, ClicksAndMovesOpenChooseAndEndTheBarsMenus) {
    using namespace platform::user::input;
    std::vector<UINT> commands;
    // Index of the next step to run. It starts at 1 in each case, because the loop below runs step
    // 0 itself.
    size_t step = 0;
    bool escaped = false; // a menu still open after the last step is escaped and the case fails
    // Points into the current case. The handler below reads it without a check, so it has to be
    // set before any input can open a menu.
    const std::vector<std::function<void()>>* steps = nullptr;
    usertest::Recorder recorder({});
    recorder.On(WM_COMMAND, [&](HWND, UINT, WPARAM w, LPARAM) {
        commands.push_back(LOWORD(w));
        return 0;
    });
    // An open menu sends WM_ENTERIDLE to its owner when it has run out of messages, so each step
    // starts only after the previous one has been dealt with. The index is raised before the step
    // is called, which keeps a step from running twice.
    recorder.On(WM_ENTERIDLE, [&](HWND, UINT, WPARAM, LPARAM l) {
        if (step < steps->size()) {
            (*steps)[step++]();
        } else {
            escaped = true;
            // For a menu, lParam is the popup's window. The first Escape closes the popup and the
            // second leaves the bar, so that pumping can come to an end.
            PostMessageW(reinterpret_cast<HWND>(l), WM_KEYDOWN, VK_ESCAPE, 0);
            PostMessageW(reinterpret_cast<HWND>(l), WM_KEYDOWN, VK_ESCAPE, 0);
        }
        return 0;
    });
    const HWND hwnd = recorder.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    const HMENU bar = MakeFullBar();
    SetMenu(hwnd, bar);
    // The rectangle is looked up when the step runs, not when the table is built, because a
    // popup's items have a place on the screen only while it is open.
    const auto centre = [&](HMENU menu, int item) {
        RECT r{};
        EXPECT_TRUE(GetMenuItemRect(hwnd, menu, static_cast<UINT>(item), &r));
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    };
    const auto clickItem = [&](HMENU menu, int item) { return [=] { Click(centre(menu, item)); }; };
    const auto moveTo = [&](HMENU menu, int item) { return [=] { MoveMouse(centre(menu, item)); }; };
    const HMENU file = GetSubMenu(bar, 0);
    const HMENU edit = GetSubMenu(bar, 1);
    // With a popup open, moving over another bar item switches to that item's popup, so File's
    // Exit can be clicked after Edit was opened. A click on Help sends its command at once, while
    // a click outside or a second click on Edit closes the menu without a command.
    const struct {
        const char* name;
        std::vector<std::function<void()>> steps; // the first opens Edit from the bar
        std::vector<UINT> expected;
    } cases[] = {
        {"click Edit, click Copy", {clickItem(bar, 1), clickItem(edit, 0)}, {2001}},
        {"click Edit, over File, click Exit",
         {clickItem(bar, 1), moveTo(bar, 0), clickItem(file, 1)},
         {1002}},
        {"click Edit, click Help on the bar", {clickItem(bar, 1), clickItem(bar, 2)}, {3001}},
        {"click Edit, click outside",
         {clickItem(bar, 1),
          [] {
              Click(POINT{900, 700});
          }},
         {}},
        {"click Edit twice", {clickItem(bar, 1), clickItem(bar, 1)}, {}},
    };
    for (const auto& c : cases) {
        commands.clear();
        steps = &c.steps;
        step = 1;
        escaped = false;
        // Run directly, because no menu is open yet that could report being idle.
        c.steps.front()();
        PumpUntilIdle();
        EXPECT_FALSE(escaped) << c.name;
        EXPECT_EQ(commands, c.expected) << c.name;
        EXPECT_EQ(GetMenuState(bar, 1, MF_BYPOSITION) & MF_HILITE, 0u) << c.name;
        // The mouse capture has to be given back however the menu ended.
        EXPECT_EQ(GetCapture(), nullptr) << c.name;
    }
}

} // namespace

TEST(SystemMenuTest, ItemsFollowTheWindowAndTheChoiceComesAsASystemCommand) {
    using namespace platform::user::input;
    std::vector<WPARAM> commands;
    usertest::Recorder recorder({});
    recorder.On(WM_SYSCOMMAND, [&](HWND h, UINT m, WPARAM w, LPARAM l) {
        // The system uses the low four bits of a WM_SYSCOMMAND wParam for itself, so they are
        // masked off before comparing.
        commands.push_back(w & 0xFFF0);
        // Passed on after recording, since it is the default handling that opens the menu and
        // restores the window.
        return DefWindowProcW(h, m, w, l);
    });
    const HWND window = recorder.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    const HMENU menu = GetSystemMenu(window, FALSE);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GetSystemMenu(window, FALSE), menu) << "one copy a window";
    EXPECT_EQ(GetMenuItemCount(menu), 7);
    EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, 0), static_cast<UINT>(SC_CLOSE));
    // GetSystemMenu is called before each reading, as a program would do before showing the menu,
    // so the gray states are those of the window at that moment.
    const auto grayed = [&](WPARAM command) {
        GetSystemMenu(window, FALSE);
        return (GetMenuState(menu, static_cast<UINT>(command), MF_BYCOMMAND) & MF_GRAYED) != 0;
    };
    EXPECT_TRUE(grayed(SC_RESTORE));
    EXPECT_FALSE(grayed(SC_MAXIMIZE));
    // Maximizing turns the states round: Restore becomes available, while Maximize, Move and Size
    // are grayed.
    ShowWindow(window, SW_MAXIMIZE);
    EXPECT_FALSE(grayed(SC_RESTORE));
    EXPECT_TRUE(grayed(SC_MAXIMIZE));
    EXPECT_TRUE(grayed(SC_MOVE));
    EXPECT_TRUE(grayed(SC_SIZE));
    EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    // The check calls GetSystemMenu again, so it shows that bringing the items up to date doesn't
    // undo the program's graying of Close.
    EXPECT_TRUE(grayed(SC_CLOSE)) << "the program's own change stands";

    // Alt+Space shows it below the caption's icon; the item chosen arrives as WM_SYSCOMMAND.
    platform::user::SetPopupMenuAnswer(static_cast<UINT>(SC_RESTORE));
    PressKey(VK_MENU);
    TypeKey(VK_SPACE);
    ReleaseKey(VK_MENU);
    PumpUntilIdle();
    EXPECT_EQ(platform::user::LastPopupMenu().menu, menu);
    // Two commands arrive: SC_KEYMENU for the keys, then SC_RESTORE for the prepared answer. The
    // window is still maximized from above, so the restore has an effect that IsZoomed can show.
    EXPECT_EQ(commands, (std::vector<WPARAM>{SC_KEYMENU, SC_RESTORE}));
    EXPECT_FALSE(IsZoomed(window));

    // TRUE gives up the window's copy and returns no handle; the old handle is dead from then on.
    // Asking with FALSE afterwards makes a new one.
    EXPECT_EQ(GetSystemMenu(window, TRUE), nullptr);
    EXPECT_FALSE(IsMenu(menu));
    EXPECT_EQ(GetSystemMenu(recorder.Create(WS_POPUP), FALSE), nullptr) << "no WS_SYSMENU, no system menu";
    const HMENU again = GetSystemMenu(window, FALSE);
    DestroyWindow(window);
    EXPECT_FALSE(IsMenu(again)) << "it goes with its window";
}

TEST(SystemMenuTest, AltF4ClosesTheTopLevelWindowWithACommandOfNoCursorPoint) {
    using namespace platform::user::input;
    std::vector<std::pair<WPARAM, LPARAM>> commands;
    usertest::Recorder recorder({});
    recorder.On(WM_SYSCOMMAND, [&](HWND h, UINT m, WPARAM w, LPARAM l) {
        // lParam is kept too, because it would hold the cursor position for a command chosen with
        // the mouse.
        commands.emplace_back(w & 0xFFF0, l);
        return DefWindowProcW(h, m, w, l);
    });
    const HWND window = recorder.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    SetFocus(recorder.Create(WS_CHILD | WS_VISIBLE, window, 1)); // the keys reach it from its child
    PressKey(VK_MENU);
    TypeKey(VK_F4);
    ReleaseKey(VK_MENU);
    PumpUntilIdle();
    // The list holds one entry, so the keys must not produce a second command such as SC_KEYMENU
    // when Alt is released. The 0 is the missing cursor point.
    EXPECT_EQ(commands, (std::vector<std::pair<WPARAM, LPARAM>>{{SC_CLOSE, 0}}));
    EXPECT_FALSE(IsWindow(window));
}
