/*
 * Chooses the square an embedded tray icon is drawn in and scales its pixels to fit.
 */
#include "platform/display/TrayIconSize.h"

#include "platform/display/ScaledPicture.h"

#include <algorithm>

namespace platform::display {

int TrayIconSide(int width, int height) {
    const int smaller = std::min(width, height);
    // 48 by 22 gives 22, 1 by 24 gives 24, 1 by 1 gives 16.
    const int side = smaller >= kLeastTrayIconSide ? smaller : std::max(width, height);
    return std::max(side, kLeastTrayIconSide);
}

std::unique_ptr<gdi::Surface> ScaledTrayIcon(const gdi::Surface& icon, int side) {
    return ScaledPicture(icon, side, side);
}

} // namespace platform::display
