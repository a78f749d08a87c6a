#pragma once
// Rectangles printed by value in test expectations.

#include "platform/base/Rect.h"

#include <ostream>

inline void PrintTo(const RECT& r, std::ostream* os) {
    *os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}
