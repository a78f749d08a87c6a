#include "platform/gdi/TextShaper.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>

namespace platform::gdi {

namespace {

struct CodeRange {
    char32_t first, last;
};

// The blocks whose letters read right to left, join, combine with marks or reorder, and the
// controls of direction and joining, in order. Everything past the basic plane is shaped too: its
// characters come as surrogate pairs when the text came through UTF-16.
constexpr CodeRange kShapedBlocks[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0590, 0x08FF}, {0x0900, 0x0DFF}, {0x0E00, 0x0FFF},
    {0x1000, 0x109F}, {0x1100, 0x11FF}, {0x1700, 0x18AF}, {0x1900, 0x1CFF}, {0x1DC0, 0x1DFF},
    {0x200C, 0x200F}, {0x202A, 0x202E}, {0x2066, 0x2069}, {0x20D0, 0x20FF}, {0xA800, 0xABFF},
    {0xD7B0, 0xDBFF}, {0xFB1D, 0xFDFF}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0xFE70, 0xFEFE},
};

bool IsShaped(char32_t ch) {
    if (ch < 0x0300)
        return false;
    if (ch >= 0x10000)
        return true;
    for (const CodeRange& block : kShapedBlocks) {
        if (ch < block.first)
            return false;
        if (ch <= block.last)
            return true;
    }
    return false;
}

bool IsHighSurrogate(char32_t ch) {
    return ch >= 0xD800 && ch <= 0xDBFF;
}
bool IsLowSurrogate(char32_t ch) {
    return ch >= 0xDC00 && ch <= 0xDFFF;
}

int Pixels(hb_position_t position) {
    return (position + 32) >> 6;
}

// A piece of the line in one face, one script and one direction.
struct Item {
    std::size_t start = 0, end = 0; // code point indices
    FontFace* face = nullptr;
    hb_script_t script = HB_SCRIPT_COMMON;
    FriBidiLevel level = 0;
};

// What one line's layout needs, kept per thread from line to line.
struct Scratch {
    Scratch() : buffer(hb_buffer_create()) {}
    ~Scratch() { hb_buffer_destroy(buffer); }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    std::vector<FriBidiChar> chars;
    std::vector<std::size_t> source; // the text index of each code point, then the text's length
    std::vector<FriBidiCharType> types;
    std::vector<FriBidiBracketType> brackets;
    std::vector<FriBidiLevel> levels;
    std::vector<FontFace*> faces;
    std::vector<hb_script_t> scripts;
    std::vector<Item> items;
    std::vector<std::size_t> order;
    std::vector<std::uint32_t> indices;
    std::vector<const Glyph*> glyphs;
    std::vector<unsigned> clusterStarts;
    hb_buffer_t* buffer;
};

// Surrogate pairs become one code point; a lone surrogate stays as it is and draws as missing.
void Decode(std::wstring_view text, Scratch& s) {
    s.chars.clear();
    s.source.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto ch = static_cast<char32_t>(text[i]);
        s.source.push_back(i);
        if (IsHighSurrogate(ch) && i + 1 < text.size() &&
            IsLowSurrogate(static_cast<char32_t>(text[i + 1]))) {
            ch = 0x10000 + ((ch - 0xD800) << 10) + (static_cast<char32_t>(text[i + 1]) - 0xDC00);
            ++i;
        }
        s.chars.push_back(ch);
    }
    s.source.push_back(text.size());
}

void ResolveLevels(bool rtlReading, Scratch& s) {
    const auto n = static_cast<FriBidiStrIndex>(s.chars.size());
    s.types.resize(s.chars.size());
    s.brackets.resize(s.chars.size());
    s.levels.assign(s.chars.size(), 0);
    fribidi_get_bidi_types(s.chars.data(), n, s.types.data());
    fribidi_get_bracket_types(s.chars.data(), n, s.types.data(), s.brackets.data());
    // A left-to-right window lays every line out left to right, whatever script its name starts
    // in: a Hebrew name keeps its ".txt" on the right.
    FriBidiParType base = rtlReading ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    if (fribidi_get_par_embedding_levels_ex(s.types.data(), s.brackets.data(), n, &base, s.levels.data()) ==
        0)
        s.levels.assign(s.chars.size(), rtlReading ? 1 : 0);
}

// Spaces, digits and punctuation take the script of the letters before them (or, at the start,
// after them); marks take their letter's.
void ResolveScripts(Scratch& s) {
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    s.scripts.resize(s.chars.size());
    hb_script_t last = HB_SCRIPT_INVALID;
    std::size_t leading = 0;
    for (std::size_t i = 0; i < s.chars.size(); ++i) {
        const hb_script_t script = hb_unicode_script(unicode, s.chars[i]);
        if (script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN) {
            s.scripts[i] = last;
            leading += last == HB_SCRIPT_INVALID;
            continue;
        }
        s.scripts[i] = last = script;
    }
    const hb_script_t first = leading < s.chars.size() ? s.scripts[leading] : HB_SCRIPT_COMMON;
    std::fill_n(s.scripts.begin(), leading, first);
}

