#pragma once
// Rectangles in failed expectations show their edges.

#include "platform/base/Rect.h"

#include <ostream>

inline void PrintTo(const CRect& rect, std::ostream* os) {
    *os << "{" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << "}";
}
