/*
 * Works out a bar's places, frame parts, hit codes and slide steps from the arguments alone; no
 * state is kept, so the calls may come in any order. For a docked side, the screen edge stays
 * fixed and the opposite side follows from the extent. A border from BorderSize goes into
 * CaptionRect, and both go into HitCode; all must be for the same side and window size, or clicks
 * will not match the drawn frame. Right and bottom bounds lie just outside their rectangle.
 */
#include "ui/frames/AppBarWndMath.h"

#include "platform/shell/AppBar.h"
#include "platform/user/PaintApi.h"

#include <algorithm>

namespace qxvappbar {
namespace {

// These repeat the flag and floating values of CQXVPAppBarWnd and must change together with them.
constexpr DWORD kLeftRight = 0x01, kTopBottom = 0x02, kFloat = 0x04;
constexpr int kFloating = -2;

bool Vertical(int nSide) {
    return nSide == ABE_LEFT || nSide == ABE_RIGHT;
}

} // namespace

int DraggedSide(CPoint pt, const CRect& screen, const CRect& work, CSize margin, DWORD dwFlags, bool bCtrl) {
    CRect inner = work;
    inner.DeflateRect(margin);
    const bool anyEdge = (dwFlags & (kLeftRight | kTopBottom)) != 0;
    // Without the floating flag even a point in the middle of the screen goes on to pick an edge.
    if ((dwFlags & kFloat) != 0 && (inner.PtInRect(pt) || !anyEdge || bCtrl))
        return kFloating;
    const long long width = screen.Width(), height = screen.Height();
    const long long x = pt.x - screen.left, y = pt.y - screen.top;
    const bool top = y < height / 2, left = x < width / 2;
    const long long toHorizontal = top ? y : height - y;
    const long long toVertical = left ? x : width - x;
    // Compares the distances as shares of the screen's height and width, multiplied out to avoid
    // division. On a 1920 by 1080 screen the point (300, 200) gives 200 * 1920 = 384000 against
    // 300 * 1080 = 324000, so left wins although the top is fewer pixels away. A tie goes to top
    // or bottom.
    if (toHorizontal * width > toVertical * height && (dwFlags & kLeftRight) != 0)
        return left ? ABE_LEFT : ABE_RIGHT;
    if ((dwFlags & kTopBottom) != 0)
        return top ? ABE_TOP : ABE_BOTTOM;
    // Reached when top or bottom was nearer but only left and right are allowed.
    if ((dwFlags & kLeftRight) != 0)
        return left ? ABE_LEFT : ABE_RIGHT;
    return kFloating;
}

// Keeps the side at the screen edge where it is and moves the opposite one; any value but left,
// top and right counts as bottom.
CRect WithExtent(int nSide, CRect rect, int nExtent) {
    switch (nSide) {
    case ABE_LEFT:
        rect.right = rect.left + nExtent;
        break;
    case ABE_TOP:
        rect.bottom = rect.top + nExtent;
        break;
    case ABE_RIGHT:
        rect.left = rect.right - nExtent;
        break;
    default:
        rect.top = rect.bottom - nExtent;
        break;
    }
    return rect;
}

CRect EdgeRect(int nSide, const CRect& screen, int nExtent) {
    return WithExtent(nSide, screen, nExtent);
}

// Only shifts the rectangle, so a slide never resizes the bar. A left bar from 0 to 80 with
// thickness 2 moves by -78 and spans -78 to 2.
CRect HiddenRect(int nSide, const CRect& docked, int nThickness) {
    CRect rect = docked;
    switch (nSide) {
    case ABE_LEFT:
        rect.OffsetRect(nThickness - docked.Width(), 0);
        break;
    case ABE_TOP:
        rect.OffsetRect(0, nThickness - docked.Height());
        break;
    case ABE_RIGHT:
        rect.OffsetRect(docked.Width() - nThickness, 0);
        break;
    default:
        rect.OffsetRect(0, docked.Height() - nThickness);
        break;
    }
    return rect;
}

// The result holds four thicknesses in the rectangle's fields, not a place. A bar docked left has
// its border on the right, and so on round the screen.
CRect BorderSize(int nSide, CSize frame) {
    switch (nSide) {
    case ABE_LEFT:
        return CRect(0, 0, frame.cx, 0);
    case ABE_TOP:
        return CRect(0, 0, 0, frame.cy);
    case ABE_RIGHT:
        return CRect(frame.cx, 0, 0, 0);
    case ABE_BOTTOM:
        return CRect(0, frame.cy, 0, 0);
    default:
        return CRect(frame.cx, frame.cy, frame.cx, frame.cy);
    }
}

CRect CaptionRect(CSize window, const CRect& border, int nCaptionHeight) {
    const int top = border.top;
    // The inner maximums keep a tiny window from turning the strip inside out. With height 10,
    // borders of 4 and caption height 20, the bottom is min(24, 6) = 6.
    return CRect(border.left, top, std::max<int>(border.left, window.cx - border.right),
                 std::min<int>(top + nCaptionHeight, std::max<int>(top, window.cy - border.bottom)));
}

LRESULT HitCode(CPoint pt, CSize window, int nSide, const CRect& border, const CRect& caption, CSize corner) {
    const CRect all(CPoint(0, 0), window);
    if (!all.PtInRect(pt))
        return HTNOWHERE;
    if (caption.PtInRect(pt))
        return HTCAPTION;
    // A border of thickness 0 never matches here, since points outside the window were turned away
    // above.
    const bool left = pt.x < border.left, right = pt.x >= window.cx - border.right;
    const bool top = pt.y < border.top, bottom = pt.y >= window.cy - border.bottom;
    if (nSide != kFloating) {
        // Docked, only the inner edge sizes the bar.
        const bool inner = (nSide == ABE_LEFT && right) || (nSide == ABE_TOP && bottom) ||
                           (nSide == ABE_RIGHT && left) || (nSide == ABE_BOTTOM && top);
        if (!inner)
            return HTCLIENT;
        return nSide == ABE_LEFT    ? HTRIGHT
               : nSide == ABE_TOP   ? HTBOTTOM
               : nSide == ABE_RIGHT ? HTLEFT
                                    : HTTOP;
    }
    // Near a corner the border sizes both ways, whichever of its two arms is hit. With a corner of
    // 18 and a border of 4, (10, 2) and (2, 10) both give HTTOPLEFT.
    const bool nearLeft = pt.x < corner.cx, nearRight = pt.x >= window.cx - corner.cx;
    const bool nearTop = pt.y < corner.cy, nearBottom = pt.y >= window.cy - corner.cy;
    if (top || bottom) {
        if (nearLeft)
            return top ? HTTOPLEFT : HTBOTTOMLEFT;
        if (nearRight)
            return top ? HTTOPRIGHT : HTBOTTOMRIGHT;
        return top ? HTTOP : HTBOTTOM;
    }
    if (left || right) {
        if (nearTop)
            return left ? HTTOPLEFT : HTTOPRIGHT;
        if (nearBottom)
            return left ? HTBOTTOMLEFT : HTBOTTOMRIGHT;
        return left ? HTLEFT : HTRIGHT;
    }
    return HTCLIENT;
}

CRect SlideStep(const CRect& from, const CRect& to, ULONGLONG elapsed, ULONGLONG duration) {
    // Ends exactly on the target however late the last step comes, and keeps a zero duration from
    // reaching the division.
    if (elapsed >= duration)
        return to;
    // From -78 to 0, after 50 of 200 ms, this gives -78 + 50 * 78 / 200 = -59, the fraction
    // dropped.
    const auto along = [&](long a, long b) {
        return static_cast<long>(a + static_cast<long long>(elapsed) * (b - a) /
                                         static_cast<long long>(duration));
    };
    const CPoint at(along(from.left, to.left), along(from.top, to.top));
    return CRect(at, to.Size());
}

CRect SaneFloatRect(const CRect& rect, const CRect& screen, CSize defaultSize) {
    CRect sane = rect;
    if (sane.Width() <= 0 || sane.Height() <= 0) {
        sane = CRect(screen.CenterPoint() - CSize(defaultSize.cx / 2, defaultSize.cy / 2), defaultSize);
    }
    sane.right = sane.left + std::min(sane.Width(), screen.Width());
    sane.bottom = sane.top + std::min(sane.Height(), screen.Height());
    // The size fits the screen by now, so at most one of the two terms per axis is above zero. On
    // a screen from 0 to 1920, a rectangle from 1800 to 2000 moves by -80.
    sane.OffsetRect(std::max<LONG>(0, screen.left - sane.left) - std::max<LONG>(0, sane.right - screen.right),
                    std::max<LONG>(0, screen.top - sane.top) -
                        std::max<LONG>(0, sane.bottom - screen.bottom));
    return sane;
}

int SaneExtent(int nSide, int nExtent, const CRect& screen, int nMinimum) {
    const int across = Vertical(nSide) ? screen.Width() : screen.Height();
    // The minimum is itself held to half the screen, because std::clamp needs its lower bound not
    // to exceed the upper. A top bar asked to be 900 high on a 1080 screen gets 540.
    return std::clamp(nExtent, std::min(nMinimum, across / 2), across / 2);
}

} // namespace qxvappbar
