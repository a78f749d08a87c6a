#pragma once
// The screen as a window server has it, and the arithmetic that makes it from what the server
// reports: monitors from the outputs that show something, the work area from what the desktop
// publishes. Plain functions of rectangles, so that they are tested without a server.

#include "platform/base/Rect.h"

#include <optional>
#include <vector>

namespace platform::display {

struct ScreenLayout {
    // Each monitor once, the primary one first; never empty.
    std::vector<RECT> monitors;
    // What the desktop's panels and docks leave to windows, in screen coordinates.
    RECT workArea{};
    // The thickness of the frame a window manager puts around a captioned window on each side;
    // none while no manager runs.
    std::optional<RECT> managerFrame{};
};

bool SameLayout(const ScreenLayout& a, const ScreenLayout& b);

// One output of the server with the area of the screen it shows; an output that shows nothing
// (disconnected, or without a mode) has an empty area.
struct OutputArea {
    RECT area{};
    bool primary = false;
};

// The monitors of the outputs that show something, cut to the screen: mirrored outputs count once,
// the primary one comes first and the rest follow from left to right (top to bottom where they
// share a left edge). Without any, the whole screen is one monitor. The work area is the
// published one inside the screen, or the whole screen when none is published or nothing of it is
// inside.
ScreenLayout LayoutScreen(const std::vector<OutputArea>& outputs, SIZE screen,
                          const std::optional<RECT>& publishedWorkArea);

// The work area of the current desktop among the desktops' areas (x, y, width and height for each
// desktop in turn, as the desktop publishes them); the first desktop's when the current one has
// none, and none when there is no whole area at all.
std::optional<RECT> DesktopWorkArea(const std::vector<long>& areas, long currentDesktop);

} // namespace platform::display
