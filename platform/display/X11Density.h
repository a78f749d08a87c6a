#pragma once
// The density the X server's desktop asks for: the program's override in the environment
// (ORVANE_SCALE), the settings manager's Xft/DPI where one owns the screen's XSETTINGS selection,
// and the Xft.dpi of the root window's resource database (read from the server each time, so that
// a change made since the connection opened counts).

#include "platform/display/ScreenDensity.h"

#include <string>

#include <X11/Xlib.h>

namespace platform::display {

DensitySources ReadDesktopDensity(::Display* display, int screen);
// The text of the root window's resource database, as the server holds it now.
std::string ReadResources(::Display* display, int screen);

} // namespace platform::display
