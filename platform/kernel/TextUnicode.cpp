/*
 * Guesses from signature bytes, or else from where the zero bytes lie, whether a buffer holds
 * UTF-16LE text. Examine reaches the verdict and notes its reasons; IsTextUnicode treats a null
 * buffer as no match and filters only the reasons by the caller's mask, never the verdict.
 */
#include "platform/kernel/TextUnicode.h"

#include <cstddef>
#include <cstring>

namespace {

bool IsTextByte(BYTE b) {
    return b >= 0x20 || b == '\t' || b == '\r' || b == '\n';
}

struct Verdict {
    bool unicode = false;
    INT results = 0;
};

Verdict Examine(const BYTE* bytes, int size) {
    if (size < 2) {
        return {};
    }
    // Signatures are tested before the length, so FF FE followed by a single byte still counts as
    // Unicode.
    if (bytes[0] == 0xFF && bytes[1] == 0xFE) {
        return {true, IS_TEXT_UNICODE_SIGNATURE};
    }
    if (bytes[0] == 0xFE && bytes[1] == 0xFF) {
        return {false, IS_TEXT_UNICODE_REVERSE_SIGNATURE};
    }
    if (size % 2 != 0) {
        return {false, IS_TEXT_UNICODE_ODD_LENGTH};
    }
    // Both statistics count only units with a zero byte: most files a search reads have none, and
    // a look for one is much quicker than the count.
    if (std::memchr(bytes, 0, static_cast<std::size_t>(size)) == nullptr) {
        return {};
    }
    const int units = size / 2;
    int littleEndian = 0;
    int bigEndian = 0;
    INT results = 0;
    for (int i = 0; i < units; ++i) {
        const BYTE low = bytes[2 * i];
        const BYTE high = bytes[2 * i + 1];
        if (low == 0 && high == 0) {
            if (i + 1 < units) {
                results |= IS_TEXT_UNICODE_NULL_BYTES;
            }
        } else if (high == 0 && IsTextByte(low)) {
            ++littleEndian;
        } else if (low == 0 && IsTextByte(high)) {
            ++bigEndian;
        }
    }
    // More than half is needed: 48 00 69 00 has 2 units, both little-endian, and 4 > 2 passes,
    // while 1 of 2 would not. Zero units count towards the total but for neither side.
    if (2 * littleEndian > units) {
        return {true, results | IS_TEXT_UNICODE_STATISTICS};
    }
    if (2 * bigEndian > units) {
        return {false, results | IS_TEXT_UNICODE_REVERSE_STATISTICS};
    }
    return {false, results};
}

} // namespace

BOOL IsTextUnicode(const void* lpv, int iSize, LPINT lpiResult) {
    const Verdict verdict = lpv == nullptr ? Verdict{} : Examine(static_cast<const BYTE*>(lpv), iSize);
    if (lpiResult != nullptr) {
        const INT wanted = *lpiResult == 0 ? ~0 : *lpiResult;
        *lpiResult = verdict.results & wanted;
    }
    return verdict.unicode ? TRUE : FALSE;
}
