/*
 * Rectangle arithmetic on plain edge values, with the CRect members and mixed operators that build
 * on it. The free functions do the work: they test their pointers first, work out a result from
 * the sources, and only then write the destination, so a destination may also be one of the
 * sources. CRect's in-place operators rely on that order. Emptiness is decided in one place,
 * IsRectEmpty, and the combining functions answer FALSE when the result has no area.
 */
#include "platform/base/Rect.h"

#include <algorithm>
#include <cstdint>
#include <utility>

BOOL SetRect(LPRECT lprc, int xLeft, int yTop, int xRight, int yBottom) {
    if (lprc == nullptr)
        return FALSE;
    *lprc = RECT{xLeft, yTop, xRight, yBottom};
    return TRUE;
}

BOOL SetRectEmpty(LPRECT lprc) {
    return SetRect(lprc, 0, 0, 0, 0);
}

BOOL CopyRect(LPRECT lprcDst, const RECT* lprcSrc) {
    if (lprcDst == nullptr || lprcSrc == nullptr)
        return FALSE;
    *lprcDst = *lprcSrc;
    return TRUE;
}

BOOL IsRectEmpty(const RECT* lprc) {
    return lprc == nullptr || lprc->left >= lprc->right || lprc->top >= lprc->bottom;
}

// Left and top edges count as inside, right and bottom do not: in {0,0,10,10} the point (9,5) is
// inside and (10,5) is outside. An empty rectangle therefore contains no point.
BOOL PtInRect(const RECT* lprc, POINT pt) {
    return lprc != nullptr && pt.x >= lprc->left && pt.x < lprc->right && pt.y >= lprc->top &&
           pt.y < lprc->bottom;
}

BOOL OffsetRect(LPRECT lprc, int dx, int dy) {
    if (lprc == nullptr)
        return FALSE;
    // The new edges are computed as arguments before SetRect writes, so reading and writing the
    // same rectangle is harmless.
    return SetRect(lprc, lprc->left + dx, lprc->top + dy, lprc->right + dx, lprc->bottom + dy);
}

BOOL InflateRect(LPRECT lprc, int dx, int dy) {
    if (lprc == nullptr)
        return FALSE;
    return SetRect(lprc, lprc->left - dx, lprc->top - dy, lprc->right + dx, lprc->bottom + dy);
}

BOOL EqualRect(const RECT* lprc1, const RECT* lprc2) {
    return lprc1 != nullptr && lprc2 != nullptr && lprc1->left == lprc2->left && lprc1->top == lprc2->top &&
           lprc1->right == lprc2->right && lprc1->bottom == lprc2->bottom;
}

BOOL IntersectRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2) {
    if (lprcDst == nullptr || lprcSrc1 == nullptr || lprcSrc2 == nullptr)
        return FALSE;
    // The common area runs from the larger of the left and top edges to the smaller of the right
    // and bottom ones. For {0,0,10,10} and {6,4,20,20} that is {6,4,10,10}; for rectangles that
    // lie apart, an edge pair comes out reversed, which IsRectEmpty detects.
    const RECT common{std::max(lprcSrc1->left, lprcSrc2->left), std::max(lprcSrc1->top, lprcSrc2->top),
                      std::min(lprcSrc1->right, lprcSrc2->right),
                      std::min(lprcSrc1->bottom, lprcSrc2->bottom)};
    if (IsRectEmpty(lprcSrc1) || IsRectEmpty(lprcSrc2) || IsRectEmpty(&common)) {
        SetRectEmpty(lprcDst);
        return FALSE;
    }
    *lprcDst = common;
    return TRUE;
}

