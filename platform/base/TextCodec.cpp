/*
 * Converts text between wchar_t code points, UTF-8 and UTF-16, and maps and compares case.
 * DecodeOne and AppendUtf8 handle single characters, while the public functions loop over the text
 * and decide what happens to malformed input. Undecodable UTF-8 bytes are parked in the range
 * U+DC80 to U+DCFF, and WideToUtf8 turns that range back into bytes, so the two directions must
 * agree on EscapeBase. CompareNoCase builds on ToLower, which shares one lazily created locale
 * with ToUpper.
 */
#include "platform/base/TextCodec.h"

#include <clocale>
#include <cwctype>
#include <locale.h>

namespace platform::text {
namespace {

constexpr char32_t EscapeBase = 0xDC00; // a byte b that is not UTF-8 becomes U+DC00 + b (b >= 0x80)

bool IsContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// Decodes one well-formed UTF-8 sequence at s[i]; returns its length, or 0 when it is malformed,
// overlong, a surrogate or beyond U+10FFFF.
size_t DecodeOne(std::string_view s, size_t i, char32_t& out) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    size_t len;
    char32_t cp;
    // The smallest code point that needs this length; it exposes overlong forms. C0 AF decodes to
    // 0x2F, below 0x80, and is refused.
    char32_t min;
    if (b0 < 0x80)
        return out = b0, 1;
    if ((b0 & 0xE0) == 0xC0)
        len = 2, cp = b0 & 0x1F, min = 0x80;
    else if ((b0 & 0xF0) == 0xE0)
        len = 3, cp = b0 & 0x0F, min = 0x800;
    else if ((b0 & 0xF8) == 0xF0)
        len = 4, cp = b0 & 0x07, min = 0x10000;
    else
        return 0;
    // Keeps the loop below from reading past the end when the text stops inside a sequence.
    if (i + len > s.size())
        return 0;
    for (size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if (!IsContinuation(b))
            return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    out = cp;
    return len;
}

// Expects a code point of at most U+10FFFF; the caller filters. U+00E9 becomes C3 A9: 0xC0 | 3,
// then 0x80 | 0x29.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Created on first use and kept for the life of the process. Only the character class category is
// set, and "C" stands in when "C.UTF-8" is not available.
locale_t CaseLocale() {
    static const locale_t loc = [] {
        locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        return l ? l : newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(nullptr));
    }();
    return loc;
}

} // namespace

std::wstring Utf8ToWide(std::string_view utf8) {
    std::wstring out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            out += static_cast<wchar_t>(b);
            ++i;
            continue;
        }
        char32_t cp;
        if (size_t len = DecodeOne(utf8, i, cp)) {
            out += static_cast<wchar_t>(cp);
            i += len;
        } else {
            // Only the one offending byte is escaped and decoding resumes at the next: C3 28 gives
            // U+DCC3 and then '('.
            out += static_cast<wchar_t>(EscapeBase + b);
            ++i;
        }
    }
    return out;
}

std::string WideToUtf8(std::wstring_view wide) {
    // The ASCII start, all of most paths, is copied as it is.
    std::size_t ascii = 0;
    // wchar_t may be signed; the cast keeps a negative value from passing as ASCII.
    while (ascii < wide.size() && static_cast<char32_t>(wide[ascii]) < 0x80)
        ++ascii;
    std::string out(ascii, '\0');
    for (std::size_t i = 0; i < ascii; ++i)
        out[i] = static_cast<char>(wide[i]);
    if (ascii == wide.size())
        return out;
    out.reserve(wide.size());
    for (wchar_t wc : wide.substr(ascii)) {
        auto cp = static_cast<char32_t>(wc);
        // Has to come before the surrogate test, which covers this range too and would replace the
        // escaped bytes with U+FFFD.
        if (cp >= EscapeBase + 0x80 && cp <= EscapeBase + 0xFF)
            out += static_cast<char>(cp - EscapeBase);
        else if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            AppendUtf8(out, 0xFFFD);
        else
            AppendUtf8(out, cp);
    }
    return out;
}

std::u16string WideToUtf16(std::wstring_view wide) {
    std::u16string out;
    out.reserve(wide.size());
    for (wchar_t wc : wide) {
        auto cp = static_cast<char32_t>(wc);
        if (cp > 0x10FFFF)
            cp = 0xFFFD;
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600: the upper ten bits, 0x3D, give D83D and the lower ten, 0x200,
            // give DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::wstring Utf16ToWide(std::u16string_view utf16) {
    std::wstring out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        char16_t u = utf16[i];
        // Joins only a high surrogate directly followed by a low one; the bounds test comes first,
        // so a high one at the end is passed on alone.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            out += static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
            ++i;
        } else {
            out += static_cast<wchar_t>(u);
        }
    }
    return out;
}

wchar_t ToLower(wchar_t ch) {
    // ASCII is mapped directly, without the locale call.
    if (ch < 0x80)
        return (ch >= L'A' && ch <= L'Z') ? static_cast<wchar_t>(ch + 32) : ch;
    return static_cast<wchar_t>(towlower_l(static_cast<wint_t>(ch), CaseLocale()));
}

wchar_t ToUpper(wchar_t ch) {
    if (ch < 0x80)
        return (ch >= L'a' && ch <= L'z') ? static_cast<wchar_t>(ch - 32) : ch;
    return static_cast<wchar_t>(towupper_l(static_cast<wint_t>(ch), CaseLocale()));
}

// The first differing character decides; if one text is the start of the other, the shorter sorts
// first, so "ab" comes before "ABC".
int CompareNoCase(std::wstring_view a, std::wstring_view b) {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        wchar_t ca = ToLower(a[i]), cb = ToLower(b[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace platform::text