// Each character's face: the line's own when it shows the character (an emoji in colour), else the
// first installed face that does, or failing that has it at all; a mark stays in its letter's face when that
// face has the mark too, so that they are shaped together.
void ResolveFaces(FontFace& face, Scratch& s) {
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    s.faces.resize(s.chars.size());
    for (std::size_t i = 0; i < s.chars.size(); ++i) {
        const char32_t ch = s.chars[i];
        if (i > 0 && hb_unicode_script(unicode, ch) == HB_SCRIPT_INHERITED && s.faces[i - 1]->Has(ch)) {
            s.faces[i] = s.faces[i - 1];
            continue;
        }
        FontFace* other = ch < 0x20 || face.Shows(ch) ? nullptr : face.Fallback(ch);
        s.faces[i] = other ? other : &face;
    }
}

void SplitItems(Scratch& s) {
    s.items.clear();
    for (std::size_t i = 0; i < s.chars.size(); ++i) {
        if (!s.items.empty()) {
            Item& last = s.items.back();
            if (last.face == s.faces[i] && last.script == s.scripts[i] && last.level == s.levels[i]) {
                last.end = i + 1;
                continue;
            }
        }
        s.items.push_back({i, i + 1, s.faces[i], s.scripts[i], s.levels[i]});
    }
}

// The items from left to right: from the highest level down to the lowest odd one, every
// stretch at that level or above turns round.
void VisualOrder(Scratch& s) {
    s.order.resize(s.items.size());
    std::iota(s.order.begin(), s.order.end(), 0);
    int highest = 0;
    int lowestOdd = std::numeric_limits<int>::max();
    for (const Item& item : s.items) {
        highest = std::max<int>(highest, item.level);
        if (item.level % 2 == 1)
            lowestOdd = std::min<int>(lowestOdd, item.level);
    }
    for (int level = highest; level >= lowestOdd; --level)
        for (std::size_t i = 0; i < s.order.size();) {
            if (s.items[s.order[i]].level < level) {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < s.order.size() && s.items[s.order[end]].level >= level)
                ++end;
            std::reverse(s.order.begin() + static_cast<std::ptrdiff_t>(i),
                         s.order.begin() + static_cast<std::ptrdiff_t>(end));
            i = end;
        }
}

// The caller's advances of the characters of the cluster that starts at code point `cluster`.
int ClusterDx(const Scratch& s, const Item& item, unsigned cluster, const INT* dx) {
    const auto next = std::upper_bound(s.clusterStarts.begin(), s.clusterStarts.end(), cluster);
    const std::size_t end = s.source[next == s.clusterStarts.end() ? item.end : *next];
    long long sum = 0;
    for (std::size_t i = s.source[cluster]; i < end; ++i)
        sum += dx[i];
    return ClampCoord(sum);
}

void PlaceItem(const Item& item, const LayoutOptions& options, Scratch& s, TextRun& run, int& pen) {
    hb_buffer_t* buffer = s.buffer;
    hb_buffer_clear_contents(buffer);
    hb_buffer_add_utf32(buffer, s.chars.data(), static_cast<int>(s.chars.size()),
                        static_cast<unsigned>(item.start), static_cast<int>(item.end - item.start));
    hb_buffer_set_direction(buffer, item.level % 2 == 1 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, item.script);
    hb_buffer_set_language(buffer, hb_language_get_default());
    item.face->Shape(buffer);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    s.indices.resize(count);
    s.clusterStarts.resize(count);
    for (unsigned k = 0; k < count; ++k) {
        s.indices[k] = infos[k].codepoint;
        s.clusterStarts[k] = infos[k].cluster;
    }
    item.face->GlyphsByIndex(s.indices.data(), count, s.glyphs);
    std::sort(s.clusterStarts.begin(), s.clusterStarts.end());
    s.clusterStarts.erase(std::unique(s.clusterStarts.begin(), s.clusterStarts.end()), s.clusterStarts.end());
    unsigned previousCluster = UINT32_MAX;
    for (unsigned k = 0; k < count; ++k) {
        const unsigned cluster = infos[k].cluster;
        const int textIndex = static_cast<int>(s.source[cluster]);
        PlacedGlyph placed{s.glyphs[k],
                           pen + Pixels(positions[k].x_offset),
                           Pixels(positions[k].y_offset),
                           Pixels(positions[k].x_advance),
                           textIndex,
                           item.level % 2 == 1};
        if (options.tabs && s.chars[cluster] == U'\t') {
            placed = TabGlyph(pen, options.tabStop, textIndex);
            placed.rightToLeft = item.level % 2 == 1;
        } else if (options.dx)
            placed.advance = cluster == previousCluster ? 0 : ClusterDx(s, item, cluster, options.dx);
        previousCluster = cluster;
        run.glyphs.push_back(placed);
        pen = ClampCoord(static_cast<long long>(pen) + placed.advance);
    }
}

} // namespace

bool NeedsShaping(std::wstring_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](wchar_t ch) { return IsShaped(static_cast<char32_t>(ch)); });
}

void ShapeText(FontFace& face, std::wstring_view text, const LayoutOptions& options, TextRun& run) {
    thread_local Scratch s;
    run.glyphs.clear();
    run.width = 0;
    Decode(text, s);
    if (s.chars.empty())
        return;
    ResolveLevels(options.rtlReading, s);
    ResolveScripts(s);
    ResolveFaces(face, s);
    SplitItems(s);
    VisualOrder(s);
    int pen = 0;
    for (std::size_t i : s.order)
        PlaceItem(s.items[i], options, s, run, pen);
    run.width = pen;
}

} // namespace platform::gdi
