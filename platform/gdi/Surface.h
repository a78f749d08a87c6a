#pragma once
// A block of pixels that drawing targets: the memory behind a bitmap, and later a window's
// backing store. Colour surfaces hold B,G,R,A bytes per pixel, the layout a DIB section exposes to
// its caller. Monochrome surfaces keep one byte per pixel (0x00 black, 0xFF white) so that every
// raster operation runs the same bytewise code on both kinds; the packed one-bit layout only
// exists at the interface (GetBitmapBits, GetDIBits, CreateBitmap).

#include "platform/base/WinTypes.h"
#include "platform/gdi/DeviceScale.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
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
    BYTE* Bits() {
        Touch();
        return m_bits.get();
    }
    const BYTE* Bits() const { return m_bits.get(); }

    // Row y counted from the top, whatever the storage order.
    BYTE* Row(int y) {
        Touch();
        return m_bits.get() + RowOffset(y);
    }
    const BYTE* Row(int y) const { return m_bits.get() + RowOffset(y); }

    // No pixel was handed out for writing since the surface was made, so it still holds the zeros
    // it was made with: a reader may know so without reading it, and reading a large fresh
    // surface costs as much as clearing it, a page fault a page.
    bool Untouched() const { return !m_touched.load(std::memory_order_relaxed); }

    std::unique_ptr<Surface> Clone() const;

    // How many of its pixels stand for one logical pixel of what is drawn on it: a window's surface
    // on a dense screen, and the bitmaps made compatible with it, are drawn at its scale.
    DeviceScale Scale() const { return m_scale; }
    void SetScale(DeviceScale scale) { m_scale = scale; }

private:
    struct Free {
        void operator()(BYTE* bits) const { std::free(bits); }
    };
    using Pixels = std::unique_ptr<BYTE[], Free>;

    Surface(int width, int height, PixelFormat format, bool bottomUp, Pixels bits);
    std::size_t RowOffset(int y) const {
        return static_cast<std::size_t>(m_bottomUp ? m_height - 1 - y : y) * m_stride;
    }
    void Touch() {
        if (!m_touched.load(std::memory_order_relaxed))
            m_touched.store(true, std::memory_order_relaxed);
    }

    int m_width;
    int m_height;
    PixelFormat m_format;
    bool m_bottomUp;
    std::size_t m_stride;
    Pixels m_bits;
    DeviceScale m_scale;
    std::atomic<bool> m_touched{false};
};

} // namespace platform::gdi
