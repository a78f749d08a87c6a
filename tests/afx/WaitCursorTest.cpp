// The application's wait cursor: counted waits, the cursor it gives back, and windows that keep it
// while the mouse moves over them.

#include "tests/afx/AfxTestWindows.h"

#include "platform/gdi/Image.h"
#include "platform/gdi/SystemImages.h"
#include "platform/user/InputDriver.h"

#include <gtest/gtest.h>

namespace {

using platform::user::input::MoveMouse;
using platform::user::input::PumpUntilIdle;

TEST(WaitCursorTest, WaitsNestAndWindowsKeepTheWaitCursorUntilTheLastEnds) {
    CWinApp app(L"AfxTestApp");
    CWnd wnd;
    ASSERT_TRUE(afxtest::CreateTopLevel(wnd));
    wnd.ShowWindow(SW_SHOW);
    CRect client;
    wnd.GetClientRect(&client);
    wnd.ClientToScreen(&client);
    const HCURSOR wait = LoadCursorW(nullptr, IDC_WAIT);
    const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    // A cursor that is neither the wait cursor nor the window's arrow, so the checks below can
    // tell which one was given back.
    const HCURSOR before = LoadCursorW(nullptr, IDC_IBEAM);
    ASSERT_NE(wait, nullptr);
    ASSERT_NE(wait, arrow);
    // Gives back the cursor left after the window has handled a mouse move. `dx` differs from call
    // to call, so the mouse really moves: x is 10, 11 and 12 from the client edge.
    const auto moveOver = [&](int dx) {
        MoveMouse(POINT{client.left + 10 + dx, client.top + 10});
        PumpUntilIdle();
        return GetCursor();
    };
    SetCursor(before);
    {
        // The first wait: the count goes to 1 and `before` is kept for its end. BeginWaitCursor
        // then makes it 2.
        CWaitCursor waiting;
        EXPECT_EQ(GetCursor(), wait);
        app.BeginWaitCursor();
        EXPECT_EQ(app.m_nWaitCursorCount, 2);
        EXPECT_EQ(moveOver(0), wait) << "the window's own cursor waits too";
        SetCursor(arrow); // as a message box would
        waiting.Restore();
        EXPECT_EQ(GetCursor(), wait);
        // The count falls from 2 to 1, so the cursor stays; the end of this block takes it to 0.
        app.EndWaitCursor();
        EXPECT_EQ(moveOver(1), wait) << "one wait still lasts";
    }
    EXPECT_EQ(app.m_nWaitCursorCount, 0);
    EXPECT_EQ(GetCursor(), before) << "the cursor the first wait replaced";
    app.EndWaitCursor();
    EXPECT_EQ(app.m_nWaitCursorCount, 0) << "an End too many counts nothing";
    // With no wait left, the window sets its own cursor again.
    EXPECT_EQ(moveOver(2), arrow);
    wnd.DestroyWindow();
}

} // namespace
