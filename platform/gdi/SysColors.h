#pragma once
// The system colours the drawing helpers (DrawEdge, FillRect with COLOR_xxx + 1) use. Until the
// window layer owns them, they come from one classic scheme kept here.

#include "platform/gdi/GdiTypes.h"

namespace platform::gdi {

COLORREF SysColor(int index);

// The window layer installs its own source; null restores the classic scheme.
using SysColorSource = COLORREF (*)(int index);
void SetSysColorSource(SysColorSource source);

} // namespace platform::gdi
