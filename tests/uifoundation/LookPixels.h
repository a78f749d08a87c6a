#pragma once
// What the looks' tests draw on: a CDC on a 32-bit DIB section whose pixels are read back as
// COLORREF, and a pinned system-colour scheme so that every look derives the same colours on every
// machine.

#include "platform/base/Rect.h"
#include "platform/gdi/DC.h"

#include <vector>

namespace looktest {

// A colour no look draws, so untouched pixels are told apart from drawn ones.
constexpr COLORREF kUntouched = RGB(0x12, 0x34, 0x56);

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
    // How many pixels show ink of the colour on the paper, whatever the face (testsupport::IsInk).
    int CountInk(const CRect& rect, COLORREF ink, COLORREF paper) const;
    bool All(const CRect& rect, COLORREF color) const {
        return Count(rect, color) == rect.Width() * rect.Height();
    }
    // Whether no pixel was drawn on a canvas filled with kUntouched.
    bool Untouched() const { return All(CRect(0, 0, width, height), kUntouched); }
    // Whether the one-pixel outline of the rectangle has the colour all round.
    bool Framed(const CRect& r, COLORREF color) const {
        return All(CRect(r.left, r.top, r.right, r.top + 1), color) &&
               All(CRect(r.left, r.bottom - 1, r.right, r.bottom), color) &&
               All(CRect(r.left, r.top, r.left + 1, r.bottom), color) &&
               All(CRect(r.right - 1, r.top, r.right, r.bottom), color);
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
