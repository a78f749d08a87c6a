/*
 * Keeps one shared screen configuration, a list of monitors with an optional manager frame, and
 * answers the monitor queries of the Windows API from it under a single mutex. ConfigureScreen
 * stores a new configuration and passes its size on to GDI, the window manager and the display;
 * ScreenReported wraps it and tells the windows what really changed. What is stored has at least
 * one monitor, so readers take front() unchecked, and the first monitor is the primary. A monitor
 * handle is just a list index plus a base.
 */
#include "platform/display/Display.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/LastError.h"
#include "platform/user/ManagerFrame.h"
#include "platform/user/Placement.h"
#include "platform/user/Screen.h"
#include "platform/user/ScreenEdges.h"
#include "platform/user/SystemApi.h"
#include "platform/user/SystemSettings.h"
#include "platform/user/WindowApi.h"
#include "platform/user/WindowManager.h"

#include <algorithm>
#include <mutex>

namespace platform::user {
namespace {

// Added to the index so that the first monitor's handle is not null; the second monitor is 0x4D01.
constexpr ULONG_PTR kFirstMonitorHandle = 0x4D00;

// Not recursive: code holding it must not call CurrentScreen, VirtualScreen or anything else here
// that locks it.
std::mutex& ScreenMutex() {
    static std::mutex mutex;
    return mutex;
}

// Hands out a reference to the shared state, so hold ScreenMutex for as long as the reference is
// used.
ScreenConfig& Config() {
    static ScreenConfig config = DefaultScreen();
    return config;
}

bool IsUsable(const ScreenConfig& config) {
    // The emptiness test is needed because all_of is true for an empty list.
    return !config.monitors.empty() &&
           std::all_of(config.monitors.begin(), config.monitors.end(),
                       [](const MonitorConfig& m) { return !IsRectEmpty(&m.monitor); });
}

// Whether two screens have the same monitors, or the same work areas (of the same monitors).
bool SameMonitors(const ScreenConfig& a, const ScreenConfig& b, bool compareWork) {
    // Also false when the counts differ. Order counts too, as a swap can change which monitor is
    // primary.
    return std::equal(a.monitors.begin(), a.monitors.end(), b.monitors.begin(), b.monitors.end(),
                      [&](const MonitorConfig& x, const MonitorConfig& y) {
                          return EqualRect(compareWork ? &x.work : &x.monitor,
                                           compareWork ? &y.work : &y.monitor);
                      });
}

ScreenConfig Normalised(ScreenConfig config) {
    if (!IsUsable(config)) {
        return DefaultScreen();
    }
    for (MonitorConfig& m : config.monitors) {
        RECT work{};
        // A work area is clipped to its monitor: one reaching down to 1200 on a monitor ending at
        // 1080 ends at 1080. An empty one, or one wholly outside, becomes the full monitor.
        if (IsRectEmpty(&m.work) || !IntersectRect(&work, &m.work, &m.monitor)) {
            m.work = m.monitor;
        } else {
            m.work = work;
        }
    }
    return config;
}

HMONITOR HandleOf(std::size_t index) {
    return reinterpret_cast<HMONITOR>(kFirstMonitorHandle + index);
}

// The index of the monitor a handle names, or -1.
long IndexOf(HMONITOR monitor, const ScreenConfig& config) {
    const auto value = reinterpret_cast<ULONG_PTR>(monitor);
    // The lower bound is tested first, since the unsigned subtraction would wrap for smaller
    // values.
    if (value < kFirstMonitorHandle || value - kFirstMonitorHandle >= config.monitors.size()) {
        return -1;
    }
    return static_cast<long>(value - kFirstMonitorHandle);
}

long long DistanceSquared(const RECT& r, POINT pt) {
    // Right and bottom edges are exclusive, so for a monitor spanning 0 to 1920, x = 1919 is at
    // distance 0 and x = 1920 at distance 1.
    const long long dx = pt.x < r.left ? r.left - pt.x : pt.x >= r.right ? pt.x - r.right + 1 : 0;
    const long long dy = pt.y < r.top ? r.top - pt.y : pt.y >= r.bottom ? pt.y - r.bottom + 1 : 0;
    return dx * dx + dy * dy;
}

// The monitor that shares most area with the rectangle, else by flags the nearest, the primary
// or none.
HMONITOR MonitorFor(const RECT& rect, DWORD flags) {
    std::lock_guard lock(ScreenMutex());
    const ScreenConfig& config = Config();
    long long bestArea = 0;
    std::size_t best = config.monitors.size();
    for (std::size_t i = 0; i < config.monitors.size(); ++i) {
        RECT common{};
        if (IntersectRect(&common, &rect, &config.monitors[i].monitor)) {
            const long long area =
                static_cast<long long>(common.right - common.left) * (common.bottom - common.top);
            // Strictly greater, so on equal areas the earlier monitor wins; with no overlap best
            // stays at size().
            if (area > bestArea) {
                bestArea = area;
                best = i;
            }
        }
    }
    if (best < config.monitors.size()) {
        return HandleOf(best);
    }
    if (flags == MONITOR_DEFAULTTOPRIMARY) {
        return HandleOf(0);
    }
    if (flags != MONITOR_DEFAULTTONEAREST) {
        return nullptr;
    }
    // Nearness is measured from the rectangle's centre, not its edges: left 2000 and right 2100
    // give x = 2050.
    const POINT centre{rect.left + (rect.right - rect.left) / 2, rect.top + (rect.bottom - rect.top) / 2};
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < config.monitors.size(); ++i) {
        if (DistanceSquared(config.monitors[i].monitor, centre) <
            DistanceSquared(config.monitors[nearest].monitor, centre)) {
            nearest = i;
        }
    }
    return HandleOf(nearest);
}

} // namespace

