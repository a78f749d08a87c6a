#pragma once
// CQXVPDibArea: the pixels of a rectangle of a DC as rows of 32-bit values (blue in the low byte,
// then green, red and a fourth byte the effects leave alone), changed in place and put back.
//
// When the DC draws on a 32-bit DIB section with nothing between (no clip region, no mirroring,
// the rectangle inside the bitmap) the rows are the section's own and Load and Store do nothing;
// otherwise the area is copied into a bottom-up DIB section by Load and copied back by Store.
// The copy reuses one section kept between calls while no other area holds it, so effects drawn
// on every paint do not clear fresh memory each time. User-interface thread only.

#include "platform/base/Rect.h"
#include "platform/gdi/DC.h"

#include <cstdint>

class CQXVPDibArea {
public:
    // bAllowInPlace FALSE always works on a copy, for callers that draw on MemoryDC() or index
    // Bytes() as one bottom-up bitmap.
    CQXVPDibArea(CDC& target, const CRect& rect, BOOL bAllowInPlace = TRUE);
    ~CQXVPDibArea();
    CQXVPDibArea(const CQXVPDibArea&) = delete;
    CQXVPDibArea& operator=(const CQXVPDibArea&) = delete;

    BOOL IsValid() const { return m_pFirstRow != nullptr; }
    BOOL Load();
    BOOL Store();

    int Width() const { return m_rect.Width(); }
    int Height() const { return m_rect.Height(); }
    // Row y counted from the top of the area.
    std::uint32_t* Row(int y) const { return m_pFirstRow + static_cast<std::ptrdiff_t>(y) * m_nRowStep; }

    // The copy's own DC and bits (bottom-up, rows of Width() pixels); only without in-place work.
    CDC& MemoryDC() { return m_dcMem; }
    LPBYTE Bytes() const { return m_pCopyBits; }

private:
    BOOL MakeCopy();
    BOOL TryInPlace();

    CDC& m_target;
    CRect m_rect;
    BOOL m_bInPlace = FALSE;
    std::uint32_t* m_pFirstRow = nullptr;
    std::ptrdiff_t m_nRowStep = 0;
    // The copy: a section of this area's own, or the kept one lent to it.
    CDC m_dcMem;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOldBitmap = nullptr;
    LPBYTE m_pCopyBits = nullptr;
    BOOL m_bBorrowed = FALSE;
};
