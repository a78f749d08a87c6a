#pragma once
// Where a frame reopens: the arithmetic of a saved window placement against the work area of the
// monitor it was saved on, as a plain function of rectangles.

#include "platform/base/Rect.h"

#include <optional>

namespace frames::placement {

// The creation rectangle for a saved normal rectangle: the whole work area when the frame was
// maximized; otherwise the saved size at the top-left corner of the part of the saved rectangle
// inside the work area, except that a rectangle larger than the work area (saved on a larger
// screen) shrinks to it and lies wholly inside it. Nothing when the saved rectangle lies wholly outside the
// work area, so that the frame keeps its default place rather than open where no one sees it.
std::optional<CRect> RestoredRect(const CRect& rectSaved, bool bMaximized, const CRect& rectWork);

} // namespace frames::placement
