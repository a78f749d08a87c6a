#pragma once
// The test's own session bus, made the process's for the test's life, and on it, when asked, the
// fake file manager, which records the properties calls it gets. Every wait is bounded polling;
// both programs are stopped when the object goes.

#include "platform/shell/SessionBusName.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/SessionBusDaemon.h"
#include "tests/support/WaitUntil.h"

#include <chrono>
#include <filesystem>
#include <string>

namespace shelltest {

class SessionBusFixture {
public:
    // Empty when the bus did not come up.
    const std::string& Address() const { return m_bus.Address(); }

    // The fake file manager starts and takes its name; true once the bus says it owns it.
    bool StartFileManager(const std::string& program, const std::filesystem::path& log) {
        m_fileManager = testsupport::ChildProcess({program, log.string()});
        return m_fileManager.Started() &&
               testsupport::WaitUntil(
                   [] {
                       return platform::shell::SessionBusNameHasOwner("org.freedesktop.FileManager1",
                                                                      std::chrono::seconds(1));
                   },
                   std::chrono::seconds(10), std::chrono::milliseconds(20));
    }

private:
    testsupport::SessionBusDaemon m_bus;
    // After the bus, so that it goes first.
    testsupport::ChildProcess m_fileManager;
};

} // namespace shelltest
