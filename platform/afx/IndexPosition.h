#pragma once
// POSITIONs over a vector: the element's index plus one, so that the first element is not the
// null position that ends an iteration.

#include "platform/base/Position.h"

#include <cstddef>

namespace platform::afx {

inline POSITION PositionOfIndex(size_t index) {
    return reinterpret_cast<POSITION>(index + 1);
}

inline size_t IndexOfPosition(POSITION position) {
    return reinterpret_cast<size_t>(position) - 1;
}

// The element at rPosition's index; rPosition moves to the next one, or null after the last.
template <class Vector> auto& StepPosition(const Vector& elements, POSITION& rPosition) {
    const size_t index = IndexOfPosition(rPosition);
    rPosition = index + 1 < elements.size() ? PositionOfIndex(index + 1) : nullptr;
    return elements[index];
}

} // namespace platform::afx
