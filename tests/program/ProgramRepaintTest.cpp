// What the real window shows as it starts: nothing the program drew before the frame's last change
// of size stays on the screen (the screen shows what the window paints when it paints itself
// anew), headless and on an X server, without a window manager and under openbox and xfwm4, whose
// frames around the maximised window are not those foreseen. Pictures, for each:
// build/app-start-1366x768-x11.png (-openbox-x11.png, -xfwm4-x11.png: the program at start, its
// search toolbar in line) and app-start-toolbars-edge-1366x768-x11.png (the right end of the
// "Toolbars" bar and the search toolbar beside it, for the viewer to enlarge).

#include "tests/program/DockingHand.h"
#include "tests/program/ProgramX11Fixture.h"
#include "tests/support/ui/Picture.h"

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace programtest {
namespace {

// The pixels of an area of the screen, B,G,R without alpha, row by row.
struct ScreenArea {
    CRect area;
    std::vector<std::uint32_t> pixels;

    // Where the other shows otherwise: how many pixels, and the rectangle around them.
    std::string Differences(const ScreenArea& other) const {
        int count = 0;
        CRect around(area.right, area.bottom, area.left, area.top);
        for (int y = 0; y < area.Height(); ++y)
            for (int x = 0; x < area.Width(); ++x) {
                const std::size_t at = static_cast<std::size_t>(y) * area.Width() + x;
                if (pixels[at] == other.pixels[at])
                    continue;
                ++count;
                around.UnionRect(around,
                                 CRect(area.left + x, area.top + y, area.left + x + 1, area.top + y + 1));
            }
        if (count == 0)
            return {};
        std::ostringstream text;
        text << count << " pixels within " << around.left << "," << around.top << " - " << around.right << ","
             << around.bottom;
        return text.str();
    }
};

ScreenArea HeadlessArea(const CRect& area) {
    ScreenArea read{area, {}};
    const auto screen = platform::display::Screenshot();
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            read.pixels.push_back(*reinterpret_cast<const std::uint32_t*>(screen->Row(y) + 4 * x) & 0xFFFFFF);
    return read;
}

ScreenArea ServerArea(::Display* probe, const CRect& area) {
    ScreenArea read{area, {}};
    XImage* image =
        XGetImage(probe, DefaultRootWindow(probe), area.left, area.top, static_cast<unsigned>(area.Width()),
                  static_cast<unsigned>(area.Height()), AllPlanes, ZPixmap);
    if (image == nullptr)
        return read;
    for (int y = 0; y < area.Height(); ++y)
        for (int x = 0; x < area.Width(); ++x)
            read.pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF);
    XDestroyImage(image);
    return read;
}

// The frame's client area on the screen: what the program draws of it, without a manager's frame.
CRect ClientOnScreen(CWnd& frame) {
    CRect client;
    frame.GetClientRect(client);
    frame.ClientToScreen(client);
    return client;
}

void RedrawWhole(CWnd& frame) {
    ::RedrawWindow(frame.m_hWnd, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

TEST_F(ProgramTest, AfterTheFrameIsSizedAgainTheScreenShowsWhatItPaintsAnew) {
    const struct {
        const char* name;
        CSize by;
    } cases[] = {{"as it started", CSize(0, 0)},
                 {"sized again, as a window manager does once the frame shows", CSize(-30, -24)},
                 {"sized back", CSize(30, 24)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.by != CSize(0, 0)) {
            const CRect rect = ScreenRectOf(Frame());
            Frame().SetWindowPos(nullptr, 0, 0, rect.Width() + c.by.cx, rect.Height() + c.by.cy,
                                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            m_user.WaitForIdle();
        }
        const ScreenArea shown = HeadlessArea(ClientOnScreen(Frame()));
        RedrawWhole(Frame());
        m_user.WaitForIdle();
        EXPECT_EQ(shown.Differences(HeadlessArea(ClientOnScreen(Frame()))), "")
            << "what the screen showed before the window painted itself anew";
    }
}

class ProgramStartX11Test : public ProgramScreenX11Test {
protected:
    // The area as the server shows it once the program drew all it was asked to.
    ScreenArea Shown(const CRect& area) {
        for (int round = 0; round < 10; ++round) {
            displaytest::Sync(m_x->Probe());
            m_user.WaitForIdle();
        }
        return ServerArea(m_x->Probe(), area);
    }
};

TEST_P(ProgramStartX11Test, TheStartedWindowShowsWhatItPaintsAnew) {
    const ScreenCase& screen = GetParam();
    // Started maximised: once the window fills the work area, any manager has sized it for the last
    // time.
    CRect work;
    ASSERT_TRUE(WaitUntil([&] {
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        CRect client = ClientOnScreen(Frame());
        return ::IsZoomed(Frame().m_hWnd) && client.right == work.right &&
               (!screen.manager ||
                work.bottom == screen.height - displaytest::WindowManagerProcess::kBottomMargin);
    }));
    const CRect client = ClientOnScreen(Frame());
    const ScreenArea shown = Shown(client);
    ASSERT_EQ(shown.pixels.size(), static_cast<std::size_t>(client.Width()) * client.Height());
    if (screen.width == 1366) {
        EXPECT_TRUE(uitest::SavePicture(m_x->Probe(), "app-start-" + screen.Name() + "-x11.png"));
        CQXVPToolBar* pToolbars = Bar(L"Toolbars");
        ASSERT_NE(pToolbars, nullptr);
        const CRect bar = ScreenRectOf(*pToolbars);
        const CRect search = ScreenRectOf(Frame().GetSearchToolBar());
        EXPECT_TRUE(
            uitest::SavePicture(m_x->Probe(), "app-start-toolbars-edge-" + screen.Name() + "-x11.png",
                                CRect(bar.right - 60, bar.top - 4, search.right + 8, search.bottom + 4)));
    }
    RedrawWhole(Frame());
    EXPECT_EQ(shown.Differences(Shown(client)), "")
        << "what the server showed before the window painted itself anew";
}

INSTANTIATE_TEST_SUITE_P(Screens, ProgramStartX11Test,
                         testing::Values(ScreenCase{1366, 768, false}, ScreenCase{1366, 768, true},
                                         ScreenCase{1366, 768, true, 0,
                                                    displaytest::WindowManagerKind::kXfwm4}),
                         ScreenTestName);

} // namespace
} // namespace programtest
