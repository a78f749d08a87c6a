/*
 * Builds the 16-colour and 256-colour tables at compile time and hands them out as views or as
 * PALETTEENTRY lists. The 256-colour table is the source of both lists: the system one copies it
 * whole, the default one then cuts out its middle. NearestIndex is separate from them and searches
 * whatever table it is passed.
 */
#include "platform/gdi/StandardPalettes.h"

#include <array>

namespace platform::gdi {

namespace {

// COLORREF keeps red in its low byte, while RGBQUAD is laid out blue, green, red, reserved, so the
// order is turned round here.
constexpr RGBQUAD Quad(COLORREF c) {
    return RGBQUAD{GetBValue(c), GetGValue(c), GetRValue(c), 0};
}

constexpr std::array<RGBQUAD, 16> kVga = {
    Quad(RGB(0, 0, 0)),       Quad(RGB(128, 0, 0)),   Quad(RGB(0, 128, 0)),   Quad(RGB(128, 128, 0)),
    Quad(RGB(0, 0, 128)),     Quad(RGB(128, 0, 128)), Quad(RGB(0, 128, 128)), Quad(RGB(192, 192, 192)),
    Quad(RGB(128, 128, 128)), Quad(RGB(255, 0, 0)),   Quad(RGB(0, 255, 0)),   Quad(RGB(255, 255, 0)),
    Quad(RGB(0, 0, 255)),     Quad(RGB(255, 0, 255)), Quad(RGB(0, 255, 255)), Quad(RGB(255, 255, 255)),
};

constexpr std::array<COLORREF, 10> kStaticLow = {
    RGB(0, 0, 0),     RGB(128, 0, 0),   RGB(0, 128, 0),     RGB(128, 128, 0),   RGB(0, 0, 128),
    RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192), RGB(192, 220, 192), RGB(166, 202, 240)};
constexpr std::array<COLORREF, 10> kStaticHigh = {
    RGB(255, 251, 240), RGB(160, 160, 164), RGB(128, 128, 128), RGB(255, 0, 0),   RGB(0, 255, 0),
    RGB(255, 255, 0),   RGB(0, 0, 255),     RGB(255, 0, 255),   RGB(0, 255, 255), RGB(255, 255, 255)};

// The parts fill the table exactly: 10 + 216 + 20 + 10 = 256. A change to one count must be made
// up in another, or the writes run past the end or leave black entries.
constexpr std::array<RGBQUAD, 256> MakeHalftone() {
    std::array<RGBQUAD, 256> table{};
    std::size_t at = 0;
    for (COLORREF c : kStaticLow)
        table[at++] = Quad(c);
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                table[at++] = Quad(RGB(r * 51, g * 51, b * 51));
    // Greys between the cube's own, evenly spread.
    for (int i = 1; i <= 20; ++i) {
        // The division rounds down, so the levels run from 12 (i = 1) to 242 (i = 20). None is a
        // multiple of 51, so no grey of the cube is repeated.
        const auto level = static_cast<BYTE>(i * 255 / 21);
        table[at++] = Quad(RGB(level, level, level));
    }
    for (COLORREF c : kStaticHigh)
        table[at++] = Quad(c);
    return table;
}

constexpr std::array<RGBQUAD, 256> kHalftone = MakeHalftone();

} // namespace

std::span<const RGBQUAD, 16> VgaPalette() {
    return kVga;
}

std::span<const RGBQUAD, 256> HalftonePalette() {
    return kHalftone;
}

BYTE NearestIndex(std::span<const RGBQUAD> palette, COLORREF color) {
    const int r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
    std::size_t best = 0;
    int bestDistance = 0;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const int dr = palette[i].rgbRed - r, dg = palette[i].rgbGreen - g, db = palette[i].rgbBlue - b;
        const int distance = dr * dr + dg * dg + db * db;
        // The first entry sets the distance to beat, since bestDistance starts at 0 and nothing
        // could be below it.
        if (i == 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
        if (distance == 0)
            break;
    }
    // An empty palette gives 0. The index survives the cast only for palettes of at most 256
    // entries.
    return static_cast<BYTE>(best);
}

std::vector<PALETTEENTRY> SystemPaletteEntries() {
    std::vector<PALETTEENTRY> entries;
    for (const RGBQUAD& q : kHalftone)
        entries.push_back({q.rgbRed, q.rgbGreen, q.rgbBlue, 0});
    return entries;
}

std::vector<PALETTEENTRY> DefaultPaletteEntries() {
    std::vector<PALETTEENTRY> entries = SystemPaletteEntries();
    // Leaves entries 0 to 9 and 246 to 255, 20 in all.
    entries.erase(entries.begin() + kStaticLow.size(), entries.end() - kStaticHigh.size());
    return entries;
}

} // namespace platform::gdi
