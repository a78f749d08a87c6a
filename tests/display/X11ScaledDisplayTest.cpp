// The program on X servers whose desktop asks for 1.5 and 2 times the density (Xft.dpi 144 and
// 192): the program's screen is the server's in logical pixels, its windows are X11 windows that
// many times larger showing what it drew, and a click of the server's pointer reaches the window
// at the logical point it was aimed at.

#include "platform/display/X11Display.h"
#include "platform/user/User.h"
#include "tests/support/ui/Picture.h"
#include "tests/support/xvfb/PumpUntil.h"
#include "tests/support/xvfb/ServerPointer.h"
#include "tests/support/xvfb/X11Screen.h"
#include "tests/support/xvfb/XvfbDisplay.h"
#include "tests/support/xvfb/XvfbServer.h"
#include "tests/user/Recorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <X11/Xlib.h>

namespace {

// Two unlike colours, so that a pixel read back from the server tells whether the child or the
// frame around it was drawn there.
constexpr COLORREF kScaledFrameColor = RGB(200, 40, 30);
constexpr COLORREF kScaledChildColor = RGB(20, 90, 210);

// One density said twice: the Xft.dpi given to the server and the scale expected of it in
// quarters. With 96 dpi as 1, 144 is 1.5 or 6 quarters, and 192 is 2 or 8 quarters.
struct Density {
    int dpi;
    int quarters;
};

class X11ScaledDisplayTest : public ::testing::TestWithParam<Density> {
protected:
    void SetUp() override {
        if (displaytest::XvfbServer::Binary().empty())
            GTEST_SKIP() << "Xvfb is not installed; the X11 display at a density is not tested";
        m_x = std::make_unique<displaytest::XvfbDisplay>(1280, 1024, GetParam().dpi);
        ASSERT_EQ(m_x->Failure(), "");
        m_probe = m_x->Probe();
        m_recorder = std::make_unique<usertest::Recorder>(std::set<UINT>{});
        // The style alone picks the colour, so one recorder can paint both windows.
        m_recorder->FillOnPaint([](HWND hwnd) {
            return (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD) != 0 ? kScaledChildColor : kScaledFrameColor;
        });
        m_recorder->On(WM_LBUTTONDOWN, [this](HWND hwnd, UINT, WPARAM, LPARAM lParam) -> LRESULT {
            // The halves of lParam are signed: without the casts to short, a press left of or
            // above the window would be recorded as a large positive coordinate.
            m_presses.push_back(
                {hwnd, POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}});
            return 0;
        });
    }
    // The windows' recorder goes before the display they are shown on. This also runs after a skip
    // in SetUp, when both pointers are still null.
    void TearDown() override {
        m_recorder.reset();
        m_x.reset();
    }

    platform::gdi::DeviceScale Scale() const {
        return platform::gdi::DeviceScale::FromQuarters(GetParam().quarters);
    }
    // Scales a point of the logical screen, not of a window: callers add the window's origin
    // first.
    POINT ToServer(POINT logical) const { return {Scale().ToDevice(logical.x), Scale().ToDevice(logical.y)}; }

    std::unique_ptr<displaytest::XvfbDisplay> m_x;
    ::Display* m_probe = nullptr;
    std::unique_ptr<usertest::Recorder> m_recorder;
    std::vector<std::pair<HWND, POINT>> m_presses;
};

