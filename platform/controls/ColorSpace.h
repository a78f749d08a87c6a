#pragma once
// Hue, luminance and saturation as the colour dialog shows them: hue 0..239 around the circle
// from red, luminance and saturation 0..240. Greys have saturation 0 and the hue 160.

#include "platform/base/WinTypes.h"

namespace platform::controls {

constexpr int kHlsMax = 240;

struct HlsColour {
    int hue = 0;
    int lum = 0;
    int sat = 0;
    bool operator==(const HlsColour&) const = default;
};

HlsColour RgbToHls(COLORREF colour);
COLORREF HlsToRgb(const HlsColour& hls);

} // namespace platform::controls
