#pragma once
// Strips along the screen's edges that desktop bars keep for themselves. The work area every
// monitor reports leaves them out, and a window server's window manager is told to keep other
// windows clear of them. A strip only ever cuts the work area from its own side, so a work area
// that a window server already reports without it stays as it is.

#include "platform/display/Display.h"
#include "platform/user/WinUser.h"

#include <optional>
#include <vector>

namespace platform::user {

// The work area of a monitor once every strip on it is left out: each strip moves the side of its
// edge past itself; a strip elsewhere on the screen cuts nothing.
RECT CutWorkArea(const RECT& monitor, const RECT& work, const std::vector<display::EdgeReservation>& strips);

// Lock not held; from any thread. The top-level window keeps the strip for itself; none gives it
// back. When a work area changes, top-level windows hear of it as of any other change of the work
// area (WM_SETTINGCHANGE with SPI_SETWORKAREA) and maximised windows fill it anew.
void ReserveScreenEdge(HWND hwnd, const std::optional<display::EdgeReservation>& reserved);
// The monitor's reported work area cut by every window's strip.
RECT WorkAreaLeft(const RECT& monitor, const RECT& work);
// The reported work area of the monitor nearest the rectangle cut by the strips of these windows
// only.
RECT WorkAreaCutBy(const std::vector<HWND>& windows, const RECT& near);

} // namespace platform::user
