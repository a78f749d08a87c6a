#pragma once
// Laying a line of text out in a realised font and painting it on a DC's surface, in any of the
// three directions the program writes in (along the x axis, upward, downward).

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/FontFace.h"

#include <string_view>
#include <vector>

namespace platform::gdi {

struct TextRun {
    std::vector<const Glyph*> glyphs;
    std::vector<int> pens; // where each glyph's pen stands, from the start of the run
    int width = 0;
};

// With `dx`, the caller's advances replace the font's, as ExtTextOut takes them.
void LayoutText(FontFace& face, std::wstring_view text, const INT* dx, TextRun& run);
int TextWidth(FontFace& face, std::wstring_view text);

struct PaintOptions {
    UINT align = 0;              // TA_ flags
    bool opaque = false;         // fill the text cell with the background colour
    const Box* clipTo = nullptr; // device rectangle to clip to besides the DC's clip region
};

// Paints the run with its reference point (chosen by the alignment) at `origin`, in device
// coordinates, with the DC's text and background colours.
void PaintText(DeviceContext& dc, const FontObject& font, const TextRun& run, Pt origin,
               const PaintOptions& options);

// Fills a device rectangle with a solid colour, clipped to the DC and to `clipTo` when given.
void FillClipped(DeviceContext& dc, const Box& box, COLORREF color, const Box* clipTo = nullptr);

// The DC's font, the stock system font when the selected one has gone.
const FontObject& CurrentFont(const DeviceContext& dc);

} // namespace platform::gdi
