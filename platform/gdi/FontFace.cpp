#include "platform/gdi/FontFace.h"

#include "platform/gdi/ColourGlyph.h"
#include "platform/gdi/FontCache.h"
#include "platform/gdi/FontFallback.h"
#include "platform/gdi/Marlett.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>

namespace platform::gdi {

namespace {

// The request for lfHeight 0.
constexpr int kDefaultPpem = 12;

// Light hinting only moves outlines vertically and is the same on every run, so measurements
// repeat exactly while glyphs stay crisp at small sizes; shaping measures with the same flags.
constexpr FT_Int32 kLoadFlags = FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP;
// A face with colour glyphs (emoji) gives them in colour: its bitmaps, or its outlines' coloured
// layers blended by FreeType.
constexpr FT_Int32 kColourLoadFlags = FT_LOAD_TARGET_LIGHT | FT_LOAD_COLOR;

// FreeType's library object may only be used by one thread at a time while faces are opened or
// closed; the faces themselves are guarded by their own mutex.
std::mutex g_libraryMutex;

FT_Library Library() {
    static FT_Library library = [] {
        FT_Library created = nullptr;
        return FT_Init_FreeType(&created) == 0 ? created : nullptr;
    }();
    return library;
}

// The smallest of a bitmap face's sizes that is at least the text's, else its largest: a bitmap is
// scaled down, never up.
int NearestStrike(FT_Face face, int ppem) {
    int best = 0;
    for (int i = 0; i < face->num_fixed_sizes; ++i) {
        const FT_Pos size = face->available_sizes[i].y_ppem, chosen = face->available_sizes[best].y_ppem;
        const FT_Pos wanted = static_cast<FT_Pos>(ppem) * 64;
        if ((size >= wanted && (chosen < wanted || size < chosen)) || (chosen < wanted && size > chosen))
            best = i;
    }
    return best;
}

int Scale(long units, int ppem, int unitsPerEm) {
    return static_cast<int>(std::lround(static_cast<double>(units) * ppem / unitsPerEm));
}

} // namespace

struct FontFace::FtFace {
    FT_Face face = nullptr;
    hb_font_t* shaper = nullptr; // made on the first shaping, it reads `face`
    FT_Int32 loadFlags = kLoadFlags;
    // A face of bitmaps only holds them at fixed sizes: the text's size over the size chosen.
    double bitmapScale = 1;
    ~FtFace() {
        if (shaper)
            hb_font_destroy(shaper);
        std::lock_guard lock(g_libraryMutex);
        FT_Done_Face(face);
    }
};

namespace {

// HarfBuzz reads an outline face through FreeType at the face's size, with the same hinting the
// glyphs are drawn with. A face of bitmaps only stands at the size of a bitmap, not the text's:
// its advances come from its own tables, scaled to the text's size.
hb_font_t* MakeShaper(FT_Face ftFace, FT_Int32 loadFlags, bool bitmapsOnly, int ppem) {
    if (!bitmapsOnly) {
        hb_font_t* shaper = hb_ft_font_create(ftFace, nullptr);
        hb_ft_font_set_load_flags(shaper, loadFlags);
        return shaper;
    }
    hb_face_t* face = hb_ft_face_create_referenced(ftFace);
    hb_font_t* shaper = hb_font_create(face);
    hb_face_destroy(face);
    hb_font_set_scale(shaper, ppem * 64, ppem * 64);
    return shaper;
}

} // namespace

FontFace::FontFace() = default;
FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::Open(const FaceSource& source, long height) {
    std::unique_ptr<FontFace> result(new FontFace());
    result->m_family = source.family;
    result->m_symbol = source.symbol;
    result->m_embolden = source.embolden;
    result->m_oblique = source.oblique;
    FaceMetrics& m = result->m_metrics;

    if (source.symbol) {
        // The symbol cell is square and has no leading: a height is the cell either way.
        const long size = height == 0 ? kDefaultPpem : std::labs(height);
        if (size > kMaxGlyphSize)
            return nullptr;
        m.ppem = static_cast<int>(size);
        m.ascent = m.ppem;
        m.aveCharWidth = m.maxCharWidth = m.ppem;
        m.fixedPitch = true;
        return result;
    }

    auto ft = std::make_unique<FtFace>();
    {
        std::lock_guard lock(g_libraryMutex);
        if (!Library() || FT_New_Face(Library(), source.file.c_str(), source.index, &ft->face) != 0)
            return nullptr;
    }
    FT_Face face = ft->face;
    const bool bitmapsOnly = !FT_IS_SCALABLE(face);
    if (bitmapsOnly && (!FT_HAS_COLOR(face) || face->num_fixed_sizes == 0))
        return nullptr;
    if (FT_HAS_COLOR(face))
        ft->loadFlags = kColourLoadFlags;
    const int upem = face->units_per_EM;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // The ascent and descent that bound every glyph, as the classic interface measures a cell.
    long ascentUnits = face->ascender, descentUnits = -face->descender;
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        ascentUnits = os2->usWinAscent;
        descentUnits = os2->usWinDescent;
    }
    long ppem = height < 0 ? -height : kDefaultPpem;
    if (height > 0)
        ppem = std::lround(static_cast<double>(height) * upem / (ascentUnits + descentUnits));
    if (ppem < 1 || ppem > kMaxGlyphSize)
        return nullptr;
    m.ppem = static_cast<int>(ppem);
    if (bitmapsOnly) {
        const int strike = NearestStrike(face, m.ppem);
        if (FT_Select_Size(face, strike) != 0)
            return nullptr;
        ft->bitmapScale = static_cast<double>(m.ppem) / face->size->metrics.y_ppem;
    } else if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(m.ppem)) != 0) {
        return nullptr;
    }

    m.ascent = Scale(ascentUnits, m.ppem, upem);
    m.descent = Scale(descentUnits, m.ppem, upem);
    if (height > 0)
        m.descent = static_cast<int>(height) - m.ascent;
    m.internalLeading = std::max(0, m.Height() - m.ppem);
    const long lineGap = face->height - (face->ascender - face->descender);
    m.externalLeading = std::max(0, Scale(lineGap, m.ppem, upem));
    m.maxCharWidth = Scale(face->max_advance_width, m.ppem, upem);
    m.underlineOffset = std::max(1, Scale(-face->underline_position, m.ppem, upem));
    m.underlineThickness = std::max(1, Scale(face->underline_thickness, m.ppem, upem));
    m.strikeoutOffset = os2 ? Scale(os2->yStrikeoutPosition, m.ppem, upem) : m.ascent / 3;
    m.strikeoutThickness = std::max(1, os2 ? Scale(os2->yStrikeoutSize, m.ppem, upem) : 1);
    m.fixedPitch = FT_IS_FIXED_WIDTH(face);
    result->m_ft = std::move(ft);
    m.aveCharWidth =
        os2 && os2->xAvgCharWidth > 0 ? Scale(os2->xAvgCharWidth, m.ppem, upem) : result->Advance(L'x');
    if (source.embolden)
        m.maxCharWidth += 1;
    return result;
}

