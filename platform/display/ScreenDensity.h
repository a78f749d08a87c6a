#pragma once
// The desktop's screen density and the scale the program's windows are drawn at, from what a
// desktop publishes, in the order desktop toolkits read it: the program's own override
// (ORVANE_SCALE), a settings manager's Xft/DPI (XSETTINGS), the Xft.dpi resource, else 96 dpi.
// Pure functions of what was read, so that any blob or string a server holds can be tried alone.

#include "platform/gdi/DeviceScale.h"

#include <optional>
#include <span>
#include <string_view>

namespace platform::display {

// The dots per inch in the settings manager's blob (_XSETTINGS_SETTINGS); none when the blob holds
// no positive Xft/DPI or is cut short anywhere before it.
std::optional<double> XSettingsDpi(std::span<const unsigned char> blob);
// The positive number a resource database's text (the root window's RESOURCE_MANAGER) gives the
// resource of that name ("Xcursor.size"); none when absent or not a positive number.
std::optional<double> ResourceNumber(std::string_view resources, std::string_view name);
// Its Xft.dpi.
std::optional<double> ResourceDpi(std::string_view resources);
// The scale an override names ("2", "1.5"); none when it is not a positive number.
std::optional<double> OverrideScale(std::string_view text);

// The nearest of the scales the program draws at (1, 1.25, 1.5, 1.75, 2, 2.5, 3), the lower of
// two as near; anything below 1 draws at 1 and above 3 at 3.
gdi::DeviceScale SnapScale(double scale);

// What the desktop says, as read: each source none where the desktop does not say it.
struct DensitySources {
    std::optional<double> overrideScale;
    std::optional<double> settingsDpi;
    std::optional<double> resourceDpi;
};
gdi::DeviceScale ScaleOf(const DensitySources& sources);

} // namespace platform::display
