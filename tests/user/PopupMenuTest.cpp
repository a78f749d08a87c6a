// Popup menus: where they go, how they look, and the loop that tracks them by keys and mouse.

#include "tests/user/Recorder.h"
#include "tests/user/RectPrinter.h"

#include "platform/display/HeadlessDisplay.h"
#include "platform/kernel/LastError.h"
#include "platform/user/InputDriver.h"
#include "platform/user/MenuApi.h"
#include "platform/user/MenuBar.h"
#include "platform/user/PopupMenu.h"
#include "platform/user/PopupMenuLayout.h"
#include "platform/user/PopupMenuTesting.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using platform::user::input::TypeKey;
using usertest::Entry;
using usertest::Recorder;

namespace {

// Command ids must not be 0, because TPM_RETURNCMD returns 0 when nothing was chosen.
constexpr UINT kOpen = 101, kSave = 102, kExit = 103, kPrint = 104, kInner = 201;

// Open, a separator, Save, Print (grayed), a submenu with Inner, Exit.
HMENU MakePopup() {
    // The order of appending fixes the positions that the tests use: 0 Open, 1 the separator, 2
    // Save, 3 Print, 4 the submenu, 5 Exit.
    const HMENU popup = CreatePopupMenu();
    const HMENU sub = CreatePopupMenu();
    AppendMenuW(sub, MF_STRING, kInner, L"&Inner");
    AppendMenuW(popup, MF_STRING | MF_CHECKED, kOpen, L"&Open\tCtrl+O");
    AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(popup, MF_STRING, kSave, L"&Save");
    AppendMenuW(popup, MF_STRING | MF_GRAYED, kPrint, L"&Print");
    // With MF_POPUP the id argument carries the submenu's handle. The submenu then belongs to the
    // popup, and DestroyMenu on the popup destroys both.
    AppendMenuW(popup, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"S&ub");
    AppendMenuW(popup, MF_STRING, kExit, L"E&xit");
    return popup;
}

// Queues the keys before the menu opens, because TrackPopupMenu does not return until the menu
// ends. The keys must therefore be enough to end it.
void TypeKeys(const std::vector<BYTE>& keys) {
    for (const BYTE vk : keys) {
        TypeKey(vk);
    }
}

// The centre of a popup item in the popup window's client coordinates.
LPARAM ItemCentre(HMENU menu, int index) {
    // Measures the layout afresh from the menu's items and needs no popup window, so case tables
    // can call it before the menu is shown. The index must be a valid position.
    const auto layout = platform::user::MeasurePopup(platform::user::ReadPopupItems(menu));
    const RECT& r = layout.items[static_cast<size_t>(index)];
    return MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

TEST(PopupMenuPlaceTest, PopupsFollowTheAlignmentAndStayInTheWorkArea) {
    using platform::user::PlacePopup;
    const RECT work{0, 0, 1000, 800};
    const SIZE size{100, 50};
    // At (950, 780) the popup would reach 1050 and 830, past both edges, so it ends at the point
    // instead: 850 to 950 and 730 to 780. At (10, 300), right-aligned, it would start at -90 and
    // is moved to 0. Centred on 990 it would reach 1040, so it too ends at the point, from 890 to
    // 990.
    const struct {
        POINT at;
        UINT flags;
        RECT expected;
    } cases[] = {
        {{200, 300}, TPM_LEFTALIGN | TPM_TOPALIGN, {200, 300, 300, 350}},
        {{200, 300}, TPM_CENTERALIGN | TPM_VCENTERALIGN, {150, 275, 250, 325}},
        {{200, 300}, TPM_RIGHTALIGN | TPM_BOTTOMALIGN, {100, 250, 200, 300}},
        {{950, 780}, TPM_LEFTALIGN, {850, 730, 950, 780}}, // flipped to the other side of the point
        {{10, 300}, TPM_RIGHTALIGN, {0, 300, 100, 350}},   // pushed back inside
        {{990, 10}, TPM_CENTERALIGN, {890, 10, 990, 60}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlacePopup(c.at, size, c.flags, work), c.expected) << c.at.x << ", " << c.at.y;
    }
    // A submenu opens on the right of its parent, or on the left where the right has no room.
    EXPECT_EQ(platform::user::PlaceSubmenu({110, 200, 200, 219}, {107, 100, 203, 300}, size, work),
              (RECT{200, 197, 300, 247}));
    // The item ends at 990, and 990 + 100 is past 1000, so the submenu ends at the item's left
    // edge: 910 - 100 = 810. Its top is 3 above the item's, the width of the popup's border, which
    // puts its first row level with the item.
    EXPECT_EQ(platform::user::PlaceSubmenu({910, 200, 990, 219}, {907, 100, 993, 300}, size, work),
              (RECT{810, 197, 910, 247}));
}

TEST(PopupMenuPlaceTest, RowsLineUpLabelsAndAcceleratorsInColumns) {
    // Each row gives whether it is a separator, its label width and its accelerator width; then
    // come the row height 19, the separator height 9 and the side margin 17. The widest label, 60,
    // and the widest accelerator, 30, come from different rows, so the columns must be sized over
    // all rows. That makes accelLeft 92 and the popup 142 by 53.
    const auto layout =
        platform::user::LayoutPopupRows({{false, 40, 30}, {true, 0, 0}, {false, 60, 0}}, 19, 9, 17);
    EXPECT_EQ(layout.labelLeft, 3 + 17);
    EXPECT_EQ(layout.accelLeft, 3 + 17 + 60 + 12);
    EXPECT_EQ(layout.size.cx, layout.accelLeft + 30 + 17 + 3);
    EXPECT_EQ(layout.size.cy, 3 + 19 + 9 + 19 + 3);
    EXPECT_EQ(layout.items[1], (RECT{3, 22, layout.size.cx - 3, 31}));
}

// Gives each test a focused owner window and a fresh menu. The recorder destroys the owner, while
// the menu is destroyed in TearDown.
class PopupMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_owner = m_recorder.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        SetFocus(m_owner);
        m_menu = MakePopup();
    }
    void TearDown() override { DestroyMenu(m_menu); }

