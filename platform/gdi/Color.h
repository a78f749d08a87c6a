#pragma once
// Converting between COLORREF (0x00BBGGRR) and pixels. Drawing writes an alpha byte of zero, as
// the classic interface does on 32-bit surfaces; only blits carry a source's alpha along.

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Surface.h"

#include <cstdint>
#include <cstring>

namespace platform::gdi {

constexpr std::uint32_t PixelFromColor(COLORREF c) {
    return static_cast<std::uint32_t>(GetBValue(c)) | (static_cast<std::uint32_t>(GetGValue(c)) << 8) |
           (static_cast<std::uint32_t>(GetRValue(c)) << 16);
}

inline COLORREF ColorFromBgra(const BYTE* p) {
    return RGB(p[2], p[1], p[0]);
}

// Drawing colours on a monochrome surface become whichever of black and white is nearer.
constexpr BYTE MonoFromColor(COLORREF c) {
    return GetRValue(c) + GetGValue(c) + GetBValue(c) >= 384 ? 0xFF : 0x00;
}

inline void WriteColor(BYTE* out, PixelFormat format, COLORREF c) {
    if (format == PixelFormat::Mono) {
        *out = MonoFromColor(c);
        return;
    }
    const std::uint32_t pixel = PixelFromColor(c);
    std::memcpy(out, &pixel, sizeof pixel);
}

inline COLORREF ReadColor(const BYTE* p, PixelFormat format) {
    if (format == PixelFormat::Mono)
        return *p ? RGB(255, 255, 255) : RGB(0, 0, 0);
    return ColorFromBgra(p);
}

} // namespace platform::gdi