TEST_P(X11ScaledDisplayTest, WindowsAreScaledOnTheServerAndClicksLandWhereAimed) {
    EXPECT_EQ(platform::display::Current().Scale(), Scale());
    // The screen of 1280 x 1024 server pixels, in logical pixels (a part pixel counts whole).
    const int quarters = GetParam().quarters;
    // Rounds up: at 6 quarters (5120 + 5) / 6 gives 854 and (4096 + 5) / 6 gives 683; at 8
    // quarters the sizes are exactly 640 and 512.
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), (1280 * 4 + quarters - 1) / quarters);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), (1024 * 4 + quarters - 1) / quarters);

    HWND popup = m_recorder->Create(WS_POPUP, nullptr, 0, L"scaled");
    HWND child = m_recorder->Create(WS_CHILD | WS_VISIBLE, popup, 1);
    MoveWindow(popup, 100, 60, 200, 120, TRUE);
    // Relative to the popup, which has no border or caption, so the child covers (120, 90) to
    // (180, 130) of the logical screen.
    MoveWindow(child, 20, 30, 60, 40, TRUE);
    ShowWindow(popup, SW_SHOWNOACTIVATE);
    UpdateWindow(popup);

    const auto native = static_cast<::Window>(
        dynamic_cast<platform::display::X11Display&>(platform::display::Current()).NativeWindow(popup));
    XWindowAttributes attributes{};
    // The last poll's attributes stay in the variable, and the checks of place and size below read
    // them.
    ASSERT_TRUE(displaytest::PumpUntil([&] {
        XGetWindowAttributes(m_probe, native, &attributes);
        return attributes.map_state == IsViewable;
    }));
    const POINT corner = ToServer({100, 60}), far = ToServer({300, 180});
    EXPECT_EQ(attributes.x, corner.x);
    EXPECT_EQ(attributes.y, corner.y);
    // The size is the distance between the scaled edges: at 1.5 they are 150 and 450, so 300
    // pixels.
    EXPECT_EQ(attributes.width, far.x - corner.x);
    EXPECT_EQ(attributes.height, far.y - corner.y);

    // The child's first and last device pixels show it, and the frame's just outside it.
    const POINT childFirst = ToServer({120, 90}), childEnd = ToServer({180, 130});
    EXPECT_EQ(displaytest::WaitForScreenPixel(m_probe, childFirst, kScaledChildColor), kScaledChildColor);
    // The end point is exclusive: at 1.5 it is (270, 195), so the child's last pixel is (269,
    // 194).
    EXPECT_EQ(displaytest::WaitForScreenPixel(m_probe, {childEnd.x - 1, childEnd.y - 1}, kScaledChildColor),
              kScaledChildColor);
    EXPECT_EQ(displaytest::WaitForScreenPixel(m_probe, {childEnd.x, childEnd.y - 1}, kScaledFrameColor),
              kScaledFrameColor);
    EXPECT_EQ(displaytest::WaitForScreenPixel(m_probe, {childFirst.x - 1, childFirst.y}, kScaledFrameColor),
              kScaledFrameColor);

    // Every device pixel of the logical one the pointer is aimed at reaches it.
    displaytest::ServerPointer pointer(m_probe);
    // The skip leaves the test here, with scale, place and drawing already checked but no picture
    // saved.
    if (!pointer.Available())
        GTEST_SKIP() << "XTest is not installed; the server's pointer cannot be clicked";
    for (const POINT aim : {POINT{140, 100}, POINT{170, 125}}) {
        // The logical pixel's block runs from its own scaled corner up to, but not including, that
        // of its diagonal neighbour. At 2, (140, 100) covers (280, 200) to (281, 201), and both
        // ends must report (20, 10) in the child.
        const POINT first = ToServer(aim), next = ToServer({aim.x + 1, aim.y + 1});
        for (const POINT at : {first, POINT{next.x - 1, next.y - 1}}) {
            // Drops the previous click's press, which would otherwise end the wait at once and be
            // checked in place of this one.
            m_presses.clear();
            pointer.Click(at);
            ASSERT_TRUE(displaytest::PumpUntil([&] { return !m_presses.empty(); }));
            EXPECT_EQ(m_presses.front().first, child);
            EXPECT_EQ(m_presses.front().second.x, aim.x - 120);
            EXPECT_EQ(m_presses.front().second.y, aim.y - 90);
        }
    }
    // Quarters times 25 is the percentage, 150 or 200, so each density saves a picture of its own.
    EXPECT_TRUE(uitest::SavePicture(m_probe, "x11-scaled-window-" + std::to_string(quarters * 25) + ".png",
                                    RECT{corner.x, corner.y, far.x, far.y}));
}

INSTANTIATE_TEST_SUITE_P(Densities, X11ScaledDisplayTest, ::testing::Values(Density{144, 6}, Density{192, 8}),
                         [](const auto& info) { return "Dpi" + std::to_string(info.param.dpi); });

} // namespace
