// CString in the archive: an optional Unicode marker (FF FE FF), a length prefix that widens as
// needed, then the characters as UTF-16LE units (or, without the marker, as ANSI = UTF-8 bytes).

#include "platform/base/Archive.h"

#include "platform/base/TextCodec.h"

#include <string>

namespace {

void WriteUnicodeLength(CArchive& ar, ULONGLONG nLength) {
    ar << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFE);
    if (nLength < 0xFF) {
        ar << static_cast<BYTE>(nLength);
    } else if (nLength < 0xFFFE) {
        ar << static_cast<BYTE>(0xFF) << static_cast<WORD>(nLength);
    } else if (nLength < 0xFFFFFFFF) {
        ar << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(nLength);
    } else {
        ar << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(0xFFFFFFFF)
           << nLength;
    }
}

// The length in characters; nCharSize tells whether they are UTF-16 units (2) or bytes (1).
ULONGLONG ReadLength(CArchive& ar, int& nCharSize) {
    nCharSize = 1;
    BYTE bLength;
    ar >> bLength;
    if (bLength < 0xFF)
        return bLength;
    WORD wLength;
    ar >> wLength;
    if (wLength == 0xFFFE) {
        nCharSize = 2;
        ar >> bLength;
        if (bLength < 0xFF)
            return bLength;
        ar >> wLength;
    }
    if (wLength < 0xFFFF)
        return wLength;
    DWORD dwLength;
    ar >> dwLength;
    if (dwLength < 0xFFFFFFFF)
        return dwLength;
    ULONGLONG qwLength;
    ar >> qwLength;
    return qwLength;
}

} // namespace

CArchive& operator<<(CArchive& ar, const CString& str) {
    const std::u16string units = platform::text::WideToUtf16(str.View());
    WriteUnicodeLength(ar, units.size());
    for (const char16_t unit : units)
        ar << static_cast<WORD>(unit);
    return ar;
}

CArchive& operator>>(CArchive& ar, CString& str) {
    int nCharSize;
    const ULONGLONG nLength = ReadLength(ar, nCharSize);
    ar.EnsureAvailable(nLength, static_cast<ULONGLONG>(nCharSize));
    if (nCharSize == 2) {
        std::u16string units(static_cast<size_t>(nLength), u'\0');
        for (char16_t& unit : units) {
            WORD w;
            ar >> w;
            unit = w;
        }
        str = CString(platform::text::Utf16ToWide(units));
    } else {
        std::string bytes(static_cast<size_t>(nLength), '\0');
        ar.ReadExact(bytes.data(), bytes.size());
        str = CString(platform::text::Utf8ToWide(bytes));
    }
    return ar;
}
