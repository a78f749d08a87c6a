/*
 * Answers system colour queries from an installed callback or, while there is none, from a fixed
 * table. The callback pointer is the only state that changes, and it is atomic so that it can be
 * swapped while other threads ask for colours.
 */
#include "platform/gdi/SysColors.h"

#include <array>
#include <atomic>

namespace platform::gdi {

namespace {

// The position is the colour index, so entries must not be reordered.
constexpr std::array<COLORREF, 31> kClassic = {
    RGB(212, 208, 200), RGB(58, 110, 165),  RGB(10, 36, 106),   RGB(128, 128, 128), RGB(212, 208, 200),
    RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(255, 255, 255),
    RGB(212, 208, 200), RGB(212, 208, 200), RGB(128, 128, 128), RGB(10, 36, 106),   RGB(255, 255, 255),
    RGB(212, 208, 200), RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(212, 208, 200),
    RGB(255, 255, 255), RGB(64, 64, 64),    RGB(212, 208, 200), RGB(0, 0, 0),       RGB(255, 255, 225),
    RGB(181, 181, 181), RGB(0, 0, 128),     RGB(166, 202, 240), RGB(192, 192, 192), RGB(10, 36, 106),
    RGB(212, 208, 200)};

// An index outside 0 to 30 gives 0, which is black.
COLORREF Classic(int index) {
    return index >= 0 && index < static_cast<int>(kClassic.size()) ? kClassic[static_cast<std::size_t>(index)]
                                                                   : 0;
}

std::atomic<SysColorSource> g_source{nullptr};

} // namespace

COLORREF SysColor(int index) {
    // Loaded once, so that a source removed between the test and the call cannot lead to a call
    // through null.
    const SysColorSource source = g_source.load();
    return source ? source(index) : Classic(index);
}

void SetSysColorSource(SysColorSource source) {
    g_source = source;
}

} // namespace platform::gdi
