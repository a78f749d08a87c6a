/*
 * Combines destination pixels with a source by running an editor over a 32-bit copy of the part
 * that can show. EditPixels clips the area, copies it through a memory DC, calls the editor and
 * puts the result back, with one blit at scale one and otherwise only where pixels changed.
 * DrawMaskedImage first checks that its source area lies inside the images, then supplies an
 * editor that samples the nearest source pixel and picks one rule for it: mask picture, alpha,
 * silhouette or masked XOR.
 */
#include "platform/gdi/Composite.h"

#include "platform/gdi/Color.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Handles.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace platform::gdi {

namespace {

// Channels are ints so that the products in Mix neither wrap nor need casts.
struct Rgb {
    int r, g, b;
};

Rgb RgbOf(COLORREF c) {
    return {GetRValue(c), GetGValue(c), GetBValue(c)};
}

// weight: how much of b, 0..255.
Rgb Mix(Rgb a, Rgb b, int weight) {
    // Adding 127 rounds to nearest. Weight 0 gives x exactly and 255 gives y; 0 and 255 at weight
    // 128 give 32767 / 255 = 128.
    auto mix = [&](int x, int y) { return (x * (255 - weight) + y * weight + 127) / 255; };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)};
}

// Alpha is written as zero, as other drawing on 32-bit surfaces does.
void Write(BYTE* p, Rgb c) {
    p[0] = static_cast<BYTE>(c.b);
    p[1] = static_cast<BYTE>(c.g);
    p[2] = static_cast<BYTE>(c.r);
    p[3] = 0;
}

Rgb Read(const BYTE* p) {
    return {p[2], p[1], p[0]};
}

// Refuses empty boxes as well as those that reach outside, so the area's width and height are
// positive once this holds.
bool Inside(const Surface& s, const Box& b) {
    return b.left >= 0 && b.top >= 0 && b.left < b.right && b.top < b.bottom && b.right <= s.Width() &&
           b.bottom <= s.Height();
}

// On a scaled surface the editor still works on logical pixels: only those it changed go back, each
// onto the device pixels it covers, so that what it left alone keeps the detail of the device's.
void PutChangedPixels(DeviceContext& dc, const Surface& edited, const Surface& before, POINT at) {
    Surface& out = dc.Target();
    // The pixels go straight to the surface without a blit, so the clip has to be applied here.
    const Region clip = dc.ClipArea();
    const Box bounds = clip.Bounds();
    const bool simple = clip.Kind() == RegionKind::Simple;
    for (int py = 0; py < edited.Height(); ++py) {
        const BYTE* now = edited.Row(py);
        const BYTE* was = before.Row(py);
        for (int px = 0; px < edited.Width(); ++px) {
            // All four bytes are compared, so a pixel whose alpha byte alone changed is written
            // too.
            if (std::memcmp(now + 4 * px, was + 4 * px, 4) == 0)
                continue;
            const Box block = dc.ToDevice(RECT{at.x + px, at.y + py, at.x + px + 1, at.y + py + 1});
            auto fill = [&](int l, int t, int r, int b) {
                for (int y = t; y < b; ++y)
                    for (int x = l; x < r; ++x)
                        std::memcpy(out.Row(y) + static_cast<std::size_t>(x) * 4, now + 4 * px, 4);
            };
            // For a single rectangle, plain min and max do the clipping; an empty overlap leaves
            // fill's loops nothing to run.
            if (simple)
                fill(std::max(block.left, bounds.left), std::max(block.top, bounds.top),
                     std::min(block.right, bounds.right), std::min(block.bottom, bounds.bottom));
            else
                clip.Intersected(block).ForEachRect(fill);
        }
    }
}

} // namespace

// True also when the area misses the clip box, since there is nothing to draw. False means an
// empty size, a failed clip query or no scratch surface.
bool EditPixels(HDC dc, int x, int y, int w, int h, const PixelEditor& edit) {
    RECT clip{};
    if (w <= 0 || h <= 0 || GetClipBox(dc, &clip) == ERROR)
        return false;
    // Computed in long long because x + w may overflow an int. With x = -10, w = 30 and a clip
    // from 0, the part starts at 0 and the editor is told left = 10.
    const long long left = std::max<long long>(x, clip.left), top = std::max<long long>(y, clip.top);
    const long long right = std::min<long long>(static_cast<long long>(x) + w, clip.right);
    const long long bottom = std::min<long long>(static_cast<long long>(y) + h, clip.bottom);
    if (left >= right || top >= bottom)
        return true;
    const int partW = static_cast<int>(right - left), partH = static_cast<int>(bottom - top);
    auto scratch = Surface::Create(partW, partH, PixelFormat::Bgra32);
    if (!scratch)
        return false;
    // The reference is taken before the move below hands the surface to the bitmap; the editor
    // works through it while the bitmap exists.
    Surface& pixels = *scratch;
    HBITMAP bitmap = AddBitmap(std::move(scratch), true);
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, partW, partH, dc, static_cast<int>(left), static_cast<int>(top), SRCCOPY);
    DeviceContext* target = DcFrom(dc);
    if (target->Scale().IsOne()) {
        edit(pixels, static_cast<int>(left - x), static_cast<int>(top - y));
        BitBlt(dc, static_cast<int>(left), static_cast<int>(top), partW, partH, memory, 0, 0, SRCCOPY);
    } else {
        // The copy is taken before the edit, as it is what tells changed pixels from untouched
        // ones.
        const std::unique_ptr<Surface> before = pixels.Clone();
        edit(pixels, static_cast<int>(left - x), static_cast<int>(top - y));
        PutChangedPixels(*target, pixels, *before, POINT{static_cast<LONG>(left), static_cast<LONG>(top)});
    }
    // The old bitmap goes back first, so that the scratch bitmap is no longer selected when it is
    // deleted.
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
    return true;
}