    // Pumps what the menu left behind (its posted WM_COMMAND) and returns the commands seen.
    std::vector<UINT> Commands() {
        // Dispatching also brings the command to the owner's procedure, where the recorder notes
        // it, so a test that expects WM_COMMAND among the entries calls this before Take. It also
        // drains keys the menu did not use.
        std::vector<UINT> commands;
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_COMMAND) {
                commands.push_back(LOWORD(msg.wParam));
            }
            DispatchMessageW(&msg);
        }
        return commands;
    }

    // WM_ENTERIDLE is not watched: tests handle it with On, which works for unwatched messages
    // too, and its arrivals would clutter the expected order.
    Recorder m_recorder{{WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP, WM_MENUSELECT, WM_UNINITMENUPOPUP,
                         WM_EXITMENULOOP, WM_COMMAND}};
    HWND m_owner = nullptr;
    HMENU m_menu = nullptr;
};

TEST_F(PopupMenuTest, KeysMoveChooseOpenAndClose) {
    // With 'U', Escape, Down, Return, the first key opens the submenu, Escape closes just that
    // level with its item still selected, Down moves on to Exit and Return chooses it. Cases that
    // expect 0 end with a key that closes the menu, or tracking would go on waiting.
    const struct {
        std::vector<BYTE> keys;
        UINT expected;
    } cases[] = {
        {{VK_DOWN, VK_RETURN}, kOpen},
        {{VK_DOWN, VK_DOWN, VK_RETURN}, kSave}, // over the separator
        {{VK_UP, VK_RETURN}, kExit},            // round the end
        {{'S', VK_RETURN}, kSave},              // a mnemonic chooses at once
        {{'X'}, kExit},
        {{'U', VK_RETURN}, kInner}, // into the submenu, its first item selected
        {{VK_UP, VK_UP, VK_RIGHT, VK_RETURN}, kInner},
        {{'U', VK_LEFT, VK_ESCAPE}, 0}, // out of the submenu, then out of the menu
        {{'U', VK_ESCAPE, VK_DOWN, VK_RETURN}, kExit},
        {{'P', VK_RETURN, VK_ESCAPE}, 0}, // a grayed item is not chosen
        {{VK_DOWN, VK_MENU}, 0},
    };
    for (const auto& c : cases) {
        TypeKeys(c.keys);
        EXPECT_EQ(TrackPopupMenu(m_menu, TPM_RETURNCMD, 100, 100, 0, m_owner, nullptr),
                  static_cast<BOOL>(c.expected))
            << "keys from " << c.keys.front();
        // This also removes leftovers such as the Return after 'S', which would otherwise wait for
        // the next case's menu.
        EXPECT_EQ(Commands(), std::vector<UINT>{}) << "TPM_RETURNCMD returns the command instead";
    }
}

