#include "tests/support/xvfb/XvfbServer.h"

#include <chrono>
#include <filesystem>

namespace displaytest {
namespace {

constexpr int kFirstDisplay = 90;
// Enough for several test runs side by side on one machine, each with a server per test job, and
// for the locks that servers of killed runs leave behind.
constexpr int kDisplaysTried = 400;
constexpr auto kPatience = std::chrono::seconds(10);

bool DisplayTaken(int number) {
    const std::string n = std::to_string(number);
    return std::filesystem::exists("/tmp/.X" + n + "-lock") ||
           std::filesystem::exists("/tmp/.X11-unix/X" + n);
}

} // namespace

std::string XvfbServer::Binary() {
    return testsupport::FindProgram("Xvfb");
}

XvfbServer::XvfbServer(int width, int height) {
    if (Binary().empty()) {
        m_failure = "Xvfb is not installed";
        return;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    for (int number = kFirstDisplay; number < kFirstDisplay + kDisplaysTried; ++number) {
        if (!DisplayTaken(number) && StartOn(number, screen)) {
            m_name = ":" + std::to_string(number);
            return;
        }
    }
    m_failure = "no Xvfb started on a free display from :" + std::to_string(kFirstDisplay);
}

bool XvfbServer::StartOn(int number, const std::string& screen) {
    // The server writes its display number on its output when it is ready; one that lost the
    // display to another server ends without writing, which also tells a connection to that other
    // server from ours.
    testsupport::ProcessOptions options;
    options.captureOutput = true;
    m_process = testsupport::ChildProcess({"Xvfb", ":" + std::to_string(number), "-screen", "0", screen,
                                           "+extension", "RANDR", "-nolisten", "tcp", "-displayfd", "1"},
                                          options);
    if (m_process.ReadLine(kPatience) == std::to_string(number)) {
        return true;
    }
    m_process.Stop();
    return false;
}

} // namespace displaytest