Glyph FontFace::Render(std::uint32_t index) {
    Glyph glyph;
    FT_Face face = m_ft->face;
    if (FT_Load_Glyph(face, index, m_ft->loadFlags) != 0)
        return glyph;
    FT_GlyphSlot slot = face->glyph;
    const double scale = m_ft->bitmapScale;
    if (slot->format != FT_GLYPH_FORMAT_BITMAP) {
        if (m_embolden)
            FT_GlyphSlot_Embolden(slot);
        if (m_oblique)
            FT_GlyphSlot_Oblique(slot);
    }
    glyph.advance = static_cast<int>(std::lround(slot->advance.x * scale / 64));
    // A colour face's outlines are rendered in the normal mode, the one in which FreeType blends
    // their coloured layers.
    if (FT_Render_Glyph(slot,
                        m_ft->loadFlags & FT_LOAD_COLOR ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_LIGHT) != 0)
        return glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode == FT_PIXEL_MODE_BGRA) {
        TakeColourBitmap(bitmap.buffer, static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows),
                         bitmap.pitch, slot->bitmap_left, slot->bitmap_top, scale, glyph);
        return glyph;
    }
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
        return glyph;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.rows = static_cast<int>(bitmap.rows);
    glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.rows);
    for (int y = 0; y < glyph.rows; ++y) {
        const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
        std::copy(row, row + glyph.width,
                  glyph.coverage.begin() + static_cast<std::ptrdiff_t>(y) * glyph.width);
    }
    return glyph;
}

