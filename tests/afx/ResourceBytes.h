#pragma once
// Resource templates written by hand in tests: their words go little-endian, as the loaders read them.

#include "platform/base/WinTypes.h"

#include <vector>

inline void AppendWord(std::vector<BYTE>& bytes, WORD value) {
    bytes.push_back(static_cast<BYTE>(value & 0xFF));
    bytes.push_back(static_cast<BYTE>(value >> 8));
}
