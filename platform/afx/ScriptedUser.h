#pragma once
// A user for tests, on top of the input driver (platform/user/InputDriver.h): it finds menu items,
// buttons, edits and tabs by id or by their text, works them with the mouse and the keyboard,
// answers modal dialogs and message boxes with a script, and waits until the thread is idle.
//
// Acting only queues input, as a real user's hand does; the thread handles it when it next takes
// messages: in WaitForIdle, or in a modal loop that runs meanwhile. A modal loop cannot be driven
// from outside, so its answers are written beforehand as steps: each time a modal loop of this
// thread runs out of messages (it sends WM_ENTERIDLE to its owner, and a framework dialog
// WM_KICKIDLE to itself), the next step runs with that dialog, and steps that queue nothing are
// followed at once by the next. A modal dialog that goes idle with no step left is closed (WM_CLOSE,
// then ended) and the fault kept in Problems(), so that a test fails instead of hanging. Message
// boxes are modal dialogs of class "#32770" with the usual button ids, answered the same way.
//
// The user works on the program's manual clock (made manual for its lifetime when it was not), so
// that two clicks on one spot are not taken for a double click: the user waits in between. One
// scripted user per thread at a time.

#include "platform/user/WinUser.h"

#include <deque>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace platform::afx {

class ScriptedUser {
public:
    using Step = std::function<void(HWND hDlg)>;

    ScriptedUser();
    ~ScriptedUser();
    ScriptedUser(const ScriptedUser&) = delete;
    ScriptedUser& operator=(const ScriptedUser&) = delete;

    // The first visible window among the descendants of `window` with the control id, or with the
    // text, given as shown ("Save & close") or as written ("&Save && close"); null when there is
    // none. Menu items and tabs are found by their text the same way.
    static HWND FindControl(HWND window, int id);
    static HWND FindControl(HWND window, const wchar_t* text);

    // A left click in the middle of the window; false, and nothing done, for a missing, hidden or
    // disabled one, where a click would do nothing.
    bool Click(HWND hWnd);
    bool Click(HWND window, int id) { return Click(FindControl(window, id)); }
    bool Click(HWND window, const wchar_t* text) { return Click(FindControl(window, text)); }
    // Clicks the edit and types the text over all it held.
    bool TypeInto(HWND window, int id, const wchar_t* text);
    // Clicks the tab of that text on a tab control among the descendants.
    bool SelectTab(HWND window, const wchar_t* text);
    // The key with the modifier keys (VK_CONTROL, VK_SHIFT, VK_MENU) held down around it.
    void PressKeys(std::initializer_list<BYTE> modifiers, BYTE vk);

    // Opens the window's menu bar with the mouse and clicks the item with the command id, or the
    // item at the path of texts ("File/Save As...", without '&' and shortcut), then waits until
    // the thread is idle. False, with the menu closed again, when the item is missing or its
    // update handler left it disabled.
    bool ChooseMenuItem(HWND window, UINT nID);
    bool ChooseMenuItem(HWND window, const wchar_t* path);
    // Opens the menu bar down to the item with the command id, as a user does to read it (so its
    // update handler runs), and closes it again: the item's MF_ state and its text. Nothing when
    // the item is missing or could not be reached.
    struct MenuItemSeen {
        UINT state = 0;
        std::wstring text;
    };
    std::optional<MenuItemSeen> LookAtMenuItem(HWND window, UINT nID);

    // The next step for a modal loop that goes idle.
    void WhenModal(Step step);
    // A step that clicks the modal dialog's button with the id or the text (IDOK, IDYES, "No"...).
    void Answer(int buttonId);
    void Answer(const wchar_t* buttonText);
    size_t PendingSteps() const { return m_steps.size(); }

    // Handles messages as the thread's own loop does (its PreTranslateMessage first, so that
    // accelerators and dialog keys work) and runs its idle processing, until nothing waits.
    // A WM_QUIT is left in the queue.
    void WaitForIdle();

    // What went wrong while the script ran: unanswered dialogs and menus, missing items.
    const std::vector<std::string>& Problems() const { return m_problems; }

private:
    static LRESULT WatchIdle(int code, WPARAM wParam, LPARAM lParam);
    void ClickAt(POINT screen);
    void OnModalIdle(HWND hDlg);
    void OnMenuIdle(HWND hWndOwner);
    void CloseMenu(std::string problem);
    // A modal dialog nobody answers: closed, then ended.
    void CloseUnanswered(HWND hDlg);
    // Clicks its way along the path; with `look` it reads the last item instead of clicking it.
    bool ChooseMenuPath(HWND window, std::vector<std::pair<HMENU, int>> path, bool look = false);

    const bool m_ownClock;
    HHOOK m_hook = nullptr;
    std::optional<POINT> m_lastClick;
    std::deque<Step> m_steps;
    // The menu being worked: the items still to click, from the outermost popup in, and how far
    // it got. A menu being closed hears Escape at each idle until its loop ends.
    enum class MenuState { None, Working, Chosen, Closing };
    std::deque<std::pair<HMENU, int>> m_menuItems;
    MenuState m_menuState = MenuState::None;
    bool m_menuLook = false;
    std::optional<MenuItemSeen> m_menuSeen;
    HWND m_unanswered = nullptr;
    std::vector<std::string> m_problems;
};

} // namespace platform::afx
