#pragma once
// SIZE and the framework's CSize: an extent in two dimensions.

#include "platform/base/WinTypes.h"

struct SIZE {
    LONG cx;
    LONG cy;
};
using LPSIZE = SIZE*;
static_assert(sizeof(SIZE) == 8);

struct POINT;
struct RECT;
class CPoint;
class CRect;

class CSize : public SIZE {
public:
    CSize() : SIZE{0, 0} {}
    CSize(int initCX, int initCY) : SIZE{initCX, initCY} {}
    CSize(SIZE initSize) : SIZE(initSize) {}
    CSize(POINT initPt);
    // The low word is cx, the high word cy, each a signed 16-bit value.
    explicit CSize(DWORD dwSize)
        : SIZE{static_cast<SHORT>(LOWORD(dwSize)), static_cast<SHORT>(HIWORD(dwSize))} {}

    void SetSize(int CX, int CY) {
        cx = CX;
        cy = CY;
    }

    CSize& operator+=(SIZE size) {
        cx += size.cx;
        cy += size.cy;
        return *this;
    }
    CSize& operator-=(SIZE size) {
        cx -= size.cx;
        cy -= size.cy;
        return *this;
    }
    CSize operator+(SIZE size) const { return CSize(cx + size.cx, cy + size.cy); }
    CSize operator-(SIZE size) const { return CSize(cx - size.cx, cy - size.cy); }
    CSize operator-() const { return CSize(-cx, -cy); }

    // Mixed with the other geometry types: a point moved by this size, a rectangle offset by it.
    CPoint operator+(POINT point) const;
    CPoint operator-(POINT point) const;
    CRect operator+(const RECT* lpRect) const;
    CRect operator-(const RECT* lpRect) const;
};

// One operator for the plain structure and the class alike, so that comparing two sizes never weighs one
// side's conversion against the other's, and plain sizes compare by value too.
inline bool operator==(const SIZE& a, const SIZE& b) {
    return a.cx == b.cx && a.cy == b.cy;
}
