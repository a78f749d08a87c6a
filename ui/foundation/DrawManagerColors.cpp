// The draw manager's colour arithmetic: scaling, mixing and the HLS and HSV conversions.

#include "ui/foundation/DrawManager.h"

#include <algorithm>
#include <cmath>

namespace {

BYTE ClampByte(int value) {
    return static_cast<BYTE>(std::clamp(value, 0, 255));
}

// Truncation toward zero, then into a byte; the conversions below never go out of 0 ... 255
// except through rounding noise, which the clamp absorbs.
BYTE TruncByte(double value) {
    // The cast comes before the clamp, so the value must already fit an int; LightenChannel caps
    // its own at 255 first.
    return ClampByte(static_cast<int>(value));
}

} // namespace

// Multiplies before dividing, so the fraction is dropped once at the end: 200 at 150 percent is
// 300 and clamps to 255, 55 at 50 percent is 27.
COLORREF CQXVPDrawManager::ScaleColor(COLORREF color, int nPercentage) {
    return RGB(ClampByte(GetRValue(color) * nPercentage / 100),
               ClampByte(GetGValue(color) * nPercentage / 100),
               ClampByte(GetBValue(color) * nPercentage / 100));
}

BYTE CQXVPDrawManager::LightenChannel(int nValue, double dblFactor) {
    // Multiplying leaves black at 0, so a factor above 1 lifts it by the excess instead: 1.5 gives
    // 0.5 * 255 + 0.5, hence 128.
    if (nValue == 0 && dblFactor > 1.0)
        return TruncByte(std::min((dblFactor - 1.0) * 255.0 + 0.5, 255.0));
    return TruncByte(std::min(nValue * dblFactor + 0.5, 255.0));
}

COLORREF CQXVPDrawManager::LightenColor(COLORREF color, double dblRed, double dblGreen, double dblBlue) {
    return RGB(LightenChannel(GetRValue(color), dblRed), LightenChannel(GetGValue(color), dblGreen),
               LightenChannel(GetBValue(color), dblBlue));
}

// nPercentage is colorA's share: channels 200 and 100 at 25 give (5000 + 7500) / 100 = 125.
// Outside 0 to 100 the mix runs past the two colours and is clamped.
COLORREF CQXVPDrawManager::MixColors(COLORREF colorA, COLORREF colorB, int nPercentage) {
    auto mix = [nPercentage](int a, int b) {
        return ClampByte((a * nPercentage + b * (100 - nPercentage)) / 100);
    };
    return RGB(mix(GetRValue(colorA), GetRValue(colorB)), mix(GetGValue(colorA), GetGValue(colorB)),
               mix(GetBValue(colorA), GetBValue(colorB)));
}

void CQXVPDrawManager::SetDIBPixel(LPBYTE pBits, int nRowLength, int nHeight, int x, int y, COLORREF color) {
    if (pBits == nullptr || x < 0 || y < 0 || x >= nRowLength || y >= nHeight)
        return;
    // nRowLength counts pixels, not bytes, and the top row lies last in memory: with 10 rows of 20
    // pixels, point (3, 0) starts at byte (9 * 20 + 3) * 4 = 732.
    BYTE* pixel = pBits + (static_cast<size_t>(nHeight - 1 - y) * nRowLength + x) * 4;
    pixel[0] = GetBValue(color);
    pixel[1] = GetGValue(color);
    pixel[2] = GetRValue(color);
}

// The outputs come in the order H, S, L, while HLStoRGB takes H, L, S. All three are fractions,
// the hue being a part of a full turn.
void CQXVPDrawManager::RGBtoHLS(COLORREF rgb, double* H, double* S, double* L) {
    const double r = GetRValue(rgb) / 255.0;
    const double g = GetGValue(rgb) / 255.0;
    const double b = GetBValue(rgb) / 255.0;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    *L = (max + min) / 2.0;
    // A grey has no hue, and its zero delta would be a divisor below.
    if (max == min) {
        *S = 0.0;
        *H = 0.0;
        return;
    }
    const double delta = max - min;
    *S = *L < 0.5 ? delta / (max + min) : delta / (2.0 - max - min);
    double hue;
    // Exact comparison works because max is a copy of one of the three. The hue is counted in
    // sixths of a turn from red; pure blue gives 4, then 4 / 6 = 0.667.
    if (r == max)
        hue = (g - b) / delta;
    else if (g == max)
        hue = 2.0 + (b - r) / delta;
    else
        hue = 4.0 + (r - g) / delta;
    hue /= 6.0;
    if (hue < 0.0)
        hue += 1.0;
    *H = hue;
}

// One channel's level at hue h, between m1 (lowest) and m2 (highest): it rises over the first
// sixth of the turn, stays high to one half, falls until two thirds and then rests at m1. One wrap
// is enough for the third of a turn HLStoRGB adds or subtracts.
double CQXVPDrawManager::HueToRGB(double m1, double m2, double h) {
    if (h < 0.0)
        h += 1.0;
    if (h > 1.0)
        h -= 1.0;
    if (6.0 * h < 1.0)
        return m1 + (m2 - m1) * 6.0 * h;
    if (2.0 * h < 1.0)
        return m2;
    if (3.0 * h < 2.0)
        return m1 + (m2 - m1) * (2.0 / 3.0 - h) * 6.0;
    return m1;
}

