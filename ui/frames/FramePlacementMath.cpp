#include "ui/frames/FramePlacementMath.h"

namespace frames::placement {

std::optional<CRect> RestoredRect(const CRect& rectSaved, bool bMaximized, const CRect& rectWork) {
    if (bMaximized)
        return rectWork;
    CRect rectInside;
    if (!rectInside.IntersectRect(rectSaved, rectWork))
        return std::nullopt;
    return CRect(rectInside.TopLeft(), rectSaved.Size());
}

} // namespace frames::placement
