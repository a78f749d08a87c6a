#include "platform/gdi/Marlett.h"

#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace platform::gdi {

namespace {

// Shapes live in a unit cell, y pointing down; each part adds to the glyph or cuts from it.
using InsideTest = std::function<bool(double, double)>;
struct Part {
    InsideTest inside;
    bool cut = false;
};

struct P {
    double x, y;
};

InsideTest Convex(std::vector<P> corners) {
    return [corners = std::move(corners)](double x, double y) {
        bool anyPositive = false, anyNegative = false;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const P& a = corners[i];
            const P& b = corners[(i + 1) % corners.size()];
            const double cross = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
            anyPositive |= cross > 0;
            anyNegative |= cross < 0;
        }
        return !(anyPositive && anyNegative);
    };
}

InsideTest Block(double left, double top, double right, double bottom) {
    return [=](double x, double y) { return x >= left && x < right && y >= top && y < bottom; };
}

InsideTest Bar(P a, P b, double halfWidth) {
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    const double nx = -(b.y - a.y) / length * halfWidth, ny = (b.x - a.x) / length * halfWidth;
    return Convex({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}});
}

InsideTest Disc(double cx, double cy, double r) {
    return [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

// A window frame with the thick title edge on top.
std::vector<Part> Frame(double left, double top, double right, double bottom) {
    return {{Block(left, top, right, bottom)},
            {Block(left + 0.07, top + 0.14, right - 0.07, bottom - 0.07), true}};
}

std::vector<Part> Arrow(double scale, int dx, int dy) {
    const double h = 0.3 * scale, w = 0.15 * scale;
    // Tip toward (dx, dy), the base across it.
    const P tip{0.5 + dx * w, 0.5 + dy * w};
    const P base{0.5 - dx * w, 0.5 - dy * w};
    const P across{dy * h, dx * h};
    return {{Convex({tip, {base.x + across.x, base.y + across.y}, {base.x - across.x, base.y - across.y}})}};
}

std::vector<Part> Grip(double offset) {
    std::vector<Part> parts;
    for (double d : {0.25, 0.5, 0.75})
        parts.push_back({Bar({1.0 - d + offset, 1.0}, {1.0, 1.0 - d + offset}, 0.04)});
    return parts;
}

// The characters as the classic symbol face maps them.
std::vector<Part> Shape(char32_t ch) {
    switch (ch) {
    case U'0': // minimise
        return {{Block(0.22, 0.68, 0.62, 0.8)}};
    case U'1': // maximise
        return Frame(0.15, 0.15, 0.85, 0.85);
    case U'2': { // restore: the back window shows only where the front one does not cover it
        auto parts = Frame(0.32, 0.12, 0.88, 0.62);
        parts.push_back({Block(0.12, 0.38, 0.68, 0.88), true});
        for (Part& p : Frame(0.12, 0.38, 0.68, 0.88))
            parts.push_back(std::move(p));
        return parts;
    }
    case U'3':
        return Arrow(1.0, -1, 0);
    case U'4':
        return Arrow(1.0, 1, 0);
    case U'5':
        return Arrow(1.0, 0, -1);
    case U'6':
        return Arrow(1.0, 0, 1);
    case U'7':
        return Arrow(0.6, -1, 0);
    case U'8':
        return Arrow(0.6, 1, 0);
    case U'9': // the pair of down chevrons that opens more
        return {{Bar({0.3, 0.3}, {0.5, 0.48}, 0.05)},
                {Bar({0.5, 0.48}, {0.7, 0.3}, 0.05)},
                {Bar({0.3, 0.52}, {0.5, 0.7}, 0.05)},
                {Bar({0.5, 0.7}, {0.7, 0.52}, 0.05)}};
    case U't':
        return Arrow(0.6, 0, -1);
    case U'u':
        return Arrow(0.6, 0, 1);
    case U'a': // check mark
    case U'b':
        return {{Bar({0.2, 0.5}, {0.42, 0.72}, 0.08)}, {Bar({0.42, 0.72}, {0.82, 0.25}, 0.08)}};
    case U'h': // bullet
    case U'i':
        return {{Disc(0.5, 0.5, 0.17)}};
    case U'n': // the dot of a chosen radio button
    case U'y':
        return {{Disc(0.5, 0.5, 0.3)}};
    case U'o': // size grip, the light lines
        return Grip(0.06);
    case U'p': // size grip, the dark lines
    case U'x':
        return Grip(0.0);
    case U'q': // an empty circle
        return {{Disc(0.5, 0.5, 0.42)}, {Disc(0.5, 0.5, 0.32), true}};
    case U'r': // close
        return {{Bar({0.22, 0.22}, {0.78, 0.78}, 0.075)}, {Bar({0.22, 0.78}, {0.78, 0.22}, 0.075)}};
    case U'v': // a thinner close
    case U'w':
        return {{Bar({0.28, 0.28}, {0.72, 0.72}, 0.05)}, {Bar({0.28, 0.72}, {0.72, 0.28}, 0.05)}};
    case U's': // the help mark: a hook above a dot
        return {{Disc(0.5, 0.36, 0.2)},
                {Disc(0.5, 0.36, 0.1), true},
                {Block(0.3, 0.36, 0.5, 0.58), true},
                {Block(0.45, 0.5, 0.56, 0.66)},
                {Disc(0.5, 0.78, 0.07)}};
    default:
        return {};
    }
}

constexpr int kSamples = 4; // per axis, so sixteen coverage samples per pixel

} // namespace

Glyph RenderSymbol(char32_t ch, int size) {
    Glyph glyph;
    glyph.advance = size;
    const std::vector<Part> parts = Shape(ch);
    if (parts.empty() || size <= 0 || size > kMaxGlyphSize)
        return glyph;
    glyph.width = glyph.rows = size;
    glyph.top = size;
    glyph.coverage.assign(static_cast<std::size_t>(size) * size, 0);
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const double x = (px + (sx + 0.5) / kSamples) / size;
                    const double y = (py + (sy + 0.5) / kSamples) / size;
                    bool on = false;
                    for (const Part& part : parts)
                        if (part.inside(x, y))
                            on = !part.cut;
                    hits += on;
                }
            glyph.coverage[static_cast<std::size_t>(py) * size + px] =
                static_cast<BYTE>((hits * 255 + kSamples * kSamples / 2) / (kSamples * kSamples));
        }
    return glyph;
}

} // namespace platform::gdi
