#pragma once
// What the looks' tests draw on: a CDC on a 32-bit DIB section whose pixels are read back as
// COLORREF, and a pinned system-colour scheme so that every look derives the same colours on every
// machine.

#include "platform/base/Rect.h"
#include "platform/gdi/DC.h"

#include <vector>

namespace looktest {

class LookCanvas {
public:
    LookCanvas(int width, int height, COLORREF fill = RGB(255, 0, 255));
    ~LookCanvas();
    LookCanvas(const LookCanvas&) = delete;
    LookCanvas& operator=(const LookCanvas&) = delete;

    COLORREF At(int x, int y) const;
    // How many pixels of the rectangle have the colour.
    int Count(const CRect& rect, COLORREF color) const;
    // How many pixels are within the tolerance of the colour on every channel (smoothed text).
    int CountNear(const CRect& rect, COLORREF color, int tolerance) const;
    bool All(const CRect& rect, COLORREF color) const {
        return Count(rect, color) == rect.Width() * rect.Height();
    }
    void Fill(COLORREF color);

    CDC dc;
    int width;
    int height;

private:
    HBITMAP bitmap = nullptr;
    HGDIOBJ oldBitmap = nullptr;
    DWORD* bits = nullptr;
};

// Pins the system colours (and the screen depth) for its lifetime and refreshes the global data;
// the colours and depth before it come back afterwards.
class PinnedColors {
public:
    // The classic grey scheme at 32 bits per pixel.
    PinnedColors();
    ~PinnedColors();
    PinnedColors(const PinnedColors&) = delete;
    PinnedColors& operator=(const PinnedColors&) = delete;

    void Set(int nIndex, COLORREF color);
    void SetBitsPerPixel(int bits);

private:
    std::vector<COLORREF> saved;
    int savedBits;
};

} // namespace looktest
