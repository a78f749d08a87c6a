#include "tests/support/xvfb/XvfbDisplay.h"

#include "platform/display/Display.h"
#include "platform/user/DisplayInput.h"
#include "platform/user/Screen.h"

#include <cstdlib>
#include <string>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace displaytest {

XvfbDisplay::XvfbDisplay(int width, int height, int dpi)
    : m_server(std::make_unique<XvfbServer>(width, height)) {
    if (m_server->Name().empty()) {
        m_failure = m_server->Failure();
        return;
    }
    m_probe = XOpenDisplay(m_server->Name().c_str());
    if (m_probe == nullptr) {
        m_failure = "the test could not connect to " + m_server->Name();
        return;
    }
    if (dpi > 0) {
        const std::string resources = "Xft.dpi:\t" + std::to_string(dpi) + "\n";
        XChangeProperty(m_probe, DefaultRootWindow(m_probe), XA_RESOURCE_MANAGER, XA_STRING, 8,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(resources.data()),
                        static_cast<int>(resources.size()));
        XSync(m_probe, False);
    }
    setenv("DISPLAY", m_server->Name().c_str(), 1);
    if (!platform::user::UseDisplayFromEnvironment()) {
        m_failure = "the program could not use the display " + m_server->Name();
        return;
    }
    // The server's pointer rests in the screen's far corner, out of the way of the windows tests
    // show and work with the program's own input: a window moving onto or off the resting pointer
    // tells the program that the pointer came or went, and puts its cursor where the pointer is.
    XWarpPointer(m_probe, 0, DefaultRootWindow(m_probe), 0, 0, 0, 0, width - 1, height - 1);
    XSync(m_probe, False);
}

XvfbDisplay::~XvfbDisplay() {
    platform::display::Install(nullptr);
    platform::user::ConfigureScreen({});
    if (m_probe != nullptr) {
        XCloseDisplay(m_probe);
    }
    unsetenv("DISPLAY");
}

} // namespace displaytest
