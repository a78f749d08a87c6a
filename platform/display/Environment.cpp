/*
 * Opens the X11 display named by the environment before touching the installed one, so a failed
 * open returns false with nothing replaced.
 */
#include "platform/display/Display.h"
#include "platform/display/X11Display.h"

#include <cstdlib>

namespace platform::display {

bool InstallFromEnvironment(InputSink& sink) {
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') {
        return false;
    }
    auto display = X11Display::Open(name, sink);
    if (!display) {
        return false;
    }
    Install(std::move(display));
    return true;
}

} // namespace platform::display
