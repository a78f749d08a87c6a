#pragma once
// The program's display on an Xvfb of the test's own (DISPLAY names it meanwhile), with a
// connection of the test's own to the same server for looking at the screen and playing the
// user. The program goes back to the headless display, and its default screen, when the object
// goes.

#include "tests/support/xvfb/XvfbServer.h"

#include <memory>
#include <string>

struct _XDisplay;

namespace displaytest {

class XvfbDisplay {
public:
    // With a density, the server's resource database says Xft.dpi is that before the program
    // connects, as a desktop of a dense screen says it.
    explicit XvfbDisplay(int width = 1280, int height = 1024, int dpi = 0);
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    // Empty when the server runs with the program's display on it; else what failed.
    const std::string& Failure() const { return m_failure; }
    _XDisplay* Probe() const { return m_probe; }
    // The server's display name, for a second program of the test's own to connect to.
    const std::string& ServerName() const { return m_server->Name(); }
    // Stops the server under the program, as the end of a session does.
    void StopServer() { m_server.reset(); }

private:
    std::unique_ptr<XvfbServer> m_server;
    _XDisplay* m_probe = nullptr;
    std::string m_failure;
};

} // namespace displaytest
