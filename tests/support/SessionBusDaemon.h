#pragma once
// A session bus of the test's own: dbus-daemon listening on a socket in a temporary folder, made
// the process's session bus (DBUS_SESSION_BUS_ADDRESS) while the object lives. When it goes, the
// address the process had comes back and the daemon is stopped.

#include "tests/support/ChildProcess.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TempDir.h"

#include <memory>
#include <string>

namespace testsupport {

class SessionBusDaemon {
public:
    // Starts it and waits, at most 10 s, until it tells its address.
    SessionBusDaemon();
    SessionBusDaemon(const SessionBusDaemon&) = delete;
    SessionBusDaemon& operator=(const SessionBusDaemon&) = delete;

    // Empty when the binary is missing.
    static std::string Binary();

    // The bus's address, as DBUS_SESSION_BUS_ADDRESS names it; empty when none started, with the
    // reason in Failure().
    const std::string& Address() const { return m_address; }
    const std::string& Failure() const { return m_failure; }

private:
    TempDir m_folder;
    ChildProcess m_daemon;
    // Last, so that the address the process had comes back before the bus goes.
    std::unique_ptr<ScopedVariable> m_variable;
    std::string m_address;
    std::string m_failure;
};

} // namespace testsupport
