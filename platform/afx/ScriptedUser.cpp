/*
 * Plays a user for the windows of one thread: it looks up a target, works out a point on the
 * screen and queues clicks and keys there. A thread hook watches for idle messages from menu and
 * dialog loops and turns them into progress: OnMenuIdle takes the next entry of m_menuItems,
 * OnModalIdle the next of m_steps. ChooseMenuPath ties this together: it fills the menu state,
 * queues the first click, lets WaitForIdle run the menu's loop and then reads from m_menuState how
 * it ended. Faults gather in m_problems along the way.
 */
#include "platform/afx/ScriptedUser.h"

#include "platform/afx/AfxWin.h"
#include "platform/base/TextCodec.h"
#include "platform/kernel/Clock.h"
#include "platform/user/InputDriver.h"
#include "platform/user/MenuApi.h"
#include "platform/user/MenuBar.h"

#include <cstdlib>
#include <utility>

namespace platform::afx {
namespace {

using user::input::PressKey;
using user::input::ReleaseKey;
using user::input::TypeKey;
using user::input::TypeText;

// The hook procedure is static and gets no pointer of ours, so WatchIdle finds its object here.
// While it is null, the hook only passes messages on.
thread_local ScriptedUser* t_user = nullptr;

// A text as a user reads it: without the '&' that marks a mnemonic ("&&" stays one '&') and without
// a menu item's shortcut after its tab.
std::wstring Plain(std::wstring_view text) {
    std::wstring plain;
    for (size_t i = 0; i < text.size() && text[i] != L'\t'; ++i) {
        // The character after a '&' is taken as it is, so "&Save && close\tCtrl+S" becomes "Save &
        // close". A '&' at the very end marks nothing and is kept.
        if (text[i] == L'&' && i + 1 < text.size()) {
            ++i;
        }
        plain += text[i];
    }
    return plain;
}

// Whether a user looking for `wanted` finds it in `text`: as shown (without the marks) or as
// written (with them).
bool Matches(std::wstring_view text, std::wstring_view wanted) {
    // An item "&Save\tCtrl+S" is found by "Save" and by "&Save". Without a tab, find gives npos
    // and substr takes the whole text.
    return wanted == Plain(text) || wanted == text.substr(0, text.find(L'\t'));
}

std::wstring WindowText(HWND hWnd) {
    // One character more than the length, as GetWindowTextW counts the closing null in the buffer
    // size. The resize then cuts the string to what was really copied.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hWnd)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(hWnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::wstring MenuText(HMENU menu, int pos) {
    // Zeroed, so that a call that copies nothing gives an empty text. Longer texts are cut to 255
    // characters.
    wchar_t text[256] = {};
    GetMenuStringW(menu, static_cast<UINT>(pos), text, 256, MF_BYPOSITION);
    return text;
}

POINT Centre(const RECT& rect) {
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// Depth first in z-order, through visible windows only: a hidden page's controls are not there
// for the user.
template <typename Match> HWND FindVisible(HWND window, const Match& match) {
    // Only descendants are tried, not `window` itself, and a child before its own children: of two
    // matches, one inside the other, the outer wins.
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child)) {
            continue;
        }
        if (match(child)) {
            return child;
        }
        if (const HWND found = FindVisible(child, match)) {
            return found;
        }
    }
    return nullptr;
}

// Whether the thread still has input or posted messages to handle: a modal loop that has them is
// not waiting for its user. Asked without looking at them, as a loop that waits for input it has
// not yet seen would otherwise wait on.
bool MessagesWaiting() {
    // The high word tells what is in the queue now, the low word only what was added since the
    // last call.
    return HIWORD(GetQueueStatus(QS_INPUT | QS_POSTMESSAGE)) != 0;
}

using MenuPath = std::vector<std::pair<HMENU, int>>;

