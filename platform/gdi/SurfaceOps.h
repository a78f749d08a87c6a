#pragma once
// Copies of surfaces in another format or size, for loading and copying images.

#include "platform/gdi/Surface.h"

namespace platform::gdi {

// Colour pixels become whichever of black and white is nearer.
std::unique_ptr<Surface> MonoSurface(const Surface& s);
// Monochrome pixels become black and white, alpha zero.
std::unique_ptr<Surface> ColorSurface(const Surface& s);
// Nearest-pixel scaling, same format.
std::unique_ptr<Surface> ResizedSurface(const Surface& s, int width, int height);
// Some pixel has a non-zero alpha byte.
bool HasAlpha(const Surface& s);

} // namespace platform::gdi
