#include "platform/display/ScaledPicture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace platform::display {
namespace {

// How much of the source pixel i the span [from, to) covers (source pixels as units).
double Overlap(int i, double from, double to) {
    return std::max(0.0, std::min(to, i + 1.0) - std::max(from, static_cast<double>(i)));
}

// The span of source pixels a target pixel draws on: the part of the picture it covers, or, where
// it covers less than a pixel (the picture grows), a pixel's width around its centre, which weighs
// the nearest pixels as a linear filter does. Within the picture.
std::pair<double, double> Footprint(int target, double step, int sourceLength) {
    const double centre = (target + 0.5) * step;
    const double half = std::max(step, 1.0) / 2;
    return {std::max(0.0, centre - half), std::min(static_cast<double>(sourceLength), centre + half)};
}

} // namespace

std::unique_ptr<gdi::Surface> ScaledPicture(const gdi::Surface& picture, int width, int height) {
    if (picture.Format() != gdi::PixelFormat::Bgra32 || width < 1 || height < 1) {
        return nullptr;
    }
    std::unique_ptr<gdi::Surface> scaled = gdi::Surface::Create(width, height, gdi::PixelFormat::Bgra32);
    if (!scaled) {
        return nullptr;
    }
    const double stepX = static_cast<double>(picture.Width()) / width;
    const double stepY = static_cast<double>(picture.Height()) / height;
    for (int y = 0; y < height; ++y) {
        const auto [top, bottom] = Footprint(y, stepY, picture.Height());
        BYTE* out = scaled->Row(y);
        for (int x = 0; x < width; ++x) {
            const auto [left, right] = Footprint(x, stepX, picture.Width());
            std::array<double, 3> colour{};
            double alpha = 0, area = 0;
            for (int sy = static_cast<int>(top);
                 sy < std::min(picture.Height(), static_cast<int>(std::ceil(bottom))); ++sy) {
                const double dy = Overlap(sy, top, bottom);
                const BYTE* row = picture.Row(sy);
                for (int sx = static_cast<int>(left);
                     sx < std::min(picture.Width(), static_cast<int>(std::ceil(right))); ++sx) {
                    const double weight = dy * Overlap(sx, left, right);
                    const BYTE* p = row + 4 * sx;
                    const double opacity = weight * p[3];
                    for (int c = 0; c < 3; ++c) {
                        colour[c] += opacity * p[c];
                    }
                    alpha += opacity;
                    area += weight;
                }
            }
            for (int c = 0; c < 3; ++c) {
                out[4 * x + c] = alpha > 0 ? static_cast<BYTE>(std::lround(colour[c] / alpha)) : 0;
            }
            out[4 * x + 3] = area > 0 ? static_cast<BYTE>(std::lround(alpha / area)) : 0;
        }
    }
    return scaled;
}

} // namespace platform::display