BOOL UnionRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2) {
    if (lprcDst == nullptr || lprcSrc1 == nullptr || lprcSrc2 == nullptr)
        return FALSE;
    // Both answers are taken before the destination is written, since it may be one of the
    // sources.
    const bool empty1 = IsRectEmpty(lprcSrc1);
    const bool empty2 = IsRectEmpty(lprcSrc2);
    if (empty1 && empty2) {
        SetRectEmpty(lprcDst);
        return FALSE;
    }
    // An empty source must not stretch the result: {0,0,10,10} joined with the zero-width
    // {50,5,50,20} stays {0,0,10,10}.
    if (empty1 || empty2)
        return CopyRect(lprcDst, empty1 ? lprcSrc2 : lprcSrc1);
    return SetRect(lprcDst, std::min(lprcSrc1->left, lprcSrc2->left), std::min(lprcSrc1->top, lprcSrc2->top),
                   std::max(lprcSrc1->right, lprcSrc2->right), std::max(lprcSrc1->bottom, lprcSrc2->bottom));
}

BOOL SubtractRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2) {
    if (lprcDst == nullptr || lprcSrc1 == nullptr || lprcSrc2 == nullptr)
        return FALSE;
    if (IsRectEmpty(lprcSrc1)) {
        SetRectEmpty(lprcDst);
        return FALSE;
    }
    // Working on a copy keeps the first source intact while it is still being compared, even when
    // it is also the destination.
    RECT rest = *lprcSrc1;
    RECT common{};
    if (IntersectRect(&common, lprcSrc1, lprcSrc2)) {
        if (EqualRect(&common, &rest)) {
            SetRectEmpty(lprcDst);
            return FALSE;
        }
        const bool fullHeight = common.top == rest.top && common.bottom == rest.bottom;
        const bool fullWidth = common.left == rest.left && common.right == rest.right;
        // A cut is made only if the overlap spans the full height or width and touches an edge,
        // because the remainder must be one rectangle. {0,0,10,10} less {6,0,20,10} overlaps in
        // {6,0,10,10} and leaves {0,0,6,10}; less {4,0,6,10}, a strip through the middle, it stays
        // whole.
        if (fullHeight && common.left == rest.left)
            rest.left = common.right;
        else if (fullHeight && common.right == rest.right)
            rest.right = common.left;
        else if (fullWidth && common.top == rest.top)
            rest.top = common.bottom;
        else if (fullWidth && common.bottom == rest.bottom)
            rest.bottom = common.top;
    }
    *lprcDst = rest;
    return TRUE;
}

CPoint CRect::CenterPoint() const {
    // Halved in 64 bits: the sum of two far edges does not fit in a LONG.
    return CPoint(static_cast<int>((std::int64_t{left} + right) / 2),
                  static_cast<int>((std::int64_t{top} + bottom) / 2));
}

// Each axis is handled on its own: {10,0,2,5} becomes {2,0,10,5}.
void CRect::NormalizeRect() {
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}

void CRect::InflateRect(int l, int t, int r, int b) {
    ::SetRect(this, left - l, top - t, right + r, bottom + b);
}

// The operators that mix points and sizes with rectangles live here, where all three are complete.

CSize::CSize(POINT initPt) : SIZE{initPt.x, initPt.y} {}

CPoint CSize::operator+(POINT point) const {
    return CPoint(cx + point.x, cy + point.y);
}

// The point is taken from the size, not the reverse: size (10,10) less point (3,4) gives (7,6).
CPoint CSize::operator-(POINT point) const {
    return CPoint(cx - point.x, cy - point.y);
}

CRect CSize::operator+(const RECT* lpRect) const {
    return CRect(lpRect) + *this;
}

// Here the rectangle is moved back by the size, although it stands on the right: size (2,3) with
// {10,10,20,20} gives {8,7,18,17}. The pointer is read through when the CRect is built, so it must
// not be null.
CRect CSize::operator-(const RECT* lpRect) const {
    return CRect(lpRect) - *this;
}

CRect CPoint::operator+(const RECT* lpRect) const {
    return CRect(lpRect) + *this;
}

CRect CPoint::operator-(const RECT* lpRect) const {
    return CRect(lpRect) - *this;
}