// Searches depth first and leaves in `path` the way from the outermost menu to the item, one pair
// of menu and position per level. Each entry is pushed before the descent and popped when nothing
// was found below it, so on false the path is as it came in.
bool FindCommand(HMENU menu, UINT nID, MenuPath& path) {
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        path.emplace_back(menu, i);
        if (const HMENU popup = GetSubMenu(menu, i)) {
            if (FindCommand(popup, nID, path)) {
                return true;
            }
        } else if (GetMenuItemID(menu, i) == nID) {
            return true;
        }
        path.pop_back();
    }
    return false;
}

// Matches one level per call: of "File/Save As..." the part before the first slash is looked for
// here, the rest in that item's popup. The path is built as in FindCommand.
bool FindTexts(HMENU menu, std::wstring_view texts, MenuPath& path) {
    const size_t slash = texts.find(L'/');
    const std::wstring_view first = texts.substr(0, slash);
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        if (!Matches(MenuText(menu, i), first)) {
            continue;
        }
        path.emplace_back(menu, i);
        if (slash == std::wstring_view::npos) {
            return true;
        }
        // A match without a popup, or whose popup lacks the rest, is dropped and the search goes
        // on, as a later item may have the same text.
        if (const HMENU popup = GetSubMenu(menu, i);
            popup != nullptr && FindTexts(popup, texts.substr(slash + 1), path)) {
            return true;
        }
        path.pop_back();
    }
    return false;
}

bool Disabled(HMENU menu, int pos) {
    return (GetMenuState(menu, static_cast<UINT>(pos), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)) != 0;
}

} // namespace

ScriptedUser::ScriptedUser() : m_ownClock(!kernel::Clock::IsManual()) {
    if (m_ownClock) {
        // Starts the manual clock at the present time, so that time does not jump when it is taken
        // over.
        kernel::Clock::SetManual(kernel::Clock::NowMs());
    }
    // Set before the hook exists, so that WatchIdle has its object from the first message on.
    t_user = this;
    m_hook = SetWindowsHookExW(WH_CALLWNDPROC, &ScriptedUser::WatchIdle, nullptr, 0);
}

ScriptedUser::~ScriptedUser() {
    UnhookWindowsHookEx(m_hook);
    t_user = nullptr;
    // A clock that was manual before this object came stays manual.
    if (m_ownClock) {
        kernel::Clock::SetAutomatic();
    }
}

