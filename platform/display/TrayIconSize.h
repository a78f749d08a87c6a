#pragma once
// The picture of an icon embedded in an X11 system tray: the square it takes in the space the tray
// gives it, and the icon's pixels scaled to that square.

#include "platform/gdi/Surface.h"

#include <memory>

namespace platform::display {

// The smallest side a tray icon takes, whatever its tray gives.
constexpr int kLeastTrayIconSide = 16;

// The side of the square an icon takes in the width and height its tray gave its window. A side
// below the least is no size a tray means (a tray that read no size from the window leaves it
// 1 pixel wide): the other side is taken then, and never less than the least.
int TrayIconSide(int width, int height);

// The icon (B,G,R,A, straight alpha) scaled to a square of the side (ScaledPicture.h); null for an
// icon of another format or a side below 1.
std::unique_ptr<gdi::Surface> ScaledTrayIcon(const gdi::Surface& icon, int side);

} // namespace platform::display
