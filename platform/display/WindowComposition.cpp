/*
 * Composes window pixels into an image held as rows of 32-bit pixels. RowsOf turns a surface into
 * such a view, FillPixels lays a plain ground, and PlaceWindow puts one window on it, handing each
 * rectangle of its shape to PlacePart for clipping, keying and blending. Blending reads what the
 * image already holds, so overlapping windows have to be placed from the bottom one up.
 */
#include "platform/display/WindowComposition.h"

#include "platform/gdi/Color.h"

#include <algorithm>
#include <cstring>

namespace platform::display {
namespace {

template <typename Pixel, typename Bytes> PixelRowsOf<Pixel> RowsOfSurface(Bytes& surface) {
    if (surface.Format() != gdi::PixelFormat::Bgra32) {
        return {};
    }
    auto* first = reinterpret_cast<Pixel*>(surface.Row(0));
    // The distance between rows 0 and 1 is negative when the surface stores its bottom row first.
    // A single row has no second one to measure against, so its width serves.
    const std::ptrdiff_t stride =
        surface.Height() > 1 ? reinterpret_cast<Pixel*>(surface.Row(1)) - first : surface.Width();
    return {first, stride, surface.Width(), surface.Height()};
}

// One pixel of a layered window over what lies under it.
std::uint32_t BlendPixel(std::uint32_t over, std::uint32_t under, unsigned alpha) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const unsigned a = (over >> shift) & 0xFF, b = (under >> shift) & 0xFF;
        // Adding 127 rounds to the nearest value: 200 over 100 at alpha 128 is (25600 + 12700 +
        // 127) / 255 = 150.
        out |= ((a * alpha + b * (255 - alpha) + 127) / 255) << shift;
    }
    return out | 0xFF000000u;
}

// Copies the part (left, top, right, bottom) of the window's pixels, in the window's coordinates,
// onto the image with the window's top-left corner at `at`, cut to `within`.
void PlacePart(const PixelRows& image, const gdi::Box& within, const ConstPixelRows& window, POINT at,
               const gdi::Box& part, const WindowPlacement& placement) {
    // All limits are brought into image coordinates before they are compared. A window 100 wide at
    // x = -20 on an image 50 wide covers columns 0 to 50, read from its own column 20 onwards.
    const int left = std::max({within.left, 0, static_cast<int>(at.x) + part.left});
    const int right = std::min({within.right, image.width, static_cast<int>(at.x) + part.right,
                                static_cast<int>(at.x) + window.width});
    const int top = std::max({within.top, 0, static_cast<int>(at.y) + part.top});
    const int bottom = std::min({within.bottom, image.height, static_cast<int>(at.y) + part.bottom,
                                 static_cast<int>(at.y) + window.height});
    if (left >= right || top >= bottom) {
        return;
    }
    const bool plain = !placement.colorKey && placement.alpha == 255;
    // The key is compared without the alpha byte, so a pixel matches by colour alone. The 0 used
    // when there is no key is not compared with any pixel.
    const std::uint32_t key = placement.colorKey ? gdi::PixelFromColor(*placement.colorKey) & 0x00FFFFFF : 0;
    for (int row = top; row < bottom; ++row) {
        std::uint32_t* out = image.Row(row) + left;
        const std::uint32_t* in = window.Row(row - at.y) + (left - at.x);
        if (plain) {
            std::memcpy(out, in, static_cast<std::size_t>(right - left) * 4);
            continue;
        }
        for (int x = 0; x < right - left; ++x) {
            if (!placement.colorKey || (in[x] & 0x00FFFFFF) != key) {
                out[x] = placement.alpha == 255 ? in[x] : BlendPixel(in[x], out[x], placement.alpha);
            }
        }
    }
}

} // namespace

PixelRows RowsOf(gdi::Surface& surface) {
    return RowsOfSurface<std::uint32_t>(surface);
}

ConstPixelRows RowsOf(const gdi::Surface& surface) {
    return RowsOfSurface<const std::uint32_t>(surface);
}

void FillPixels(const PixelRows& image, const gdi::Box& within, COLORREF color) {
    const std::uint32_t pixel = gdi::PixelFromColor(color);
    const int left = std::max(within.left, 0), right = std::min(within.right, image.width);
    if (left >= right) {
        return;
    }
    // Clamping to the image lets `within` reach past its edges; an empty range fills nothing.
    for (int y = std::max(within.top, 0); y < std::min(within.bottom, image.height); ++y) {
        std::fill(image.Row(y) + left, image.Row(y) + right, pixel);
    }
}

void PlaceWindow(const PixelRows& image, const gdi::Box& within, const ConstPixelRows& window, POINT at,
                 const WindowPlacement& placement) {
    // RowsOf gives such an empty view for a surface of another pixel format, and nothing is drawn
    // for it.
    if (window.first == nullptr) {
        return;
    }
    if (!placement.shape) {
        PlacePart(image, within, window, at, gdi::Box{0, 0, window.width, window.height}, placement);
        return;
    }
    placement.shape->ForEachRect([&](int left, int top, int right, int bottom) {
        PlacePart(image, within, window, at, gdi::Box{left, top, right, bottom}, placement);
    });
}

} // namespace platform::display