void ScriptedUser::ClickAt(POINT screen) {
    // The system's double-click area is centred on the first click, hence half its size to each
    // side: with a width of 4, a click up to 2 pixels away counts as the same spot. The clock then
    // moves one millisecond past the double-click time.
    if (m_lastClick && std::abs(screen.x - m_lastClick->x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
        std::abs(screen.y - m_lastClick->y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2) {
        // Two clicks on one spot are two clicks, not a double click: the user waits in between.
        kernel::Clock::Advance(GetDoubleClickTime() + 1);
    }
    user::input::Click(screen);
    m_lastClick = screen;
}

HWND ScriptedUser::FindControl(HWND window, int id) {
    return FindVisible(window, [id](HWND hWnd) { return GetDlgCtrlID(hWnd) == id; });
}

HWND ScriptedUser::FindControl(HWND window, const wchar_t* text) {
    return FindVisible(window, [text](HWND hWnd) { return Matches(WindowText(hWnd), text); });
}

bool ScriptedUser::Click(HWND hWnd) {
    // The overloads pass FindControl's result straight in, so a null here means that nothing
    // matched. Unlike a missing menu item, this is not noted in m_problems; the caller has only
    // the result to go by.
    if (hWnd == nullptr || !IsWindowVisible(hWnd) || !IsWindowEnabled(hWnd)) {
        return false;
    }
    RECT rect;
    GetWindowRect(hWnd, &rect);
    ClickAt(Centre(rect));
    return true;
}

bool ScriptedUser::TypeInto(HWND window, int id, const wchar_t* text) {
    const HWND edit = FindControl(window, id);
    if (edit == nullptr) {
        return false;
    }
    // Keys go to the window that has the focus when they are queued, so the focus moves now, as
    // the click would, and with it all the edit's text is selected to be typed over.
    user::SetDialogFocus(GetParent(edit), edit);
    // An empty text would queue no key at all and leave the old text standing, so Delete removes
    // the selection instead.
    if (*text == L'\0') {
        TypeKey(VK_DELETE);
    } else {
        // Only queued: the edit holds the new text once the thread has handled these keys.
        TypeText(text);
    }
    return true;
}

bool ScriptedUser::SelectTab(HWND window, const wchar_t* text) {
    // Filled in by the match below, which finds the control and the tab's position in one go.
    int index = -1;
    const HWND tab = FindVisible(window, [&](HWND hWnd) {
        wchar_t className[64] = {};
        GetClassNameW(hWnd, className, 64);
        if (std::wstring_view(className) != WC_TABCONTROLW) {
            return false;
        }
        const int count = static_cast<int>(SendMessageW(hWnd, TCM_GETITEMCOUNT, 0, 0));
        wchar_t buffer[256];
        for (int i = 0; i < count; ++i) {
            TCITEMW item{};
            item.mask = TCIF_TEXT;
            item.pszText = buffer;
            item.cchTextMax = 256;
            // Cleared on each round, so that a tab that writes no text is not matched by the text
            // of the one before.
            buffer[0] = L'\0';
            if (SendMessageW(hWnd, TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item)) !=
                    0 &&
                Matches(buffer, text)) {
                index = i;
                return true;
            }
        }
        return false;
    });
    RECT rect;
    // The index is valid only when a control was found, so that is tested first.
    if (tab == nullptr || SendMessageW(tab, TCM_GETITEMRECT, static_cast<WPARAM>(index),
                                       reinterpret_cast<LPARAM>(&rect)) == 0) {
        return false;
    }
    // The item's rectangle is in the tab control's client coordinates, while ClickAt takes a point
    // on the screen.
    POINT centre = Centre(rect);
    ClientToScreen(tab, &centre);
    ClickAt(centre);
    return true;
}

void ScriptedUser::PressKeys(std::initializer_list<BYTE> modifiers, BYTE vk) {
    for (BYTE modifier : modifiers) {
        PressKey(modifier);
    }
    TypeKey(vk);
    // Released in reverse, as nested keys are: {VK_CONTROL, VK_SHIFT} with 'S' gives Control down,
    // Shift down, S, Shift up, Control up.
    for (auto it = std::rbegin(modifiers); it != std::rend(modifiers); ++it) {
        ReleaseKey(*it);
    }
}

bool ScriptedUser::ChooseMenuItem(HWND window, UINT nID) {
    MenuPath path;
    // A missing item counts as a fault of the script and is noted; a disabled one only gives
    // false.
    if (!FindCommand(GetMenu(window), nID, path)) {
        m_problems.push_back("no menu item has the command " + std::to_string(nID));
        return false;
    }
    return ChooseMenuPath(window, std::move(path));
}

bool ScriptedUser::ChooseMenuItem(HWND window, const wchar_t* path) {
    MenuPath items;
    if (!FindTexts(GetMenu(window), path, items)) {
        m_problems.push_back("no menu item is at " + text::WideToUtf8(path));
        return false;
    }
    return ChooseMenuPath(window, std::move(items));
}

std::optional<ScriptedUser::MenuItemSeen> ScriptedUser::LookAtMenuItem(HWND window, UINT nID) {
    MenuPath path;
    // Emptied first, so that a look that fails cannot hand out the result of an earlier one.
    m_menuSeen.reset();
    if (FindCommand(GetMenu(window), nID, path)) {
        // The result is of no use here: with `look` it is false even on success, and what was read
        // is in m_menuSeen.
        ChooseMenuPath(window, std::move(path), true);
    }
    return std::exchange(m_menuSeen, std::nullopt);
}

bool ScriptedUser::ChooseMenuPath(HWND window, MenuPath path, bool look) {
    // The path must not be empty; both finders return true only after adding at least one entry.
    const auto [bar, pos] = path.front();
    RECT rect;
    if (!GetMenuItemRect(window, bar, static_cast<UINT>(pos), &rect)) {
        m_problems.push_back("the menu bar item " + text::WideToUtf8(MenuText(bar, pos)) + " is not shown");
        return false;
    }
    if (path.size() == 1) {
        // A command on the bar itself: what it shows is what there is to see.
        if (look) {
            m_menuSeen =
                MenuItemSeen{GetMenuState(bar, static_cast<UINT>(pos), MF_BYPOSITION), MenuText(bar, pos)};
            return false;
        }
        if (Disabled(bar, pos)) {
            return false;
        }
    }
    // The bar item is clicked below; the deeper items wait for OnMenuIdle, since a popup has no
    // place on the screen before it is open. For "File/Save As..." one entry is left here.
    m_menuItems.assign(path.begin() + 1, path.end());
    // With a single entry the click below is already the last one. Longer paths become Chosen in
    // OnMenuIdle, when their last item is clicked.
    m_menuState = path.size() == 1 ? MenuState::Chosen : MenuState::Working;
    m_menuLook = look;
    ClickAt(Centre(rect));
    // The menu's own loop runs inside this call, and the hook calls OnMenuIdle from there.
    WaitForIdle();
    // Read before the reset to None, the state in which any menu that opens is reported as one
    // nobody asked for.
    const bool chosen = m_menuState == MenuState::Chosen;
    m_menuItems.clear();
    m_menuState = MenuState::None;
    m_menuLook = false;
    return chosen;
}

void ScriptedUser::WhenModal(Step step) {
    // All modal loops share this one queue: steps run in the order they were added, whichever
    // dialog goes idle.
    m_steps.push_back(std::move(step));
}

void ScriptedUser::Answer(int buttonId) {
    // When the button cannot be clicked, nothing is queued, so OnModalIdle goes on to the next
    // step or closes the dialog as unanswered.
    WhenModal([this, buttonId](HWND hDlg) { Click(hDlg, buttonId); });
}

void ScriptedUser::Answer(const wchar_t* buttonText) {
    // The text is copied into the step, as the caller's pointer may be gone by the time the step
    // runs.
    WhenModal([this, text = std::wstring(buttonText)](HWND hDlg) { Click(hDlg, text.c_str()); });
}

void ScriptedUser::WaitForIdle() {
    // Stands in on a thread that has no framework thread object, so that pumping and idling work
    // there too.
    CWinThread loopOfItsOwn;
    CWinThread* pThread = AfxGetThread() != nullptr ? AfxGetThread() : &loopOfItsOwn;
    MSG msg;
    // Idle work may post messages of its own, so the round repeats until the queue is still empty
    // after idling.
    do {
        // Only peeked at, since PumpMessage takes the message out itself.
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (msg.message == WM_QUIT) {
                return;
            }
            pThread->PumpMessage();
        }
        // OnIdle gets a rising count and is called until it returns FALSE, when it has no more
        // work.
        for (LONG count = 0; pThread->OnIdle(count); ++count) {
        }
    } while (PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE) && msg.message != WM_QUIT);
}

