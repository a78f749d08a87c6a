#pragma once
// Conversions between the program's text in memory (wchar_t code points) and the byte forms it
// meets: UTF-8 at the file system and the terminal, UTF-16LE in every stored form.
//
// Bytes that are not valid UTF-8 decode to lone surrogates U+DC80..U+DCFF, one per byte, and
// encode back to the same bytes, so every Linux file name survives a round trip.

#include <string>
#include <string_view>

namespace platform::text {

std::wstring Utf8ToWide(std::string_view utf8);
std::string WideToUtf8(std::wstring_view wide);

// UTF-16 code units; characters beyond the basic plane become surrogate pairs and pairs join
// again on the way back. Lone surrogates pass unchanged both ways.
std::u16string WideToUtf16(std::wstring_view wide);
std::wstring Utf16ToWide(std::u16string_view utf16);

// Unicode simple case mapping, independent of the process locale.
wchar_t ToLower(wchar_t ch);
wchar_t ToUpper(wchar_t ch);

// Ordinal comparison after lower-casing each character: <0, 0 or >0.
int CompareNoCase(std::wstring_view a, std::wstring_view b);

} // namespace platform::text
