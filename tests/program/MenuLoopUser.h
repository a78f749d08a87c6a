#pragma once
// A user who plays their part while a framework menu runs a loop of its own, as a bar's context
// menu does: each time that loop waits for the user with nothing queued (its owner hears
// WM_ENTERIDLE), the user takes the next step. With no step left while a menu is still open, the
// menu is closed and the fault noted, so that a test fails instead of waiting for ever. The waits
// of a framework menu are this user's alone: the test's scripted user, which would close a menu
// nobody asked it to work, does not hear of them. User-interface thread only; one at a time.

#include "platform/user/Hook.h"
#include "platform/user/InputDriver.h"
#include "platform/user/MessageApi.h"
#include "ui/toolbars/PopupMenu.h"
#include "ui/toolbars/PopupMenuBar.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace programtest {

class MenuLoopUser {
public:
    using Step = std::function<void()>;

    explicit MenuLoopUser(std::deque<Step> steps) : m_steps(std::move(steps)) {
        s_pUser = this;
        m_hHook = ::SetWindowsHookExW(WH_CALLWNDPROC, &MenuLoopUser::Watch, nullptr, 0);
    }
    ~MenuLoopUser() {
        ::UnhookWindowsHookEx(m_hHook);
        s_pUser = nullptr;
    }
    MenuLoopUser(const MenuLoopUser&) = delete;
    MenuLoopUser& operator=(const MenuLoopUser&) = delete;

    // Whether a menu was left open with no step to take.
    bool Unanswered() const { return m_bUnanswered; }
    size_t PendingSteps() const { return m_steps.size(); }

    // A line of the menu as the user reads it: command, text, look (TBBS_CHECKED, TBBS_DISABLED).
    struct Line {
        UINT nID = 0;
        std::wstring text;
        UINT nStyle = 0;
    };
    // The lines of the menu open now.
    static std::vector<Line> OpenMenuLines() {
        std::vector<Line> lines;
        CQXVPPopupMenu* pMenu = CQXVPPopupMenu::GetActiveMenu();
        for (int i = 0; pMenu != nullptr && i < pMenu->GetMenuItemCount(); ++i) {
            CQXVPPopupMenuBar* pBar = pMenu->GetMenuBar();
            lines.push_back({pBar->GetItemID(i), pBar->GetButtonText(i).Str(), pBar->GetButtonStyle(i)});
        }
        return lines;
    }
    // The steps of a click on the open menu's line of the command, the hand coming from beside it.
    static std::deque<Step> ClickLine(UINT nID) {
        const auto point = [nID] {
            CQXVPPopupMenu* pMenu = CQXVPPopupMenu::GetActiveMenu();
            for (int i = 0; pMenu != nullptr && i < pMenu->GetMenuItemCount(); ++i) {
                if (pMenu->GetMenuBar()->GetItemID(i) != nID)
                    continue;
                CRect rect;
                pMenu->GetMenuBar()->GetItemRect(i, rect);
                pMenu->GetMenuBar()->ClientToScreen(rect);
                return rect.CenterPoint();
            }
            return CPoint(-1, -1);
        };
        namespace input = platform::user::input;
        return {[point] { input::MoveMouse(point() + CPoint(1, 0)); }, [point] { input::MoveMouse(point()); },
                [] { input::PressButton(); }, [] { input::ReleaseButton(); }};
    }

private:
    static LRESULT Watch(int code, WPARAM wParam, LPARAM lParam) {
        const auto* cwp = reinterpret_cast<const CWPSTRUCT*>(lParam);
        MenuLoopUser* pUser = s_pUser;
        if (code == HC_ACTION && pUser != nullptr && cwp->message == WM_ENTERIDLE &&
            cwp->wParam == MSGF_MENU && CQXVPPopupMenu::GetActiveMenu() != nullptr) {
            if (!MessagesWaiting())
                pUser->TakeSteps();
            return 0;
        }
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static bool MessagesWaiting() {
        MSG msg;
        return ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE) != FALSE;
    }
    void TakeSteps() {
        // A step that queues nothing is followed by the next at once.
        while (!MessagesWaiting() && !m_steps.empty()) {
            const Step step = std::move(m_steps.front());
            m_steps.pop_front();
            step();
        }
        if (!MessagesWaiting() && m_steps.empty()) {
            if (CQXVPPopupMenu* pMenu = CQXVPPopupMenu::GetActiveMenu()) {
                m_bUnanswered = true;
                pMenu->PostMessage(WM_CLOSE);
            }
        }
    }

    static inline MenuLoopUser* s_pUser = nullptr;
    HHOOK m_hHook = nullptr;
    std::deque<Step> m_steps;
    bool m_bUnanswered = false;
};

} // namespace programtest
