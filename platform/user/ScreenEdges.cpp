/*
 * Keeps one reserved strip per window in a process-wide map and cuts monitors' work areas by those
 * strips. The map has its own mutex, and readers copy strips out under it so that the cutting
 * itself runs unlocked. A reservation measures all work areas, updates the map and then the
 * window's own record, and measures again; only a real difference is announced to top-level
 * windows.
 */
#include "platform/user/ScreenEdges.h"

#include "platform/user/Placement.h"
#include "platform/user/Screen.h"
#include "platform/user/SystemApi.h"
#include "platform/user/SystemSettings.h"
#include "platform/user/WindowManager.h"
#include "platform/user/WindowSurface.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace platform::user {
namespace {

std::mutex& StripsMutex() {
    static std::mutex mutex;
    return mutex;
}

std::map<HWND, display::EdgeReservation>& Strips() {
    static std::map<HWND, display::EdgeReservation> strips;
    return strips;
}

std::vector<display::EdgeReservation> AllStrips() {
    std::lock_guard lock(StripsMutex());
    std::vector<display::EdgeReservation> strips;
    for (const auto& [hwnd, strip] : Strips()) {
        strips.push_back(strip);
    }
    return strips;
}

std::vector<display::EdgeReservation> StripsOf(const std::vector<HWND>& windows) {
    std::lock_guard lock(StripsMutex());
    std::vector<display::EdgeReservation> strips;
    for (HWND hwnd : windows) {
        if (const auto found = Strips().find(hwnd); found != Strips().end()) {
            strips.push_back(found->second);
        }
    }
    return strips;
}

std::vector<RECT> AllWorkAreas() {
    std::vector<RECT> areas;
    for (const MonitorConfig& m : CurrentScreen().monitors) {
        areas.push_back(WorkAreaLeft(m.monitor, m.work));
    }
    return areas;
}

} // namespace

RECT CutWorkArea(const RECT& monitor, const RECT& work, const std::vector<display::EdgeReservation>& strips) {
    RECT left = work;
    for (const display::EdgeReservation& r : strips) {
        RECT common{};
        // A strip is judged by the part of it on this monitor, so one lying wholly on a
        // neighbouring monitor is skipped.
        if (!IntersectRect(&common, &r.strip, &monitor)) {
            continue;
        }
        // The furthest strip wins rather than the sum: left strips ending at 60 and 40 on a
        // monitor starting at 0 put the left side at 60. A work area that already starts at 80
        // stays at 80.
        switch (r.edge) {
        case display::ScreenEdge::Left:
            left.left = std::max(left.left, common.right);
            break;
        case display::ScreenEdge::Top:
            left.top = std::max(left.top, common.bottom);
            break;
        case display::ScreenEdge::Right:
            left.right = std::min(left.right, common.left);
            break;
        case display::ScreenEdge::Bottom:
            left.bottom = std::min(left.bottom, common.top);
            break;
        }
    }
    // Bars that take a whole monitor leave an empty area where it was, never an inverted one.
    left.right = std::max(left.left, left.right);
    // A top pushed to 700 beyond a bottom of 650 moves the bottom to 700, giving height 0 instead
    // of -50.
    left.bottom = std::max(left.top, left.bottom);
    return left;
}

RECT WorkAreaLeft(const RECT& monitor, const RECT& work) {
    return CutWorkArea(monitor, work, AllStrips());
}

RECT WorkAreaCutBy(const std::vector<HWND>& windows, const RECT& near) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(MonitorFromRect(&near, MONITOR_DEFAULTTONEAREST), &info);
    // The monitor's rectangle serves to find its entry in the configuration, whose work area has
    // not been cut by all windows' strips. The reported area is used only if no entry matches.
    for (const MonitorConfig& m : CurrentScreen().monitors) {
        if (EqualRect(&m.monitor, &info.rcMonitor)) {
            return CutWorkArea(m.monitor, m.work, StripsOf(windows));
        }
    }
    return info.rcWork;
}

void ReserveScreenEdge(HWND hwnd, const std::optional<display::EdgeReservation>& reserved) {
    // Must be measured before the map changes, or there would be nothing to compare with.
    const std::vector<RECT> before = AllWorkAreas();
    {
        // This lock is released before the window manager's is taken, so the two are not held
        // together here.
        std::lock_guard lock(StripsMutex());
        if (reserved) {
            Strips()[hwnd] = *reserved;
        } else {
            Strips().erase(hwnd);
        }
    }
    {
        auto& manager = WindowManager::Instance();
        auto lock = manager.Lock();
        Window* w = manager.GetQuiet(hwnd);
        // An unchanged reservation is not published again, and only a direct child of the desktop
        // is published at all.
        if (w != nullptr && w->reservedEdge != reserved) {
            w->reservedEdge = reserved;
            if (w->parent == manager.Desktop()) {
                PublishTopLevel(*w);
            }
        }
    }
    const std::vector<RECT> after = AllWorkAreas();
    // The four-iterator form also reports a difference when the number of monitors changed in
    // between.
    const bool changed = !std::equal(before.begin(), before.end(), after.begin(), after.end(),
                                     [](const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; });
    if (changed) {
        // Both locks are released by now, so a handler may query work areas or reserve an edge
        // itself.
        NotifyTopLevelWindows(WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
        MaximizedWindowsFollowScreen();
    }
}

} // namespace platform::user
