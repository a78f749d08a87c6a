/*
 * Turns font requests into opened faces with the help of fontconfig, and shares them between
 * fonts. A FontObject asks FontCache::Get for its face on first use; on a miss, Get builds a
 * fontconfig pattern, matches it to a font file and opens that. The pattern then goes to the
 * face's FontFallback, through which FallbackFace later looks for a face for a given character.
 * One mutex guards fontconfig and another the cache's maps, and Get takes the map mutex first.
 */
#include "platform/gdi/FontCache.h"

#include "platform/base/TextCodec.h"
#include "platform/gdi/FontFallback.h"
#include "platform/gdi/Objects.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cwchar>
#include <utility>

namespace platform::gdi {

namespace {

// Weights are reduced to two classes, so 400 and 500 ask for the same face, as do 600 and 900.
constexpr bool IsBold(long weight) {
    return weight >= FW_SEMIBOLD;
}

// The classic face names the program asks for, and the generic family each one stands for here.
const char* GenericFamily(const std::wstring& lowerName, BYTE pitchAndFamily) {
    // Names are compared exactly with the output of LowerFaceName, so a new entry must be in lower
    // case.
    static const std::pair<const wchar_t*, const char*> kAliases[] = {
        {L"ms sans serif", "sans-serif"}, {L"microsoft sans serif", "sans-serif"},
        {L"ms shell dlg", "sans-serif"},  {L"ms shell dlg 2", "sans-serif"},
        {L"tahoma", "sans-serif"},        {L"arial", "sans-serif"},
        {L"segoe ui", "sans-serif"},      {L"verdana", "sans-serif"},
        {L"system", "sans-serif"},        {L"helv", "sans-serif"},
        {L"courier new", "monospace"},    {L"courier", "monospace"},
        {L"lucida console", "monospace"}, {L"consolas", "monospace"},
        {L"fixedsys", "monospace"},       {L"terminal", "monospace"},
        {L"times new roman", "serif"},    {L"ms serif", "serif"},
    };
    for (const auto& [name, family] : kAliases)
        if (lowerName == name)
            return family;
    // Null tells RequestPattern to ask for the name itself. Only an empty name is judged by pitch
    // and family.
    if (!lowerName.empty())
        return nullptr;
    // The low two bits hold the pitch and the high four the family. Fixed pitch is tested first,
    // so a fixed-pitch roman request gets monospace.
    if ((pitchAndFamily & 0x03) == FIXED_PITCH || (pitchAndFamily & 0xF0) == FF_MODERN)
        return "monospace";
    return (pitchAndFamily & 0xF0) == FF_ROMAN ? "serif" : "sans-serif";
}

std::wstring LowerFaceName(const LOGFONTW& font) {
    // The length is bounded because a name filling the whole array has no terminator.
    std::wstring name(font.lfFaceName, wcsnlen(font.lfFaceName, LF_FACESIZE));
    for (wchar_t& ch : name)
        ch = text::ToLower(ch);
    return name;
}

// fontconfig's configuration is loaded once and only read afterwards, under this mutex.
std::mutex g_configMutex;

struct ConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};

FcConfig* Config() {
    // Destroyed at exit: fontconfig frees some of its own state only along with its configuration.
    static const std::unique_ptr<FcConfig, ConfigDeleter> config(FcInitLoadConfigAndFonts());
    return config.get();
}

// The request as fontconfig matches it, substituted and with its defaults filled in; the caller
// holds g_configMutex and owns the pattern.
FcPattern* RequestPattern(const LOGFONTW& font, const std::wstring& lowerName) {
    const char* generic = GenericFamily(lowerName, font.lfPitchAndFamily);
    const std::string family = generic ? generic : text::WideToUtf8(lowerName);
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, IsBold(font.lfWeight) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, font.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // FcFontMatch expects both substitutions to have been made: first the configuration's rules,
    // then the defaults for what is still unset.
    FcConfigSubstitute(Config(), pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    return pattern;
}

// An empty source.file tells the caller that nothing usable was found. The caller holds
// g_configMutex and keeps ownership of the request pattern.
FaceSource MatchFace(const LOGFONTW& font, FcPattern* pattern) {
    FaceSource source;
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(Config(), pattern, &result);
    if (!match)
        return source;
    FcChar8* file = nullptr;
    FcChar8* name = nullptr;
    int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    // The strings belong to the match, so they are copied before FcPatternDestroy frees it.
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
        source.file = reinterpret_cast<const char*>(file);
    if (FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch)
        source.family = text::Utf8ToWide(reinterpret_cast<const char*>(name));
    // These results are not checked: a property the match lacks leaves the variable at its initial
    // value.
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(match, FC_SLANT, 0, &slant);
    FcPatternDestroy(match);
    source.index = index;
    // Bold and slant are imitated only where the matched face lacks them. A request of weight 700
    // that gets a regular face is emboldened; one that gets a bold face is not.
    source.embolden = IsBold(font.lfWeight) && weight < FC_WEIGHT_DEMIBOLD;
    source.oblique = font.lfItalic && slant == FC_SLANT_ROMAN;
    return source;
}

// The symbol face has no file and does not go through fontconfig; the symbol flag marks it for
// FontFace::Open.
FaceSource SymbolSource() {
    FaceSource source;
    source.symbol = true;
    source.family = L"Marlett";
    return source;
}

} // namespace

std::vector<InstalledFamily> InstalledFamilies() {
    std::vector<InstalledFamily> families{{L"Marlett", false, true}};
    {
        // The lock covers just the fontconfig calls; sorting and removing duplicates work on a
        // local list after its release.
        std::lock_guard lock(g_configMutex);
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_SPACING, nullptr);
        FcFontSet* fonts = FcFontList(Config(), pattern, objects);
        FcObjectSetDestroy(objects);
        FcPatternDestroy(pattern);
        for (int i = 0; fonts && i < fonts->nfont; ++i) {
            FcChar8* name = nullptr;
            if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &name) != FcResultMatch)
                continue;
            // A font that states no spacing counts as proportional; FC_MONO and higher values
            // count as fixed pitch.
            int spacing = FC_PROPORTIONAL;
            FcPatternGetInteger(fonts->fonts[i], FC_SPACING, 0, &spacing);
            families.push_back(
                {text::Utf8ToWide(reinterpret_cast<const char*>(name)), spacing >= FC_MONO, false});
        }
        if (fonts)
            FcFontSetDestroy(fonts);
    }
    // fontconfig lists a family once for each style it has; our symbol face, listed first, stands
    // for any installed face of the same name.
    std::stable_sort(families.begin(), families.end(),
                     [](const InstalledFamily& a, const InstalledFamily& b) {
                         return text::CompareNoCase(a.name, b.name) < 0;
                     });
    // unique compares neighbours only, so it depends on the sort above using the same case-blind
    // comparison. It keeps the first of each run.
    families.erase(std::unique(families.begin(), families.end(),
                               [](const InstalledFamily& a, const InstalledFamily& b) {
                                   return text::CompareNoCase(a.name, b.name) == 0;
                               }),
                   families.end());
    return families;
}

