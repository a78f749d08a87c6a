#pragma once
// A real window manager (openbox or xfwm4) on a test's X server, started with a configuration of
// the test's own in a temporary folder, so that no user's configuration is read: one desktop, and a
// margin at the bottom of the screen that it leaves to no window, as a panel would. xfwm4 reads its
// settings through a session bus, so it gets one of its own, and its margin is a panel's strut
// (the work area it tells leaves out only struts). Everything is stopped when the object goes.

#include "tests/support/ChildProcess.h"

#include <string>

struct _XDisplay;

namespace displaytest {

enum class WindowManagerKind { kOpenbox, kXfwm4 };

// "openbox", "xfwm4": the program's name, for messages and the names of tests and pictures.
const char* NameOf(WindowManagerKind kind);

class WindowManagerProcess {
public:
    // The margin at the bottom of the screen, in pixels.
    static constexpr int kBottomMargin = 32;

    // Starts it on the display and waits, at most 10 s, until it names itself on the root window
    // (and, for xfwm4, until the work area leaves out the margin).
    explicit WindowManagerProcess(const std::string& display,
                                  WindowManagerKind kind = WindowManagerKind::kOpenbox);
    ~WindowManagerProcess();
    WindowManagerProcess(const WindowManagerProcess&) = delete;
    WindowManagerProcess& operator=(const WindowManagerProcess&) = delete;

    // Empty when the binary is missing (for xfwm4, or the session bus it reads its settings from).
    static std::string Binary(WindowManagerKind kind = WindowManagerKind::kOpenbox);
    // Empty when it runs; else what failed.
    const std::string& Failure() const { return m_failure; }
    // Ends it and waits, at most 10 s, until it has left the server.
    void Stop();

private:
    // Each starts its manager with the variables every manager gets; empty, or what failed.
    std::string StartOpenbox(testsupport::ProcessOptions options);
    std::string StartXfwm4(testsupport::ProcessOptions options);
    // A dock window across the screen's bottom whose strut keeps the margin from other windows.
    std::string ShowPanel();

    std::string m_display;
    WindowManagerKind m_kind;
    std::string m_folder;
    testsupport::ChildProcess m_bus;
    testsupport::ChildProcess m_process;
    _XDisplay* m_panel = nullptr;
    std::string m_failure;
};

} // namespace displaytest
