/*
 * Searches fontconfig's preference order for a face that can draw one character and returns it as
 * a FaceSource. The order is computed once from the stored request and kept, so every later search
 * is just a walk down the same list. An ordinary character ends that walk at the first usable
 * face, while an emoji keeps it going in search of colour.
 */
#include "platform/gdi/FontFallback.h"

#include "platform/base/TextCodec.h"

namespace platform::gdi {

bool ShowsAsEmoji(char32_t ch) {
    return ch >= 0x1F000 && ch <= 0x1FAFF;
}

namespace {

bool IsColour(const FcPattern* font) {
    FcBool colour = FcFalse;
    return FcPatternGetBool(font, FC_COLOR, 0, &colour) == FcResultMatch && colour;
}

} // namespace

FontFallback::FontFallback(FcPattern* request, bool bold, bool italic)
    : m_request(request), m_bold(bold), m_italic(italic) {}

FontFallback::~FontFallback() {
    if (m_sorted)
        FcFontSetDestroy(m_sorted);
    FcPatternDestroy(m_request);
}

std::optional<FaceSource> FontFallback::Find(FcConfig* config, char32_t ch) {
    if (!m_sortDone) {
        // Set before the sort, so a sort that gives nothing is not tried again; the loop below
        // then runs zero times and the result is empty.
        m_sortDone = true;
        FcResult result = FcResultNoMatch;
        // Trimmed: a face that covers nothing the faces before it do not is never the answer.
        m_sorted = FcFontSort(config, m_request, FcTrue, nullptr, &result);
    }
    // A face of bitmaps only serves when its bitmaps are in colour, which are scaled to any size.
    const FcPattern* chosen = nullptr;
    for (int i = 0; m_sorted && i < m_sorted->nfont; ++i) {
        const FcPattern* font = m_sorted->fonts[i];
        FcCharSet* chars = nullptr;
        FcBool scalable = FcFalse;
        const bool colour = IsColour(font);
        if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch ||
            !FcCharSetHasChar(chars, ch) ||
            (FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) == FcResultMatch && !scalable && !colour))
            continue;
        // Holds the first plain face in reserve. For U+1F600, a plain face at position 2 is kept
        // while a colour face at position 5 replaces it; for U+00E9, position 2 ends the loop.
        if (!chosen)
            chosen = font;
        if (!ShowsAsEmoji(ch) || colour) {
            chosen = font;
            break;
        }
    }
    FcChar8* file = nullptr;
    if (!chosen || FcPatternGetString(chosen, FC_FILE, 0, &file) != FcResultMatch)
        return std::nullopt;
    FaceSource source;
    source.file = reinterpret_cast<const char*>(file);
    FcChar8* family = nullptr;
    if (FcPatternGetString(chosen, FC_FAMILY, 0, &family) == FcResultMatch)
        source.family = text::Utf8ToWide(reinterpret_cast<const char*>(family));
    int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(chosen, FC_INDEX, 0, &index);
    FcPatternGetInteger(chosen, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(chosen, FC_SLANT, 0, &slant);
    source.index = index;
    // A medium face still counts as not bold and is emboldened; a demibold one is used as it is.
    source.embolden = m_bold && weight < FC_WEIGHT_DEMIBOLD;
    source.oblique = m_italic && slant == FC_SLANT_ROMAN;
    return source;
}

} // namespace platform::gdi
