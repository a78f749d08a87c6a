#pragma once
// The one virtual screen the window system shows its windows on: its monitors and their work
// areas. A window server's display reports its real screen; without one (headless) the screen is
// the headless display's default, whose work area is all of it, or what a test configures.

#include "platform/user/WinUser.h"

#include <optional>
#include <vector>

namespace platform::user {

struct MonitorConfig {
    RECT monitor{};
    RECT work{}; // empty means the whole monitor
};

struct ScreenConfig {
    // The first monitor is the primary one.
    std::vector<MonitorConfig> monitors;
    // The thickness of the frame a window server's window manager puts around a captioned
    // top-level window on each side; none while no manager runs (headless: never).
    std::optional<RECT> managerFrame{};
};

ScreenConfig DefaultScreen();
ScreenConfig CurrentScreen();
// Reshapes the screen; an empty monitor list (or an empty monitor) restores the default. Top-level
// windows keep their places.
void ConfigureScreen(const ScreenConfig& config);
// The screen as a window server reports it: configured, and top-level windows told what changed
// as they are on other systems (WM_DISPLAYCHANGE when the monitors did, WM_SETTINGCHANGE with
// SPI_SETWORKAREA when a work area did); maximised windows fill the work area as it is now.
void ScreenReported(const ScreenConfig& config);

// The bounding rectangle of all monitors.
RECT VirtualScreen();
// The primary monitor's work area.
RECT PrimaryWorkArea();
// The frame a window manager puts around captioned top-level windows; none without a manager.
std::optional<RECT> ManagerFrame();

} // namespace platform::user
