#pragma once
// A user who plays their part in a modal menu's loop: the program's idle time, which the loop gives
// it, takes the user's next step, and a click as such steps.

#include "platform/afx/WinApp.h"
#include "platform/user/InputDriver.h"
#include "ui/toolbars/PopupMenu.h"

#include <deque>
#include <functional>

namespace toolbarstest {

namespace input = platform::user::input;

// The same click as the steps of a user who waits for the program after each movement, the point
// taken from the screen as it is when the hand moves.
inline std::deque<std::function<void()>> ClickSteps(std::function<CPoint()> point) {
    return {[point] { input::MoveMouse(point() + CPoint(1, 0)); }, [point] { input::MoveMouse(point()); },
            [] { input::PressButton(); }, [] { input::ReleaseButton(); }};
}

// The program whose idle time, which a modal menu's loop gives it, plays the user's part: each idle
// call takes the next step. With no step left while a menu is still open, the menu is closed and the
// fault noted, so that a test fails instead of waiting for ever.
class CScriptedApp : public CWinApp {
public:
    explicit CScriptedApp(LPCWSTR lpszName = L"ContextMenuTest") : CWinApp(lpszName) {}

    BOOL OnIdle(LONG) override {
        // The user waits until the program has taken in what was done before; a step that does
        // nothing the program sees is followed by the next at once.
        while (!MessagesWaiting() && !m_steps.empty()) {
            const std::function<void()> step = std::move(m_steps.front());
            m_steps.pop_front();
            step();
        }
        if (!MessagesWaiting() && m_steps.empty()) {
            if (CQXVPPopupMenu* pPopup = CQXVPPopupMenu::GetActiveMenu()) {
                m_bUnanswered = TRUE;
                pPopup->PostMessage(WM_CLOSE);
            }
        }
        return FALSE;
    }

    static BOOL MessagesWaiting() {
        MSG msg;
        return ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
    }

    std::deque<std::function<void()>> m_steps;
    BOOL m_bUnanswered = FALSE;
};

} // namespace toolbarstest