ScreenConfig DefaultScreen() {
    const RECT screen = display::HeadlessDisplay::kDefaultScreen;
    return ScreenConfig{{MonitorConfig{screen, screen}}};
}

ScreenConfig CurrentScreen() {
    std::lock_guard lock(ScreenMutex());
    return Config();
}

void ConfigureScreen(const ScreenConfig& config) {
    RECT virtualScreen{};
    {
        // The lock ends with this block, before the window manager and display are called, so they
        // may query the screen without deadlock.
        std::lock_guard lock(ScreenMutex());
        Config() = Normalised(config);
        for (const MonitorConfig& m : Config().monitors) {
            // UnionRect ignores an empty rectangle, so the zero start does not pull the origin
            // into the result.
            UnionRect(&virtualScreen, &virtualScreen, &m.monitor);
        }
        const RECT& primary = Config().monitors.front().monitor;
        gdi::SetScreenSize(primary.right - primary.left, primary.bottom - primary.top);
    }
    WindowManager::Instance().SetScreen(virtualScreen);
    display::Current().ScreenChanged(virtualScreen);
}

void ScreenReported(const ScreenConfig& config) {
    const ScreenConfig before = CurrentScreen();
    ConfigureScreen(config);
    // Read back rather than taken from config, because Normalised may have altered or replaced
    // what was reported.
    const ScreenConfig after = CurrentScreen();
    const bool managerChanged =
        before.managerFrame.has_value() != after.managerFrame.has_value() ||
        (before.managerFrame && !EqualRect(&*before.managerFrame, &*after.managerFrame));
    if (managerChanged) {
        FramesFollowManager();
    }
    const bool monitorsChanged = !SameMonitors(before, after, false);
    const bool workChanged = monitorsChanged || !SameMonitors(before, after, true);
    if (monitorsChanged) {
        const RECT& primary = after.monitors.front().monitor;
        // Sent once the new configuration is in force, so handlers that query it see the new
        // values. Width goes in the low word and height in the high word: 1920 by 1080 gives
        // 0x04380780.
        NotifyTopLevelWindows(WM_DISPLAYCHANGE, 32,
                              MAKELPARAM(static_cast<WORD>(primary.right - primary.left),
                                         static_cast<WORD>(primary.bottom - primary.top)));
    }
    if (workChanged) {
        NotifyTopLevelWindows(WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
        MaximizedWindowsFollowScreen();
    }
}

RECT VirtualScreen() {
    std::lock_guard lock(ScreenMutex());
    RECT all{};
    for (const MonitorConfig& m : Config().monitors) {
        UnionRect(&all, &all, &m.monitor);
    }
    return all;
}

std::optional<RECT> ManagerFrame() {
    std::lock_guard lock(ScreenMutex());
    return Config().managerFrame;
}

RECT PrimaryWorkArea() {
    std::lock_guard lock(ScreenMutex());
    const MonitorConfig& primary = Config().monitors.front();
    // WorkAreaLeft runs with the mutex held here and in GetMonitorInfoW, so it must not lock it
    // again.
    return WorkAreaLeft(primary.monitor, primary.work);
}

} // namespace platform::user

using platform::user::MonitorFor;

HMONITOR MonitorFromPoint(POINT pt, DWORD dwFlags) {
    // One pixel wide and high, because an empty rectangle would intersect no monitor.
    const RECT pixel{pt.x, pt.y, pt.x + 1, pt.y + 1};
    return MonitorFor(pixel, dwFlags);
}

HMONITOR MonitorFromRect(LPCRECT lprc, DWORD dwFlags) {
    if (lprc == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    RECT rect = *lprc;
    // An empty rectangle still has a place: the monitor under its corner.
    rect.right = std::max(rect.right, rect.left + 1);
    // Inverted rectangles are covered as well: top 100 with bottom 40 becomes bottom 101.
    rect.bottom = std::max(rect.bottom, rect.top + 1);
    return MonitorFor(rect, dwFlags);
}

HMONITOR MonitorFromWindow(HWND hwnd, DWORD dwFlags) {
    RECT rect{};
    if (!GetWindowRect(hwnd, &rect)) {
        return nullptr;
    }
    return MonitorFromRect(&rect, dwFlags);
}

BOOL GetMonitorInfoW(HMONITOR hMonitor, LPMONITORINFO lpmi) {
    using namespace platform::user;
    if (lpmi == nullptr || lpmi->cbSize < sizeof(MONITORINFO)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Held until the fields are copied, so the list cannot shrink between checking the index and
    // using it.
    std::lock_guard lock(ScreenMutex());
    const long index = IndexOf(hMonitor, Config());
    if (index < 0) {
        SetLastError(ERROR_INVALID_MONITOR_HANDLE);
        return FALSE;
    }
    const MonitorConfig& m = Config().monitors[static_cast<std::size_t>(index)];
    lpmi->rcMonitor = m.monitor;
    lpmi->rcWork = WorkAreaLeft(m.monitor, m.work);
    lpmi->dwFlags = index == 0 ? MONITORINFOF_PRIMARY : 0;
    return TRUE;
}
