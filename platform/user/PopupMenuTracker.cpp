/*
 * Runs a menu as a modal loop over m_levels, a stack of popup windows with the outermost first and
 * the deepest last. RunLoop retrieves messages, and the key, character and mouse handlers turn
 * them into a new selection, a submenu opened or closed, or the end of the loop. A chosen command
 * is only recorded at first; Finish closes the popups, reports the end to the owner and then
 * delivers it. Each level draws from a snapshot of its items taken at opening, while commands,
 * states and submenus are read again from the menu table when they are needed.
 */
#include "platform/user/PopupMenuTracker.h"

#include "platform/base/TextCodec.h"
#include "platform/user/Capture.h"
#include "platform/user/Keyboard.h"
#include "platform/user/MenuApi.h"
#include "platform/user/MenuBar.h"
#include "platform/user/MenuTable.h"
#include "platform/user/MessageApi.h"
#include "platform/user/PaintApi.h"
#include "platform/user/PopupMenu.h"
#include "platform/user/SystemApi.h"
#include "platform/user/WindowApi.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace platform::user {
namespace {

constexpr const wchar_t* kPopupClass = L"#32768";

// The innermost tracker on this thread. Each tracker saves the previous value and restores it when
// destroyed, so trackers must be destroyed in reverse order of creation.
thread_local PopupMenuTracker* t_current = nullptr;

// The popup window holds no pointer to its tracker; painting finds it through the thread's current
// one. With no tracker, WM_PAINT goes to DefWindowProcW like any other message.
LRESULT PopupProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT && PopupMenuTracker::Current() != nullptr) {
        PopupMenuTracker::Current()->Paint(hwnd);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void RegisterPopupClass() {
    static std::once_flag once;
    std::call_once(once, [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.style = CS_SAVEBITS | CS_GLOBALCLASS;
        wc.lpfnWndProc = PopupProc;
        wc.lpszClassName = kPopupClass;
        RegisterClassExW(&wc);
    });
}

// A copy of an item's data, usable after the table lock is gone. `exists` tells a missing item
// from a real one whose id is 0.
struct ItemFacts {
    UINT id = 0;
    UINT type = 0;
    UINT state = 0;
    HMENU submenu = nullptr;
    bool exists = false;
};

// Holds the table lock only while copying, so callers can send messages to the owner afterwards
// without keeping the table locked. An unknown menu or an index out of range, such as -1 for no
// selection, gives an ItemFacts with no submenu and `exists` false.
ItemFacts ReadItem(HMENU menu, int index) {
    auto lock = MenuTable::Lock();
    const Menu* m = MenuTable::Get(menu);
    if (m == nullptr || index < 0 || static_cast<size_t>(index) >= m->Items().size()) {
        return {};
    }
    const MenuItem& item = m->Items()[static_cast<size_t>(index)];
    return ItemFacts{item.id, item.type, item.state, item.submenu, true};
}

bool IsMouseMessage(UINT message) {
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
           (message >= WM_NCMOUSEMOVE && message <= WM_NCMOUSEMOVE + 9);
}

bool IsButtonDownMessage(UINT message) {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN + 3: // the right button
        return true;
    default:
        return false;
    }
}

// Nonclient messages already carry screen coordinates, so only the client range is converted. The
// GET_X_LPARAM and GET_Y_LPARAM macros keep the sign, which matters on a monitor left of or above
// the primary one.
POINT ScreenPoint(const MSG& msg) {
    POINT pt{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
    if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) {
        ClientToScreen(msg.hwnd, &pt);
    }
    return pt;
}

RECT WorkAreaAt(POINT pt) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST), &info);
    return info.rcWork;
}

} // namespace

PopupMenuTracker::PopupMenuTracker(HWND owner, UINT flags)
    : m_owner(owner), m_flags(flags), m_previous(std::exchange(t_current, this)) {}

// Popups are closed while this tracker is still the current one, because destroying them sends
// messages that may look it up.
PopupMenuTracker::~PopupMenuTracker() {
    CloseFrom(0);
    t_current = m_previous;
}

