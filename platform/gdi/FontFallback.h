#pragma once
// Where a character that a face lacks comes from: the installed faces in fontconfig's order of
// preference for the same request (family, weight, slant), the first whose character set has it.

#include "platform/gdi/FontFace.h"

#include <fontconfig/fontconfig.h>

#include <optional>

namespace platform::gdi {

// The pictographs that show as emoji by default: in a name they are drawn in colour where a face
// has them in colour, though a face earlier in the order may have a plain one.
bool ShowsAsEmoji(char32_t ch);

class FontFallback {
public:
    // Takes the request as fontconfig matched it (substituted, defaults filled in), and whether
    // bold and italic were asked for, which a face of another style is made to show.
    FontFallback(FcPattern* request, bool bold, bool italic);
    ~FontFallback();
    FontFallback(const FontFallback&) = delete;
    FontFallback& operator=(const FontFallback&) = delete;

    // The face that has the character, or nothing when no installed face has it. The caller holds
    // fontconfig's lock: the sorted list is made on the first call and read on every later one.
    std::optional<FaceSource> Find(FcConfig* config, char32_t ch);

private:
    FcPattern* m_request;
    FcFontSet* m_sorted = nullptr;
    bool m_sortDone = false;
    bool m_bold, m_italic;
};

} // namespace platform::gdi