// Resolved once, even if several threads ask together. A null result is kept too, so a font
// without a face is not looked up again here.
FontFace* FontObject::Face() const {
    std::call_once(m_resolved, [this] { m_face = FontCache::Instance().Get(font); });
    return m_face.get();
}

FontFace* FontObject::FaceAt(DeviceScale scale) const {
    FontFace* logical = Face();
    if (scale.IsOne() || logical == nullptr)
        return logical;
    // One scaled face is remembered, for the scale last asked for; another scale replaces it.
    std::lock_guard lock(m_scaledMutex);
    if (!m_scaledFace || m_scaledAt != scale) {
        // With height -12 at a scale of 1.5, Length gives -18, so a height meant as an em size
        // stays one.
        LOGFONTW scaled = font;
        // A default height is the logical face's cell height, scaled as any other.
        scaled.lfHeight =
            scale.Length(font.lfHeight != 0 ? static_cast<int>(font.lfHeight) : logical->Metrics().Height());
        m_scaledFace = FontCache::Instance().Get(scaled);
        m_scaledAt = scale;
    }
    // If no scaled face can be opened, text falls back to the logical size, and the next call
    // tries again.
    return m_scaledFace ? m_scaledFace.get() : logical;
}

FontCache& FontCache::Instance() {
    static FontCache cache;
    return cache;
}

// m_mutex stays held while a face is opened, so two threads cannot open the same one twice.
// Requests that differ only in fields outside the key, such as underline, share a face.
std::shared_ptr<FontFace> FontCache::Get(const LOGFONTW& font) {
    const std::wstring lower = LowerFaceName(font);
    Key key{font.lfHeight, IsBold(font.lfWeight), font.lfItalic != 0, lower, font.lfPitchAndFamily};
    std::lock_guard lock(m_mutex);
    auto it = m_faces.find(key);
    if (it != m_faces.end())
        return it->second;
    std::shared_ptr<FontFace> face;
    if (lower == L"marlett") {
        face = FontFace::Open(SymbolSource(), font.lfHeight);
    } else {
        std::unique_lock config(g_configMutex);
        FcPattern* pattern = RequestPattern(font, lower);
        const FaceSource source = MatchFace(font, pattern);
        // Opening the file needs no fontconfig call here, so other threads may use the
        // configuration meanwhile.
        config.unlock();
        if (!source.file.empty())
            face = FontFace::Open(source, font.lfHeight);
        // An opened face's FontFallback receives the pattern; without a face, nothing else takes
        // it and it is destroyed here.
        if (face)
            face->SetFallback(
                std::make_unique<FontFallback>(pattern, IsBold(font.lfWeight), font.lfItalic != 0));
        else
            FcPatternDestroy(pattern);
    }
    // Failures are not stored, so a later request for the same font searches again.
    if (face)
        m_faces.emplace(std::move(key), face);
    return face;
}

FontFace* FontCache::FallbackFace(FontFallback& fallback, char32_t ch, int ppem) {
    std::optional<FaceSource> source;
    {
        // This lock must be released before m_mutex is taken. Get locks the two in the opposite
        // order, so holding both here could deadlock.
        std::lock_guard config(g_configMutex);
        source = fallback.Find(Config(), ch);
    }
    if (!source)
        return nullptr;
    // The key describes the face, not the character or the requesting font, so characters found in
    // the same file at the same size and style share one entry.
    FallbackKey key{source->file, source->index, ppem, source->embolden, source->oblique};
    std::lock_guard lock(m_mutex);
    auto it = m_fallbacks.find(key);
    if (it != m_fallbacks.end())
        return it->second.get();
    // The size is negated because a negative height means the em size: a ppem of 16 opens at -16.
    std::unique_ptr<FontFace> face = FontFace::Open(*source, -ppem);
    // The pointer is taken before the move, which leaves face empty; the map then owns the object.
    FontFace* result = face.get();
    if (face)
        m_fallbacks.emplace(std::move(key), std::move(face));
    return result;
}

} // namespace platform::gdi
