// A hot toolbar button on an X server of the test's own cools when the server's pointer leaves the
// program's windows straight from it, for the bare screen or for another program's window lying
// over the frame: the bar's poll of the cursor finds the pointer gone. The frame afterwards, with
// the other program's window grey over its view and no button hot, is build/toolbars-left-x11.png.

#include "platform/user/InputDriver.h"
#include "tests/support/ui/MouseGestures.h"
#include "tests/support/ui/Picture.h"
#include "tests/support/ui/X11LookSession.h"
#include "tests/support/xvfb/PumpUntil.h"
#include "tests/support/xvfb/ServerPointer.h"
#include "tests/toolbars/ToolbarTestFrame.h"

#include <gtest/gtest.h>

// Xlib last: its macros (None, Bool, Status) must not reach the headers above.
#include <X11/Xlib.h>

TEST(ToolBarLeaveX11Test, AHotButtonCoolsWhenThePointerLeavesTheProgramStraightFromIt) {
    if (!dockingtest::X11LookSession::Available())
        GTEST_SKIP() << "Xvfb is not installed; the toolbars are not shown on X11";
    dockingtest::X11LookSession x(16'000'000);
    ASSERT_EQ(x.Failure(), "");
    displaytest::ServerPointer pointer(x.Probe());
    if (!pointer.Available())
        GTEST_SKIP() << "the XTest library (libXtst.so.6) is not installed";
    toolbartest::CToolbarTestFrame* pFrame = toolbartest::CToolbarTestFrame::Make(CRect(100, 80, 700, 400));
    ASSERT_NE(pFrame, nullptr);
    const COLORREF white = RGB(255, 255, 255);
    ASSERT_EQ(x.WaitForPixel(toolbartest::ScreenRectOf(pFrame->m_wndView).CenterPoint(), white), white)
        << "the frame reached the server";

    CQXVPToolBar& standard = pFrame->m_wndStandard;
    const int iOpen = 1;
    const CPoint hot = toolbartest::ButtonCentre(standard, iOpen);
    const CRect rectFrame = toolbartest::ScreenRectOf(*pFrame);
    // Another program's window over the frame's view, just below the button.
    const COLORREF grey = RGB(128, 128, 128);
    const CRect rectOther(hot.x - 20, toolbartest::ScreenRectOf(standard).bottom + 30, hot.x + 180,
                          toolbartest::ScreenRectOf(standard).bottom + 130);
    ::Display* probe = x.Probe();
    const ::Window other = XCreateSimpleWindow(probe, DefaultRootWindow(probe), rectOther.left, rectOther.top,
                                               rectOther.Width(), rectOther.Height(), 0, 0, grey);
    XSetWindowAttributes unmanaged{};
    unmanaged.override_redirect = True;
    XChangeWindowAttributes(probe, other, CWOverrideRedirect, &unmanaged);
    XMapRaised(probe, other);
    ASSERT_EQ(x.WaitForPixel(rectOther.CenterPoint(), grey), grey);

    const auto cursorAt = [](POINT wanted) {
        POINT at{};
        return ::GetCursorPos(&at) && at.x == wanted.x && at.y == wanted.y;
    };
    const struct {
        const char* what;
        CPoint to;
    } cases[] = {
        {"onto the bare screen above the frame", CPoint(hot.x, rectFrame.top - 30)},
        {"onto another program's window over the view", rectOther.CenterPoint()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pointer.MoveTo(hot);
        ASSERT_TRUE(displaytest::PumpUntil([&] { return standard.GetHighlightedButton() == iOpen; }));
        pointer.MoveTo(c.to);
        EXPECT_TRUE(displaytest::PumpUntil([&] { return cursorAt(c.to); }))
            << "the cursor follows the pointer";
        EXPECT_EQ(::WindowFromPoint(c.to), nullptr);
        dockingtest::RunClock(150);
        EXPECT_EQ(-1, standard.GetHighlightedButton());
    }
    x.Settle();
    CRect area = rectFrame;
    area.InflateRect(20, 20);
    EXPECT_TRUE(uitest::SavePicture(x.Probe(), "toolbars-left-x11.png", area));

    XDestroyWindow(probe, other);
    XSync(probe, False);
    pFrame->DestroyWindow();
    platform::user::input::PumpUntilIdle();
}
