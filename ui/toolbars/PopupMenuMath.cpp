/*
 * Works on plain values and keeps no state, so each result depends on the arguments alone.
 * Placement first settles the horizontal position, then the vertical one with any cut in height,
 * and last the joined shift. The animation functions pass a state from tick to tick, and the
 * splitting and sizing of the menu area are inverses of each other.
 */
#include "ui/toolbars/PopupMenuMath.h"

#include <algorithm>
#include <cwctype>

namespace popupmenu {
namespace {

constexpr int kDefaultShowDelay = 500;
constexpr int kLongestShowDelay = 5000;
constexpr int kAnimationStepMs = 30;
// The joined look moves a submenu this far from its parent popup.
constexpr int kJoinedShift = 4;

} // namespace

// Throughout, x is the edge the popup hangs from: its left edge, or its right edge in a
// right-to-left layout. Only the last step turns it into the left edge.
Placement PlacePopup(const PlacementInput& in) {
    const CRect& work = in.work;
    const int width = in.size.cx;
    Placement out;
    out.dropDirection = in.dropDirection;
    out.height = in.size.cy;
    int x = std::clamp<int>(in.location.x, work.left, work.right);
    int y = std::clamp<int>(in.location.y, work.top, work.bottom);

    const BOOL bTooWide =
        in.rightToLeft ? x - width < work.left : (!in.rightAligned && x + width > work.right);
    if (bTooWide) {
        if (in.hasParentPopup) {
            // With a work area 0 to 1000 wide, a parent from 700 to 900 and a width of 200, a
            // submenu asked for at 900 would end at 1100, so it moves to 500 and ends where the
            // parent begins.
            x = in.rightToLeft ? in.parentRect.right + width : in.parentRect.left - width;
            out.dropDirection = kDropLeft;
        } else if (in.droppedFromBar && in.onMenuBar && !in.onHorizontalBar) {
            x = in.rightToLeft ? in.buttonRect.right + width : in.buttonRect.left - width;
            out.dropDirection = kDropLeft;
        } else {
            x = in.rightToLeft ? work.left + width + 1 : work.right - width - 1;
            out.dropDirection = kDropNone;
        }
        // If the flipped side is too narrow as well, the popup is pushed to the edge and no longer
        // adjoins its opener, so the direction is cleared.
        if (x < work.left) {
            x = work.left;
            out.dropDirection = kDropNone;
        }
        if (in.rightToLeft && x > work.right) {
            x = work.right;
            out.dropDirection = kDropNone;
        }
        if (in.animation == kAnimationUnfold)
            out.animateRightwards = FALSE;
        if (in.animation == kAnimationFade)
            out.animateRightwards = out.animateDownwards = FALSE;
    }

    if (y + out.height > work.bottom) {
        out.animateDownwards = FALSE;
        if (in.droppedFromBar && !in.hasParentPopup) {
            const int buttonTop = in.buttonRect.top;
            // Above the button only where it fits inside the work area, or it would cover the
            // button once pushed back down.
            if (buttonTop - out.height >= work.top) {
                y = buttonTop - out.height;
                out.dropDirection = in.onMenuBar && in.onHorizontalBar ? kDropAbove : kDropNone;
            } else if (work.bottom - buttonTop < buttonTop - work.top) {
                // With a work area from 0 to 1000, a button top at 600 and a height of 700,
                // neither side fits; above is larger, so the popup runs from 0 to 600 and scrolls.
                y = work.top;
                out.height = buttonTop - work.top;
                out.dropDirection = kDropNone;
                out.scrolling = TRUE;
            } else {
                out.height = work.bottom - y;
                out.animateDownwards = TRUE;
                out.scrolling = TRUE;
            }
        } else {
            y -= out.height;
            if (in.hasParentPopup)
                y += in.itemHeight;
        }
        if (y < work.top) {
            y = work.top;
            out.dropDirection = kDropNone;
        }
        // Catches a popup taller than the whole work area, and a submenu whose item itself reaches
        // past the bottom: the height is cut to what is left.
        if (y + out.height > work.bottom) {
            out.height = work.bottom - y;
            out.scrolling = TRUE;
        }
    }

    if (in.shiftFromShowAllParent) {
        x += out.dropDirection == kDropLeft ? kJoinedShift : -kJoinedShift;
        y += 1;
    }
    out.topLeft = CPoint(in.rightToLeft ? x - width : x, y);
    return out;
}

// Skips leading blanks, takes one sign and reads digits up to the first other character, so
// "400ms" gives 400, while "0" and "-200" both give 1.
int MenuShowDelayFromSetting(const wchar_t* pszSetting) {
    if (pszSetting == nullptr)
        return kDefaultShowDelay;
    const wchar_t* p = pszSetting;
    while (std::iswspace(*p))
        ++p;
    const bool bNegative = *p == L'-';
    if (*p == L'-' || *p == L'+')
        ++p;
    if (!std::iswdigit(*p))
        return kDefaultShowDelay;
    // Reading stops once the value passes the maximum, so a long row of digits cannot overflow:
    // "99999" stops at 9999 and is clamped to 5000.
    long long nValue = 0;
    for (; std::iswdigit(*p) && nValue <= kLongestShowDelay; ++p)
        nValue = nValue * 10 + (*p - L'0');
    if (bNegative)
        return 1;
    return static_cast<int>(std::clamp<long long>(nValue, 1, kLongestShowDelay));
}

// Rounds to the nearest step of 30 ms: 14 ms gives 0, 15 ms gives 1 and 45 ms gives 2.
int AnimationSteps(DWORD elapsedMs) {
    return static_cast<int>(static_cast<double>(elapsedMs) / kAnimationStepMs + 0.5);
}

AnimationState StartAnimation(int animation, CSize finalSize, int shadow, CSize cell) {
    AnimationState state;
    state.size = finalSize + CSize(shadow, shadow);
    if (animation == kAnimationUnfold)
        state.size = cell;
    else if (animation == kAnimationSlide)
        state.size.cy = cell.cy;
    return state;
}

AnimationState StepAnimation(int animation, const AnimationState& state, CSize finalSize, int shadow,
                             CSize cell, DWORD elapsedMs) {
    AnimationState next = state;
    const int steps = AnimationSteps(elapsedMs);
    switch (animation) {
    case kAnimationUnfold:
        next.size.cx += steps * cell.cx;
        next.size.cy += steps * cell.cy;
        // The shadow is taken off before comparing, and either direction reaching its full size
        // ends the unfold; the other then jumps to full size below.
        next.finished = next.size.cy - shadow >= finalSize.cy || next.size.cx - shadow >= finalSize.cx;
        break;
    case kAnimationSlide:
        next.size.cy += steps * cell.cy;
        next.finished = next.size.cy - shadow >= finalSize.cy;
        break;
    case kAnimationFade:
        // The fade ignores the elapsed time. From 0 it finishes on the eleventh tick, when the
        // value reaches 110.
        next.fadePercent += 10;
        next.finished = next.fadePercent > 100;
        break;
    default:
        next.finished = TRUE;
        break;
    }
    if (next.finished)
        next.size = finalSize + CSize(shadow, shadow);
    return next;
}

// An inside of 200 by 300 with a 20-pixel logo at the left and a tear-off strip gives a logo 20
// wide, a strip from 20 to 200 and items of 180 by 290. MenuSizeAround must add the same parts
// that are cut off here.
MenuParts SplitMenuArea(const CRect& inside, int logoWidth, int logoSide, BOOL bTearOff) {
    MenuParts parts;
    CRect rest = inside;
    if (logoWidth > 0) {
        parts.logo = inside;
        switch (logoSide) {
        case kLogoRight:
            parts.logo.left = rest.right = inside.right - logoWidth;
            break;
        case kLogoTop:
            parts.logo.bottom = rest.top = inside.top + logoWidth;
            break;
        case kLogoBottom:
            parts.logo.top = rest.bottom = inside.bottom - logoWidth;
            break;
        default:
            parts.logo.right = rest.left = inside.left + logoWidth;
            break;
        }
    }
    if (bTearOff) {
        parts.tearOff = CRect(rest.left, rest.top, rest.right, rest.top + kTearOffStripHeight);
        rest.top = parts.tearOff.bottom;
    }
    parts.items = rest;
    return parts;
}

CSize MenuSizeAround(CSize itemsSize, int margin, int logoWidth, int logoSide, BOOL bTearOff) {
    CSize size = itemsSize + CSize(2 * margin, 2 * margin);
    if (logoWidth > 0) {
        if (logoSide == kLogoTop || logoSide == kLogoBottom)
            size.cy += logoWidth;
        else
            size.cx += logoWidth;
    }
    if (bTearOff)
        size.cy += kTearOffStripHeight;
    return size;
}

int FirstItemToShow(int nFirst, int itemTop, int itemBottom, int visibleHeight, int rowHeight, int nItems,
                    int popupHeight) {
    if (rowHeight <= 0)
        return nFirst;
    // One row more than the whole rows hidden is scrolled, which also covers a partly hidden row:
    // 30 pixels beyond the edge with 20-pixel rows moves by 2.
    if (itemTop < 0)
        nFirst -= -itemTop / rowHeight + 1;
    else if (itemBottom > visibleHeight)
        nFirst += (itemBottom - visibleHeight) / rowHeight + 1;
    // Limits scrolling at the end of the list: 30 items in a 220-pixel popup with 20-pixel rows
    // give 30 - 9 - 1 = 20. A negative limit, from a list shorter than the popup, becomes 0.
    const int nLast = nItems - (popupHeight / rowHeight - 2) - 1;
    return std::max(0, std::min(nFirst, nLast));
}

} // namespace popupmenu
