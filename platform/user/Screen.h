#pragma once
// The one virtual screen the window system shows its windows on: its monitors and their work
// areas. The default is a single 1280 x 1024 monitor at 96 dpi whose work area is all of it.

#include "platform/user/WinUser.h"

#include <vector>

namespace platform::user {

struct MonitorConfig {
    RECT monitor{};
    RECT work{}; // empty means the whole monitor
};

struct ScreenConfig {
    // The first monitor is the primary one and has its top-left corner at (0, 0).
    std::vector<MonitorConfig> monitors;
};

ScreenConfig DefaultScreen();
ScreenConfig CurrentScreen();
// Reshapes the screen; an empty monitor list (or a primary monitor off the origin) restores the
// default. Top-level windows keep their places.
void ConfigureScreen(const ScreenConfig& config);

// The bounding rectangle of all monitors.
RECT VirtualScreen();
// The primary monitor's work area.
RECT PrimaryWorkArea();

} // namespace platform::user