COLORREF CQXVPDrawManager::HLStoRGB(double H, double L, double S) {
    if (S == 0.0) {
        const BYTE grey = TruncByte(L * 255.0);
        return RGB(grey, grey, grey);
    }
    const double m2 = L <= 0.5 ? L * (1.0 + S) : L + S - L * S;
    const double m1 = 2.0 * L - m2;
    return RGB(TruncByte(HueToRGB(m1, m2, H + 1.0 / 3.0) * 255.0), TruncByte(HueToRGB(m1, m2, H) * 255.0),
               TruncByte(HueToRGB(m1, m2, H - 1.0 / 3.0) * 255.0));
}

// The same curve as HueToRGB with the hue in degrees. It wraps once, so rh must lie within -360 to
// 720.
BYTE CQXVPDrawManager::HueToRGBf(float rm1, float rm2, float rh) {
    if (rh > 360.0f)
        rh -= 360.0f;
    else if (rh < 0.0f)
        rh += 360.0f;
    float value;
    if (rh < 60.0f)
        value = rm1 + (rm2 - rm1) * rh / 60.0f;
    else if (rh < 180.0f)
        value = rm2;
    else if (rh < 240.0f)
        value = rm1 + (rm2 - rm1) * (240.0f - rh) / 60.0f;
    else
        value = rm1;
    return TruncByte(value * 255.0f);
}

// H is in degrees, L and S are fractions; HLStoRGB's hue must be multiplied by 360 before it is
// passed here.
COLORREF CQXVPDrawManager::HLSDegToRGB(double H, double L, double S) {
    if (S == 0.0) {
        const BYTE grey = TruncByte(L * 255.0);
        return RGB(grey, grey, grey);
    }
    const double m2 = L <= 0.5 ? L * (1.0 + S) : L + S - L * S;
    const double m1 = 2.0 * L - m2;
    const auto f1 = static_cast<float>(m1);
    const auto f2 = static_cast<float>(m2);
    const auto h = static_cast<float>(H);
    return RGB(HueToRGBf(f1, f2, h + 120.0f), HueToRGBf(f1, f2, h), HueToRGBf(f1, f2, h - 120.0f));
}

void CQXVPDrawManager::RGBtoHSV(COLORREF rgb, double* H, double* S, double* V) {
    const double r = GetRValue(rgb) / 255.0;
    const double g = GetGValue(rgb) / 255.0;
    const double b = GetBValue(rgb) / 255.0;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    *V = max;
    // Black would divide by zero below. Its hue of -1 is a marker outside the normal range of 0 up
    // to 360.
    if (max == 0.0) {
        *S = 0.0;
        *H = -1.0;
        return;
    }
    const double delta = max - min;
    *S = delta / max;
    double hue;
    // Other greys get hue 60 with saturation 0, which HSVtoRGB ignores as long as the saturation
    // stays 0.
    if (delta == 0.0)
        hue = 1.0;
    else if (r == max)
        hue = (g - b) / delta;
    else if (g == max)
        hue = 2.0 + (b - r) / delta;
    else
        hue = 4.0 + (r - g) / delta;
    hue *= 60.0;
    if (hue < 0.0)
        hue += 360.0;
    *H = hue;
}

COLORREF CQXVPDrawManager::HSVtoRGB(double H, double S, double V) {
    // Rounds to the nearest level, where HLStoRGB truncates.
    auto channel = [](double x) { return TruncByte(x * 255.0 + 0.5); };
    if (S == 0.0)
        return RGB(channel(V), channel(V), channel(V));
    // The whole part picks one of six 60-degree sectors and f is the position inside it. Hue 90 at
    // full S and V gives sector 1 and f = 0.5, so red is q = 0.5, or 128, green 255 and blue 0.
    const double h = H / 60.0;
    const double i = std::floor(h);
    const double f = h - i;
    const double p = V * (1.0 - S);
    const double q = V * (1.0 - f * S);
    const double t = V * (1.0 - (1.0 - f) * S);
    double r, g, b;
    switch (static_cast<int>(i)) {
    case 0:
        r = V, g = t, b = p;
        break;
    case 1:
        r = q, g = V, b = p;
        break;
    case 2:
        r = p, g = V, b = t;
        break;
    case 3:
        r = p, g = q, b = V;
        break;
    case 4:
        r = t, g = p, b = V;
        break;
    // Takes sector 5 and also RGBtoHSV's -1 for black, whose floor is -1. Hues must stay below
    // 360.
    default:
        r = V, g = p, b = q;
        break;
    }
    return RGB(channel(r), channel(g), channel(b));
}

COLORREF CQXVPDrawManager::SmartMixColors(COLORREF color1, COLORREF color2, double dblLumRatio, int k1,
                                          int k2) {
    const int sum = k1 + k2;
    // Weights that cancel out would divide by zero; the result is then black.
    if (sum == 0)
        return 0;
    auto mix = [&](BYTE a, BYTE b) { return ClampByte((a * k1 + b * k2) / sum); };
    const COLORREF mixed =
        RGB(mix(GetRValue(color1), GetRValue(color2)), mix(GetGValue(color1), GetGValue(color2)),
            mix(GetBValue(color1), GetBValue(color2)));
    double hMix, sMix, vMix, h2, s2, v2;
    RGBtoHSV(mixed, &hMix, &sMix, &vMix);
    RGBtoHSV(color2, &h2, &s2, &v2);
    // The hue comes from the mix, the saturation is averaged between the mix and color2, and the
    // brightness is color2's alone. Red with white at equal weights mixes to (255, 127, 127) and
    // ends as (255, 191, 191).
    COLORREF result = HSVtoRGB(hMix, (s2 * k2 + sMix * k1) / sum, v2);
    if (dblLumRatio != 1.0) {
        double h, s, l;
        RGBtoHLS(result, &h, &s, &l);
        result = HLStoRGB(h, std::min(l * dblLumRatio, 1.0), s);
    }
    return result;
}
