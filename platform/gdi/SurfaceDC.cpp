/*
 * Wraps a shared surface in a DeviceContext and registers it as an HDC; a null surface gives a
 * null handle.
 */
#include "platform/gdi/SurfaceDC.h"

#include "platform/gdi/Handles.h"

#include <algorithm>

namespace platform::gdi {

HDC CreateSurfaceDC(std::shared_ptr<Surface> surface, Pt origin, Region systemClip, int width) {
    if (!surface)
        return nullptr;
    // Worked out before the surface is moved away; an origin past the right edge gives 0.
    if (width < 0)
        width = std::max(0, surface->Width() - origin.x);
    auto dc = std::make_unique<DeviceContext>();
    dc->DrawOn(std::move(surface), origin, std::move(systemClip), width);
    return AddObject<HDC>(std::move(dc));
}

} // namespace platform::gdi
