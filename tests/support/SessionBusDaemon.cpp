/*
 * Starts dbus-daemon on a socket in the object's own folder, reads the address it prints and only
 * then points the process's environment at it. A failure at either step leaves the environment
 * untouched and the reason in m_failure.
 */
#include "tests/support/SessionBusDaemon.h"

#include <chrono>

namespace testsupport {

std::string SessionBusDaemon::Binary() {
    return FindProgram("dbus-daemon");
}

SessionBusDaemon::SessionBusDaemon() {
    ProcessOptions options;
    options.captureOutput = true;
    m_daemon = ChildProcess({"dbus-daemon", "--session", "--address=unix:path=" + (m_folder / "bus").string(),
                             "--nofork", "--nopidfile", "--print-address"},
                            options);
    if (!m_daemon.Failure().empty()) {
        m_failure = m_daemon.Failure();
        return;
    }
    // No line in time and an empty line count alike as failure.
    m_address = m_daemon.ReadLine(std::chrono::seconds(10)).value_or("");
    if (m_address.empty()) {
        m_failure = "dbus-daemon did not tell its address within 10 s";
        return;
    }
    m_variable = std::make_unique<ScopedVariable>("DBUS_SESSION_BUS_ADDRESS", m_address.c_str());
}

} // namespace testsupport
