#include "platform/gdi/SurfaceDC.h"

#include "platform/gdi/Handles.h"

namespace platform::gdi {

HDC CreateSurfaceDC(std::shared_ptr<Surface> surface, Pt origin, Region systemClip) {
    if (!surface)
        return nullptr;
    auto dc = std::make_unique<DeviceContext>();
    dc->DrawOn(std::move(surface), origin, std::move(systemClip));
    return AddObject<HDC>(std::move(dc));
}

} // namespace platform::gdi
