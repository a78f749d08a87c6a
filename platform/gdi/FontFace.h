#pragma once
// A realised font: one face file at one pixel size and style, with its metrics and rendered
// glyphs. Symbol faces draw their glyphs from our own shapes instead of a file.

#include "platform/gdi/GlyphCache.h"

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform::gdi {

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

    // The glyphs of the text in order; the pointers stay valid for the face's life.
    void Glyphs(std::wstring_view text, std::vector<const Glyph*>& out);
    int Advance(wchar_t ch);

private:
    struct FtFace;
    FontFace();
    const Glyph* GlyphLocked(char32_t ch);
    Glyph Render(char32_t ch);

    std::mutex m_mutex;
    std::unique_ptr<FtFace> m_ft;
    GlyphCache m_cache;
    FaceMetrics m_metrics;
    std::wstring m_family;
    bool m_symbol = false;
    bool m_embolden = false;
    bool m_oblique = false;
};

} // namespace platform::gdi
