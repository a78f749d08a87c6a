#pragma once
// Whether a pixel shows ink. Text is drawn anti-aliased, and how many of its pixels take the text's
// very colour depends on the face fontconfig resolves: a face with thin stems at a small size may
// have almost none. A pixel is ink when it lies nearer the ink's colour than the paper's, that is
// when the ink covers more than half of it, which holds for any face that draws the letters.
// The three values may be COLORREFs or DIB pixels, in any one byte order, the same for all three;
// the fourth byte is not looked at.

#include <cstdint>

namespace testsupport {

inline bool IsInk(std::uint32_t pixel, std::uint32_t ink, std::uint32_t paper) {
    auto distance = [](std::uint32_t a, std::uint32_t b) {
        int sum = 0;
        for (int shift : {0, 8, 16}) {
            const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
            sum += d * d;
        }
        return sum;
    };
    return distance(pixel, ink) < distance(pixel, paper);
}

} // namespace testsupport
