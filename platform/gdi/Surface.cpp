#include "platform/gdi/Surface.h"

#include <cstring>

namespace platform::gdi {

Surface::Surface(int width, int height, PixelFormat format, bool bottomUp, Pixels bits)
    : m_width(width), m_height(height), m_format(format), m_bottomUp(bottomUp),
      m_stride(static_cast<std::size_t>(width) * BytesPerPixel(format)), m_bits(std::move(bits)) {}

std::unique_ptr<Surface> Surface::Create(int width, int height, PixelFormat format, bool bottomUp) {
    if (width <= 0 || height <= 0)
        return nullptr;
    const std::size_t stride = static_cast<std::size_t>(width) * BytesPerPixel(format);
    if (stride > kMaxSurfaceBytes / static_cast<std::size_t>(height))
        return nullptr;
    // Zeroed by the heap, which knows the memory fresh from the system to be zero already: a
    // window's surface that its first paint covers is not cleared by hand first, and its pages
    // are only touched by that paint. Memory the heap had handed out before is cleared, cheaply,
    // since it is in use already.
    Pixels bits(static_cast<BYTE*>(std::calloc(stride * static_cast<std::size_t>(height), 1)));
    if (!bits)
        return nullptr;
    return std::unique_ptr<Surface>(new Surface(width, height, format, bottomUp, std::move(bits)));
}

std::unique_ptr<Surface> Surface::Clone() const {
    auto copy = Create(m_width, m_height, m_format, m_bottomUp);
    if (copy) {
        std::memcpy(copy->Bits(), Bits(), SizeBytes());
        copy->m_scale = m_scale;
    }
    return copy;
}

} // namespace platform::gdi
