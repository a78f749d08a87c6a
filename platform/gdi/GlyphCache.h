#pragma once
// The rendered glyphs of one face at one size, kept for the life of the face: labels redraw the
// same few characters over and over, and rendering an outline costs far more than blending it.

#include "platform/base/WinTypes.h"

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

namespace platform::gdi {

// Nobody reads text or a symbol a thousand pixels high; past this a request is refused rather
// than rendered, so a hostile size cannot cost minutes and gigabytes.
constexpr int kMaxGlyphSize = 1000;

struct Glyph {
    // Where the coverage bitmap sits relative to the pen on the baseline; top counts upward.
    int left = 0, top = 0;
    int width = 0, rows = 0;
    int advance = 0;
    // The face has no glyph for the character and this is its "missing" shape: another installed
    // face may have the real one.
    bool missing = false;
    std::vector<BYTE> coverage; // rows * width grey levels, 255 = fully covered
    // A glyph in its own colours (emoji) has these instead: rows * width pixels of B,G,R,A,
    // premultiplied by A, drawn whatever the text's colour.
    std::vector<BYTE> colour;
};

// Glyphs by a number: a character, or a glyph index of the face where shaping chose the glyph.
class GlyphCache {
public:
    const Glyph* Find(char32_t key) const;
    // Keeps the glyph and returns where it lives; the address stays valid while the cache lives.
    const Glyph* Insert(char32_t key, Glyph glyph);

private:
    static constexpr std::size_t kDirect = 256;
    std::array<std::unique_ptr<Glyph>, kDirect> m_direct;
    std::unordered_map<char32_t, std::unique_ptr<Glyph>> m_others;
};

} // namespace platform::gdi
