#include "platform/gdi/Blend.h"

#include "platform/gdi/CpuClones.h"

#include <cstdint>
#include <cstring>

namespace platform::gdi {

namespace {

// Eight pixels at a time in 16-bit lanes, through the compiler's portable vector types. The math
// stays inside one function taking no vectors by value, so the same source serves both the
// baseline and the AVX2 build of BlendRow.
using Lanes = std::uint16_t __attribute__((vector_size(64)));
using Bytes = std::uint8_t __attribute__((vector_size(32)));
constexpr int kGroup = 8;

// Blends `count` pixels (kGroup, or 0 for `actual` fewer); a constant count makes the copies loads.
template <int count>
[[gnu::always_inline]] inline void BlendGroup(BYTE* dst, const BYTE* src, int actual, std::uint16_t k,
                                              bool perPixelAlpha) {
    const std::size_t bytes = static_cast<std::size_t>(count > 0 ? count : actual) * 4;
    Bytes sb{}, db{};
    std::memcpy(&sb, src, bytes);
    std::memcpy(&db, dst, bytes);
    Lanes s = __builtin_convertvector(sb, Lanes);
    const Lanes d = __builtin_convertvector(db, Lanes);
    // x / 255 rounded to nearest is (y + (y >> 8)) >> 8 with y = x + 128, exact up to 255 * 255.
    Lanes out;
    if (!perPixelAlpha) {
        Lanes y = s * k + d * static_cast<std::uint16_t>(255 - k) + 128;
        out = (y + (y >> 8)) >> 8;
    } else {
        if (k != 255) {
            Lanes y = s * k + 128;
            s = (y + (y >> 8)) >> 8;
        }
        const Lanes alpha =
            __builtin_shufflevector(s, s, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15, 19, 19, 19,
                                    19, 23, 23, 23, 23, 27, 27, 27, 27, 31, 31, 31, 31);
        Lanes y = d * (static_cast<std::uint16_t>(255) - alpha) + 128;
        out = s + ((y + (y >> 8)) >> 8);
        out = out > 255 ? Lanes{} + 255 : out;
    }
    const Bytes packed = __builtin_convertvector(out, Bytes);
    std::memcpy(dst, &packed, bytes);
}

} // namespace

ORVANE_CPU_CLONES void BlendRow(BYTE* dst, const BYTE* src, int pixels, BYTE constantAlpha,
                                bool perPixelAlpha) {
    int i = 0;
    for (; i + kGroup <= pixels; i += kGroup)
        BlendGroup<kGroup>(dst + static_cast<std::size_t>(i) * 4, src + static_cast<std::size_t>(i) * 4,
                           kGroup, constantAlpha, perPixelAlpha);
    if (i < pixels)
        BlendGroup<0>(dst + static_cast<std::size_t>(i) * 4, src + static_cast<std::size_t>(i) * 4,
                      pixels - i, constantAlpha, perPixelAlpha);
}

} // namespace platform::gdi
