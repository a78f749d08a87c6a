/*
 * Applies a raster operation to rows of bytes. ApplyRop picks a dedicated loop or memory call for
 * common indexes and otherwise evaluates the truth table on eight bytes at a time. Rop2ToIndex
 * converts pen operations into the same kind of index, so both go through one path.
 */
#include "platform/gdi/Rop.h"

#include <cstdint>
#include <cstring>

namespace platform::gdi {

namespace {

using Word = std::uint64_t;

// Copies through memcpy because the byte pointers need not be aligned for a Word.
Word Load(const BYTE* p) {
    Word w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

void Store(BYTE* p, Word w) {
    std::memcpy(p, &w, sizeof w);
}

// The sum of the minterms the index selects; the compiler unrolls it over the eight bits.
Word Evaluate(Word p, Word s, Word d, BYTE index) {
    Word r = 0;
    for (int m = 0; m < 8; ++m) {
        // Bits 4, 2 and 1 of m stand for pattern, source and destination. Index 0x88 has bits 3
        // and 7 set, giving (~p & s & d) | (p & s & d), which is s & d.
        if (index & (1u << m))
            r |= ((m & 4) ? p : ~p) & ((m & 2) ? s : ~s) & ((m & 1) ? d : ~d);
    }
    return r;
}

template <typename Op> void ForEachByte(BYTE* dst, const BYTE* src, const BYTE* pat, std::size_t n, Op op) {
    std::size_t i = 0;
    for (; i + sizeof(Word) <= n; i += sizeof(Word))
        Store(dst + i, op(pat ? Load(pat + i) : 0, src ? Load(src + i) : 0, Load(dst + i)));
    // Finishes the bytes that do not fill a Word. The operands widen to a Word, and the cast drops
    // the high bits that ~ sets.
    for (; i < n; ++i)
        dst[i] = static_cast<BYTE>(op(pat ? pat[i] : 0, src ? src[i] : 0, dst[i]));
}

// The common two-operand cases as plain byte loops, which the compiler vectorises.
template <typename Op> void Combine(BYTE* dst, const BYTE* with, std::size_t n, Op op) {
    for (std::size_t i = 0; i < n; ++i)
        dst[i] = op(dst[i], with[i]);
}

} // namespace

BYTE Rop2ToIndex(int rop2) {
    // Codes start at 1, and code minus 1 is a four-entry table indexed by P<<1 | D. R2_COPYPEN
    // (13) gives 12, with bits 2 and 3 set, so every m with P = 1 is chosen and the index is 0xF0.
    const unsigned table = static_cast<unsigned>(rop2 - 1) & 0x0F;
    BYTE index = 0;
    for (int m = 0; m < 8; ++m) {
        const int p = (m >> 2) & 1, d = m & 1;
        if (table & (1u << (p << 1 | d)))
            index |= static_cast<BYTE>(1u << m);
    }
    return index;
}

void ApplyRop(BYTE* dst, const BYTE* src, const BYTE* pat, std::size_t n, BYTE index) {
    switch (index) {
    case 0x00: // BLACKNESS
        std::memset(dst, 0, n);
        return;
    case 0xFF: // WHITENESS
        std::memset(dst, 0xFF, n);
        return;
    case 0xCC: // SRCCOPY
        // memcpy does not allow overlapping buffers, and copying a row onto itself changes
        // nothing.
        if (dst != src)
            std::memcpy(dst, src, n);
        return;
    case 0xF0: // PATCOPY
        std::memcpy(dst, pat, n);
        return;
    case 0x55: // DSTINVERT
        Combine(dst, dst, n, [](BYTE d, BYTE) { return static_cast<BYTE>(~d); });
        return;
    case 0x5A: // PATINVERT
        Combine(dst, pat, n, [](BYTE d, BYTE p) { return static_cast<BYTE>(d ^ p); });
        return;
    case 0x88: // SRCAND
        Combine(dst, src, n, [](BYTE d, BYTE s) { return static_cast<BYTE>(d & s); });
        return;
    case 0xEE: // SRCPAINT
        Combine(dst, src, n, [](BYTE d, BYTE s) { return static_cast<BYTE>(d | s); });
        return;
    case 0x66: // SRCINVERT
        Combine(dst, src, n, [](BYTE d, BYTE s) { return static_cast<BYTE>(d ^ s); });
        return;
    default:
        // Operands the index does not depend on are passed as null and read as zero, which cannot
        // alter the result.
        ForEachByte(dst, RopUsesSource(index) ? src : nullptr, RopUsesPattern(index) ? pat : nullptr, n,
                    [index](Word p, Word s, Word d) { return Evaluate(p, s, d, index); });
    }
}

} // namespace platform::gdi
