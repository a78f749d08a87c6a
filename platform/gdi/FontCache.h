#pragma once
// Realised fonts shared by every font object that asks for the same thing: the program creates
// the same few fonts again and again, and opening a face file is slow.

#include "platform/gdi/FontFace.h"
#include "platform/gdi/TextTypes.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

namespace platform::gdi {

class FontFallback;

class FontCache {
public:
    static FontCache& Instance();

    // The face for a request, or null when no face can be had for it: the classic face names map
    // to the generic families fontconfig knows, "Marlett" to our own symbol shapes. Escapement,
    // underline and strike-out are drawing-time matters and share the face of the plain request.
    std::shared_ptr<FontFace> Get(const LOGFONTW& font);

    // The face at `ppem` that draws a character a requested face lacks, found through that face's
    // fall-back list; null when no installed face has the character. Faces of the fall-back are
    // kept apart from requested ones and never fall back themselves, so that a face's lock is only
    // ever taken after a requested face's, never before.
    FontFace* FallbackFace(FontFallback& fallback, char32_t ch, int ppem);

private:
    FontCache() = default;
    using Key = std::tuple<long, bool, bool, std::wstring, int>;
    using FallbackKey = std::tuple<std::string, int, int, bool, bool>;

    std::mutex m_mutex;
    std::map<Key, std::shared_ptr<FontFace>> m_faces;
    std::map<FallbackKey, std::unique_ptr<FontFace>> m_fallbacks;
};

// A family of installed faces, as the font enumeration reports it.
struct InstalledFamily {
    std::wstring name;
    bool fixedPitch = false;
    bool symbol = false;
};
// The scalable families fontconfig knows and our own symbol face, each once, ordered by name
// without regard to case.
std::vector<InstalledFamily> InstalledFamilies();

} // namespace platform::gdi
