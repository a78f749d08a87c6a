/*
 * Merges an icon's colour and mask surfaces into one new 32-bit surface, pixel by pixel.
 */
#include "platform/user/IconPicture.h"

#include "platform/gdi/Icon.h"

#include <algorithm>

namespace platform::user {

std::shared_ptr<const gdi::Surface> IconPicture(HICON handle) {
    const gdi::IconObject* icon = gdi::IconFrom(handle);
    if (!icon)
        return nullptr;
    const int width = icon->Width(), height = icon->Height();
    std::shared_ptr<gdi::Surface> picture = gdi::Surface::Create(width, height, gdi::PixelFormat::Bgra32);
    if (!picture)
        return nullptr;
    for (int y = 0; y < height; ++y) {
        const BYTE* mask = icon->mask->Row(y);
        BYTE* to = picture->Row(y);
        for (int x = 0; x < width; ++x, to += 4) {
            if (icon->color) {
                std::copy_n(icon->color->Row(y) + 4 * x, 4, to);
                // An alpha channel already copied with the colour stays; otherwise the mask
                // supplies it, so mask byte 1 gives 0 (transparent) and mask byte 0 gives 255
                // (opaque).
                if (!icon->alpha)
                    to[3] = mask[x] ? 0 : 255;
            } else {
                // The lower half of a monochrome icon's mask is its image.
                const BYTE ink = icon->mask->Row(y + height)[x];
                // The single ink byte becomes blue, green and red alike, so the result is a grey
                // level.
                std::fill_n(to, 3, ink);
                to[3] = mask[x] ? 0 : 255;
            }
        }
    }
    return picture;
}

} // namespace platform::user
