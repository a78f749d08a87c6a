// The test application shown once on an X server of the test's own, with its settings sheet open,
// and the screen saved as build/afx-app-x11.png.

#include "tests/afx/app/JobAppFixture.h"
#include "tests/fixtures/resources/afx-app-ids.h"
#include "tests/support/ui/Picture.h"
#include "tests/support/xvfb/X11Screen.h"
#include "tests/support/xvfb/XvfbDisplay.h"
#include "tests/support/xvfb/XvfbServer.h"

#include <chrono>
#include <memory>
#include <thread>

namespace {

constexpr auto kPatience = std::chrono::seconds(10);

class JobAppX11Test : public JobAppFixture {
protected:
    void SetUp() override {
        JobAppFixture::SetUp();
        if (displaytest::XvfbServer::Binary().empty()) {
            GTEST_SKIP() << "Xvfb is not installed; the application is not shown on X11";
        }
        m_x = std::make_unique<displaytest::XvfbDisplay>();
        ASSERT_EQ(m_x->Failure(), "");
    }
    void TearDown() override {
        m_x.reset();
        JobAppFixture::TearDown();
    }

    // Whether the server shows the colour at the point within the patience. The server tells
    // the program what it must paint again (a window just mapped) on a thread of the display, so
    // the program handles its messages meanwhile.
    bool ServerShows(POINT at, COLORREF color) {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        for (;;) {
            user.WaitForIdle();
            if (displaytest::ScreenPixel(m_x->Probe(), at) == color) {
                return true;
            }
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    std::unique_ptr<displaytest::XvfbDisplay> m_x;
};

TEST_F(JobAppX11Test, TheProgramAndItsSettingsSheetShowOnTheServer) {
    RunProgram([&] {
        user.WaitForIdle();
        user.WhenModal([&](HWND sheet) {
            // A point of the sheet's own face, below its tabs and left of its buttons.
            RECT client;
            GetClientRect(sheet, &client);
            POINT face{client.left + 4, client.bottom - 4};
            ClientToScreen(sheet, &face);
            EXPECT_TRUE(ServerShows(face, GetSysColor(COLOR_3DFACE)));
            EXPECT_TRUE(uitest::SavePicture(m_x->Probe(), "afx-app-x11.png"));
            user.Click(sheet, L"Cancel");
        });
        EXPECT_TRUE(user.ChooseMenuItem(Main(), ID_JOB_SETTINGS));
        EXPECT_TRUE(user.ChooseMenuItem(Main(), ID_APP_EXIT));
    });
}

} // namespace
