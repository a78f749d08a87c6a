#pragma once
// The program on an X server of the test's own, in the 2003 look, for pictures as a user sees
// them; a machine without Xvfb skips the test. ProgramX11Test uses a screen of 1280 x 1024 without
// a window manager; ProgramScreenX11Test one of the size and density the test asks for, with a real
// window manager (openbox, or xfwm4) where it asks for one.

#include "tests/program/ProgramFixture.h"
#include "tests/support/ui/X11LookSession.h"
#include "tests/support/xvfb/WindowManagerProcess.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace programtest {

class ProgramX11Test : public dockingtest::OnXServer<ProgramTest, 40'000'000> {};

// A screen for the program: its size in the server's pixels, whether a window manager runs on it
// and which, and the density its desktop asks for (Xft.dpi; none is 96).
struct ScreenCase {
    int width = 0;
    int height = 0;
    bool manager = false;
    int dpi = 0;
    displaytest::WindowManagerKind kind = displaytest::WindowManagerKind::kOpenbox;
    // "1366x768", "1366x768-openbox", "1366x768-xfwm4" or "2560x1440-192dpi", for names of tests and
    // pictures.
    std::string Name() const {
        return std::to_string(width) + "x" + std::to_string(height) +
               (manager ? std::string("-") + displaytest::NameOf(kind) : std::string()) +
               (dpi != 0 ? "-" + std::to_string(dpi) + "dpi" : "");
    }
};

// The name of a parameterised test for its screen: "1366x768_openbox".
inline std::string ScreenTestName(const testing::TestParamInfo<ScreenCase>& info) {
    std::string name = info.param.Name();
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

class ProgramScreenX11Test : public ProgramTest, public testing::WithParamInterface<ScreenCase> {
protected:
    void SetUp() override {
        if (displaytest::XvfbServer::Binary().empty())
            GTEST_SKIP() << "Xvfb is not installed; the program is not shown on X11";
        if (GetParam().manager && displaytest::WindowManagerProcess::Binary(GetParam().kind).empty())
            GTEST_SKIP() << displaytest::NameOf(GetParam().kind)
                         << " is not installed; the program is not shown under it";
        m_x = std::make_unique<displaytest::XvfbDisplay>(GetParam().width, GetParam().height, GetParam().dpi);
        ASSERT_EQ(m_x->Failure(), "");
        if (GetParam().manager) {
            m_manager =
                std::make_unique<displaytest::WindowManagerProcess>(m_x->ServerName(), GetParam().kind);
            ASSERT_EQ(m_manager->Failure(), "");
        }
        platform::kernel::Clock::SetManual(40'000'000);
        CQXVPVisualManager::SetDefaultManager(RUNTIME_CLASS(CQXVPVisualManager2003));
        m_started = true;
        ProgramTest::SetUp();
    }
    void TearDown() override {
        if (!m_started)
            return;
        ProgramTest::TearDown();
        CQXVPVisualManager::SetDefaultManager(nullptr);
        platform::kernel::Clock::SetAutomatic();
        m_manager.reset();
        m_x.reset();
    }

    // Handles the program's messages until the condition holds, or 10 s went by on the real clock
    // (the server and the window manager take their own time).
    bool WaitUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            m_user.WaitForIdle();
            displaytest::Sync(m_x->Probe());
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    std::unique_ptr<displaytest::XvfbDisplay> m_x;
    std::unique_ptr<displaytest::WindowManagerProcess> m_manager;
    bool m_started = false;
};

} // namespace programtest
