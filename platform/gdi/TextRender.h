#pragma once
// Laying a line of text out in a realised font and painting it on a DC's surface, in any of the
// three directions the program writes in (along the x axis, upward, downward).

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/FontFace.h"

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::gdi {

struct PlacedGlyph {
    const Glyph* glyph = nullptr;
    int x = 0;                // where its pen stands, from the left end of the run
    int rise = 0;             // how far above the baseline shaping put it (marks over letters)
    int advance = 0;          // the room it takes along the line
    int cluster = 0;          // the text index of the first character of the cluster it belongs to
    bool rightToLeft = false; // its cluster reads right to left: a caret before it stands at its right
};

// A line laid out: glyphs from left to right as they are drawn, whatever the reading order.
struct TextRun {
    std::vector<PlacedGlyph> glyphs;
    int width = 0;
};

struct LayoutOptions {
    const INT* dx = nullptr; // the caller's advances, one a character, replace the font's
    bool rtlReading = false; // the line reads right to left; else left to right, whatever its letters
    bool tabs = false;       // a tab moves to the next stop instead of drawing a glyph
    int tabStop = 0;         // the distance between stops; 0 gives a tab no width
};

// Characters the face lacks come from another installed face that has them. Text that needs
// neither shaping nor reordering takes each character's glyph and advance as it is; the rest is
// split into runs of one direction, script and face, each shaped, and the runs put in visual
// order.
void LayoutText(FontFace& face, std::wstring_view text, const LayoutOptions& options, TextRun& run);
int TextWidth(FontFace& face, std::wstring_view text, const LayoutOptions& options = {});

// A tab laid out as a stop: no ink, and the advance from the pen to the next stop.
PlacedGlyph TabGlyph(int pen, int tabStop, int cluster);

// The text indices where the line may be cut without splitting a shaped cluster or a surrogate
// pair, ascending, from 0 to `length`.
std::vector<std::size_t> ClusterBoundaries(const TextRun& run, std::size_t length);
// The left and right ends of the cluster that holds the character at `index`; {0, 0} when no
// glyph stands for it.
std::pair<int, int> ClusterExtent(const TextRun& run, std::size_t index);
// Where a caret before the character at `index` stands: the leading edge of its cluster, the
// right end in right-to-left text. At the text's length, the trailing edge of the last character.
int CaretX(const TextRun& run, std::size_t index, std::size_t length);

struct PaintOptions {
    UINT align = 0;              // TA_ flags
    bool opaque = false;         // fill the text cell with the background colour
    const Box* clipTo = nullptr; // device rectangle to clip to besides the DC's clip region
};

// A line as measured: its text, how it was laid out, and the run that gave (in logical pixels).
struct TextToPaint {
    std::wstring_view text;
    const LayoutOptions& layout;
    const TextRun& run;
};

// Paints the line with its reference point (chosen by the alignment) at `origin`, in device
// coordinates, with the DC's text and background colours. On a scaled surface the glyphs are
// those of the font at the scaled size, placed where the logical run puts them.
void PaintText(DeviceContext& dc, const FontObject& font, const TextToPaint& text, Pt origin,
               const PaintOptions& options);

// Fills a device rectangle with a solid colour, clipped to the DC and to `clipTo` when given.
void FillClipped(DeviceContext& dc, const Box& box, COLORREF color, const Box* clipTo = nullptr);

// The DC's font, the stock system font when the selected one has gone.
const FontObject& CurrentFont(const DeviceContext& dc);

} // namespace platform::gdi
