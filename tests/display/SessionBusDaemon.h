#pragma once
// A session bus of the test's own: dbus-daemon listening on a socket in a temporary folder,
// stopped by its process id when the object goes.

#include "tests/support/TempDir.h"

#include <string>
#include <sys/types.h>

namespace displaytest {

class SessionBusDaemon {
public:
    SessionBusDaemon();
    ~SessionBusDaemon();
    SessionBusDaemon(const SessionBusDaemon&) = delete;
    SessionBusDaemon& operator=(const SessionBusDaemon&) = delete;

    // Empty when the binary is missing.
    static std::string Binary();

    // The bus's address, as DBUS_SESSION_BUS_ADDRESS names it; empty when none started, with the
    // reason in Failure().
    const std::string& Address() const { return m_address; }
    const std::string& Failure() const { return m_failure; }

private:
    testsupport::TempDir m_folder;
    pid_t m_pid = -1;
    std::string m_address;
    std::string m_failure;
};

} // namespace displaytest