TEST_F(PopupMenuTest, TheOwnerHearsTheMenuInOrderAndGetsTheCommandPosted) {
    TypeKeys({'U', VK_RETURN});
    // Throws away what creating and focusing the owner recorded.
    m_recorder.Take();
    EXPECT_TRUE(TrackPopupMenu(m_menu, TPM_LEFTALIGN, 100, 100, 0, m_owner, nullptr));
    EXPECT_EQ(Commands(), std::vector<UINT>{kInner});
    // The first WM_INITMENUPOPUP and WM_MENUSELECT are for the popup and its submenu item, the
    // second pair for the submenu and Inner. Both popups then close, a last WM_MENUSELECT reports
    // the end, and WM_COMMAND comes after WM_EXITMENULOOP because it is posted and arrives once
    // Commands pumps it.
    const std::vector<UINT> expected{WM_ENTERMENULOOP,   WM_INITMENU,        WM_INITMENUPOPUP,
                                     WM_MENUSELECT,      WM_INITMENUPOPUP,   WM_MENUSELECT,
                                     WM_UNINITMENUPOPUP, WM_UNINITMENUPOPUP, WM_MENUSELECT,
                                     WM_EXITMENULOOP,    WM_COMMAND};
    std::vector<UINT> seen;
    for (const Entry& e : m_recorder.Take()) {
        seen.push_back(e.second);
    }
    EXPECT_EQ(seen, expected);

    TypeKeys({VK_DOWN, VK_RETURN});
    EXPECT_EQ(TrackPopupMenu(m_menu, TPM_RETURNCMD | TPM_NONOTIFY, 100, 100, 0, m_owner, nullptr),
              static_cast<BOOL>(kOpen));
    // TPM_NONOTIFY keeps the menu messages from the owner, and TPM_RETURNCMD keeps back the
    // command, so nothing is recorded.
    EXPECT_EQ(m_recorder.Take(), std::vector<Entry>{});
}

