#pragma once
// A block of pixels that drawing targets: the memory behind a bitmap, and later a window's
// backing store. Colour surfaces hold B,G,R,A bytes per pixel, the layout a DIB section exposes to
// its caller. Monochrome surfaces keep one byte per pixel (0x00 black, 0xFF white) so that every
// raster operation runs the same bytewise code on both kinds; the packed one-bit layout only
// exists at the interface (GetBitmapBits, GetDIBits, CreateBitmap).

#include "platform/base/WinTypes.h"

#include <cstddef>
#include <memory>

namespace platform::gdi {

enum class PixelFormat { Mono, Bgra32 };

constexpr int BytesPerPixel(PixelFormat format) {
    return format == PixelFormat::Mono ? 1 : 4;
}

// Largest pixel buffer we agree to allocate; anything beyond it is a corrupt or hostile size.
constexpr std::size_t kMaxSurfaceBytes = std::size_t{1} << 30;

class Surface {
public:
    // nullptr when the size is not positive or the buffer would exceed kMaxSurfaceBytes.
    // A bottom-up surface stores its last row first, as a DIB with a positive height does.
    static std::unique_ptr<Surface> Create(int width, int height, PixelFormat format, bool bottomUp = false);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    PixelFormat Format() const { return m_format; }
    int PixelBytes() const { return BytesPerPixel(m_format); }
    std::size_t Stride() const { return m_stride; }
    std::size_t SizeBytes() const { return m_stride * static_cast<std::size_t>(m_height); }

    // The buffer in storage order, as handed to the owner of a DIB section.
    BYTE* Bits() { return m_bits.get(); }
    const BYTE* Bits() const { return m_bits.get(); }

    // Row y counted from the top, whatever the storage order.
    BYTE* Row(int y) { return m_bits.get() + RowOffset(y); }
    const BYTE* Row(int y) const { return m_bits.get() + RowOffset(y); }

    std::unique_ptr<Surface> Clone() const;

private:
    Surface(int width, int height, PixelFormat format, bool bottomUp, std::unique_ptr<BYTE[]> bits);
    std::size_t RowOffset(int y) const {
        return static_cast<std::size_t>(m_bottomUp ? m_height - 1 - y : y) * m_stride;
    }

    int m_width;
    int m_height;
    PixelFormat m_format;
    bool m_bottomUp;
    std::size_t m_stride;
    std::unique_ptr<BYTE[]> m_bits;
};

} // namespace platform::gdi
