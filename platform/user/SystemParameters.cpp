/*
 * Answers SystemParametersInfoW from two constant tables, the stored non-client metrics and the
 * screen configuration. The tables are searched first, and the switch handles the actions that
 * need a structure or change something. The non-client metrics are one process-wide copy behind a
 * mutex, read and replaced whole, and GetSystemMetrics uses the same copy. A change is stored
 * before the windows are notified, so a handler that asks again gets the new values.
 */
#include "platform/kernel/LastError.h"
#include "platform/user/MessageApi.h"
#include "platform/user/Placement.h"
#include "platform/user/Screen.h"
#include "platform/user/SystemSettings.h"
#include "platform/user/WindowApi.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <cwchar>
#include <mutex>
#include <vector>

namespace platform::user {
namespace {

// A local static, so it is constructed on first use, even when that happens during another file's
// static initialization.
std::mutex& SettingsMutex() {
    static std::mutex mutex;
    return mutex;
}

// Returns a reference to the shared copy, so the caller must hold SettingsMutex for as long as it
// uses it.
NONCLIENTMETRICSW& Stored() {
    static NONCLIENTMETRICSW metrics = ClassicNonClientMetrics();
    return metrics;
}

LOGFONTW UiFont(LONG weight) {
    LOGFONTW font{};
    // 8 * 96 / 72 is 10.67, rounded to 11; the negative sign asks for character height rather than
    // cell height.
    font.lfHeight = -11; // 8 points at 96 dpi
    font.lfWeight = weight;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    // The bound leaves the last element alone, and font{} has made that zero, so the name always
    // ends.
    std::wcsncpy(font.lfFaceName, L"Tahoma", LF_FACESIZE - 1);
    return font;
}

// The on/off settings the program reads, at the values of the classic look with effects off.
struct Switch {
    UINT action;
    BOOL value;
};
constexpr Switch kSwitches[] = {
    {SPI_GETDRAGFULLWINDOWS, TRUE},
    {SPI_GETFLATMENU, FALSE},
    {SPI_GETKEYBOARDCUES, TRUE},
    {SPI_GETMENUANIMATION, FALSE},
    {SPI_GETMENUFADE, FALSE},
    {SPI_GETCOMBOBOXANIMATION, FALSE},
    {SPI_GETLISTBOXSMOOTHSCROLLING, FALSE},
    {SPI_GETGRADIENTCAPTIONS, TRUE},
    {SPI_GETHOTTRACKING, TRUE},
    {SPI_GETSELECTIONFADE, FALSE},
    {SPI_GETTOOLTIPANIMATION, FALSE},
    {SPI_GETTOOLTIPFADE, FALSE},
    {SPI_GETCURSORSHADOW, FALSE},
    {SPI_GETDROPSHADOW, FALSE},
    {SPI_GETUIEFFECTS, FALSE},
    {SPI_GETCLIENTAREAANIMATION, FALSE},
    {SPI_GETFONTSMOOTHING, TRUE},
    {SPI_GETSCREENREADER, FALSE},
    {SPI_GETMENUDROPALIGNMENT, FALSE},
};

// Numbers the program reads, at their usual defaults.
struct Number {
    UINT action;
    UINT value;
};
constexpr Number kNumbers[] = {
    {SPI_GETMENUSHOWDELAY, 400}, {SPI_GETWHEELSCROLLLINES, 3}, {SPI_GETMOUSEHOVERTIME, 400},
    {SPI_GETMOUSEHOVERWIDTH, 4}, {SPI_GETMOUSEHOVERHEIGHT, 4}, {SPI_GETKEYBOARDDELAY, 1},
    {SPI_GETKEYBOARDSPEED, 31},  {SPI_GETBORDER, 1},
};

// Returns FALSE so that a failing case can set the error and return in one expression.
BOOL Invalid() {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

// Writes sizeof(T) bytes and checks only for null, so T must be the type the caller's pointer
// really addresses for that action.
template <typename T> bool Put(PVOID out, T value) {
    if (out == nullptr) {
        return false;
    }
    *static_cast<T*>(out) = value;
    return true;
}

// With monitors spanning 0 to 1024 and 1024 to 2048, an area from 1024 to 2048 goes to the second.
// One that straddles both, or is empty, goes to the first.
BOOL SetWorkArea(const RECT* area) {
    ScreenConfig config = CurrentScreen();
    if (area == nullptr) {
        config.monitors.front().work = config.monitors.front().monitor;
    } else {
        MonitorConfig* target = &config.monitors.front();
        for (MonitorConfig& m : config.monitors) {
            RECT common{};
            // The overlap equals the area only when the monitor contains all of it.
            if (IntersectRect(&common, area, &m.monitor) && EqualRect(&common, area)) {
                target = &m;
                break;
            }
        }
        target->work = *area;
    }
    // The new configuration must be in place before the maximized windows are handled, or they
    // would be fitted to the old work area.
    ConfigureScreen(config);
    MaximizedWindowsFollowScreen();
    return TRUE;
}

} // namespace

NONCLIENTMETRICSW ClassicNonClientMetrics() {
    NONCLIENTMETRICSW m{};
    m.cbSize = sizeof m;
    m.iBorderWidth = 1;
    m.iScrollWidth = 16;
    m.iScrollHeight = 16;
    m.iCaptionWidth = 18;
    m.iCaptionHeight = 18;
    m.lfCaptionFont = UiFont(FW_BOLD);
    m.iSmCaptionWidth = 12;
    m.iSmCaptionHeight = 15;
    m.lfSmCaptionFont = UiFont(FW_NORMAL);
    m.iMenuWidth = 18;
    m.iMenuHeight = 18;
    m.lfMenuFont = UiFont(FW_NORMAL);
    m.lfStatusFont = UiFont(FW_NORMAL);
    m.lfMessageFont = UiFont(FW_NORMAL);
    m.iPaddedBorderWidth = 0;
    return m;
}

// Returns a copy, so callers read it without holding the lock and a later change does not reach
// it.
NONCLIENTMETRICSW NonClientMetrics() {
    std::lock_guard lock(SettingsMutex());
    return Stored();
}

void SetNonClientMetrics(const NONCLIENTMETRICSW& metrics) {
    std::lock_guard lock(SettingsMutex());
    Stored() = metrics;
    // The caller's cbSize may be the shorter one without the padding field, while the stored
    // structure is always complete.
    Stored().cbSize = sizeof(NONCLIENTMETRICSW);
}

// Collects the handles before sending anything, because a window procedure may create or destroy
// windows and so disturb a running enumeration.
void NotifyTopLevelWindows(UINT message, WPARAM wParam, LPARAM lParam) {
    std::vector<HWND> windows;
    EnumWindows(
        [](HWND hwnd, LPARAM list) {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    for (HWND hwnd : windows) {
        SendNotifyMessageW(hwnd, message, wParam, lParam);
    }
}

} // namespace platform::user

// uiParam is ignored: where a structure's size matters, its cbSize decides. An action listed in
// either table never reaches the switch.
BOOL SystemParametersInfoW(UINT uiAction, [[maybe_unused]] UINT uiParam, PVOID pvParam, UINT fWinIni) {
    using namespace platform::user;
    for (const Switch& s : kSwitches) {
        if (s.action == uiAction) {
            return Put(pvParam, s.value) ? TRUE : Invalid();
        }
    }
    for (const Number& n : kNumbers) {
        if (n.action == uiAction) {
            return Put(pvParam, n.value) ? TRUE : Invalid();
        }
    }
    switch (uiAction) {
    case SPI_GETWORKAREA:
        return Put(pvParam, PrimaryWorkArea()) ? TRUE : Invalid();
    case SPI_SETWORKAREA:
        if (!SetWorkArea(static_cast<const RECT*>(pvParam))) {
            return FALSE;
        }
        // Windows that keep themselves inside the work area hear that it changed.
        if ((fWinIni & SPIF_SENDCHANGE) != 0) {
            NotifyTopLevelWindows(WM_SETTINGCHANGE, uiAction, 0);
        }
        return TRUE;
    case SPI_GETNONCLIENTMETRICS: {
        auto* out = static_cast<NONCLIENTMETRICSW*>(pvParam);
        // The size without iPaddedBorderWidth is what older callers pass.
        if (out == nullptr || out->cbSize < offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth)) {
            return Invalid();
        }
        const NONCLIENTMETRICSW metrics = NonClientMetrics();
        // Copies no more than the caller declared room for, so a shorter structure is not overrun.
        std::memcpy(out, &metrics, std::min<std::size_t>(out->cbSize, sizeof metrics));
        out->cbSize = std::min<UINT>(out->cbSize, sizeof metrics);
        return TRUE;
    }
    case SPI_SETNONCLIENTMETRICS: {
        const auto* in = static_cast<const NONCLIENTMETRICSW*>(pvParam);
        if (in == nullptr || in->cbSize < offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth)) {
            return Invalid();
        }
        // Starts from the current metrics, so whatever a shorter input does not cover keeps its
        // present value.
        NONCLIENTMETRICSW metrics = NonClientMetrics();
        std::memcpy(&metrics, in, std::min<std::size_t>(in->cbSize, sizeof metrics));
        SetNonClientMetrics(metrics);
        if ((fWinIni & SPIF_SENDCHANGE) != 0) {
            NotifyTopLevelWindows(WM_SETTINGCHANGE, uiAction, 0);
        }
        return TRUE;
    }
    case SPI_GETICONTITLELOGFONT:
        // Icon titles have no font of their own: they follow the message font, including a changed
        // one.
        return Put(pvParam, NonClientMetrics().lfMessageFont) ? TRUE : Invalid();
    case SPI_GETHIGHCONTRAST: {
        auto* out = static_cast<HIGHCONTRASTW*>(pvParam);
        if (out == nullptr || out->cbSize < sizeof(HIGHCONTRASTW)) {
            return Invalid();
        }
        out->dwFlags = 0;
        out->lpszDefaultScheme = nullptr;
        return TRUE;
    }
    default:
        return Invalid();
    }
}
