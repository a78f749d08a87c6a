#pragma once
// An Xvfb server of the test's own, on the first free display from :90, reachable only through its
// Unix socket, with a screen of the given size (RandR on, so that a test may make it smaller at run
// time). It is stopped when the object goes.

#include "tests/support/ChildProcess.h"

#include <string>

namespace displaytest {

class XvfbServer {
public:
    explicit XvfbServer(int width = 1280, int height = 1024);
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // Empty when the binary is missing.
    static std::string Binary();

    // ":90" and the like; empty when no server started, with the reason in Failure().
    const std::string& Name() const { return m_name; }
    const std::string& Failure() const { return m_failure; }

private:
    // True when a server answers on the display within the patience.
    bool StartOn(int number, const std::string& screen);

    testsupport::ChildProcess m_process;
    std::string m_name;
    std::string m_failure;
};

} // namespace displaytest
