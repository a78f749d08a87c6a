/*
 * Converts rectangles, window placements and screen layouts between logical and device pixels,
 * scaling positions edge by edge and thicknesses as lengths, with one helper rounding the
 * thicknesses on the way back.
 */
#include "platform/display/ScaledScreen.h"

namespace platform::display {
namespace {

// Multiplies by 4 and divides by the scale's quarters, adding half the divisor first so that a
// thickness rounds to the nearest instead of down: 6 at 5 quarters gives (24 + 2) / 5 = 5. The
// product is formed in long long, so a large LONG cannot overflow it.
LONG ThicknessFrom(LONG device, gdi::DeviceScale scale) {
    return static_cast<LONG>((static_cast<long long>(device) * 4 + scale.Quarters() / 2) / scale.Quarters());
}

} // namespace

RECT ToServer(const RECT& logical, gdi::DeviceScale scale) {
    return {scale.ToDevice(logical.left), scale.ToDevice(logical.top), scale.ToDevice(logical.right),
            scale.ToDevice(logical.bottom)};
}

RECT FromServer(const RECT& device, gdi::DeviceScale scale) {
    const gdi::Box b = gdi::Unscaled({static_cast<int>(device.left), static_cast<int>(device.top),
                                      static_cast<int>(device.right), static_cast<int>(device.bottom)},
                                     scale);
    return {b.left, b.top, b.right, b.bottom};
}

RECT ThicknessToServer(const RECT& logical, gdi::DeviceScale scale) {
    return {scale.Length(logical.left), scale.Length(logical.top), scale.Length(logical.right),
            scale.Length(logical.bottom)};
}

RECT ThicknessFromServer(const RECT& device, gdi::DeviceScale scale) {
    return {ThicknessFrom(device.left, scale), ThicknessFrom(device.top, scale),
            ThicknessFrom(device.right, scale), ThicknessFrom(device.bottom, scale)};
}

WindowPlacement PlacementToServer(const WindowPlacement& logical, gdi::DeviceScale scale) {
    if (scale.IsOne())
        return logical;
    // Starting from a copy carries over the fields not scaled below and leaves an absent shape or
    // reserved edge absent.
    WindowPlacement device = logical;
    device.rect = ToServer(logical.rect, scale);
    device.frame = ThicknessToServer(logical.frame, scale);
    if (logical.shape)
        device.shape = logical.shape->Scaled(scale);
    if (logical.reservedEdge)
        device.reservedEdge->strip = ToServer(logical.reservedEdge->strip, scale);
    return device;
}

ScreenLayout LayoutFromServer(const ScreenLayout& device, gdi::DeviceScale scale) {
    ScreenLayout logical = device;
    for (RECT& monitor : logical.monitors)
        monitor = FromServer(monitor, scale);
    logical.workArea = FromServer(device.workArea, scale);
    // A frame is a width on each side and not a position, so it takes the rounding of lengths.
    if (device.managerFrame)
        logical.managerFrame = ThicknessFromServer(*device.managerFrame, scale);
    return logical;
}

} // namespace platform::display
