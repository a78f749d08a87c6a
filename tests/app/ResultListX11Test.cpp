// The result list once on an X server of the test's own, sorted by size with the mouse there, with
// its icons: build/app-resultlist-x11.png.

#include "app/MyQXVPListCtrl.h"
#include "tests/app/ResultTestItems.h"
#include "tests/support/ui/Picture.h"
#include "tests/support/xvfb/X11Screen.h"
#include "tests/support/xvfb/XvfbDisplay.h"
#include "tests/support/xvfb/XvfbServer.h"
#include "tests/uicontrols/ControlsTestWindow.h"

#include <gtest/gtest.h>
// After the test library, whose names the X headers would clash with.

#include <memory>
#include <string>

namespace {

namespace input = platform::user::input;

TEST(ResultListX11Test, TheSortedListWithItsIconsOnAnXServer) {
    if (displaytest::XvfbServer::Binary().empty())
        GTEST_SKIP() << "Xvfb is not installed; the list is not shown on X11";
    // Made outside the block below, so the display outlives the window and the list that are shown
    // on it.
    auto x = std::make_unique<displaytest::XvfbDisplay>();
    ASSERT_EQ(x->Failure(), "");
    // From here time moves only through Advance, until the clock is set back to automatic at the
    // end.
    platform::kernel::Clock::SetManual(30'000'000);
    {
        uicontrolstest::CCommandRecorder window;
        ASSERT_TRUE(window.Make(CRect(40, 40, 560, 360)));
        CMyQXVPListCtrl list;
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 520, 320), &window, 1001));
        list.InitColumns();
        resulttest::AddPictureRows(list);
        input::PumpUntilIdle();
        CRect heading;
        list.GetHeaderCtrl().GetItemRect(CMyQXVPListCtrl::kSize, heading);
        list.GetHeaderCtrl().ClientToScreen(heading);
        platform::kernel::Clock::Advance(1000);
        dockingtest::Press(heading.CenterPoint());
        dockingtest::Release();
        // The pointer leaves the heading and stays clear of the first row, whose pixel is compared
        // below.
        dockingtest::MoveTo(uicontrolstest::ClientOnScreen(list).BottomRight() - CSize(5, 5));
        // At 5,007,000 bytes this is the largest of the rows and was added fifth, so its place at
        // the top shows that one click sorted by size, largest first.
        EXPECT_EQ(resulttest::Names(list).front(), L"track02.mp3");

        const COLORREF tint = list.GetMarkedColumnColor();
        CRect cell;
        list.GetSubItemRect(0, CMyQXVPListCtrl::kSize, LVIR_BOUNDS, cell);
        list.ClientToScreen(cell);
        // The server draws in its own time, so the pixel is waited for. The point lies just inside
        // the cell's lower right corner, since a rectangle's right and bottom edges are outside
        // it.
        EXPECT_EQ(displaytest::WaitForScreenPixel(x->Probe(), cell.BottomRight() - CSize(4, 3), tint), tint)
            << "the sorted, tinted list reached the server";
        CRect area = uicontrolstest::ClientOnScreen(window);
        EXPECT_TRUE(uitest::SavePicture(x->Probe(), "app-resultlist-x11.png", area));
        window.DestroyWindow();
        // What the destruction left queued is handled while the window objects and the display
        // still exist.
        input::PumpUntilIdle();
    }
    platform::kernel::Clock::SetAutomatic();
}

} // namespace
