/*
 * Each copy is a new surface that the caller owns, filled pixel by pixel while the source stays as
 * it is. Surface::Create can refuse a size or run out of memory, and the copying functions pass
 * that on as null. Pixels are reached through Row, which counts from the top, so the storage order
 * of the source does not matter.
 */
#include "platform/gdi/SurfaceOps.h"

#include "platform/gdi/Color.h"

#include <cstring>

namespace platform::gdi {

std::unique_ptr<Surface> MonoSurface(const Surface& s) {
    if (s.Format() == PixelFormat::Mono)
        return s.Clone();
    // Created top-down and with a default scale, whereas the Clone above keeps the order and scale
    // of the source.
    auto mono = Surface::Create(s.Width(), s.Height(), PixelFormat::Mono);
    if (!mono)
        return nullptr;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            mono->Row(y)[x] = MonoFromColor(ColorFromBgra(s.Row(y) + 4 * x));
    return mono;
}

std::unique_ptr<Surface> ColorSurface(const Surface& s) {
    if (s.Format() == PixelFormat::Bgra32)
        return s.Clone();
    auto color = Surface::Create(s.Width(), s.Height(), PixelFormat::Bgra32);
    if (!color)
        return nullptr;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            WriteColor(color->Row(y) + 4 * x, PixelFormat::Bgra32, s.Row(y)[x] ? RGB(255, 255, 255) : 0);
    return color;
}

std::unique_ptr<Surface> ResizedSurface(const Surface& s, int width, int height) {
    auto out = Surface::Create(width, height, s.Format());
    if (!out)
        return nullptr;
    const std::size_t bytes = static_cast<std::size_t>(s.PixelBytes());
    for (int y = 0; y < height; ++y) {
        // Rounds down to a source row: shrinking 4 rows to 2 takes rows 0 and 2, growing 2 to 4
        // takes 0, 0, 1, 1. The product is formed in long long because it could overflow an int.
        const BYTE* in = s.Row(static_cast<int>(static_cast<long long>(y) * s.Height() / height));
        BYTE* row = out->Row(y);
        for (int x = 0; x < width; ++x)
            std::memcpy(row + x * bytes,
                        in + static_cast<std::size_t>(static_cast<long long>(x) * s.Width() / width) * bytes,
                        bytes);
    }
    return out;
}

bool HasAlpha(const Surface& s) {
    if (s.Format() != PixelFormat::Bgra32)
        return false;
    // Stops at the first pixel found, so an image without alpha costs a full scan.
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            if (s.Row(y)[4 * x + 3])
                return true;
    return false;
}

} // namespace platform::gdi
