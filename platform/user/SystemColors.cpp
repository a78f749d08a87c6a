/*
 * Holds a colour and a solid brush for each system colour index and serves them to the program and
 * to the raster's helpers. The table is built on first use: it copies the colours in force, makes
 * the brushes, then installs itself as the colour source. SetSysColors recolours the existing
 * brushes in place, so handles given out earlier stay usable, and then notifies the top-level
 * windows.
 */
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Handles.h"
#include "platform/gdi/SysColors.h"
#include "platform/kernel/LastError.h"
#include "platform/user/SystemSettings.h"

#include <array>
#include <atomic>

namespace {

constexpr int kColorCount = COLOR_MENUBAR + 1;

bool IsIndex(int index) {
    return index >= 0 && index < kColorCount;
}

// The one colour table: the raster's helpers read it too once it is installed as their source.
class ColorTable {
public:
    static ColorTable& Instance() {
        static ColorTable table;
        return table;
    }

    COLORREF Get(int index) const {
        return IsIndex(index) ? m_colors[static_cast<std::size_t>(index)].load() : 0;
    }

    // Does not check the index; the caller must have tested it with IsIndex.
    void Set(int index, COLORREF color) {
        m_colors[static_cast<std::size_t>(index)] = color;
        if (auto* brush = platform::gdi::BrushFrom(m_brushes[static_cast<std::size_t>(index)])) {
            brush->color = color;
        }
    }

    HBRUSH Brush(int index) const {
        return IsIndex(index) ? m_brushes[static_cast<std::size_t>(index)] : nullptr;
    }

private:
    ColorTable() {
        // Seeded from the scheme the raster used so far, so that nothing changes colour on takeover.
        for (int i = 0; i < kColorCount; ++i) {
            const auto slot = static_cast<std::size_t>(i);
            m_colors[slot] = platform::gdi::SysColor(i);
            m_brushes[slot] = CreateSolidBrush(m_colors[slot]);
            if (auto* brush = platform::gdi::BrushFrom(m_brushes[slot])) {
                brush->MarkStock();
            }
        }
        // Must come after the loop: with the source installed, SysColor would call Instance()
        // again while its static is still being constructed.
        platform::gdi::SetSysColorSource([](int index) { return Instance().Get(index); });
    }

    std::array<std::atomic<COLORREF>, kColorCount> m_colors{};
    std::array<HBRUSH, kColorCount> m_brushes{};
};

} // namespace

COLORREF GetSysColor(int nIndex) {
    return ColorTable::Instance().Get(nIndex);
}

HBRUSH GetSysColorBrush(int nIndex) {
    return ColorTable::Instance().Brush(nIndex);
}

// Unknown indexes are skipped and the others still applied.
BOOL SetSysColors(int cElements, const INT* lpaElements, const COLORREF* lpaRgbValues) {
    if (cElements < 0 || (cElements > 0 && (lpaElements == nullptr || lpaRgbValues == nullptr))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    ColorTable& table = ColorTable::Instance();
    for (int i = 0; i < cElements; ++i) {
        if (IsIndex(lpaElements[i])) {
            // Keeps the three colour bytes only: 0xFF102030 is stored as 0x00102030.
            table.Set(lpaElements[i], lpaRgbValues[i] & 0x00FFFFFF);
        }
    }
    platform::user::NotifyTopLevelWindows(WM_SYSCOLORCHANGE, 0, 0);
    return TRUE;
}
