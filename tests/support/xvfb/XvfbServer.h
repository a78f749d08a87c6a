#pragma once
// An Xvfb server of the test's own, on the first free display from :90, reachable only through its
// Unix socket. It is stopped by its process id when the object goes.

#include <string>
#include <sys/types.h>

namespace displaytest {

class XvfbServer {
public:
    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // Empty when the binary is missing.
    static std::string Binary();

    // ":90" and the like; empty when no server started, with the reason in Failure().
    const std::string& Name() const { return m_name; }
    const std::string& Failure() const { return m_failure; }

private:
    // True when a server answers on the display within the patience.
    bool StartOn(const std::string& binary, int number);
    void Stop();

    pid_t m_pid = -1;
    std::string m_name;
    std::string m_failure;
};

} // namespace displaytest
