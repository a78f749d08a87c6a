#include "ui/frames/FramePlacementMath.h"

#include <algorithm>

namespace frames::placement {

std::optional<CRect> RestoredRect(const CRect& rectSaved, bool bMaximized, const CRect& rectWork) {
    if (bMaximized)
        return rectWork;
    CRect rectInside;
    if (!rectInside.IntersectRect(rectSaved, rectWork))
        return std::nullopt;
    const CSize size(std::min(rectSaved.Width(), rectWork.Width()),
                     std::min(rectSaved.Height(), rectWork.Height()));
    CRect rectPlaced(rectInside.TopLeft(), size);
    if (size != rectSaved.Size()) {
        // Saved on a larger screen: as large as this one's work area and wholly inside it, so no
        // edge is cut off.
        rectPlaced.OffsetRect(std::min<LONG>(0, rectWork.right - rectPlaced.right),
                              std::min<LONG>(0, rectWork.bottom - rectPlaced.bottom));
    }
    return rectPlaced;
}

} // namespace frames::placement
