#include "platform/gdi/FontFallback.h"

#include "platform/base/TextCodec.h"

namespace platform::gdi {

FontFallback::FontFallback(FcPattern* request, bool bold, bool italic)
    : m_request(request), m_bold(bold), m_italic(italic) {}

FontFallback::~FontFallback() {
    if (m_sorted)
        FcFontSetDestroy(m_sorted);
    FcPatternDestroy(m_request);
}

std::optional<FaceSource> FontFallback::Find(FcConfig* config, char32_t ch) {
    if (!m_sortDone) {
        m_sortDone = true;
        FcResult result = FcResultNoMatch;
        // Trimmed: a face that covers nothing the faces before it do not is never the answer.
        m_sorted = FcFontSort(config, m_request, FcTrue, nullptr, &result);
    }
    for (int i = 0; m_sorted && i < m_sorted->nfont; ++i) {
        const FcPattern* font = m_sorted->fonts[i];
        FcCharSet* chars = nullptr;
        FcChar8* file = nullptr;
        FcBool scalable = FcFalse;
        if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch ||
            !FcCharSetHasChar(chars, ch) || FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch ||
            (FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) == FcResultMatch && !scalable))
            continue;
        FaceSource source;
        source.file = reinterpret_cast<const char*>(file);
        FcChar8* family = nullptr;
        if (FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch)
            source.family = text::Utf8ToWide(reinterpret_cast<const char*>(family));
        int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(font, FC_SLANT, 0, &slant);
        source.index = index;
        source.embolden = m_bold && weight < FC_WEIGHT_DEMIBOLD;
        source.oblique = m_italic && slant == FC_SLANT_ROMAN;
        return source;
    }
    return std::nullopt;
}

} // namespace platform::gdi
