#pragma once
// What the control tests share: a top-level framework window on the screen that the controls are
// children of and that records every WM_COMMAND they send, and the fixture that makes it with the
// test clock standing still (tests move it on) and takes it all down again.

#include "platform/afx/AfxWin.h"
#include "platform/kernel/Clock.h"
#include "platform/user/InputDriver.h"
#include "tests/support/ui/MouseGestures.h"
#include "ui/foundation/VisualManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace uicontrolstest {

struct Command {
    UINT id;
    UINT code;
    bool operator==(const Command&) const = default;
};

class CCommandRecorder : public CWnd {
public:
    BOOL Make(const CRect& rect) {
        return CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS, nullptr, ::GetSysColorBrush(COLOR_BTNFACE)),
                        L"controls", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, rect, nullptr, 0);
    }
    std::vector<Command> commands;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        commands.push_back(Command{LOWORD(wParam), HIWORD(wParam)});
        return CWnd::OnCommand(wParam, lParam);
    }
};

// The screen rectangle of a window's client area.
inline CRect ClientOnScreen(const CWnd& wnd) {
    CRect rect;
    wnd.GetClientRect(rect);
    wnd.ClientToScreen(rect);
    return rect;
}

// How many pixels of the area on the headless screen are of the kind asked for.
inline int CountScreenPixels(const CRect& area, const std::function<bool(COLORREF)>& wanted) {
    const auto screen = platform::display::Screenshot();
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        const BYTE* row = screen->Row(y);
        for (int x = area.left; x < area.right; ++x)
            count += wanted(RGB(row[4 * x + 2], row[4 * x + 1], row[4 * x])) ? 1 : 0;
    }
    return count;
}

inline int CountScreenPixels(const CRect& area, COLORREF color) {
    return CountScreenPixels(area, [color](COLORREF c) { return c == color; });
}

// Ink of dark text, smoothed edges included.
inline bool IsDark(COLORREF color) {
    return GetRValue(color) + GetGValue(color) + GetBValue(color) < 3 * 100;
}

class ControlsTest : public ::testing::Test {
protected:
    static constexpr int kLeft = 100;
    static constexpr int kTop = 80;

    void SetUp() override {
        platform::kernel::Clock::SetManual(20'000'000);
        CQXVPVisualManager::SetDefaultManager(nullptr);
        ASSERT_TRUE(m_parent.Make(CRect(kLeft, kTop, kLeft + 520, kTop + 320)));
        platform::user::input::PumpUntilIdle();
    }

    void TearDown() override {
        // A gesture a failed check left half-done ends before the window goes.
        platform::user::input::ReleaseButton();
        platform::user::input::PumpUntilIdle();
        if (m_parent.GetSafeHwnd() != nullptr)
            m_parent.DestroyWindow();
        platform::user::input::PumpUntilIdle();
        CQXVPVisualManager::SetDefaultManager(nullptr);
        platform::kernel::Clock::SetAutomatic();
    }

    // A click at the point, far enough in time from the last one not to make a double click.
    static void ClickAt(CPoint point) {
        platform::kernel::Clock::Advance(1000);
        dockingtest::Press(point);
        dockingtest::Release();
    }

    CCommandRecorder m_parent;
};

} // namespace uicontrolstest
