#include "platform/display/TrayIconSize.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform::display {

int TrayIconSide(int width, int height) {
    const int smaller = std::min(width, height);
    const int side = smaller >= kLeastTrayIconSide ? smaller : std::max(width, height);
    return std::max(side, kLeastTrayIconSide);
}

namespace {

// How much of the source pixel i the target span [from, to) covers (source pixels as units).
double Overlap(int i, double from, double to) {
    return std::max(0.0, std::min(to, i + 1.0) - std::max(from, static_cast<double>(i)));
}

} // namespace

std::unique_ptr<gdi::Surface> ScaledTrayIcon(const gdi::Surface& icon, int side) {
    if (icon.Format() != gdi::PixelFormat::Bgra32 || side < 1) {
        return nullptr;
    }
    std::unique_ptr<gdi::Surface> scaled = gdi::Surface::Create(side, side, gdi::PixelFormat::Bgra32);
    if (!scaled) {
        return nullptr;
    }
    const double scaleX = static_cast<double>(icon.Width()) / side;
    const double scaleY = static_cast<double>(icon.Height()) / side;
    for (int y = 0; y < side; ++y) {
        const double top = y * scaleY, bottom = (y + 1) * scaleY;
        BYTE* out = scaled->Row(y);
        for (int x = 0; x < side; ++x) {
            const double left = x * scaleX, right = (x + 1) * scaleX;
            // Colour weighted by opacity, so that transparent pixels lend the edge no colour.
            std::array<double, 3> colour{};
            double alpha = 0, area = 0;
            for (int sy = static_cast<int>(top);
                 sy < std::min(icon.Height(), static_cast<int>(std::ceil(bottom))); ++sy) {
                const double dy = Overlap(sy, top, bottom);
                const BYTE* row = icon.Row(sy);
                for (int sx = static_cast<int>(left);
                     sx < std::min(icon.Width(), static_cast<int>(std::ceil(right))); ++sx) {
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
