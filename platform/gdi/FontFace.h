#pragma once
// A realised font: one face file at one pixel size and style, with its metrics and rendered
// glyphs. Symbol faces draw their glyphs from our own shapes instead of a file.

#include "platform/gdi/GlyphCache.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct hb_buffer_t;
struct hb_font_t;

namespace platform::gdi {

class FontFallback;

// What fontconfig found for a request.
struct FaceSource {
    std::string file; // empty for the symbol face
    int index = 0;
    bool embolden = false; // bold asked for, and the face found is not bold
    bool oblique = false;  // italic asked for, and the face found is upright
    bool symbol = false;
    std::wstring family;
};

// Pixel metrics, all rounded once so that every caller sees the same numbers.
struct FaceMetrics {
    int ppem = 0;
    int ascent = 0, descent = 0;
    int internalLeading = 0, externalLeading = 0;
    int aveCharWidth = 0, maxCharWidth = 0;
    int underlineOffset = 0, underlineThickness = 1; // offset below the baseline
    int strikeoutOffset = 0, strikeoutThickness = 1; // offset above the baseline
    bool fixedPitch = false;
    int Height() const { return ascent + descent; }
};

class FontFace {
public:
    // lfHeight as a font request gives it: negative for the em size, positive for the cell height,
    // zero for the default. Null when the file cannot be opened.
    static std::unique_ptr<FontFace> Open(const FaceSource& source, long height);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const FaceMetrics& Metrics() const { return m_metrics; }
    const std::wstring& Family() const { return m_family; }
    bool IsSymbol() const { return m_symbol; }

    // The glyphs of the text in order, one a character; the pointers stay valid for the face's
    // life. A glyph marked missing stands for a character the face lacks.
    void Glyphs(std::wstring_view text, std::vector<const Glyph*>& out);
    // The glyphs of glyph indices that shaping chose in this face.
    void GlyphsByIndex(const std::uint32_t* indices, std::size_t count, std::vector<const Glyph*>& out);
    const Glyph* GlyphOf(char32_t ch);
    int Advance(wchar_t ch);
    bool Has(char32_t ch);
    // Whether the face draws the character as a name shows it: it has it, and has a pictograph
    // that shows as an emoji in colour. Any other face that does is taken before this one.
    bool Shows(char32_t ch);

    // Shapes the buffer's text in this face, with the same hinting its glyphs are drawn with.
    void Shape(hb_buffer_t* buffer);

    // Where the characters this face lacks are looked for; a face without one falls back nowhere.
    void SetFallback(std::unique_ptr<FontFallback> fallback);
    // The installed face at this face's size that has a character this face lacks, remembered
    // per character; null when no installed face has it.
    FontFace* Fallback(char32_t ch);

private:
    struct FtFace;
    FontFace();
    const Glyph* GlyphLocked(char32_t ch);
    Glyph Render(std::uint32_t index);

    std::mutex m_mutex;
    std::unique_ptr<FtFace> m_ft;
    GlyphCache m_cache;      // by character
    GlyphCache m_indexCache; // by glyph index, for shaped text
    std::unique_ptr<FontFallback> m_fallback;
    std::unordered_map<char32_t, FontFace*> m_fallbackFaces;
    FaceMetrics m_metrics;
    std::wstring m_family;
    bool m_symbol = false;
    bool m_embolden = false;
    bool m_oblique = false;
};

} // namespace platform::gdi
