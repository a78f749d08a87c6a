// The drag outline on the desktop: every drawing is taken away again by drawing it a second time.

#include "tests/docking/ControlBarFixture.h"

#include <vector>

using dockingtest::ControlBarTest;
using dockingtest::TestBar;

namespace {

std::vector<COLORREF> ScreenArea(const CRect& rect) {
    std::vector<COLORREF> pixels;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            pixels.push_back(platform::display::ScreenPixel(x, y));
    return pixels;
}

TEST_F(ControlBarTest, ATabOutlineIsDrawnOverThePaneAndErasedWithoutATrace) {
    struct Case {
        const char* what;
        CRect rect;
    };
    // A pane wide enough for the whole tab, and one so narrow that the tab ends short of its edge.
    const Case cases[] = {{"wide pane", CRect(20, 20, 220, 140)}, {"narrow pane", CRect(20, 20, 60, 140)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestBar pane;
        CreateBar(pane, c.rect, 301);
        CRect rectScreen;
        pane.GetWindowRect(rectScreen);
        rectScreen.InflateRect(4, 4);
        const std::vector<COLORREF> before = ScreenArea(rectScreen);

        CQXVPDragFrameImpl dragFrame;
        dragFrame.DrawTabOutline(&pane, FALSE);
        EXPECT_TRUE(dragFrame.m_bFrameTabDrawn);
        EXPECT_NE(ScreenArea(rectScreen), before);
        dragFrame.DrawTabOutline(&pane, TRUE);
        EXPECT_FALSE(dragFrame.m_bFrameTabDrawn);
        EXPECT_EQ(ScreenArea(rectScreen), before);
        pane.DestroyWindow();
    }
}

TEST_F(ControlBarTest, EndingADragThatNeverDrewLeavesTheDesktopAlone) {
    TestBar bar;
    CreateBar(bar, CRect(20, 20, 100, 44), 302);
    CRect rectScreen;
    bar.GetWindowRect(rectScreen);
    rectScreen.InflateRect(8, 8);
    const std::vector<COLORREF> before = ScreenArea(rectScreen);

    bar.m_dragFrameImpl.m_rectDrag =
        CRect(rectScreen.left + 8, rectScreen.top + 8, rectScreen.right - 8, rectScreen.bottom - 8);
    bar.m_dragFrameImpl.EndDrawDragFrame();
    EXPECT_EQ(ScreenArea(rectScreen), before);
    EXPECT_TRUE(bar.m_dragFrameImpl.m_rectDrag.IsRectEmpty());
}

} // namespace
