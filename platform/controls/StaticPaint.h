#pragma once
// Placing and drawing a label's image or box, shared by the static and button controls.

#include "platform/gdi/Image.h"
#include "platform/user/User.h"

#include <string>

namespace platform::controls {

// A cx by cy box in the area, placed by DT_LEFT/DT_CENTER/DT_RIGHT and DT_TOP/DT_VCENTER/DT_BOTTOM.
RECT AlignRect(const RECT& area, int cx, int cy, UINT align);

// The size of a bitmap (DST_BITMAP) or icon (DST_ICON); zero for a handle that is neither.
SIZE ImageSize(HANDLE image, UINT kind);

// Draws the image aligned in the area, greyed when not enabled; answers where it went.
RECT DrawImageAligned(HDC dc, const RECT& area, HANDLE image, UINT kind, UINT align, bool enabled);

// Draws text with DrawTextW in the DC's colours, or in the classic engraved grey when not enabled.
void DrawLabelText(HDC dc, const std::wstring& text, RECT rect, UINT format, bool enabled);

// The window's text.
std::wstring WindowText(HWND hwnd);

} // namespace platform::controls
