#pragma once
// Text that simple advances cannot lay out: right-to-left and mixed-direction lines, scripts whose
// letters join or combine (Arabic, the Indic scripts, marks over letters) and characters beyond
// the basic plane. Shaped with HarfBuzz, put in visual order with FriBidi.

#include "platform/gdi/TextRender.h"

#include <string_view>

namespace platform::gdi {

// Whether any character of the text needs shaping or reordering; text of the Latin, Greek,
// Cyrillic and CJK letters alone is laid out a glyph a character.
bool NeedsShaping(std::wstring_view text);

// Lays the line out in `face`, characters it lacks from the faces it falls back to. The line
// reads left to right, its right-to-left runs turned round inside it, unless the options ask for
// right-to-left reading.
void ShapeText(FontFace& face, std::wstring_view text, const LayoutOptions& options, TextRun& run);

} // namespace platform::gdi
