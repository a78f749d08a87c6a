#pragma once
// Reading and writing the device-independent bitmap format: files (a 14-byte file header before
// the DIB), packed DIBs as bitmap resources hold them, and the DIBs inside icon and cursor files.
// Every size, offset and count is checked against the bytes really present before it is used.

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Surface.h"

#include <optional>
#include <span>
#include <vector>

namespace platform::gdi {

struct DecodedImage {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0; // as stored: 1, 4, 8, 16, 24 or 32
    std::vector<RGBQUAD> palette;
    // One palette index per pixel, top row first; only for images of 8 bits or fewer.
    std::vector<BYTE> indices;
    // B,G,R,A per pixel, top row first. The alpha byte is the stored one for 32-bit images and
    // zero for every other depth.
    std::vector<BYTE> bgra;
    // The alpha bytes are not all zero: the image means its alpha.
    bool hasAlpha = false;
    // The AND mask of an icon entry, one byte per pixel, 1 where the screen shows through.
    std::vector<BYTE> mask;

    // Expands the indices through the palette again after it was changed.
    void ApplyPalette();
    // A top-down 32-bit surface of the pixels; null when it cannot be had.
    std::unique_ptr<Surface> ToSurface() const;
};

// A whole .bmp file.
std::optional<DecodedImage> DecodeBmpFile(std::span<const BYTE> file);
// A packed DIB: header, masks, colour table and the bits right behind them. An icon entry's
// header counts the rows of its AND mask too, which follows the colour bits.
std::optional<DecodedImage> DecodePackedDib(std::span<const BYTE> dib, bool iconEntry = false);

// A bottom-up .bmp file of 24 or 32 bits per pixel; empty for any other depth.
std::vector<BYTE> EncodeBmpFile(const Surface& surface, int bitsPerPixel);

} // namespace platform::gdi
