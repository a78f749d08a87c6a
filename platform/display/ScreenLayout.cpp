/*
 * Builds the monitor list and work area from a screen's outputs, and tells whether two layouts are
 * the same. LayoutScreen cuts everything to the screen's rectangle and gives at least one monitor,
 * the whole screen if need be. DesktopWorkArea picks one desktop's rectangle out of a flat list,
 * in the form LayoutScreen takes as its published work area.
 */
#include "platform/display/ScreenLayout.h"

#include <algorithm>
#include <tuple>

namespace platform::display {

ScreenLayout LayoutScreen(const std::vector<OutputArea>& outputs, SIZE screen,
                          const std::optional<RECT>& publishedWorkArea) {
    const RECT whole{0, 0, screen.cx, screen.cy};
    std::vector<OutputArea> shown;
    for (const OutputArea& output : outputs) {
        RECT area{};
        // Clipping comes before the comparison below, so outputs that differ only beyond the
        // screen's edge count as one monitor. An output with no area on the screen is dropped.
        if (!IntersectRect(&area, &output.area, &whole)) {
            continue;
        }
        const auto same = std::find_if(shown.begin(), shown.end(),
                                       [&](const OutputArea& s) { return EqualRect(&s.area, &area); });
        if (same == shown.end()) {
            shown.push_back(OutputArea{area, output.primary});
        } else {
            same->primary = same->primary || output.primary;
        }
    }
    std::sort(shown.begin(), shown.end(), [](const OutputArea& a, const OutputArea& b) {
        // False sorts before true, so the negated flag puts a primary output first.
        return std::tuple(!a.primary, a.area.left, a.area.top) <
               std::tuple(!b.primary, b.area.left, b.area.top);
    });
    ScreenLayout layout;
    for (const OutputArea& output : shown) {
        layout.monitors.push_back(output.area);
    }
    if (layout.monitors.empty()) {
        layout.monitors.push_back(whole);
    }
    layout.workArea = whole;
    RECT work{};
    if (publishedWorkArea && IntersectRect(&work, &*publishedWorkArea, &whole)) {
        layout.workArea = work;
    }
    return layout;
}

bool SameLayout(const ScreenLayout& a, const ScreenLayout& b) {
    // The frames are dereferenced only once both are known to be present.
    const bool sameFrame = a.managerFrame.has_value() == b.managerFrame.has_value() &&
                           (!a.managerFrame || EqualRect(&*a.managerFrame, &*b.managerFrame));
    return sameFrame && EqualRect(&a.workArea, &b.workArea) &&
           std::equal(a.monitors.begin(), a.monitors.end(), b.monitors.begin(), b.monitors.end(),
                      [](const RECT& x, const RECT& y) { return EqualRect(&x, &y) != FALSE; });
}

std::optional<RECT> DesktopWorkArea(const std::vector<long>& areas, long currentDesktop) {
    const long desktops = static_cast<long>(areas.size() / 4);
    if (desktops == 0) {
        return std::nullopt;
    }
    // Each desktop has four numbers: left, top, width and height. A desktop out of range falls
    // back to the first. Of 8 numbers, desktop 1 starts at index 4, and 0, 30, 1920, 1050 there
    // give the edges 0, 30, 1920, 1080.
    const auto at =
        static_cast<std::size_t>(currentDesktop >= 0 && currentDesktop < desktops ? currentDesktop : 0) * 4;
    const auto left = static_cast<LONG>(areas[at]), top = static_cast<LONG>(areas[at + 1]);
    const auto width = static_cast<LONG>(areas[at + 2]), height = static_cast<LONG>(areas[at + 3]);
    if (width <= 0 || height <= 0) {
        return std::nullopt;
    }
    return RECT{left, top, left + width, top + height};
}

} // namespace platform::display