bool DrawMaskedImage(HDC dc, int x, int y, int w, int h, const MaskedImage& image, const ImageStyle& style) {
    const Surface* mask = image.mask;
    if (!image.color && !mask)
        return false;
    if (image.color && !Inside(*image.color, image.area))
        return false;
    // A monochrome icon's mask holds the XOR image below the AND mask.
    const int xorRows = image.color ? 0 : mask->Height() / 2;
    // The mask must hold the XOR rows too: a 32 x 64 mask with an area 32 rows high needs 32 + 32
    // = 64.
    if (mask &&
        !Inside(*mask, Box{image.area.left, image.area.top, image.area.right, image.area.bottom + xorRows}))
        return false;
    const int areaW = image.area.right - image.area.left, areaH = image.area.bottom - image.area.top;
    const std::optional<Rgb> background =
        style.background ? std::optional(RgbOf(*style.background)) : std::nullopt;
    const Rgb blendColor = RgbOf(style.blendColor.value_or(0));
    // Turns the percentage into a 0..255 weight, rounded: 50 gives 12800 / 100 = 128.
    const int blendWeight = (style.blendPercent * 255 + 50) / 100;
    return EditPixels(dc, x, y, w, h, [&](Surface& out, int left, int top) {
        for (int dy = 0; dy < out.Height(); ++dy) {
            // Scaling starts from the whole area's top, not the clipped part's, so a partial
            // redraw picks the same source rows as a full one. With 16 rows drawn 32 high, rows 10
            // and 11 both read row 5.
            const int sy = image.area.top + static_cast<int>(static_cast<long long>(top + dy) * areaH / h);
            BYTE* row = out.Row(dy);
            for (int dx = 0; dx < out.Width(); ++dx) {
                const int sx =
                    image.area.left + static_cast<int>(static_cast<long long>(left + dx) * areaW / w);
                BYTE* d = row + 4 * dx;
                const bool clear = mask && mask->Row(sy)[sx] != 0;
                // Without a mask nothing is clear, and the whole area turns black.
                if (style.maskAsImage) {
                    Write(d, clear ? Rgb{255, 255, 255} : Rgb{0, 0, 0});
                    continue;
                }
                Rgb c{0, 0, 0};
                int alpha = 255;
                if (image.color) {
                    const BYTE* s = image.color->Row(sy) + 4 * sx;
                    c = Read(s);
                    alpha = s[3];
                } else {
                    const int v = mask->Row(sy + xorRows)[sx] ? 255 : 0;
                    c = {v, v, v};
                }
                // Here alpha alone decides coverage, and the mask is not consulted.
                if (image.alpha && style.useImage) {
                    // Both alphas multiply: 128 under a constant 128 gives 64.
                    const int a = alpha * style.constantAlpha / 255;
                    if (a == 0 && !background)
                        continue;
                    if (style.blendColor)
                        c = Mix(c, blendColor, blendWeight);
                    Write(d, Mix(background.value_or(Read(d)), c, a));
                    continue;
                }
                // Silhouette: opaque pixels turn black and the others keep the destination.
                if (!style.useImage) {
                    if (!clear)
                        Write(d, {0, 0, 0});
                    continue;
                }
                const bool showsThrough = style.useMask && clear;
                if (!showsThrough && style.blendColor)
                    c = Mix(c, blendColor, blendWeight);
                // The colour is XORed where the mask is clear: black leaves the base as it is,
                // white inverts it. Without a background, a black pixel needs no write.
                if (showsThrough) {
                    const Rgb base = background.value_or(Read(d));
                    const Rgb x{base.r ^ c.r, base.g ^ c.g, base.b ^ c.b};
                    if (background || c.r || c.g || c.b)
                        Write(d, x);
                } else if (style.constantAlpha != 255) {
                    Write(d, Mix(Read(d), c, style.constantAlpha));
                } else {
                    Write(d, c);
                }
            }
        }
    });
}

} // namespace platform::gdi
