// The draw manager's pixel effects: highlight, grey and the dithered fall-back of small screens.
//
// Each effect is one pass over the rows of the area. The common cases are plain arithmetic on
// whole pixels, written in blocks of eight so that the compiler turns them into vector code; the
// rest go through a table per channel.

#include "ui/foundation/DrawManager.h"

#include "platform/gdi/CpuClones.h"
#include "platform/kernel/Library.h"
#include "ui/foundation/DibArea.h"
#include "ui/foundation/GlobalData.h"
#include "ui/foundation/ToolBarImages.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

using ChannelTable = std::array<BYTE, 256>;

// The DIB order of a COLORREF: blue in the low byte.
std::uint32_t ToDib(COLORREF color) {
    return (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
}

// A colour no pixel can equal, for "nothing to skip".
constexpr std::uint32_t noKey = 0xFFFFFFFFu;

template <typename Op> void ForEachPixel(CQXVPDibArea& area, Op op) {
    for (int y = 0; y < area.Height(); ++y) {
        std::uint32_t* row = area.Row(y);
        for (int x = 0; x < area.Width(); ++x)
            row[x] = op(row[x]);
    }
}

// Joins three channels to the pixel's fourth byte; a pixel equal to the key stays as it was.
inline std::uint32_t Keep(std::uint32_t value, std::uint32_t key, std::uint32_t r, std::uint32_t g,
                          std::uint32_t b) {
    const std::uint32_t out = (value & 0xFF000000u) | (r << 16) | (g << 8) | b;
    return (value & 0xFFFFFFu) == key ? value : out;
}

// Whether every pixel's channels lie closer than the tolerance to the key's.
bool NearKey(std::uint32_t value, std::uint32_t key, int tolerance) {
    return std::abs(int((value >> 16) & 0xFF) - int((key >> 16) & 0xFF)) < tolerance &&
           std::abs(int((value >> 8) & 0xFF) - int((key >> 8) & 0xFF)) < tolerance &&
           std::abs(int(value & 0xFF) - int(key & 0xFF)) < tolerance;
}

void MapThroughTables(CQXVPDibArea& area, const std::array<ChannelTable, 3>& tables, std::uint32_t key,
                      int tolerance) {
    ForEachPixel(area, [&](std::uint32_t value) {
        if (key != noKey && (tolerance <= 0 ? (value & 0xFFFFFFu) == key : NearKey(value, key, tolerance)))
            return value;
        return (value & 0xFF000000u) | (std::uint32_t(tables[0][(value >> 16) & 0xFF]) << 16) |
               (std::uint32_t(tables[1][(value >> 8) & 0xFF]) << 8) | tables[2][value & 0xFF];
    });
}

// floor(x / 3) for x up to 765, floor(x / 100) for x below 43668, by multiplication.
constexpr std::uint32_t DivideBy3(std::uint32_t x) {
    return (x * 43691u) >> 17;
}
constexpr std::uint32_t DivideBy100(std::uint32_t x) {
    return (x * 5243u) >> 19;
}

// LightenChannel by percentage / 100 in integers: exact where the table says so (most
// percentages), which Lighten checks before it is used.
struct Lighten {
    std::uint32_t percentage;
    std::uint32_t zero; // what black becomes
    std::uint32_t operator()(std::uint32_t c) const {
        return c == 0 ? zero : std::min<std::uint32_t>(255, DivideBy100(c * percentage + 50));
    }
    bool Matches(const ChannelTable& table) const {
        for (int c = 0; c < 256; ++c)
            if ((*this)(c) != table[c])
                return false;
        return true;
    }
};

// Blocks of eight with a fixed count, which the compiler vectorises without a cost estimate; the
// rest one by one.
template <typename Op> [[gnu::always_inline]] inline void InBlocks(std::uint32_t* row, int width, Op op) {
    int x = 0;
    for (; x + 8 <= width; x += 8)
        for (int k = 0; k < 8; ++k)
            row[x + k] = op(row[x + k]);
    for (; x < width; ++x)
        row[x] = op(row[x]);
}

ORVANE_CPU_CLONES void RowTowardHighlight(std::uint32_t* row, int width, std::uint32_t key, std::uint32_t hr,
                                          std::uint32_t hg, std::uint32_t hb) {
    InBlocks(row, width, [=](std::uint32_t v) {
        return Keep(v, key, DivideBy3(((v >> 16) & 0xFF) * 2 + hr), DivideBy3(((v >> 8) & 0xFF) * 2 + hg),
                    DivideBy3((v & 0xFF) * 2 + hb));
    });
}

ORVANE_CPU_CLONES void RowLighten(std::uint32_t* row, int width, std::uint32_t key, Lighten lighten) {
    InBlocks(row, width, [=](std::uint32_t v) {
        return Keep(v, key, lighten((v >> 16) & 0xFF), lighten((v >> 8) & 0xFF), lighten(v & 0xFF));
    });
}

// Half-way from the grey toward the channel, rounded toward the grey: (grey + h) / 2 rounded down
// when the grey is the smaller, up when it is the larger. Unsigned and without division, so it
// stays in vector lanes.
inline std::uint32_t HalfwayFromGrey(std::uint32_t grey, std::uint32_t h) {
    return (grey + h + (grey > h ? 1u : 0u)) >> 1;
}

ORVANE_CPU_CLONES void RowGreyTowardHighlight(std::uint32_t* row, int width, std::uint32_t key,
                                              std::uint32_t hr, std::uint32_t hg, std::uint32_t hb) {
    InBlocks(row, width, [=](std::uint32_t v) {
        const std::uint32_t r = (v >> 16) & 0xFF, g = (v >> 8) & 0xFF, b = v & 0xFF;
        const std::uint32_t grey = (std::max(r, std::max(g, b)) + std::min(r, std::min(g, b))) >> 1;
        return Keep(v, key, HalfwayFromGrey(grey, hr), HalfwayFromGrey(grey, hg), HalfwayFromGrey(grey, hb));
    });
}

template <typename Kernel, typename... Args>
void ForEachRow(CQXVPDibArea& area, Kernel kernel, Args... args) {
    for (int y = 0; y < area.Height(); ++y)
        kernel(area.Row(y), area.Width(), args...);
}

BOOL IsPaletteScreen() {
    return GlobalDataInstance().bitsPerPixel <= 8;
}

} // namespace

