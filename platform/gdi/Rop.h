#pragma once
// The ternary raster operations. A ROP index is a truth table: bit (P<<2 | S<<1 | D) of it is the
// result for pattern bit P, source bit S and destination bit D. Every operation is evaluated
// bitwise over whole bytes, alpha included, so masks built from colour bytes behave exactly.

#include "platform/base/WinTypes.h"

#include <cstddef>

namespace platform::gdi {

constexpr BYTE RopIndex(DWORD rop) {
    return static_cast<BYTE>((rop >> 16) & 0xFF);
}

constexpr bool RopUsesPattern(BYTE index) {
    return ((index >> 4) ^ index) & 0x0F;
}
constexpr bool RopUsesSource(BYTE index) {
    return ((index >> 2) ^ index) & 0x33;
}

// The ternary table equivalent to a binary (pen) ROP, R2_BLACK (1) to R2_WHITE (16); the source
// plays no part in it.
BYTE Rop2ToIndex(int rop2);

// dst[i] = op(pat[i], src[i], dst[i]) for n bytes. src and pat may be null when the operation
// does not read them. src must not overlap dst unless it is dst itself.
void ApplyRop(BYTE* dst, const BYTE* src, const BYTE* pat, std::size_t n, BYTE index);

} // namespace platform::gdi
