#pragma once
// A real window manager (openbox) on a test's X server, started with a configuration of the test's
// own in a temporary folder, so that no user's configuration is read: one desktop, and a margin at
// the bottom of the screen that it leaves to no window, as a panel would. It is stopped when the
// object goes.

#include "tests/support/ChildProcess.h"

#include <string>

namespace displaytest {

class WindowManagerProcess {
public:
    // The margin at the bottom of the screen, in pixels.
    static constexpr int kBottomMargin = 32;

    // Starts it on the display and waits, at most 10 s, until it names itself on the root window.
    explicit WindowManagerProcess(const std::string& display);
    ~WindowManagerProcess();
    WindowManagerProcess(const WindowManagerProcess&) = delete;
    WindowManagerProcess& operator=(const WindowManagerProcess&) = delete;

    // Empty when the binary is missing.
    static std::string Binary();
    // Empty when it runs; else what failed.
    const std::string& Failure() const { return m_failure; }
    // Ends it and waits, at most 10 s, until it has left the server.
    void Stop();

private:
    std::string m_display;
    std::string m_folder;
    testsupport::ChildProcess m_process;
    std::string m_failure;
};

} // namespace displaytest