TEST_F(PopupMenuTest, MouseMessagesAtThePopupSelectAndChoose) {
    // Each case runs from the owner's WM_ENTERIDLE, when the popup is up and waiting.
    const auto post = [](UINT message, LPARAM at) {
        // Posted and not sent, so that the handler returns first and the menu's own loop picks the
        // message up.
        return [message, at](HWND popup, HWND) { PostMessageW(popup, message, 0, at); };
    };
    const auto clickOwner = [](HWND, HWND owner) {
        PostMessageW(owner, WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5));
    };
    // A click that must be ignored is followed by one on the owner, which ends the menu with 0. A
    // right click on Exit counts only with TPM_RIGHTBUTTON.
    const struct {
        UINT flags;
        std::vector<std::function<void(HWND, HWND)>> steps; // one per WM_ENTERIDLE
        UINT expected;
    } cases[] = {
        {0, {post(WM_MOUSEMOVE, ItemCentre(m_menu, 2)), post(WM_LBUTTONUP, ItemCentre(m_menu, 2))}, kSave},
        {0, {post(WM_LBUTTONUP, ItemCentre(m_menu, 3)), clickOwner}, 0}, // grayed
        {0, {post(WM_LBUTTONUP, ItemCentre(m_menu, 1)), clickOwner}, 0}, // a separator
        {0, {post(WM_RBUTTONUP, ItemCentre(m_menu, 5)), clickOwner}, 0},
        {TPM_RIGHTBUTTON, {post(WM_RBUTTONUP, ItemCentre(m_menu, 5))}, kExit},
        {0, {clickOwner}, 0},
    };
    for (const auto& c : cases) {
        size_t step = 0;
        HWND shown = nullptr;
        // Replaces the handler of the case before, which refers to that case's own step and shown.
        m_recorder.On(WM_ENTERIDLE, [&](HWND owner, UINT, WPARAM w, LPARAM l) {
            EXPECT_EQ(w, MSGF_MENU);
            shown = reinterpret_cast<HWND>(l);
            if (step < c.steps.size()) {
                // The step is counted before it runs, so a nested WM_ENTERIDLE would go on to the
                // next step and not repeat this one.
                c.steps[step++](shown, owner);
            }
            return 0;
        });
        EXPECT_EQ(TrackPopupMenu(m_menu, TPM_RETURNCMD | c.flags, 100, 100, 0, m_owner, nullptr),
                  static_cast<BOOL>(c.expected));
        // Also proves that ignored clicks left the menu open: the second step runs only if the
        // menu becomes idle again after the first.
        EXPECT_EQ(step, c.steps.size());
        EXPECT_FALSE(IsWindow(shown)) << "the popup goes when the menu ends";
    }
}

// Real mouse input, which reaches the menu through the capture it holds. Each step runs when the
// menu waits; a menu still open after the last step is escaped and the case fails.
TEST_F(PopupMenuTest, ClicksThroughTheMouseChooseOrEndTheMenu) {
    using platform::user::input::Click;
    using platform::user::input::MoveMouse;
    const HMENU sub = GetSubMenu(m_menu, 4);
    // Reads the item's place in screen coordinates, which Click and MoveMouse take. With no window
    // given, the menu itself must be on the screen.
    const auto centre = [](HMENU menu, int item) {
        RECT r{};
        EXPECT_TRUE(GetMenuItemRect(nullptr, menu, static_cast<UINT>(item), &r));
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    };
    // Returns a step that looks up the place when it runs, since the popup is not shown yet when
    // the case table is built. The step holds copies, so it does not depend on the arguments given
    // here.
    const auto clickItem = [&](HMENU menu, int item) { return [=] { Click(centre(menu, item)); }; };
    const auto moveTo = [&](HMENU menu, int item) { return [=] { MoveMouse(centre(menu, item)); }; };
    // Far to the right of and below a popup opened at (100, 100).
    const auto clickOutside = [] { Click(POINT{900, 700}); };
    const struct {
        const char* name;
        std::vector<std::function<void()>> steps;
        UINT expected;
    } cases[] = {
        {"click an item", {clickItem(m_menu, 2)}, kSave},
        {"into the submenu, click its item", {moveTo(m_menu, 4), clickItem(sub, 0)}, kInner},
        {"click outside", {clickOutside}, 0},
        {"click a grayed item, then outside", {clickItem(m_menu, 3), clickOutside}, 0},
    };
    for (const auto& c : cases) {
        size_t step = 0;
        bool escaped = false;
        m_recorder.On(WM_ENTERIDLE, [&](HWND, UINT, WPARAM, LPARAM l) {
            if (step < c.steps.size()) {
                c.steps[step++]();
            } else if (!escaped) {
                escaped = true;
                PostMessageW(reinterpret_cast<HWND>(l), WM_KEYDOWN, VK_ESCAPE, 0);
            }
            return 0;
        });
        EXPECT_EQ(TrackPopupMenu(m_menu, TPM_RETURNCMD, 100, 100, 0, m_owner, nullptr),
                  static_cast<BOOL>(c.expected))
            << c.name;
        EXPECT_FALSE(escaped) << c.name;
        // The menu must give up the mouse capture however it ended, or later mouse input would
        // still go to it.
        EXPECT_EQ(GetCapture(), nullptr) << c.name;
        // Handles whatever input is left, so that the next case starts with an empty queue.
        platform::user::input::PumpUntilIdle();
    }
}