LRESULT ScriptedUser::WatchIdle(int code, WPARAM wParam, LPARAM lParam) {
    const auto* cwp = reinterpret_cast<const CWPSTRUCT*>(lParam);
    ScriptedUser* const pUser = t_user;
    if (code != HC_ACTION || pUser == nullptr) {
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    // Only a menu being closed goes back to None here. Working and Chosen must outlast the loop,
    // as ChooseMenuPath reads them afterwards.
    if (cwp->message == WM_EXITMENULOOP && pUser->m_menuState == MenuState::Closing) {
        pUser->m_menuState = MenuState::None;
    } else if (cwp->message == WM_ENTERIDLE && cwp->wParam == MSGF_MENU && !MessagesWaiting()) {
        // This message goes to the menu's owner, the window that OnMenuIdle needs to ask for item
        // rectangles.
        pUser->OnMenuIdle(cwp->hwnd);
    } else if (cwp->message == WM_ENTERIDLE && cwp->wParam == MSGF_DIALOGBOX && !MessagesWaiting()) {
        // Here the receiver is the dialog's owner and the dialog itself comes in lParam; with
        // WM_KICKIDLE below, the receiver is the dialog.
        pUser->OnModalIdle(reinterpret_cast<HWND>(cwp->lParam));
    } else if (cwp->message == WM_KICKIDLE && cwp->wParam == MSGF_DIALOGBOX && !MessagesWaiting()) {
        pUser->OnModalIdle(cwp->hwnd);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void ScriptedUser::OnModalIdle(HWND hDlg) {
    while (!m_steps.empty() && !MessagesWaiting()) {
        // A step is a new try at an answer, so an earlier close request no longer counts against
        // the dialog.
        m_unanswered = nullptr;
        // Taken off the queue before it runs, because a step may add steps or open another modal
        // loop that comes back into this method.
        const Step step = std::move(m_steps.front());
        m_steps.pop_front();
        step(hDlg);
    }
    // With input queued the dialog is still being answered, and a step may have destroyed it
    // already.
    if (!MessagesWaiting() && IsWindow(hDlg)) {
        CloseUnanswered(hDlg);
    }
}

void ScriptedUser::CloseUnanswered(HWND hDlg) {
    // The first idle without a step notes the fault and asks the dialog to close; if the same
    // dialog goes idle again, it is ended by force below.
    if (m_unanswered != hDlg) {
        m_unanswered = hDlg;
        m_problems.push_back("nobody answered the modal dialog \"" + text::WideToUtf8(WindowText(hDlg)) +
                             "\"");
        PostMessageW(hDlg, WM_CLOSE, 0, 0);
        return;
    }
    // It would not close: it ends as a dialog nobody could answer.
    if (CWnd* pWnd = CWnd::FromHandlePermanent(hDlg)) {
        pWnd->EndModalLoop(IDABORT);
    }
    ::EndDialog(hDlg, IDABORT);
    // Does nothing by itself, but wakes a loop that waits for a message, so that it can see it was
    // ended.
    PostMessageW(hDlg, WM_NULL, 0, 0);
}

void ScriptedUser::OnMenuIdle(HWND hWndOwner) {
    // One Escape may close only the innermost popup, so another follows at each idle until
    // WM_EXITMENULOOP resets the state.
    if (m_menuState == MenuState::Closing) {
        TypeKey(VK_ESCAPE);
        return;
    }
    // No item left to click, yet a menu is open: either ChooseMenuPath did not start it, or the
    // last click did not end it.
    if (m_menuItems.empty()) {
        CloseMenu(m_menuState == MenuState::None ? "a menu nobody asked for was opened"
                                                 : "the menu stayed open after its item was clicked");
        return;
    }
    const auto [menu, pos] = m_menuItems.front();
    m_menuItems.pop_front();
    RECT rect;
    if (!GetMenuItemRect(hWndOwner, menu, static_cast<UINT>(pos), &rect)) {
        CloseMenu("the menu item " + text::WideToUtf8(MenuText(menu, pos)) + " is not shown");
        return;
    }
    // The entry was popped above, so an empty list means that this is the last item of the path.
    if (m_menuItems.empty() && m_menuLook) {
        m_menuSeen =
            MenuItemSeen{GetMenuState(menu, static_cast<UINT>(pos), MF_BYPOSITION), MenuText(menu, pos)};
        CloseMenu({});
        return;
    }
    if (m_menuItems.empty() && Disabled(menu, pos)) {
        // Refused by its update handler, as a user finds it: not a fault of the script.
        CloseMenu({});
        return;
    }
    if (m_menuItems.empty()) {
        // Set before the click, as the loop may end on it. Should the menu go idle once more, the
        // empty list above turns this into a fault.
        m_menuState = MenuState::Chosen;
    }
    // On an item that is not the last, the click opens the next popup, and the next idle goes on
    // from there.
    ClickAt(Centre(rect));
}

// An empty text closes the menu without noting a fault, as for a look or a disabled item.
void ScriptedUser::CloseMenu(std::string problem) {
    if (!problem.empty()) {
        m_problems.push_back(std::move(problem));
    }
    m_menuItems.clear();
    m_menuState = MenuState::Closing;
    TypeKey(VK_ESCAPE);
}

} // namespace platform::afx
