/*
 * Converts between COLORREF and the whole-number HLS scale, working in fractions of 1 and rounding
 * at the end. The rounding means that a colour sent there and back may come out slightly changed.
 */
#include "platform/controls/ColorSpace.h"

#include "platform/gdi/GdiTypes.h"

#include <algorithm>
#include <cmath>

namespace platform::controls {
namespace {

constexpr int kGreyHue = 160;

int Scaled(double value, int max) {
    return std::clamp(static_cast<int>(std::lround(value * max)), 0, max);
}

// One channel from the two levels of the hue's sextant, t in hue turns.
double Channel(double low, double high, double t) {
    // Brings the hue back into 0..1: the blue channel of hue 0 asks for -1/3 and gets 2/3.
    t -= std::floor(t);
    if (t < 1.0 / 6) {
        return low + (high - low) * 6 * t;
    }
    if (t < 1.0 / 2) {
        return high;
    }
    if (t < 2.0 / 3) {
        return low + (high - low) * (2.0 / 3 - t) * 6;
    }
    return low;
}

} // namespace

HlsColour RgbToHls(COLORREF colour) {
    const double r = GetRValue(colour) / 255.0;
    const double g = GetGValue(colour) / 255.0;
    const double b = GetBValue(colour) / 255.0;
    const double high = std::max({r, g, b});
    const double low = std::min({r, g, b});
    const double lum = (high + low) / 2;
    // Greys return here, before the divisions by a spread of zero.
    if (high == low) {
        return HlsColour{kGreyHue, Scaled(lum, kHlsMax), 0};
    }
    const double spread = high - low;
    const double sat = lum <= 0.5 ? spread / (high + low) : spread / (2 - high - low);
    // Pure blue gives 4, and 4 / 6 of 240 is hue 160. Only the red case can be negative, when blue
    // exceeds green.
    double sextant = high == r ? (g - b) / spread : high == g ? 2 + (b - r) / spread : 4 + (r - g) / spread;
    if (sextant < 0) {
        sextant += 6;
    }
    // A hue just short of the full turn can round to 240, which the remainder turns into 0.
    return HlsColour{Scaled(sextant / 6, kHlsMax) % kHlsMax, Scaled(lum, kHlsMax), Scaled(sat, kHlsMax)};
}

COLORREF HlsToRgb(const HlsColour& hls) {
    const double lum = static_cast<double>(hls.lum) / kHlsMax;
    const double sat = static_cast<double>(hls.sat) / kHlsMax;
    if (hls.sat == 0) {
        const auto grey = static_cast<BYTE>(Scaled(lum, 255));
        return RGB(grey, grey, grey);
    }
    const double high = lum <= 0.5 ? lum * (1 + sat) : lum + sat - lum * sat;
    const double low = 2 * lum - high;
    const double hue = static_cast<double>(hls.hue) / kHlsMax;
    return RGB(static_cast<BYTE>(Scaled(Channel(low, high, hue + 1.0 / 3), 255)),
               static_cast<BYTE>(Scaled(Channel(low, high, hue), 255)),
               static_cast<BYTE>(Scaled(Channel(low, high, hue - 1.0 / 3), 255)));
}

} // namespace platform::controls
