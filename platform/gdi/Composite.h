#pragma once
// Drawing that combines each destination pixel with a source pixel by rules no raster operation
// states alone: masked icons and image-list entries, alpha, blending toward a colour, and the
// silhouettes DrawState paints. The destination rectangle is read into a scratch surface,
// combined there, and written back through BitBlt, which applies the DC's origins and clip.

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/Surface.h"

#include <functional>
#include <optional>

namespace platform::gdi {

// `edit` gets a top-down 32-bit surface holding the destination's pixels where the w x h area at
// (x, y) meets the DC's clip box, and where that part starts within the area; it is not called
// when they do not meet. Only the part that can show costs memory and time.
using PixelEditor = std::function<void(Surface& pixels, int left, int top)>;
bool EditPixels(HDC dc, int x, int y, int w, int h, const PixelEditor& edit);

struct MaskedImage {
    const Surface* color = nullptr; // null: the XOR image is the mask's lower half
    const Surface* mask = nullptr;  // monochrome, white where the destination shows through
    Box area;                       // the source rectangle, in the colour image and the mask alike
    bool alpha = false;             // the colour's straight alpha decides coverage, not the mask
};

struct ImageStyle {
    bool useMask = true;                // keep the destination where the mask is white
    bool useImage = true;               // draw the colour image (XOR after the mask, as icons do)
    bool maskAsImage = false;           // draw the mask itself: black where opaque, white where transparent
    std::optional<COLORREF> background; // painted where the destination would show through
    std::optional<COLORREF> blendColor; // visible pixels move toward it by blendPercent
    int blendPercent = 0;
    BYTE constantAlpha = 255;
};

// Draws the image scaled to w x h at (x, y), nearest pixel.
bool DrawMaskedImage(HDC dc, int x, int y, int w, int h, const MaskedImage& image, const ImageStyle& style);

} // namespace platform::gdi