const Glyph* FontFace::GlyphLocked(char32_t ch) {
    if (const Glyph* found = m_cache.Find(ch))
        return found;
    if (m_symbol)
        return m_cache.Insert(ch, RenderSymbol(ch, m_metrics.ppem));
    const FT_UInt index = FT_Get_Char_Index(m_ft->face, ch);
    Glyph glyph = Render(index);
    // Control characters are in no face; looking for them elsewhere would find nothing.
    glyph.missing = index == 0 && ch >= 0x20;
    return m_cache.Insert(ch, std::move(glyph));
}

void FontFace::Glyphs(std::wstring_view text, std::vector<const Glyph*>& out) {
    out.clear();
    out.reserve(text.size());
    std::lock_guard lock(m_mutex);
    for (wchar_t ch : text)
        out.push_back(GlyphLocked(static_cast<char32_t>(ch)));
}

void FontFace::GlyphsByIndex(const std::uint32_t* indices, std::size_t count,
                             std::vector<const Glyph*>& out) {
    out.clear();
    out.reserve(count);
    std::lock_guard lock(m_mutex);
    for (std::size_t i = 0; i < count; ++i) {
        const Glyph* found = m_indexCache.Find(indices[i]);
        out.push_back(found ? found : m_indexCache.Insert(indices[i], Render(indices[i])));
    }
}

const Glyph* FontFace::GlyphOf(char32_t ch) {
    std::lock_guard lock(m_mutex);
    return GlyphLocked(ch);
}

int FontFace::Advance(wchar_t ch) {
    return GlyphOf(static_cast<char32_t>(ch))->advance;
}

bool FontFace::Has(char32_t ch) {
    if (m_symbol)
        return true;
    std::lock_guard lock(m_mutex);
    return FT_Get_Char_Index(m_ft->face, ch) != 0;
}

bool FontFace::Shows(char32_t ch) {
    if (!Has(ch))
        return false;
    if (m_symbol || !ShowsAsEmoji(ch))
        return true;
    std::lock_guard lock(m_mutex);
    return (m_ft->loadFlags & FT_LOAD_COLOR) != 0;
}

void FontFace::Shape(hb_buffer_t* buffer) {
    std::lock_guard lock(m_mutex);
    if (!m_ft->shaper)
        m_ft->shaper = MakeShaper(m_ft->face, m_ft->loadFlags, m_ft->bitmapScale != 1, m_metrics.ppem);
    hb_shape(m_ft->shaper, buffer, nullptr, 0);
}

void FontFace::SetFallback(std::unique_ptr<FontFallback> fallback) {
    std::lock_guard lock(m_mutex);
    m_fallback = std::move(fallback);
}

FontFace* FontFace::Fallback(char32_t ch) {
    {
        std::lock_guard lock(m_mutex);
        if (!m_fallback)
            return nullptr;
        auto it = m_fallbackFaces.find(ch);
        if (it != m_fallbackFaces.end())
            return it->second;
    }
    // Looked up without this face's lock: the search takes the cache's and fontconfig's, and
    // the fall-back list is only read after it is set.
    FontFace* found = FontCache::Instance().FallbackFace(*m_fallback, ch, m_metrics.ppem);
    std::lock_guard lock(m_mutex);
    m_fallbackFaces.emplace(ch, found);
    return found;
}

} // namespace platform::gdi
