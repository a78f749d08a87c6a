// The mouse cursor over the program's main window on X servers at 1 and 2 times the density, as the
// server shows it under the server's own pointer: an I-beam over the mask box, from the desktop's
// cursor theme at the theme's size for the scale, and the docking splitter's sizing picture beside
// the search area, scaled with its hot spot.

#include "app/LeftDocPanel.h"
#include "platform/display/Display.h"
#include "tests/program/ProgramX11Fixture.h"
#include "tests/support/xvfb/ServerCursor.h"
#include "tests/support/xvfb/ServerPointer.h"
#include "ui/docking/Slider.h"

// X11's macros (None, Bool) come after the headers they would break.
#include "platform/display/X11Cursors.h"

namespace programtest {
namespace {

using displaytest::ServerCursor;

class ProgramCursorX11Test : public ProgramScreenX11Test {
protected:
    // The server's pointer rests on the middle of the window's rectangle (logical screen pixels).
    void PointAt(displaytest::ServerPointer& pointer, const CRect& rect) {
        const platform::gdi::DeviceScale scale = platform::display::Current().Scale();
        const CPoint centre = rect.CenterPoint();
        pointer.MoveTo(POINT{scale.ToDevice(centre.x), scale.ToDevice(centre.y)});
    }
    // The server's cursor once it is the one wanted, or the last one seen.
    ServerCursor CursorOnceIt(const std::function<bool(const ServerCursor&)>& wanted) {
        ServerCursor shown;
        WaitUntil([&] {
            shown = displaytest::ShownCursor(m_x->Probe()).value_or(ServerCursor{});
            return wanted(shown);
        });
        return shown;
    }
};

TEST_P(ProgramCursorX11Test, AnIBeamOverTheMaskBoxAndTheSizingPictureOverTheSearchAreasSplitter) {
    if (!displaytest::ShownCursor(m_x->Probe()))
        GTEST_SKIP() << "the server has no XFixes to tell the cursor it shows";
    displaytest::ServerPointer pointer(m_x->Probe());
    if (!pointer.Available())
        GTEST_SKIP() << "XTest is not installed; the server's pointer cannot be moved";
    const platform::gdi::DeviceScale scale = platform::display::Current().Scale();
    ASSERT_EQ(scale.Quarters(), GetParam().dpi / 24);

    CQXVPToolbarComboBoxButton* pBox = Frame().FindComboButton(ID_FILE_MASK);
    ASSERT_NE(pBox, nullptr);
    ASSERT_NE(pBox->GetEditCtrl(), nullptr);
    CRect edit;
    pBox->GetEditCtrl()->GetWindowRect(edit);
    PointAt(pointer, edit);
    const int themeSize = platform::display::ThemeCursorSize(std::nullopt, scale);
    ServerCursor shown = CursorOnceIt([](const ServerCursor& c) { return c.name == "xterm"; });
    EXPECT_EQ(shown.name, "xterm") << "over the mask box";
    EXPECT_GE(shown.width, themeSize * 3 / 4);
    EXPECT_LE(shown.width, themeSize * 5 / 4);

    CQXVPSlider* pSplitter = Frame().GetSearchArea().GetDefaultSlider();
    ASSERT_NE(pSplitter, nullptr);
    ASSERT_TRUE(pSplitter->IsWindowVisible());
    CRect splitter;
    pSplitter->GetWindowRect(splitter);
    PointAt(pointer, splitter);
    // The splitter's own picture of 32 x 32 pixels with its hot spot at (15, 15).
    const int side = scale.Length(32);
    shown = CursorOnceIt([&](const ServerCursor& c) { return c.name.empty() && c.width == side; });
    EXPECT_EQ(shown.width, side) << "over the splitter";
    EXPECT_EQ(shown.height, side);
    EXPECT_EQ(shown.xhot, scale.ToDevice(15));
    EXPECT_EQ(shown.yhot, scale.ToDevice(15));
}

INSTANTIATE_TEST_SUITE_P(Densities, ProgramCursorX11Test,
                         testing::Values(ScreenCase{1280, 800, false, 96},
                                         ScreenCase{2560, 1600, false, 192}),
                         ScreenTestName);

} // namespace
} // namespace programtest