BOOL CQXVPDrawManager::HighlightRect(CRect rect, int nPercentage, COLORREF clrTransparent, int nTolerance,
                                     COLORREF clrBlend) {
    if (nPercentage == 100 || rect.IsRectEmpty())
        return TRUE;
    if (IsPaletteScreen()) {
        CQXVPToolBarImages::FillDitheredRect(&m_dc, rect);
        return TRUE;
    }
    if (clrBlend != (COLORREF)-1 && nPercentage > 100)
        return FALSE;

    CQXVPDibArea area(m_dc, rect);
    if (!area.Load())
        return FALSE;
    const std::uint32_t key = clrTransparent == (COLORREF)-1 ? noKey : ToDib(clrTransparent);
    const bool exactKey = key == noKey || nTolerance <= 0;
    const COLORREF highlight = GlobalDataInstance().colorBtnHighlight;

    if (nPercentage == -1 && exactKey) {
        const std::uint32_t hr = GetRValue(highlight), hg = GetGValue(highlight), hb = GetBValue(highlight);
        ForEachRow(area, RowTowardHighlight, key, hr, hg, hb);
        return area.Store();
    }

    std::array<ChannelTable, 3> tables; // red, green, blue
    const BYTE highlightChannels[3] = {GetRValue(highlight), GetGValue(highlight), GetBValue(highlight)};
    const BYTE blendChannels[3] = {GetRValue(clrBlend), GetGValue(clrBlend), GetBValue(clrBlend)};
    for (int k = 0; k < 3; ++k) {
        for (int c = 0; c < 256; ++c) {
            int value;
            if (nPercentage == -1)
                value = (2 * c + highlightChannels[k]) / 3;
            else if (clrBlend == (COLORREF)-1)
                value = LightenChannel(c, nPercentage / 100.0);
            else
                value = c + MulDiv(blendChannels[k] - c, nPercentage, 100);
            tables[k][c] = static_cast<BYTE>(std::clamp(value, 0, 255));
        }
    }
    if (clrBlend == (COLORREF)-1 && nPercentage >= 0 && exactKey) {
        const Lighten lighten{static_cast<std::uint32_t>(nPercentage), tables[0][0]};
        if (lighten.Matches(tables[0])) {
            ForEachRow(area, RowLighten, key, lighten);
            return area.Store();
        }
    }
    MapThroughTables(area, tables, key, nTolerance);
    return area.Store();
}

BOOL CQXVPDrawManager::GrayRect(CRect rect, int nPercentage, COLORREF clrTransparent) {
    if (rect.IsRectEmpty())
        return TRUE;
    if (IsPaletteScreen()) {
        CQXVPToolBarImages::FillDitheredRect(&m_dc, rect);
        return TRUE;
    }
    CQXVPDibArea area(m_dc, rect);
    if (!area.Load())
        return FALSE;

    // A grey of the pixel's lightness, (max + min) / 2, then moved half-way toward the highlight
    // or lightened. The lightness is taken in integers: the floating round trip through HLS lands
    // one level low on some pixels.
    const std::uint32_t key = clrTransparent == (COLORREF)-1 ? noKey : ToDib(clrTransparent);
    auto grey = [](std::uint32_t v) {
        const std::uint32_t r = (v >> 16) & 0xFF, g = (v >> 8) & 0xFF, b = v & 0xFF;
        return (std::max({r, g, b}) + std::min({r, g, b})) >> 1;
    };
    if (nPercentage == -1) {
        const COLORREF highlight = GlobalDataInstance().colorBtnHighlight;
        const std::uint32_t hr = GetRValue(highlight), hg = GetGValue(highlight), hb = GetBValue(highlight);
        ForEachRow(area, RowGreyTowardHighlight, key, hr, hg, hb);
        return area.Store();
    }
    ChannelTable table;
    for (int g = 0; g < 256; ++g)
        table[g] = LightenChannel(g, nPercentage / 100.0);
    ForEachPixel(area, [&](std::uint32_t v) {
        const std::uint32_t g = table[grey(v)];
        return Keep(v, key, g, g, g);
    });
    return area.Store();
}