TEST_F(PopupMenuTest, ThePopupIsAMenuWindowDrawnInTheMenuColours) {
    // Shows that the handler ran; without it the test would pass even if the checks inside were
    // skipped.
    bool checked = false;
    m_recorder.On(WM_ENTERIDLE, [&](HWND, UINT, WPARAM, LPARAM l) {
        const HWND popup = reinterpret_cast<HWND>(l);
        wchar_t name[16] = {};
        GetClassNameW(popup, name, 16);
        EXPECT_STREQ(name, L"#32768");
        // Tracking a second menu from inside the first must fail at once and leave the first one
        // open.
        EXPECT_EQ(TrackPopupMenu(m_menu, 0, 0, 0, 0, popup, nullptr), FALSE);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_POPUP_ALREADY_ACTIVE));
        RECT r{};
        GetWindowRect(popup, &r);
        EXPECT_EQ(r.left, 300);
        EXPECT_EQ(r.bottom, 400) << "bottom-aligned";
        // Paints the popup now, so that the pixels read below show the current selection.
        UpdateWindow(popup);
        const auto layout = platform::user::MeasurePopup(platform::user::ReadPopupItems(m_menu));
        const RECT save = layout.items[2];
        // The sample lies 2 pixels inside the row's top right corner, away from the label, so it
        // reads the background colour.
        EXPECT_EQ(platform::display::ScreenPixel(r.left + save.right - 2, r.top + save.top + 2),
                  GetSysColor(COLOR_HIGHLIGHT));
        const RECT exit = layout.items[5];
        EXPECT_EQ(platform::display::ScreenPixel(r.left + exit.right - 2, r.top + exit.top + 2),
                  GetSysColor(COLOR_MENU));
        checked = true;
        PostMessageW(popup, WM_KEYDOWN, VK_ESCAPE, 0);
        return 0;
    });
    // Two Downs pass over the separator to Save, which should be highlighted while Exit keeps the
    // plain menu colour. Both keys are used before the menu goes idle, so the handler sees the
    // final selection.
    TypeKeys({VK_DOWN, VK_DOWN});
    EXPECT_EQ(TrackPopupMenu(m_menu, TPM_RETURNCMD | TPM_BOTTOMALIGN, 300, 400, 0, m_owner, nullptr), FALSE);
    EXPECT_TRUE(checked);
}

TEST_F(PopupMenuTest, ATestCanAnswerTheNextMenu) {
    m_recorder.Take();
    // The answer stands in for the user, so no keys or clicks are queued for this menu.
    platform::user::SetPopupMenuAnswer(kSave);
    EXPECT_EQ(TrackPopupMenu(m_menu, TPM_RETURNCMD | TPM_CENTERALIGN, 50, 60, 0, m_owner, nullptr),
              static_cast<BOOL>(kSave));
    const auto shown = platform::user::LastPopupMenu();
    EXPECT_EQ(shown.menu, m_menu);
    EXPECT_EQ(shown.owner, m_owner);
    EXPECT_EQ(shown.flags, TPM_RETURNCMD | TPM_CENTERALIGN);
    EXPECT_EQ(shown.at.x, 50);
    std::vector<UINT> seen;
    for (const Entry& e : m_recorder.Take()) {
        seen.push_back(e.second);
    }
    // The owner still hears the menu open and close, but there is just the one closing
    // WM_MENUSELECT, as no item was ever highlighted.
    EXPECT_EQ(seen, (std::vector<UINT>{WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP, WM_UNINITMENUPOPUP,
                                       WM_MENUSELECT, WM_EXITMENULOOP}));

    platform::user::SetPopupMenuAnswer(0); // dismissed
    // Without TPM_RETURNCMD the result reports success and not a choice, so a dismissed menu still
    // returns TRUE; the empty command list shows that nothing was chosen.
    EXPECT_TRUE(TrackPopupMenu(m_menu, 0, 50, 60, 0, m_owner, nullptr));
    EXPECT_EQ(Commands(), std::vector<UINT>{});
}

} // namespace
