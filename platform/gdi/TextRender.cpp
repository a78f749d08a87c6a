/*
 * Turns a line of text into positioned glyphs and paints them on a device context's surface.
 * LayoutText fills a TextRun, either one glyph a character or through ShapeText, and the cluster
 * and caret functions answer their questions from that finished run. PaintText uses the run as it
 * is at scale one; otherwise it lays the text out again in the device-size face and moves those
 * glyphs to the scaled logical places. Painting works in an unrotated text frame and turns each
 * box into device pixels just before clipping. Scratch buffers are kept per thread and overwritten
 * by the next call.
 */
#include "platform/gdi/TextRender.h"

#include "platform/gdi/Color.h"
#include "platform/gdi/Handles.h"
#include "platform/gdi/TextShaper.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace platform::gdi {

namespace {

enum class Direction { Right, Up, Down };

Direction DirectionOf(const LOGFONTW& font) {
    // The second addition and modulo bring negative angles into 0..3599: -900 becomes 2700, which
    // is Down, and 4500 becomes 900, which is Up. An angle that is neither quarter turn draws as
    // Right.
    const long tenths = ((font.lfEscapement % 3600) + 3600) % 3600;
    if (tenths == 900)
        return Direction::Up;
    if (tenths == 2700)
        return Direction::Down;
    return Direction::Right;
}

// The text's own frame runs x along the baseline and y down from it; these map its pixels to
// device pixels around the reference point. Up turns the frame a quarter counter-clockwise.
Box FrameToDevice(const Box& f, Direction d, Pt o) {
    switch (d) {
    case Direction::Up:
        // Negating an axis swaps its two ends, so right supplies the top here and the box stays
        // ordered. Frame {0, -10, 30, 2} at (100, 100) becomes {90, 70, 102, 100}: 30 wide and 12
        // high turns into 12 wide and 30 high.
        return {o.x + f.top, o.y - f.right, o.x + f.bottom, o.y - f.left};
    case Direction::Down:
        return {o.x - f.bottom, o.y + f.left, o.x - f.top, o.y + f.right};
    default:
        return {o.x + f.left, o.y + f.top, o.x + f.right, o.y + f.bottom};
    }
}

// Boxes that do not meet give a result whose edges touch or cross, so callers test Empty() before
// looping over it.
Box Intersect(const Box& a, const Box& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

// The rectangles drawing may touch, gathered once per call.
std::vector<Box> ClipBoxes(const DeviceContext& dc, const Box* clipTo) {
    Region area = dc.ClipArea();
    if (clipTo)
        area = area.Intersected(*clipTo);
    std::vector<Box> boxes;
    area.ForEachRect([&](int l, int t, int r, int b) { boxes.push_back({l, t, r, b}); });
    return boxes;
}

void FillBoxes(Surface& s, const std::vector<Box>& clip, const Box& box, COLORREF color) {
    const int bytes = s.PixelBytes();
    // The colour is converted to the surface's format once and then copied, so PixelBytes() may
    // not exceed these 4 bytes.
    BYTE pixel[4];
    WriteColor(pixel, s.Format(), color);
    for (const Box& c : clip) {
        const Box r = Intersect(c, box);
        if (r.Empty())
            continue;
        for (int y = r.top; y < r.bottom; ++y) {
            BYTE* out = s.Row(y) + static_cast<std::size_t>(r.left) * bytes;
            for (int x = r.left; x < r.right; ++x, out += bytes)
                std::memcpy(out, pixel, static_cast<std::size_t>(bytes));
        }
    }
}

// Mixes the text colour over one pixel by the glyph's coverage; a monochrome pixel takes the
// colour where the glyph covers at least half of it.
struct Ink {
    PixelFormat format;
    COLORREF color;
    // The channels of `color`, split beforehand in the byte order Put writes. They must agree with
    // `color`, which the monochrome branch uses instead.
    BYTE b, g, r;
    void Put(BYTE* p, int a) const {
        if (a == 0)
            return;
        if (format == PixelFormat::Mono) {
            if (a >= 128)
                *p = MonoFromColor(color);
            return;
        }
        if (a == 255) {
            p[0] = b, p[1] = g, p[2] = r;
        } else {
            // Adding 127 rounds the division to nearest: ink 0 at coverage 100 over 100 gives (100
            // * 155 + 127) / 255 = 61, where plain division gives 60. The weights sum to 255, so
            // the result cannot pass 255.
            const int k = 255 - a;
            p[0] = static_cast<BYTE>((b * a + p[0] * k + 127) / 255);
            p[1] = static_cast<BYTE>((g * a + p[1] * k + 127) / 255);
            p[2] = static_cast<BYTE>((r * a + p[2] * k + 127) / 255);
        }
        p[3] = 0;
    }
    // A pixel of a glyph in its own colours, premultiplied; a monochrome pixel takes the text's
    // colour where the glyph covers at least half of it.
    void PutColour(BYTE* p, const BYTE* c) const {
        const int a = c[3];
        if (a == 0)
            return;
        if (format == PixelFormat::Mono) {
            Put(p, a);
            return;
        }
        // The glyph's channels already contain their alpha, so only the background is weighted.
        // The cap stops a byte from wrapping: 210 at alpha 200 over 255 makes 210 + 55 = 265,
        // stored as 255.
        const int k = 255 - a;
        for (int i = 0; i < 3; ++i)
            p[i] = static_cast<BYTE>(std::min(255, c[i] + (p[i] * k + 127) / 255));
        p[3] = 0;
    }
};

// Walks the device pixels of the turned box and looks up the glyph pixel for each, so clipping
// needs no rotation. `frame` must measure exactly g.width by g.rows, since the lookup does no
// bounds check, and the clip boxes must not overlap, or partly covered pixels would be blended
// twice.
void PaintGlyph(Surface& s, const std::vector<Box>& clip, const Ink& ink, const Glyph& g, const Box& frame,
                Direction d, Pt o) {
    const Box device = FrameToDevice(frame, d, o);
    const int bytes = s.PixelBytes();
    for (const Box& c : clip) {
        const Box r = Intersect(c, device);
        if (r.Empty())
            continue;
        for (int y = r.top; y < r.bottom; ++y) {
            BYTE* out = s.Row(y) + static_cast<std::size_t>(r.left) * bytes;
            for (int x = r.left; x < r.right; ++x, out += bytes) {
                // Back from the device pixel to the glyph's own row and column.
                int gx, gy;
                switch (d) {
                case Direction::Up:
                    // The extra 1 is there because boxes exclude their far edge. With o.y = 100
                    // and a frame from 5 to 8, the device rows are 92 to 94; row 94 gives column 0
                    // and row 92 gives column 2.
                    gx = o.y - y - 1 - frame.left, gy = x - o.x - frame.top;
                    break;
                case Direction::Down:
                    gx = y - o.y - frame.left, gy = o.x - x - 1 - frame.top;
                    break;
                default:
                    gx = x - device.left, gy = y - device.top;
                }
                const std::size_t at = static_cast<std::size_t>(gy) * g.width + gx;
                if (g.colour.empty())
                    ink.Put(out, g.coverage[at]);
                else
                    ink.PutColour(out, &g.colour[at * 4]);
            }
        }
    }
}

} // namespace

PlacedGlyph TabGlyph(int pen, int tabStop, int cluster) {
    // Painting dereferences every placed glyph, so a tab needs a real one. This one has no pixels,
    // is skipped when painting, and outlives any run that points to it.
    static const Glyph blank;
    // A pen already on a stop goes on to the next: with stops every 48, pen 50 and pen 48 both
    // move to 96. The long long factor keeps the product from overflowing before it is clamped.
    const int stop = tabStop > 0 ? ClampCoord((pen / tabStop + 1LL) * tabStop) : pen;
    return {&blank, pen, 0, stop - pen, cluster};
}

// Replaces whatever `run` held. A symbol face is never shaped, even for right-to-left reading.
// When `options.dx` is set it must have an entry for each element of `text`.
void LayoutText(FontFace& face, std::wstring_view text, const LayoutOptions& options, TextRun& run) {
    if (!face.IsSymbol() && (options.rtlReading || NeedsShaping(text))) {
        ShapeText(face, text, options, run);
        return;
    }
    thread_local std::vector<const Glyph*> glyphs;
    face.Glyphs(text, glyphs);
    run.glyphs.resize(glyphs.size());
    int pen = 0;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph* glyph = glyphs[i];
        // When no other face offers the character, the face's own glyph for a missing character
        // stays.
        if (glyph->missing)
            if (FontFace* other = face.Fallback(static_cast<char32_t>(text[i])))
                glyph = other->GlyphOf(static_cast<char32_t>(text[i]));
        const int cluster = static_cast<int>(i);
        // The tab test comes first, so with tabs on, a tab ignores the caller's advance.
        run.glyphs[i] =
            options.tabs && text[i] == L'\t'
                ? TabGlyph(pen, options.tabStop, cluster)
                : PlacedGlyph{glyph, pen, 0, options.dx ? options.dx[i] : glyph->advance, cluster};
        pen = ClampCoord(static_cast<long long>(pen) + run.glyphs[i].advance);
    }
    run.width = pen;
}

