#pragma once
// The settings behind the system metrics and parameters, shared by the files that answer for them.

#include "platform/user/SystemApi.h"

namespace platform::user {

// The sizes and fonts of the non-client area, as SPI_GETNONCLIENTMETRICS reports them.
NONCLIENTMETRICSW NonClientMetrics();
void SetNonClientMetrics(const NONCLIENTMETRICSW& metrics);
// The classic look: borders, scroll bars, captions and menus at 96 dpi in an 8-point sans face.
NONCLIENTMETRICSW ClassicNonClientMetrics();

// Tells every top-level window, without waiting for windows of other threads.
void NotifyTopLevelWindows(UINT message, WPARAM wParam, LPARAM lParam);

} // namespace platform::user
