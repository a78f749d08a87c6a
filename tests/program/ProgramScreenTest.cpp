// The real program on screens of several sizes, with and without a window manager: maximised at
// start it fills the work area, its status bar on the screen, with one caption (its own without a
// manager, the manager's with one); closed and started again it comes back as it was closed,
// restored where it was or maximised. Pictures of the whole screen: build/program-1366x768-x11.png,
// program-1920x1080-x11.png, program-1366x768-openbox-x11.png, program-1920x1080-openbox-x11.png,
// program-1366x768-xfwm4-x11.png.

#include "tests/program/ProgramX11Fixture.h"

#include "platform/user/DisplayInput.h"
#include "tests/support/ui/Picture.h"
#include "ui/frames/StatusBar.h"

namespace programtest {
namespace {

CRect ScreenRectOf(CWnd& window) {
    CRect rect;
    window.GetWindowRect(rect);
    return rect;
}

TEST_P(ProgramScreenX11Test, MaximisedAtStartItFillsTheWorkAreaWithTheStatusBarOnScreenAndOneCaption) {
    const ScreenCase& screen = GetParam();
    EXPECT_EQ(::GetSystemMetrics(SM_CXSCREEN), screen.width);
    EXPECT_EQ(::GetSystemMetrics(SM_CYSCREEN), screen.height);
    CRect work;
    ASSERT_TRUE(WaitUntil([&] {
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        // A manager leaves the bottom margin of its configuration to no window.
        return !screen.manager ||
               work.bottom == screen.height - displaytest::WindowManagerProcess::kBottomMargin;
    })) << "work area "
        << work.bottom;

    // Without a manager the frame's own border lies just off the work area; a manager keeps its
    // frame inside.
    CRect expected = work;
    if (!screen.manager)
        expected.InflateRect(::GetSystemMetrics(SM_CXFRAME), ::GetSystemMetrics(SM_CYFRAME));
    EXPECT_TRUE(WaitUntil([&] { return ::IsZoomed(Frame().m_hWnd) && ScreenRectOf(Frame()) == expected; }))
        << "the main window at " << ScreenRectOf(Frame()).left << "," << ScreenRectOf(Frame()).top << " "
        << ScreenRectOf(Frame()).Width() << "x" << ScreenRectOf(Frame()).Height();

    const std::vector<CQXVPStatusBar*> statusBars = WindowsOf<CQXVPStatusBar>(Frame());
    ASSERT_EQ(statusBars.size(), 1u);
    CQXVPStatusBar& status = *statusBars.front();
    EXPECT_TRUE(status.IsWindowVisible());
    const CRect statusRect = ScreenRectOf(status);
    EXPECT_GT(statusRect.Height(), 10);
    EXPECT_LE(statusRect.bottom, work.bottom) << "the status bar is on the screen";
    EXPECT_LE(statusRect.right, work.right);
    EXPECT_GE(statusRect.left, work.left);

    // One caption: without a manager the program's own, in the caption's colour above the client
    // area; with one, the manager's, and nothing of the program's caption shows anywhere.
    CPoint origin(0, 0);
    Frame().ClientToScreen(&origin);
    const COLORREF caption = ::GetSysColor(COLOR_ACTIVECAPTION);
    int captionRows = 0;
    for (int y = 0; y < origin.y; ++y)
        captionRows +=
            displaytest::ScreenPixel(m_x->Probe(), POINT{screen.width * 3 / 4, y}) == caption ? 1 : 0;
    if (screen.manager) {
        EXPECT_EQ(captionRows, 0) << "a caption of the program's under the manager's";
        EXPECT_GT(origin.y, work.top) << "the manager's title above the client area";
    } else {
        EXPECT_GE(captionRows, ::GetSystemMetrics(SM_CYCAPTION) - 2);
    }

    EXPECT_TRUE(uitest::SavePicture(m_x->Probe(), "program-" + screen.Name() + "-x11.png"));
}

// The window's rectangle once the server and the manager have taken the latest change.
class ProgramPlacementX11Test : public ProgramScreenX11Test {
protected:
    // The window maximised in the work area: without a manager the frame's own border lies just
    // off it, a manager keeps its frame inside.
    bool MaximisedInWorkArea() {
        CRect work;
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        if (!GetParam().manager)
            work.InflateRect(::GetSystemMetrics(SM_CXFRAME), ::GetSystemMetrics(SM_CYFRAME));
        return ::IsZoomed(Frame().m_hWnd) && ScreenRectOf(Frame()) == work;
    }
    std::string Where() {
        const CRect rect = ScreenRectOf(Frame());
        return std::string(::IsZoomed(Frame().m_hWnd) ? "maximised" : "restored") + " at " +
               std::to_string(rect.left) + "," + std::to_string(rect.top) + " " +
               std::to_string(rect.Width()) + "x" + std::to_string(rect.Height());
    }
};

TEST_P(ProgramPlacementX11Test, EachStartComesBackAsTheWindowWasClosed) {
    ASSERT_TRUE(WaitUntil([&] { return MaximisedInWorkArea(); })) << "the first start is " << Where();

    // Restored, moved and closed: the next start comes back restored where it was.
    const CRect put(100, 80, 900, 600);
    Frame().ShowWindow(SW_RESTORE);
    Frame().MoveWindow(put);
    ASSERT_TRUE(WaitUntil([&] { return !::IsZoomed(Frame().m_hWnd) && ScreenRectOf(Frame()) == put; }))
        << "the window did not take its place: " << Where();
    Close();
    Start();
    EXPECT_TRUE(WaitUntil([&] { return !::IsZoomed(Frame().m_hWnd) && ScreenRectOf(Frame()) == put; }))
        << "closed restored, it came back " << Where();

    // Maximised and closed: the next start comes back maximised.
    Frame().ShowWindow(SW_MAXIMIZE);
    ASSERT_TRUE(WaitUntil([&] { return MaximisedInWorkArea(); })) << Where();
    Close();
    Start();
    EXPECT_TRUE(WaitUntil([&] { return MaximisedInWorkArea(); }))
        << "closed maximised, it came back " << Where();
}

INSTANTIATE_TEST_SUITE_P(Screens, ProgramPlacementX11Test,
                         testing::Values(ScreenCase{1366, 768, false}, ScreenCase{1366, 768, true},
                                         ScreenCase{1366, 768, true, 0,
                                                    displaytest::WindowManagerKind::kXfwm4}),
                         ScreenTestName);

INSTANTIATE_TEST_SUITE_P(Screens, ProgramScreenX11Test,
                         testing::Values(ScreenCase{1366, 768, false}, ScreenCase{1920, 1080, false},
                                         ScreenCase{1366, 768, true}, ScreenCase{1920, 1080, true},
                                         ScreenCase{1366, 768, true, 0,
                                                    displaytest::WindowManagerKind::kXfwm4}),
                         ScreenTestName);

} // namespace
} // namespace programtest