int TextWidth(FontFace& face, std::wstring_view text, const LayoutOptions& options) {
    // Kept between calls so that repeated measuring reuses its storage.
    thread_local TextRun run;
    LayoutText(face, text, options, run);
    return run.width;
}

std::vector<std::size_t> ClusterBoundaries(const TextRun& run, std::size_t length) {
    std::vector<std::size_t> boundaries;
    boundaries.reserve(run.glyphs.size() + 1);
    // Glyphs stand in visual order and several may share a cluster, hence the sort and the removal
    // of duplicates. Clusters 3, 3, 1, 0 with length 5 give 0, 1, 3, 5. Pushing `length` also
    // guarantees that front() has an element to read.
    for (const PlacedGlyph& g : run.glyphs)
        boundaries.push_back(static_cast<std::size_t>(g.cluster));
    boundaries.push_back(length);
    std::sort(boundaries.begin(), boundaries.end());
    boundaries.erase(std::unique(boundaries.begin(), boundaries.end()), boundaries.end());
    if (boundaries.front() != 0)
        boundaries.insert(boundaries.begin(), 0);
    return boundaries;
}

std::pair<int, int> ClusterExtent(const TextRun& run, std::size_t index) {
    // The owner is the greatest cluster start not past `index`: with clusters 0 and 2, index 1
    // belongs to 0. The whole run is scanned because visual order need not ascend. If nothing
    // qualifies, -1 matches no glyph and the result is {0, 0}.
    int cluster = -1;
    for (const PlacedGlyph& g : run.glyphs)
        if (static_cast<std::size_t>(g.cluster) <= index)
            cluster = std::max(cluster, g.cluster);
    int left = INT_MAX, right = INT_MIN;
    for (const PlacedGlyph& g : run.glyphs)
        if (g.cluster == cluster) {
            left = std::min(left, g.x);
            right = std::max(right, g.x + g.advance);
        }
    return left <= right ? std::pair{left, right} : std::pair{0, 0};
}

