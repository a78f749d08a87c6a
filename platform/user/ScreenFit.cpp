/*
 * Plain rectangle arithmetic: one function shrinks and then shifts, the other grows an area by a
 * frame.
 */
#include "platform/user/ScreenFit.h"

#include <algorithm>

namespace platform::user {

RECT FitIntoWorkArea(const RECT& rect, const RECT& work) {
    const LONG width = std::min(rect.right - rect.left, work.right - work.left);
    const LONG height = std::min(rect.bottom - rect.top, work.bottom - work.top);
    // Shrinking first keeps the clamp's bounds in order. Width 300 at left 900 in 0..1000 moves to
    // 700.
    const LONG left = std::clamp(rect.left, work.left, work.right - width);
    const LONG top = std::clamp(rect.top, work.top, work.bottom - height);
    return RECT{left, top, left + width, top + height};
}

RECT MaximizedWindowRect(const RECT& work, const RECT& frame) {
    return RECT{work.left - frame.left, work.top - frame.top, work.right + frame.right,
                work.bottom + frame.bottom};
}

} // namespace platform::user
