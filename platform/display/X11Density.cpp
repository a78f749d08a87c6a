/*
 * Gathers the density figures of one screen from the environment, the XSETTINGS owner's property
 * and the root window's resource text, and hands them back side by side without choosing between
 * them. Both functions read the server through one property reader, for which a missing property
 * is simply an empty result.
 */
#include "platform/display/X11Density.h"

#include <X11/Xatom.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace platform::display {
namespace {

// The bytes of an 8-bit property of the window, of any type; empty when it has none.
std::vector<unsigned char> PropertyBytes(::Display* display, ::Window window, Atom property) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned char> bytes;
    // The length is counted in units of four bytes, so 1 << 16 fetches up to 262144 bytes;
    // anything a longer property holds past that is left out.
    if (XGetWindowProperty(display, window, property, 0, 1 << 16, False, AnyPropertyType, &type, &format,
                           &count, &after, &data) == Success &&
        format == 8 && data != nullptr) {
        bytes.assign(data, data + count);
    }
    XFree(data);
    return bytes;
}

} // namespace

DensitySources ReadDesktopDensity(::Display* display, int screen) {
    DensitySources sources;
    if (const char* scale = std::getenv("ORVANE_SCALE"))
        sources.overrideScale = OverrideScale(scale);
    const std::string selection = "_XSETTINGS_S" + std::to_string(screen);
    const ::Window manager = XGetSelectionOwner(display, XInternAtom(display, selection.c_str(), False));
    if (manager != 0) {
        const auto blob = PropertyBytes(display, manager, XInternAtom(display, "_XSETTINGS_SETTINGS", False));
        sources.settingsDpi = XSettingsDpi(blob);
    }
    sources.resourceDpi = ResourceDpi(ReadResources(display, screen));
    return sources;
}

std::string ReadResources(::Display* display, int screen) {
    const auto bytes = PropertyBytes(display, RootWindow(display, screen), XA_RESOURCE_MANAGER);
    return std::string(bytes.begin(), bytes.end());
}

} // namespace platform::display