int CaretX(const TextRun& run, std::size_t index, std::size_t length) {
    if (length == 0)
        return 0;
    // An index at or past the end is answered from the last character, using its opposite edge.
    const bool end = index >= length;
    const std::size_t at = end ? length - 1 : index;
    bool rightToLeft = false;
    for (const PlacedGlyph& g : run.glyphs)
        if (static_cast<std::size_t>(g.cluster) <= at)
            rightToLeft = g.rightToLeft;
    const auto [left, right] = ClusterExtent(run, at);
    // Left to right takes the left edge, or the right one at the end of the text; right to left
    // takes the reverse.
    return rightToLeft != end ? right : left;
}

const FontObject& CurrentFont(const DeviceContext& dc) {
    if (FontObject* font = FontFrom(dc.state().font))
        return *font;
    return *FontFrom(static_cast<HFONT>(ObjectTable::Instance().Stock(SYSTEM_FONT)));
}

void FillClipped(DeviceContext& dc, const Box& box, COLORREF color, const Box* clipTo) {
    FillBoxes(dc.Target(), ClipBoxes(dc, clipTo), box, color);
}

namespace {

// Paints a run laid out in device pixels with the metrics of the face that laid it out.
void PaintRun(DeviceContext& dc, const FontObject& font, const FaceMetrics& m, const TextRun& run, Pt origin,
              const PaintOptions& options) {
    const Direction d = DirectionOf(font.font);
    const std::vector<Box> clip = ClipBoxes(dc, options.clipTo);
    if (clip.empty())
        return;

    int start = 0;
    // TA_CENTER (6) contains the TA_RIGHT bit (2), and TA_BASELINE (24) contains TA_BOTTOM (8).
    // The wider value is therefore compared whole and first, or centred text would be taken for
    // right-aligned.
    if ((options.align & TA_CENTER) == TA_CENTER)
        start = -run.width / 2;
    else if (options.align & TA_RIGHT)
        start = -run.width;
    // Distance from the reference point down to the baseline. With ascent 12 and descent 3, top
    // alignment puts the cell at 0 to 15, and bottom alignment at -15 to 0.
    int baseline = m.ascent;
    if ((options.align & TA_BASELINE) == TA_BASELINE)
        baseline = 0;
    else if (options.align & TA_BOTTOM)
        baseline = -m.descent;

    Surface& s = dc.Target();
    const auto& state = dc.state();
    // The background must go down before the glyphs, which blend with what is already there.
    if (options.opaque)
        FillBoxes(
            s, clip,
            FrameToDevice({start, baseline - m.ascent, start + run.width, baseline + m.descent}, d, origin),
            state.bkColor);

    const COLORREF color = state.textColor;
    const Ink ink{s.Format(), color, GetBValue(color), GetGValue(color), GetRValue(color)};
    for (const PlacedGlyph& placed : run.glyphs) {
        const Glyph& g = *placed.glyph;
        if (g.coverage.empty() && g.colour.empty())
            continue;
        // `rise` and `g.top` count upward while the frame's y runs down, so both are subtracted:
        // baseline 12, rise 2 and top 9 start the bitmap at row 1.
        const int left = start + placed.x + g.left, top = baseline - placed.rise - g.top;
        PaintGlyph(s, clip, ink, g, {left, top, left + g.width, top + g.rows}, d, origin);
    }
    if (font.font.lfUnderline) {
        // The underline offset counts down from the baseline, the strikeout offset below counts
        // up.
        const int y = baseline + m.underlineOffset;
        FillBoxes(s, clip, FrameToDevice({start, y, start + run.width, y + m.underlineThickness}, d, origin),
                  color);
    }
    if (font.font.lfStrikeOut) {
        const int y = baseline - m.strikeoutOffset;
        FillBoxes(s, clip, FrameToDevice({start, y, start + run.width, y + m.strikeoutThickness}, d, origin),
                  color);
    }
}

// The text laid out again in the face at the device's pixel size, each glyph where its logical
// one stands, so that the line is as long and its clusters are where measuring put them; where
// the two layouts do not pair glyph for glyph, the device layout keeps its own places.
void LayOutOnDevice(FontFace& face, std::wstring_view text, const LayoutOptions& logical,
                    const TextRun& logicalRun, DeviceScale scale, TextRun& run) {
    LayoutOptions options = logical;
    // The caller's advances are in logical pixels and are already part of `logicalRun`, from which
    // they come back scaled in the loop.
    options.dx = nullptr;
    options.tabStop = scale.Length(logical.tabStop);
    LayoutText(face, text, options, run);
    if (run.glyphs.size() != logicalRun.glyphs.size())
        return;
    for (std::size_t i = 0; i < run.glyphs.size(); ++i) {
        // Only place and advance are replaced; the glyph, its rise, cluster and direction remain
        // those of the device layout.
        run.glyphs[i].x = scale.ToDevice(logicalRun.glyphs[i].x);
        run.glyphs[i].advance = scale.Length(logicalRun.glyphs[i].advance);
    }
    run.width = scale.Length(logicalRun.width);
}

} // namespace

void PaintText(DeviceContext& dc, const FontObject& font, const TextToPaint& text, Pt origin,
               const PaintOptions& options) {
    const DeviceScale scale = dc.Scale();
    FontFace* face = font.FaceAt(scale);
    if (!face)
        return;
    // At scale one the logical run is already in device pixels, so the text and its layout options
    // are not read.
    if (scale.IsOne()) {
        PaintRun(dc, font, face->Metrics(), text.run, origin, options);
        return;
    }
    thread_local TextRun run;
    LayOutOnDevice(*face, text.text, text.layout, text.run, scale, run);
    // `origin` is in device coordinates already and is passed on unscaled.
    PaintRun(dc, font, face->Metrics(), run, origin, options);
}

} // namespace platform::gdi