PopupMenuTracker* PopupMenuTracker::Current() {
    return t_current;
}

// These are sent, not posted, so the owner's handler runs before the next step here. It may change
// the menu, end the tracking or destroy the owner, which is why the window is tested on every
// call.
void PopupMenuTracker::Notify(UINT message, WPARAM wParam, LPARAM lParam) const {
    if ((m_flags & TPM_NONOTIFY) == 0 && IsWindow(m_owner)) {
        SendMessageW(m_owner, message, wParam, lParam);
    }
}

// The wParam of WM_ENTERMENULOOP is TRUE for a popup menu and FALSE for a menu bar, so m_bar must
// be set before this runs.
void PopupMenuTracker::Enter(HMENU menu) {
    Notify(WM_ENTERMENULOOP, m_bar == nullptr ? TRUE : FALSE, 0);
    Notify(WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
}

UINT PopupMenuTracker::TrackPopup(HMENU menu, const RECT& place) {
    Enter(menu);
    OpenPopup(menu, 0, place);
    RunLoop();
    return Finish();
}

// With `open` set, a bar item that has no submenu is chosen straight away in SelectBarItem. m_done
// is then already true and RunLoop retrieves no message.
UINT PopupMenuTracker::TrackBar(HMENU bar, int item, bool open, bool selectFirst) {
    m_bar = bar;
    Enter(bar);
    SelectBarItem(item, open, selectFirst);
    RunLoop();
    return Finish();
}

// No level is pushed, so Finish has no popup to close; the WM_UNINITMENUPOPUP that CloseFrom would
// send is therefore sent here.
UINT PopupMenuTracker::Answer(HMENU menu, UINT answer) {
    Enter(menu);
    Notify(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(0, FALSE));
    Notify(WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
    m_chosen = answer;
    return Finish();
}

// The order is what the owner observes: popups gone, WM_MENUSELECT with flags 0xFFFF and no menu
// to say that the menu closed, the loop left, and only then the command. WM_COMMAND is posted, so
// it is handled after tracking has returned. TPM_RETURNCMD and TPM_NONOTIFY leave the result to
// the return value alone, and an id of 0 counts as no choice.
UINT PopupMenuTracker::Finish() {
    CloseFrom(0);
    if (m_bar != nullptr && m_barItem >= 0) {
        HiliteMenuItem(m_owner, m_bar, static_cast<UINT>(m_barItem), MF_BYPOSITION | MF_UNHILITE);
    }
    Notify(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    Notify(WM_EXITMENULOOP, m_bar == nullptr ? TRUE : FALSE, 0);
    if (m_chosen != 0 && (m_flags & (TPM_RETURNCMD | TPM_NONOTIFY)) == 0 && IsWindow(m_owner)) {
        PostMessageW(m_owner, WM_COMMAND, MAKEWPARAM(m_chosen, 0), 0);
    }
    return m_chosen;
}

void PopupMenuTracker::RunLoop() {
    // The owner holds the capture so that every click reaches the menu, wherever it lands: one
    // outside the popups and the bar ends the menu instead of acting on what lies below.
    SetCapture(m_owner);
    // If the owner got the capture, losing it later ends the menu. If it never got it, the loop
    // runs without that condition, as it would otherwise end before the first message.
    const bool captured = GetCapture() == m_owner;
    while (!m_done && (!captured || GetCapture() == m_owner)) {
        MSG msg;
        // The peek leaves the message queued, so WM_ENTERIDLE goes out only when GetMessageW is
        // about to wait. The owner's handler may end the menu, and without the second test of
        // m_done the loop would still block until another message came.
        if (!PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            const HWND top = m_levels.empty() ? nullptr : m_levels.back().window;
            Notify(WM_ENTERIDLE, MSGF_MENU, reinterpret_cast<LPARAM>(top));
            if (m_done) {
                break;
            }
        }
        if (GetMessageW(&msg, nullptr, 0, 0) <= 0) {
            PostQuitMessage(static_cast<int>(msg.wParam)); // for the loop that runs after the menu
            break;
        }
        // What the menu does not consume is dispatched as usual, so other windows go on painting
        // and the popups get their own WM_PAINT.
        if (!Handle(msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    // Another window may have taken the capture meanwhile; it must not be released on that
    // window's behalf.
    if (captured && GetCapture() == m_owner) {
        ReleaseCapture();
    }
}

// Returns true for messages the menu consumes. Keyboard and mouse input is consumed even when it
// changes nothing, so none of it reaches a window while the menu is up. A key that OnKey refuses
// is translated here, and the resulting character comes back through the loop to OnChar.
bool PopupMenuTracker::Handle(const MSG& msg) {
    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        NoteRetrievedKey(msg);
        if (!OnKey(msg.wParam)) {
            TranslateMessage(&msg); // so that a mnemonic arrives as a character
        }
        return true;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        NoteRetrievedKey(msg);
        return true;
    case WM_CHAR:
    case WM_SYSCHAR:
        OnChar(static_cast<wchar_t>(msg.wParam));
        return true;
    default:
        if (IsMouseMessage(msg.message)) {
            OnMouse(msg);
            return true;
        }
        return false;
    }
}

// WM_INITMENUPOPUP goes first because the owner may fill or gray the menu in reply; items read
// before it would be out of date. A `place` of zero width is an anchor point, as in {100, 200,
// 100, 200}, and goes through PlacePopup. For a wider one only the left and top are used, since
// the size comes from the layout.
void PopupMenuTracker::OpenPopup(HMENU menu, int indexInParent, const RECT& place) {
    RegisterPopupClass();
    Notify(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(indexInParent, FALSE));
    Level level;
    level.menu = menu;
    level.items = ReadPopupItems(menu);
    level.layout = MeasurePopup(level.items);
    const RECT at = place.right == place.left ? PlacePopup(POINT{place.left, place.top}, level.layout.size,
                                                           m_flags, WorkAreaAt(POINT{place.left, place.top}))
                                              : place;
    level.window =
        CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kPopupClass, L"", WS_POPUP, at.left, at.top,
                        level.layout.size.cx, level.layout.size.cy, m_owner, nullptr, nullptr, nullptr);
    // The handle is kept aside because `level` is moved into the stack next. The level must be on
    // the stack before the window is shown, since Paint finds what to draw by searching m_levels
    // for the window.
    const HWND window = level.window;
    m_levels.push_back(std::move(level));
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

bool PopupMenuTracker::OpenSelected(bool selectFirst) {
    if (m_levels.empty()) {
        return false;
    }
    // The depth is kept as an index because OpenPopup pushes onto m_levels, which may move its
    // elements; the reference `level` must not be used after that call.
    const size_t depth = m_levels.size() - 1;
    Level& level = m_levels.back();
    // With nothing selected the index is -1, ReadItem finds no item, and the function returns
    // false before the layout is indexed.
    const ItemFacts item = ReadItem(level.menu, level.selected);
    if (item.submenu == nullptr || (item.state & MF_GRAYED) != 0) {
        return false;
    }
    RECT parent{};
    GetWindowRect(level.window, &parent);
    RECT row = level.layout.items[static_cast<size_t>(level.selected)];
    // Layout rows are relative to the popup window. With the popup at (300, 200), a row starting
    // at (3, 23) starts at (303, 223) on the screen.
    OffsetRect(&row, parent.left, parent.top);
    const std::vector<PopupItemLook> items = ReadPopupItems(item.submenu);
    const SIZE size = MeasurePopup(items).size;
    // Measured again once WM_INITMENUPOPUP has had its say; the place follows from this size.
    const RECT place = PlaceSubmenu(row, parent, size, WorkAreaAt(POINT{row.left, row.top}));
    OpenPopup(item.submenu, m_levels[depth].selected, RECT{place.left, place.top, place.left, place.top});
    if (selectFirst) {
        Step(1);
    }
    return true;
}

// Closes the deepest popup first and keeps `level` popups open: with three open, CloseFrom(1)
// closes the third, then the second. Each one leaves the stack before its window is destroyed and
// the owner is told, so code run by those messages finds only popups that are still open.
void PopupMenuTracker::CloseFrom(size_t level) {
    while (m_levels.size() > level) {
        const Level closing = std::move(m_levels.back());
        m_levels.pop_back();
        DestroyWindow(closing.window);
        Notify(WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(closing.menu), 0);
    }
}

// Popups deeper than `level` are closed even if the selection stays the same. The early return
// then spares a redraw and a repeated WM_MENUSELECT, for instance on each mouse move within a row.
// `level` must be an open one.
void PopupMenuTracker::Select(size_t level, int index) {
    CloseFrom(level + 1);
    Level& at = m_levels[level];
    if (at.selected == index) {
        return;
    }
    at.selected = index;
    InvalidateRect(at.window, nullptr, FALSE);
    const ItemFacts item = ReadItem(at.menu, index);
    const UINT flags = (item.state & (MF_GRAYED | MF_CHECKED | MFS_DEFAULT)) | MF_HILITE |
                       (item.submenu != nullptr ? MF_POPUP : 0) | (item.type & MF_SEPARATOR);
    // WM_MENUSELECT identifies an item with a submenu by its position and any other by its command
    // id; MF_POPUP in the flags tells the owner which it got.
    const UINT id = item.submenu != nullptr ? static_cast<UINT>(index) : item.id;
    Notify(WM_MENUSELECT, MAKEWPARAM(id, flags), reinterpret_cast<LPARAM>(at.menu));
}

// The next item up or down the deepest popup that is not a separator, round the end.
void PopupMenuTracker::Step(int direction) {
    if (m_levels.empty()) {
        return;
    }
    Level& level = m_levels.back();
    const int count = static_cast<int>(level.items.size());
    int index = level.selected;
    // At most one full round, so a popup with nothing but separators keeps its selection instead
    // of looping forever.
    for (int tries = 0; tries < count; ++tries) {
        // With no selection, down starts at the first item and up at the last. Adding count keeps
        // the remainder from going negative: of 5 items, up from 0 gives (0 - 1 + 5) % 5 = 4, and
        // down from 4 gives 10 % 5 = 0.
        index = index < 0 ? (direction > 0 ? 0 : count - 1) : (index + direction + count) % count;
        if (!level.items[static_cast<size_t>(index)].Separator()) {
            Select(m_levels.size() - 1, index);
            return;
        }
    }
}

// Selecting comes first: it makes `level` the deepest popup, which is the one OpenSelected works
// on, and the item is read only after the owner has seen WM_MENUSELECT. A grayed item or a
// separator leaves the menu open with nothing chosen.
void PopupMenuTracker::Execute(size_t level, int index) {
    Select(level, index);
    const ItemFacts item = ReadItem(m_levels[level].menu, index);
    if (item.submenu != nullptr) {
        OpenSelected(true);
    } else if (item.exists && (item.state & MF_GRAYED) == 0 && (item.type & MF_SEPARATOR) == 0) {
        Choose(item.id);
    }
}

void PopupMenuTracker::Choose(UINT id) {
    m_chosen = id;
    m_done = true;
}

// Returns false for keys that may be mnemonics, which makes Handle translate them into characters.
// An empty m_levels means that only the bar is active, with no popup open.
bool PopupMenuTracker::OnKey(WPARAM vk) {
    const bool onBarOnly = m_levels.empty();
    switch (vk) {
    case VK_UP:
    case VK_DOWN:
        if (onBarOnly) {
            SelectBarItem(m_barItem, true);
        } else {
            Step(vk == VK_DOWN ? 1 : -1);
        }
        return true;
    case VK_RIGHT:
        // Right enters a submenu if the selected item has one that can open, and otherwise moves
        // along the bar. The next bar item's popup opens only if one was open before. Both
        // directions wrap: on a bar of 3, right from 2 gives 0, and left from 0 gives (0 + 3 - 1)
        // % 3 = 2.
        if (!OpenSelected(true) && m_bar != nullptr) {
            SelectBarItem((m_barItem + 1) % BarItemCount(), !onBarOnly);
        }
        return true;
    case VK_LEFT:
        if (m_levels.size() > 1) {
            CloseFrom(m_levels.size() - 1);
        } else if (m_bar != nullptr) {
            SelectBarItem((m_barItem + BarItemCount() - 1) % BarItemCount(), !onBarOnly);
        }
        return true;
    case VK_RETURN:
        if (onBarOnly) {
            SelectBarItem(m_barItem, true);
        } else if (m_levels.back().selected >= 0) {
            Execute(m_levels.size() - 1, m_levels.back().selected);
        }
        return true;
    case VK_ESCAPE:
        // Escape goes back one step. With a bar, closing the last popup leaves the bar item
        // selected and another Escape ends the menu; a popup without a bar ends as soon as its
        // only level is left.
        if (m_levels.size() > 1 || (m_bar != nullptr && m_levels.size() == 1)) {
            CloseFrom(m_levels.size() - 1);
        } else {
            End();
        }
        return true;
    case VK_MENU:
    case VK_F10:
        End();
        return true;
    default:
        return false;
    }
}

void PopupMenuTracker::OnChar(wchar_t ch) {
    const wchar_t wanted = text::ToLower(ch);
    if (m_levels.empty()) {
        // On the bar the first item with a matching mnemonic wins, and it is opened or chosen at
        // once.
        const std::vector<PopupItemLook> items = ReadPopupItems(m_bar);
        for (size_t i = 0; i < items.size(); ++i) {
            if (MenuMnemonic(items[i].label) == wanted) {
                SelectBarItem(static_cast<int>(i), true);
                return;
            }
        }
        return;
    }
    const size_t depth = m_levels.size() - 1;
    const std::vector<PopupItemLook>& items = m_levels[depth].items;
    // Filled in index order, and so sorted, as upper_bound below requires.
    std::vector<int> matches;
    for (size_t i = 0; i < items.size(); ++i) {
        if (!items[i].Separator() && MenuMnemonic(items[i].label) == wanted) {
            matches.push_back(static_cast<int>(i));
        }
    }
    if (matches.size() == 1) {
        Execute(depth, matches.front());
    } else if (!matches.empty()) {
        // Several items share the key: each press moves to the next of them.
        const int current = m_levels[depth].selected;
        // With matches 1, 4 and 6, a selection of 4 moves to 6, and 6 wraps to 1. With no
        // selection, -1 leads to 1.
        const auto next = std::upper_bound(matches.begin(), matches.end(), current);
        Select(depth, next != matches.end() ? *next : matches.front());
    }
}

void PopupMenuTracker::OnMouse(const MSG& msg) {
    const POINT pt = ScreenPoint(msg);
    // The deepest popup is tested first, because a submenu may overlap its parent and lies on top
    // there.
    for (size_t level = m_levels.size(); level-- > 0;) {
        RECT window{};
        GetWindowRect(m_levels[level].window, &window);
        if (!PtInRect(&window, pt)) {
            continue;
        }
        const POINT local{pt.x - window.left, pt.y - window.top};
        const std::vector<RECT>& rows = m_levels[level].layout.items;
        int index = -1;
        for (size_t i = 0; i < rows.size(); ++i) {
            if (PtInRect(&rows[i], local)) {
                index = static_cast<int>(i);
            }
        }
        // On the border or a separator nothing changes: the selection and any open submenu stay,
        // and a click does not end the menu.
        if (index < 0 || m_levels[level].items[static_cast<size_t>(index)].Separator()) {
            return;
        }
        const bool up =
            msg.message == WM_LBUTTONUP || (msg.message == WM_RBUTTONUP && (m_flags & TPM_RIGHTBUTTON) != 0);
        const ItemFacts item = ReadItem(m_levels[level].menu, index);
        // A command runs when the button is released; pressing it only selects. Releasing over an
        // item with a submenu falls through to selecting and opening it.
        if (up && item.submenu == nullptr) {
            Execute(level, index);
            return;
        }
        Select(level, index);
        if (item.submenu != nullptr && level + 1 == m_levels.size()) {
            OpenSelected(false);
        }
        return;
    }
    if (m_bar != nullptr) {
        const int barItem = MenuItemFromPoint(m_owner, m_bar, pt);
        if (barItem >= 0) {
            // Pressing the bar item whose popup is open closes the whole menu, while a press on
            // any other item opens or chooses that one. With no popup open, merely moving over the
            // bar changes nothing.
            if (IsButtonDownMessage(msg.message) && barItem == m_barItem && !m_levels.empty()) {
                End();
            } else if (IsButtonDownMessage(msg.message)) {
                SelectBarItem(barItem, true, false);
            } else if (barItem != m_barItem && !m_levels.empty()) {
                // Passing over a command on the bar only shows it selected; it takes a click.
                SelectBarItem(barItem, ReadItem(m_bar, barItem).submenu != nullptr, false);
            }
            return;
        }
    }
    // Only a press outside ends the menu. Moves and releases there are ignored, so letting go of
    // the button that opened the menu leaves it up.
    if (IsButtonDownMessage(msg.message)) {
        End();
    }
}

RECT PopupMenuTracker::ItemScreenRect(HMENU menu, int item) const {
    for (const Level& level : m_levels) {
        // The index is checked against the rows laid out at opening, not against the menu's
        // present item count.
        if (level.menu == menu && item >= 0 && static_cast<size_t>(item) < level.layout.items.size()) {
            RECT window{};
            GetWindowRect(level.window, &window);
            RECT r = level.layout.items[static_cast<size_t>(item)];
            OffsetRect(&r, window.left, window.top);
            return r;
        }
    }
    return RECT{};
}

int PopupMenuTracker::BarItemCount() const {
    // GetMenuItemCount gives -1 on failure and may give 0. At least 1 keeps the remainders in
    // OnKey from dividing by zero.
    return std::max(1, GetMenuItemCount(m_bar));
}

RECT PopupMenuTracker::BarItemScreenRect(int item) const {
    RECT r{};
    GetMenuItemRect(m_owner, m_bar, static_cast<UINT>(item), &r);
    return r;
}

// Any open popup is closed first, even for the item already selected, so asking for that item with
// `open` set opens its popup afresh. The highlight and WM_MENUSELECT follow only a change of item.
void PopupMenuTracker::SelectBarItem(int item, bool open, bool selectFirst) {
    CloseFrom(0);
    if (item != m_barItem) {
        if (m_barItem >= 0) {
            HiliteMenuItem(m_owner, m_bar, static_cast<UINT>(m_barItem), MF_BYPOSITION | MF_UNHILITE);
        }
        m_barItem = item;
        HiliteMenuItem(m_owner, m_bar, static_cast<UINT>(item), MF_BYPOSITION | MF_HILITE);
        const ItemFacts facts = ReadItem(m_bar, item);
        const UINT flags = (facts.state & MF_GRAYED) | MF_HILITE | (facts.submenu != nullptr ? MF_POPUP : 0);
        Notify(WM_MENUSELECT,
               MAKEWPARAM(facts.submenu != nullptr ? static_cast<UINT>(item) : facts.id, flags),
               reinterpret_cast<LPARAM>(m_bar));
    }
    if (!open) {
        return;
    }
    // Read again, since the owner may have changed the item while handling WM_MENUSELECT.
    const ItemFacts facts = ReadItem(m_bar, item);
    if (facts.submenu == nullptr) {
        if (facts.exists && (facts.state & MF_GRAYED) == 0) {
            Choose(facts.id);
        }
        return;
    }
    const RECT below = BarItemScreenRect(item);
    // A zero-width rectangle at the item's lower left corner, which OpenPopup takes as an anchor
    // point.
    OpenPopup(facts.submenu, item, RECT{below.left, below.bottom, below.left, below.bottom});
    if (selectFirst) {
        Step(1);
    }
}

// BeginPaint and EndPaint run even if no level owns the window, because a region left invalid
// would bring WM_PAINT back again and again.
void PopupMenuTracker::Paint(HWND popup) {
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(popup, &ps);
    for (const Level& level : m_levels) {
        if (level.window == popup) {
            DrawPopup(dc, level.items, level.layout, level.selected);
        }
    }
    EndPaint(popup, &ps);
}

} // namespace platform::user
