#pragma once
// CQXVPDibArea: an area of a DC copied into a bottom-up 32-bit DIB section, changed in place and
// copied back. The pixel effects of the draw manager and the image strips share it, so each of
// them is a loop over bits between two blits.

#include "platform/gdi/DC.h"

#include <cstdint>

class CQXVPDibArea {
public:
    // Makes the DIB section and a memory DC for it; IsValid tells whether both exist.
    CQXVPDibArea(CDC& target, int width, int height);
    ~CQXVPDibArea();
    CQXVPDibArea(const CQXVPDibArea&) = delete;
    CQXVPDibArea& operator=(const CQXVPDibArea&) = delete;

    BOOL IsValid() const { return m_pBits != nullptr; }
    BOOL CopyFrom(int x, int y);
    BOOL CopyTo(int x, int y);

    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    // Row y counted from the top of the area; pixels are B, G, R and a fourth byte.
    std::uint32_t* Row(int y) const { return m_pBits + static_cast<size_t>(m_nHeight - 1 - y) * m_nWidth; }
    std::uint32_t* Pixels() const { return m_pBits; }
    LPBYTE Bytes() const { return reinterpret_cast<LPBYTE>(m_pBits); }
    CDC& MemoryDC() { return m_dcMem; }

private:
    CDC& m_target;
    CDC m_dcMem;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOldBitmap = nullptr;
    std::uint32_t* m_pBits = nullptr;
    int m_nWidth;
    int m_nHeight;
};
